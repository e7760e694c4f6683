#include "app/MainWindowLayout.h"

#include "app/MonthCalendar.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace app {

namespace {

using Ui = MainWindowUi;
using widgets::At;
using K = widgets::ControlKind;

constexpr widgets::FontSpec kSerif18{"MS Serif", 18, QFont::Serif};
constexpr widgets::FontSpec kSans12{"MS Sans Serif", 12, QFont::SansSerif};
// The small default face of such grids; "<28>" must fit a column of 618 twips.
constexpr widgets::FontSpec kSans8{"MS Sans Serif", 8, QFont::SansSerif};

// In the order they are made: later controls lie above earlier ones where they meet (the
// "Wed" label is taller than the others and reaches under the grid). It is also the order a
// screen reader reads them in, so it follows the screen line by line: the day names Sunday
// first (element 0 is Saturday), Options on the line of the year bar. The year and the
// digital clock are action labels of the window's own (their double-clicks have an
// accessible action).
constexpr widgets::Control<Ui> kLayout[] = {
    {"topLab", At<&Ui::topLab>, nullptr, K::Panel, 120, 120, 5175, 255},
    {"Panel3D1", At<&Ui::Panel3D1>, nullptr, K::Custom, 120, 480, 5175, 3375},
    {"MonthLab", At<&Ui::MonthLab>, At<&Ui::Panel3D1>, K::Label, 240, 45, 2385, 405, nullptr,
     &kSerif18},
    {"YrLab", At<&Ui::YrLab>, At<&Ui::Panel3D1>, K::Custom, 2730, 45, 1125, 405, nullptr,
     &kSerif18},
    {"Label1_1", At<&Ui::Label1, 1>, At<&Ui::Panel3D1>, K::Custom, 4200, 120, 855, 255},
    {"Label2_1", At<&Ui::Label2, 1>, At<&Ui::Panel3D1>, K::Label, 360, 525, 585, 300, "Sun",
     &kSans12},
    {"Label2_2", At<&Ui::Label2, 2>, At<&Ui::Panel3D1>, K::Label, 990, 525, 585, 300, "Mon",
     &kSans12},
    {"Label2_3", At<&Ui::Label2, 3>, At<&Ui::Panel3D1>, K::Label, 1620, 525, 585, 300, "Tue",
     &kSans12},
    {"Label2_4", At<&Ui::Label2, 4>, At<&Ui::Panel3D1>, K::Label, 2250, 525, 585, 360, "Wed",
     &kSans12},
    {"Label2_5", At<&Ui::Label2, 5>, At<&Ui::Panel3D1>, K::Label, 2880, 525, 585, 300, "Thu",
     &kSans12},
    {"Label2_6", At<&Ui::Label2, 6>, At<&Ui::Panel3D1>, K::Label, 3510, 525, 585, 300, "Fri",
     &kSans12},
    {"Label2_0", At<&Ui::Label2, 0>, At<&Ui::Panel3D1>, K::Label, 4140, 525, 585, 300, "Sat",
     &kSans12},
    {"Grid1", At<&Ui::Grid1>, At<&Ui::Panel3D1>, K::Grid, 360, 795, 4425, 2295, nullptr, &kSans8},
    {"Label1_0", At<&Ui::Label1, 0>, At<&Ui::Panel3D1>, K::Label, 360, 3090, 4455, 255, "Look"},
    {"today", At<&Ui::today>, At<&Ui::Panel3D1>, K::Button, 4860, 3075, 225, 225},
    {"Labl_0", At<&Ui::Labl, 0>, nullptr, K::Panel, 120, 3960, 855, 255, "Years:"},
    {"YScroll", At<&Ui::YScroll>, nullptr, K::ScrollBar, 1080, 3960, 2775, 255},
    {"cmdOpt", At<&Ui::cmdOpt>, nullptr, K::Button, 3960, 3945, 1335, 320, "&Options"},
    {"Labl_1", At<&Ui::Labl, 1>, nullptr, K::Panel, 120, 4320, 855, 255, "Months:"},
    {"MScroll", At<&Ui::MScroll>, nullptr, K::ScrollBar, 1080, 4320, 2775, 255},
    {"cmdExit", At<&Ui::cmdExit>, nullptr, K::Button, 3960, 4275, 1335, 320, "E&xit"},
};

} // namespace

std::span<const widgets::Control<MainWindowUi>> MainWindowLayout() {
    return kLayout;
}

} // namespace app
