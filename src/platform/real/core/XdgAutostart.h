#pragma once

#include <QString>

namespace platform {

// The Exec= values of the XDG autostart entries that start with the session (user entries
// masking system ones of the same file name; Hidden=true and
// X-GNOME-Autostart-enabled=false left out), joined by one blank, cut to 127 characters.
QString XdgAutostartLoadLine();

} // namespace platform
