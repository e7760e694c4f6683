#pragma once

#include "platform/WindowSystem.h"

#include <QString>

namespace options {

// The one line the options dialog shows where the window system cannot do what some of its
// options ask (a Wayland session without X11): which of them cannot work; or, on X11 under a
// window manager without a minimised state (i3), that the title-bar message cannot appear.
// Empty where all can.
QString WindowSystemNote(const platform::WindowCapabilities& caps);

} // namespace options
