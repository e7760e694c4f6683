#include "platform/real/core/XdgAutostart.h"

#include "platform/real/core/XdgSettingsDir.h"
#include "platform/SystemProfile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QtGlobal>

// GLib's headers name struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#pragma pop_macro("signals")

#include <memory>
#include <utility>

namespace platform {

namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GDesktopAppInfo, GObjectUnref>;

struct StrvFree {
    void operator()(gchar** list) const { g_strfreev(list); }
};

QStringList StringList(GDesktopAppInfo* info, const char* key) {
    const std::unique_ptr<gchar*, StrvFree> list(
        g_desktop_app_info_get_string_list(info, key, nullptr));
    QStringList result;
    for (gchar** item = list.get(); item && *item; ++item)
        result << QString::fromUtf8(*item);
    return result;
}

// As GLib decides for the desktops it reads from the environment once per process (here
// they are passed in, so that a caller may ask for any desktop).
bool ShownOn(GDesktopAppInfo* info, const QStringList& desktops) {
    const QStringList only = StringList(info, "OnlyShowIn");
    const QStringList not_ = StringList(info, "NotShowIn");
    for (const QString& desktop : desktops) {
        if (only.contains(desktop))
            return true;
        if (not_.contains(desktop))
            return false;
    }
    return only.isEmpty();
}

bool Starts(GDesktopAppInfo* info, const QStringList& desktops) {
    if (g_desktop_app_info_get_is_hidden(info))
        return false;
    if (g_desktop_app_info_has_key(info, "X-GNOME-Autostart-enabled") &&
        !g_desktop_app_info_get_boolean(info, "X-GNOME-Autostart-enabled"))
        return false;
    return ShownOn(info, desktops);
}

QString AbsoluteOrEmpty(const QString& path) {
    return !path.isEmpty() && QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

} // namespace

QStringList XdgAutostartDirs() {
    // QStandardPaths (Qt 6.4) keeps relative folders of XDG_CONFIG_HOME and XDG_CONFIG_DIRS,
    // which XDG base directories say to ignore: the rule is kept here.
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
    for (const QString& d : std::as_const(system))
        dirs << d + QStringLiteral("/autostart");
    return dirs;
}

QStringList XdgCurrentDesktops() {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
}

QList<AutostartEntry> XdgAutostartEntries(const QStringList& dirs, const QStringList& desktops) {
    // File name -> the file that counts: the first folder that holds one of that name.
    QMap<QString, QString> winners;
    for (const QString& dir : dirs) {
        const QStringList names =
            QDir(dir).entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable);
        for (const QString& name : names) {
            if (!winners.contains(name))
                winners.insert(name, dir + u'/' + name);
        }
    }
    QList<AutostartEntry> entries;
    for (auto it = winners.cbegin(); it != winners.cend(); ++it) {
        const AppInfo info(
            g_desktop_app_info_new_from_filename(QFile::encodeName(*it).constData()));
        if (!info || !Starts(info.get(), desktops))
            continue;
        const char* command = g_app_info_get_commandline(G_APP_INFO(info.get()));
        if (command && *command)
            entries.append({it.key(), QString::fromUtf8(command)});
    }
    return entries;
}

QString XdgAutostartLoadLine(const QString& program) {
    const QList<AutostartEntry> entries =
        XdgAutostartEntries(XdgAutostartDirs(), XdgCurrentDesktops());
    QStringList commands;
    for (const AutostartEntry& entry : entries) {
        if (!program.isEmpty() && entry.command.contains(program, Qt::CaseInsensitive))
            return entry.command;
        commands << entry.command;
    }
    return commands.join(u' ');
}

} // namespace platform
