#pragma once

#include "winsvc/Layout.h"

#include <span>

namespace app {

// The main window's controls as the design gives them, in twips. Panel3D1 is the month
// calendar (a MonthCalendar, made by the window's factory).
std::span<const winsvc::Control> FCalenLayout();

// The client area.
inline constexpr int kFCalenWidth = 5435;
inline constexpr int kFCalenHeight = 4700;

} // namespace app
