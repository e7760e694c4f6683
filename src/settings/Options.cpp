/*
 * Holds each setting's value in arrays indexed by the setting's place in Table and passes changes
 * on to the settings file. A new value goes into memory first and is then written; written()
 * judges the result and on failure reads the setting back, so that memory follows the file.
 * Failures wait in m_failure for one box shown from the event loop, and m_boxDue keeps a second
 * one from being queued meanwhile.
 */
#include "settings/Options.h"

#include "platform/Feedback.h"
#include "platform/ProgramTitles.h"

#include <QDir>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace settings {

Options::Options(platform::Feedback& feedback) : m_feedback(feedback) {
    // The defaults, so that an Options that was never loaded reads as an empty file does.
    for (const Setting* s : Table) {
        if (s->kind == Kind::Text)
            m_texts[slot(*s)] = DefaultList(*s);
    }
}

// The key is found by its address, not by its name or contents, so callers must pass the very
// Setting object that Table points to; a copy of it trips the assertion.
std::size_t Options::slot(const Setting& key) {
    const auto* found = std::find(std::begin(Table), std::end(Table), &key);
    Q_ASSERT(found != std::end(Table));
    return static_cast<std::size_t>(found - std::begin(Table));
}

void Options::load() {
    for (const Setting* s : Table)
        reload(*s);
}

int Options::value(const Setting& key) const {
    Q_ASSERT(key.kind == Kind::Integer);
    return m_ints[slot(key)];
}

QString Options::text(const Setting& key, int index) const {
    Q_ASSERT(key.kind == Kind::Text);
    return m_texts[slot(key)].value(index);
}

QStringList Options::list(const Setting& key) const {
    Q_ASSERT(key.kind == Kind::Text);
    return m_texts[slot(key)];
}

// The comparison comes before the new value is stored. With Write::Always and an equal value the
// file is written but changed is not emitted; going from 0 to 1 does both.
bool Options::setValue(const Setting& key, int value, Write when) {
    int& held = m_ints[slot(key)];
    const bool differs = held != value;
    held = value;
    if ((differs || when == Write::Always) && !written(WriteInt(key, value), key))
        return false;
    if (differs)
        emit changed(&key);
    return true;
}

bool Options::setText(const Setting& key, const QString& value) {
    QString& held = m_texts[slot(key)][0];
    if (held == value)
        return true;
    held = value;
    if (!written(WriteText(key, value), key))
        return false;
    emit changed(&key);
    return true;
}

// An index outside the list changes nothing and still counts as success. Unlike in setText, an
// equal value is written and announced too.
bool Options::replaceElement(const Setting& key, int index, const QString& value) {
    QStringList& texts = m_texts[slot(key)];
    if (index < 0 || index >= texts.size())
        return true;
    texts[index] = value;
    if (!written(WriteText(key, index, value), key))
        return false;
    emit changed(&key);
    return true;
}

void Options::reload(const Setting& key) {
    // One reading of the file for every element of a list (or, in the caller's scope, for
    // every setting).
    const SnapshotScope oneReading;
    if (key.kind == Kind::Integer) {
        m_ints[slot(key)] = ReadInt(key);
        return;
    }
    // Elements are assigned in place, so the list must already hold key.count of them; the
    // constructor's defaults give it its size.
    QStringList& texts = m_texts[slot(key)];
    for (int i = 0; i < key.count; ++i)
        texts[i] = key.isList() ? ReadText(key, i) : ReadText(key);
}

bool Options::written(const WriteResult& result, const Setting& key) {
    if (result.ok)
        return true;
    // What is shown is what is stored: the file as it is now.
    reload(key);
    // The first failure since the last box is kept; later ones do not replace it.
    if (!m_failure)
        m_failure = Failure{result.path, result.reason};
    if (!m_boxDue) {
        m_boxDue = true;
        QTimer::singleShot(0, this, [this] { reportWriteFailures(); });
    }
    emit writeFailed(&key);
    emit changed(&key);
    return false;
}

void Options::reportWriteFailures() {
    if (!m_failure)
        return;
    const Failure failure = *m_failure;
    m_boxDue = true; // failures while the box is open join it
    m_feedback.beep();
    m_feedback.messageBox(WriteFailureCaption(), WriteFailureText(failure.path, failure.reason),
                          platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
    // Cleared once the box has closed; a timer still queued by written() then finds no failure and
    // returns.
    m_failure.reset();
    m_boxDue = false;
}

QString Options::WriteFailureCaption() {
    return platform::kVersionedTitle;
}

QString Options::WriteFailureText(const QString& path, const QString& reason) {
    const QString& lb = platform::LineBreak;
    return QStringLiteral("Can't save the setting in") + lb + QDir::toNativeSeparators(path) + lb +
           lb + reason + lb + lb + QStringLiteral("MERIDOLA! \u00A9 shows what the file holds.");
}

} // namespace settings
