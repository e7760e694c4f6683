#pragma once

#include "platform/WindowSystem.h"
#include <QPoint>

class QWidget;

namespace settings {
class Options;
}

namespace widgets {

// The window system each of these is given is the one of the program's services, which
// outlives its windows: it tells the frame a window manager gives a window and takes the
// hints X11's managers read.

// Centred (outer frame) when "POSITION" "Centre" is nonzero, else at "Left" and "Top" (twips),
// as the options were loaded at start-up.
// Where the window system places windows itself (no `placement` capability: Wayland), it is
// left to it.
void PlaceWindow(QWidget* w, const settings::Options& options, platform::WindowSystem& windows);
void SetClientSize(QWidget* w, int widthTwips, int heightTwips); // top-left corner kept
// Centred on its screen, outer frame. Asked before the window is first shown (as every
// window and message box is), it is centred again when it is about to be mapped, with the
// frame the window manager says it will give it, and once more should the frame it gets
// differ.
void CentreWindow(QWidget* w, platform::WindowSystem& windows);
// Fixes the window's present size, in Qt and in every hint window managers read (the size
// hints, the Motif hints: no resizing, no maximising), and gives the window its size back
// where a manager maximises or resizes it all the same.
void KeepFixedSize(QWidget* w, platform::WindowSystem& windows);
// Where the window's outer frame is now, and the window shown again there after it was
// hidden: a window manager that withdraws a window may put the client area where its frame
// was (mutter), or place it again as a new one.
QPoint FramePosition(const QWidget* w, platform::WindowSystem& windows);
void ShowAgainAt(QWidget* w, const QPoint& framePosition, platform::WindowSystem& windows);

} // namespace widgets
