#pragma once

#include "settings/Settings.h"
#include "settings/SettingsTable.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace platform {
class Feedback;
}

namespace settings {

// Every setting of MERIDOLA.INI in memory: loaded once through the key table, written through
// it at each change, and announced with changed(key) so that a window can follow what it
// shows. The main window and the dialogs are given one Options by reference; nothing else
// holds a copy of a setting. A failed write is told through the feedback it is given, which
// outlives it.
class Options final : public QObject {
    Q_OBJECT

public:
    explicit Options(platform::Feedback& feedback);

    // Every key of the table, each missing one taking its default. The file is read, never
    // filled with defaults.
    void load();

    // An integer setting; nonzero means on for a flag.
    int value(const Setting& key) const;
    bool isOn(const Setting& key) const { return value(key) != 0; }
    // A text setting, or element `index` of a list.
    QString text(const Setting& key, int index = 0) const;
    QStringList list(const Setting& key) const;

    // When a value is written: only when it differs from the one held (the options dialog's
    // rule, so that setting its controls at opening writes nothing), or always (the exit's
    // position and a replaced list element, whose spelling in the file may differ).
    enum class Write { IfChanged, Always };

    // Stores the value, writes it as `when` says and emits changed(key) when it changed.
    // When the write fails, the setting goes back to what the file holds, writeFailed(key)
    // and changed(key) tell the windows to show that again, the failure is reported (see
    // reportWriteFailures) and the result is false.
    bool setValue(const Setting& key, int value, Write when = Write::IfChanged);
    bool setText(const Setting& key, const QString& value);
    bool replaceElement(const Setting& key, int index, const QString& value);

    // A failed write is told in one box, naming the file and the system's reason, once the
    // program is back in its event loop: every failure until that box is closed joins it, so
    // that a burst of failures gives one box. This shows a box that is due now (before the
    // program ends, when there is no event loop to come back to).
    void reportWriteFailures();

    // The caption and text of that box.
    static QString WriteFailureCaption();
    static QString WriteFailureText(const QString& path, const QString& reason);

signals:
    void changed(const settings::Setting* key);
    void writeFailed(const settings::Setting* key);

private:
    static std::size_t slot(const Setting& key);
    // True when the write went through; else the setting is read back from the file.
    bool written(const WriteResult& result, const Setting& key);
    void reload(const Setting& key);

    struct Failure {
        QString path;
        QString reason;
    };
    platform::Feedback& m_feedback;
    std::optional<Failure> m_failure; // the failure that the next box tells
    bool m_boxDue = false;            // a box is queued or on the screen

    std::array<int, std::size(Table)> m_ints{};
    std::array<QStringList, std::size(Table)> m_texts;
};

} // namespace settings
