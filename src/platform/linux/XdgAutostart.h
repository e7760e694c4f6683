#pragma once

#include "platform/SystemProfile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// The XDG autostart entries, read as the desktop reads them: GIO's GDesktopAppInfo loads each
// one (an entry that is not an application, whose TryExec or program is not installed, or
// whose command cannot be parsed does not start). Only reads; never writes any of these files.

// An entry that the desktop starts with the session.
struct AutostartEntry {
    QString fileName; // the desktop file id, as "nm-applet.desktop"
    QString command;  // its Exec= line, with the desktop file's escapes undone
};

// The autostart folders, most important first: $XDG_CONFIG_HOME/autostart (else
// ~/.config/autostart), then <dir>/autostart for each folder of $XDG_CONFIG_DIRS (else
// /etc/xdg). Relative paths in either variable are ignored, as XDG base directories require.
QStringList XdgAutostartDirs();

// The current desktops, most specific first: $XDG_CURRENT_DESKTOP split at ':'.
QStringList XdgCurrentDesktops();

// The entries of `dirs` (most important first) that the desktop would start on `desktops`,
// in file-name order. Of the files of one name only the one in the most important folder
// counts, whatever it holds. It starts unless it is Hidden, has X-GNOME-Autostart-enabled
// false, or is not shown on `desktops`: the first of them that OnlyShowIn names shows it, the
// first that NotShowIn names hides it, and when none is named it is shown unless it has an
// OnlyShowIn; or GIO does not load it.
QList<AutostartEntry> XdgAutostartEntries(const QStringList& dirs, const QStringList& desktops);

// Whether `command` (an Exec line, escapes undone) runs `executable`: the program it runs,
// after `env` with its options and NAME=VALUE assignments, found through PATH when it has no
// folder, with its links followed, is an executable file and is `executable` itself or has
// its file name (another copy of this program). A name that only appears in the command (an
// option of another program, a folder, a program that does not exist) does not count.
bool RunsExecutable(const QString& command, const QString& executable);

// The session's start-up line for `executable` (the running program's path): the command of
// the first entry that starts and runs it (RunsExecutable); when none does, the commands of
// every entry that starts, joined by one blank.
LoadLine XdgAutostartLoadLine(const QString& executable);

} // namespace platform
