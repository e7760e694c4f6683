#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The Exec= values of the XDG autostart entries that start with the session (user entries
// masking system ones of the same file name; Hidden=true and
// X-GNOME-Autostart-enabled=false left out), joined by one blank, cut to 127 characters.
// Only reads; never writes any of these files.
QString XdgAutostartLoadLine();

// The autostart folders, most important first: $XDG_CONFIG_HOME/autostart (else
// ~/.config/autostart), then <dir>/autostart for each folder of $XDG_CONFIG_DIRS (else
// /etc/xdg). Relative paths in either variable are ignored, as XDG base directories require.
QStringList XdgAutostartDirs();

// The Exec= values of the entries found in `dirs` (most important first), in file-name
// order, without the cut.
QStringList XdgAutostartCommands(const QStringList& dirs);

} // namespace platform
