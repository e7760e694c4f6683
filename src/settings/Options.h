#pragma once

#include "settings/SettingsTable.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace settings {

// Every setting of MERIDOLA.INI in memory: loaded once through the key table, written through
// it at each change, and announced with changed(key) so that a window can follow what it
// shows. The main window and the dialogs are given one Options by reference; nothing else
// holds a copy of a setting.
class Options final : public QObject {
    Q_OBJECT

public:
    Options();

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
    void setValue(const Setting& key, int value, Write when = Write::IfChanged);
    void setText(const Setting& key, const QString& value);
    void replaceElement(const Setting& key, int index, const QString& value);

signals:
    void changed(const settings::Setting* key);

private:
    static std::size_t slot(const Setting& key);

    std::array<int, std::size(Table)> m_ints{};
    std::array<QStringList, std::size(Table)> m_texts;
};

} // namespace settings
