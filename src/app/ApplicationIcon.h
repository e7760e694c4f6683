#pragma once

#include <QIcon>

namespace app {

// The icon's name in the icon theme: the program's desktop id ("org.meridola.meridola").
QString ApplicationIconName();

// The program's window icon, 16 to 128 pixels: the icon theme's, and where the theme has none
// (a run from the build tree, a desktop without it installed) the copy built into the
// program. The theme lookup takes a few milliseconds: ask for it once the main window is on
// the screen.
QIcon ApplicationIcon();

// The built-in copy alone, at every size the package installs (16 to 256 pixels).
QIcon EmbeddedIcon();

} // namespace app
