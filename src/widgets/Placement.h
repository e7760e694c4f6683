#pragma once

#include "platform/WindowSystem.h"

class QWidget;

namespace settings {
class Options;
}

namespace widgets {

// Centred (outer frame) when "POSITION" "Centre" is nonzero, else at "Left" and "Top" (twips),
// as the options were loaded at start-up.
// Where the window system places windows itself (`caps.placement` false: Wayland), it is left
// to it.
void PlaceWindow(QWidget* w, const settings::Options& options, platform::WindowCapabilities caps);
void SetClientSize(QWidget* w, int widthTwips, int heightTwips); // top-left corner kept
void CentreWindow(QWidget* w); // centred on its screen, outer frame

} // namespace widgets
