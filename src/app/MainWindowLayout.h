#pragma once

#include "widgets/Layout.h"

#include <span>

namespace app {

// The main window's controls as the design gives them, in twips. Panel3D1 is the month
// calendar (a MonthCalendar, made by the window's factory).
std::span<const widgets::Control> MainWindowLayout();

// The client area.
inline constexpr int kMainWindowWidth = 5435;
inline constexpr int kMainWindowHeight = 4700;

} // namespace app
