#include "platform/linux/XdgAutostart.h"

#include "platform/linux/XdgSettingsDir.h"
#include "platform/SystemProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMap>
#include <QStandardPaths>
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

// GIO is loaded the first time the entries are read (the options dialog), not at every
// start: linked in, it and the six libraries it needs took a millisecond and a megabyte of
// every start for a dialog that may never open. The headers give each function its type.
struct Gio {
    decltype(&g_desktop_app_info_new_from_filename) newFromFilename = nullptr;
    decltype(&g_desktop_app_info_get_string_list) getStringList = nullptr;
    decltype(&g_desktop_app_info_get_is_hidden) getIsHidden = nullptr;
    decltype(&g_desktop_app_info_has_key) hasKey = nullptr;
    decltype(&g_desktop_app_info_get_boolean) getBoolean = nullptr;
    decltype(&g_app_info_get_commandline) getCommandline = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_strfreev) strfreev = nullptr;
    decltype(&g_shell_parse_argv) shellParseArgv = nullptr;
};

template <typename F> bool Resolve(QLibrary& library, const char* name, F& function) {
    function = reinterpret_cast<F>(library.resolve(name));
    return function != nullptr;
}

Gio LoadGio() {
    // The soname the headers belong to; kept loaded for the rest of the run.
    QLibrary library(QStringLiteral("gio-2.0"), 0);
    Gio gio;
    // GObject's and GLib's functions come from the libraries GIO itself needs.
    const bool ok = library.load() &&
                    Resolve(library, "g_desktop_app_info_new_from_filename", gio.newFromFilename) &&
                    Resolve(library, "g_desktop_app_info_get_string_list", gio.getStringList) &&
                    Resolve(library, "g_desktop_app_info_get_is_hidden", gio.getIsHidden) &&
                    Resolve(library, "g_desktop_app_info_has_key", gio.hasKey) &&
                    Resolve(library, "g_desktop_app_info_get_boolean", gio.getBoolean) &&
                    Resolve(library, "g_app_info_get_commandline", gio.getCommandline) &&
                    Resolve(library, "g_object_unref", gio.objectUnref) &&
                    Resolve(library, "g_strfreev", gio.strfreev) &&
                    Resolve(library, "g_shell_parse_argv", gio.shellParseArgv);
    if (!ok) {
        qWarning("autostart entries not read: %s", qUtf8Printable(library.errorString()));
        return Gio{};
    }
    return gio;
}

// Null functions when GIO cannot be loaded: then no entry starts.
const Gio& TheGio() {
    static const Gio gio = LoadGio();
    return gio;
}

struct GObjectUnref {
    void operator()(GDesktopAppInfo* object) const { TheGio().objectUnref(object); }
};
using AppInfo = std::unique_ptr<GDesktopAppInfo, GObjectUnref>;

struct StrvFree {
    void operator()(gchar** list) const { TheGio().strfreev(list); }
};

QStringList StringList(GDesktopAppInfo* info, const char* key) {
    const std::unique_ptr<gchar*, StrvFree> list(TheGio().getStringList(info, key, nullptr));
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
    const Gio& gio = TheGio();
    if (gio.getIsHidden(info))
        return false;
    if (gio.hasKey(info, "X-GNOME-Autostart-enabled") &&
        !gio.getBoolean(info, "X-GNOME-Autostart-enabled"))
        return false;
    return ShownOn(info, desktops);
}

// The program that `words` run: the first word, or for `env` the first word after its options
// (-u NAME and -C DIR take the next word; -S splits its text into words) and NAME=VALUE
// assignments. Empty when there is none.
QString ProgramRun(QStringList words) {
    if (words.isEmpty() || QFileInfo(words.front()).fileName() != u"env")
        return words.value(0);
    words.removeFirst();
    bool options = true;
    while (!words.isEmpty()) {
        const QString w = words.takeFirst();
        if (options && w == u"--") {
            options = false;
        } else if (options && w.startsWith(u"--")) {
            if ((w == u"--unset" || w == u"--chdir" || w == u"--split-string") &&
                !words.isEmpty()) {
                const QString value = words.takeFirst();
                if (w == u"--split-string")
                    words = value.split(u' ', Qt::SkipEmptyParts) + words;
            } else if (w.startsWith(u"--split-string=")) {
                words = w.mid(15).split(u' ', Qt::SkipEmptyParts) + words;
            }
        } else if (options && w.startsWith(u'-') && w.size() > 1) {
            // A cluster of short options; u, C and S take the rest of it or the next word.
            for (qsizetype i = 1; i < w.size(); ++i) {
                const QChar c = w[i];
                if (c != u'u' && c != u'C' && c != u'S')
                    continue;
                const QString value = i + 1 < w.size()  ? w.mid(i + 1)
                                      : words.isEmpty() ? QString()
                                                        : words.takeFirst();
                if (c == u'S')
                    words = value.split(u' ', Qt::SkipEmptyParts) + words;
                break;
            }
        } else if (options && w == u"-") {
            continue; // as -i
        } else if (w.contains(u'=') && !w.startsWith(u'=')) {
            options = false; // NAME=VALUE
        } else {
            return w;
        }
    }
    return {};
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
    const Gio& gio = TheGio();
    if (!gio.newFromFilename)
        return entries;
    for (auto it = winners.cbegin(); it != winners.cend(); ++it) {
        const AppInfo info(gio.newFromFilename(QFile::encodeName(*it).constData()));
        if (!info || !Starts(info.get(), desktops))
            continue;
        // GDesktopAppInfo implements GAppInfo: the same object (G_APP_INFO would call into
        // GObject's type system for the check).
        const char* command = gio.getCommandline(reinterpret_cast<GAppInfo*>(info.get()));
        if (command && *command)
            entries.append({it.key(), QString::fromUtf8(command)});
    }
    return entries;
}

bool RunsExecutable(const QString& command, const QString& executable) {
    const Gio& gio = TheGio();
    if (executable.isEmpty() || !gio.shellParseArgv)
        return false;
    // Split as GIO splits it to start it.
    gchar** parsed = nullptr;
    if (!gio.shellParseArgv(command.toUtf8().constData(), nullptr, &parsed, nullptr))
        return false;
    const std::unique_ptr<gchar*, StrvFree> argv(parsed);
    QStringList words;
    for (gchar** word = argv.get(); word && *word; ++word)
        words << QString::fromUtf8(*word);
    const QString program = ProgramRun(words);
    if (program.isEmpty())
        return false;
    const QString found = program.contains(u'/') ? QDir(QDir::homePath()).absoluteFilePath(program)
                                                 : QStandardPaths::findExecutable(program);
    const QFileInfo target(found);
    if (found.isEmpty() || !target.isFile() || !target.isExecutable())
        return false;
    const QString runs = target.canonicalFilePath();
    const QString self = QFileInfo(executable).canonicalFilePath();
    const QString selfName = QFileInfo(self.isEmpty() ? executable : self).fileName();
    return runs == self || QFileInfo(runs).fileName() == selfName;
}

LoadLine XdgAutostartLoadLine(const QString& executable) {
    const QList<AutostartEntry> entries =
        XdgAutostartEntries(XdgAutostartDirs(), XdgCurrentDesktops());
    QStringList commands;
    for (const AutostartEntry& entry : entries) {
        if (RunsExecutable(entry.command, executable))
            return {entry.command, true};
        commands << entry.command;
    }
    return {commands.join(u' '), false};
}

} // namespace platform
