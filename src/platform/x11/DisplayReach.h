#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Whether Qt will find a display, asked before the application object exists: Qt ends the
// process with abort() when none of its platform plugins can start.

// The platform plugins Qt tries, in its order: the ';'-separated list of QT_QPA_PLATFORM
// when set, else Wayland first when WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is
// "wayland", then X11 ("xcb"). Each may carry ":arguments".
QStringList QtPlatformCandidates();

// Empty when one of the candidates can be reached (or needs no display: offscreen, vnc...);
// else what was tried, for one line of text ("X11 display \":5\", Wayland display
// \"wayland-0\""). The X connection that answered stays open until ReleaseReachedDisplay(),
// to be called once the application object has its own: an X server resets when its last
// client leaves, and a connection made while it resets fails.
QString UnreachableDisplays();
void ReleaseReachedDisplay();

} // namespace platform
