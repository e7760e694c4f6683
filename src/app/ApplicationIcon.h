#pragma once

#include <QIcon>

namespace app {

// The icon's name in the icon theme: the program's desktop id ("org.meridola.meridola").
QString ApplicationIconName();

// The program's window icon, 16 to 128 pixels: the icon theme's where a theme has a file of
// its own for it, else (the package's own copy in hicolor, a run from the build tree, a
// desktop without it installed) the copy built into the program, which decodes no image and
// keeps no pixels between windows. Ask for it once the main window is on the screen.
QIcon ApplicationIcon();

// The built-in copy alone, at the sizes a window's icon is given (16 to 128 pixels).
QIcon EmbeddedIcon();

} // namespace app
