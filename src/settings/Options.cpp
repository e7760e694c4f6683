#include "settings/Options.h"

#include <algorithm>
#include <iterator>

namespace settings {

Options::Options() {
    // The defaults, so that an Options that was never loaded reads as an empty file does.
    for (const Setting* s : Table) {
        if (s->kind == Kind::Text)
            m_texts[slot(*s)] = DefaultList(*s);
    }
}

std::size_t Options::slot(const Setting& key) {
    const auto* found = std::find(std::begin(Table), std::end(Table), &key);
    Q_ASSERT(found != std::end(Table));
    return static_cast<std::size_t>(found - std::begin(Table));
}

void Options::load() {
    for (const Setting* s : Table) {
        if (s->kind == Kind::Integer) {
            m_ints[slot(*s)] = ReadInt(*s);
            continue;
        }
        QStringList& texts = m_texts[slot(*s)];
        for (int i = 0; i < s->count; ++i)
            texts[i] = s->isList() ? ReadText(*s, i) : ReadText(*s);
    }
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

void Options::setValue(const Setting& key, int value, Write when) {
    int& held = m_ints[slot(key)];
    const bool differs = held != value;
    held = value;
    if (differs || when == Write::Always)
        WriteInt(key, value);
    if (differs)
        emit changed(&key);
}

void Options::setText(const Setting& key, const QString& value) {
    QString& held = m_texts[slot(key)][0];
    if (held == value)
        return;
    held = value;
    WriteText(key, value);
    emit changed(&key);
}

void Options::replaceElement(const Setting& key, int index, const QString& value) {
    QStringList& texts = m_texts[slot(key)];
    if (index < 0 || index >= texts.size())
        return;
    texts[index] = value;
    WriteText(key, index, value);
    emit changed(&key);
}

} // namespace settings
