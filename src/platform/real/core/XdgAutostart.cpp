#include "platform/real/core/XdgAutostart.h"

#include "platform/real/core/XdgSettingsDir.h"
#include "platform/SystemProfile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QtGlobal>

#include <utility>

namespace platform {

namespace {

// What matters of one entry: its command, and whether it starts with the session.
struct Entry {
    QString exec;
    bool hidden = false;
    bool disabled = false;
};

bool IsTrue(const QString& value) {
    return value.compare(u"true", Qt::CaseInsensitive) == 0;
}
bool IsFalse(const QString& value) {
    return value.compare(u"false", Qt::CaseInsensitive) == 0;
}

// Only the [Desktop Entry] group counts; blanks around the equals sign are ignored.
Entry ReadEntry(const QString& path) {
    Entry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inMainGroup = (line == u"[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == u"Exec")
            entry.exec = value;
        else if (key == u"Hidden")
            entry.hidden = IsTrue(value);
        else if (key == u"X-GNOME-Autostart-enabled")
            entry.disabled = IsFalse(value);
    }
    return entry;
}

QString AbsoluteOrEmpty(const QString& path) {
    return !path.isEmpty() && QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

} // namespace

QStringList XdgAutostartDirs() {
    QStringList dirs;
    dirs << XdgConfigHome() + QStringLiteral("/autostart");

    QStringList system;
    const QStringList listed =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    for (const QString& d : listed) {
        const QString clean = AbsoluteOrEmpty(d);
        if (!clean.isEmpty())
            system << clean;
    }
    if (system.isEmpty())
        system << QStringLiteral("/etc/xdg");
    for (const QString& d : system)
        dirs << d + QStringLiteral("/autostart");
    return dirs;
}

QStringList XdgAutostartCommands(const QStringList& dirs) {
    // File name -> the file that wins: the first folder that holds it.
    QMap<QString, QString> winners;
    for (const QString& dir : dirs) {
        const QStringList names =
            QDir(dir).entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable);
        for (const QString& name : names) {
            if (!winners.contains(name))
                winners.insert(name, dir + u'/' + name);
        }
    }
    QStringList commands;
    for (const QString& path : std::as_const(winners)) {
        const Entry entry = ReadEntry(path);
        if (entry.hidden || entry.disabled || entry.exec.isEmpty())
            continue;
        commands << entry.exec;
    }
    return commands;
}

QString XdgAutostartLoadLine() {
    // The profile reader fills a buffer of 128 characters, one of them the terminator.
    return XdgAutostartCommands(XdgAutostartDirs()).join(u' ').left(kProfileTextMax);
}

} // namespace platform
