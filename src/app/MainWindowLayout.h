#pragma once

#include "widgets/Layout.h"

#include <array>
#include <span>

class QLabel;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace app {

class MonthCalendar;

// The main window's controls, each under its name in the layout, filled by widgets::BuildLayout
// from MainWindowLayout(). Label1[1] is the digital clock, Label1[0] the calendar note; the
// controls inside Panel3D1 are given their behaviour by the calendar.
struct MainWindowUi {
    QLabel* topLab = nullptr;
    MonthCalendar* Panel3D1 = nullptr;
    QLabel* MonthLab = nullptr;
    QLabel* YrLab = nullptr; // a widgets::ActionLabel
    std::array<QLabel*, 2> Label1{};
    std::array<QLabel*, 7> Label2{};
    QTableWidget* Grid1 = nullptr;
    QPushButton* today = nullptr;
    std::array<QLabel*, 2> Labl{};
    QScrollBar* YScroll = nullptr;
    QScrollBar* MScroll = nullptr;
    QPushButton* cmdOpt = nullptr;
    QPushButton* cmdExit = nullptr;
};

// The main window's controls as the design gives them, in twips. Panel3D1 is the month
// calendar and YrLab an action label, made by the window's factory.
std::span<const widgets::Control<MainWindowUi>> MainWindowLayout();

// The client area.
inline constexpr int kMainWindowWidth = 5435;
inline constexpr int kMainWindowHeight = 4700;

} // namespace app
