#pragma once

#include "platform/WindowSystem.h"

#include <QString>

// Which window system the program runs on, decided from the session's environment before the
// application object is made, and what that window system lets it do.
namespace platform {

// The variables that name the session's window systems.
struct SessionEnvironment {
    QString qpaPlatform;    // QT_QPA_PLATFORM: the user's own choice
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString display;        // DISPLAY: an X server (XWayland in a Wayland session)
    QString sessionType;    // XDG_SESSION_TYPE
};
SessionEnvironment SessionEnvironmentOfProcess();

// The platform to ask Qt for, or empty to leave Qt its own choice. A platform the user chose
// stands. In a Wayland session that also has an X server (XWayland), it is "xcb": there the
// program can place its window, keep it on top and reach the other X11 windows' titles, as
// on X11; a native Wayland client can do none of these.
QString ChoosePlatform(const SessionEnvironment& env);

// What the running platform allows (`x11` when a connection to an X server is open).
WindowCapabilities CapabilitiesOf(const QString& platformName, bool x11);

} // namespace platform
