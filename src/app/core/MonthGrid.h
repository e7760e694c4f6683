#pragma once

#include "platform/Process.h"

#include <QDate>
#include <QString>

#include <array>

// The month calendar without its widgets: what the 7 x 7 grid and the note under it show for a
// month, and where the month bar's handler leaves the two bars.
namespace app {

using platform::kMaxYear;
using platform::kMinYear;
inline constexpr int kGridRows = 7;
inline constexpr int kGridColumns = 7;
inline constexpr int kGridCells = kGridRows * kGridColumns;

// The month bar's range: 1..12 are the months, 0 and 13 step into the neighbour year.
inline constexpr int kMonthBarMin = 0;
inline constexpr int kMonthBarMax = 13;

inline const QString kJulianNote = QStringLiteral("The Julian calendar was used before 1752 .");
inline const QString kGregorianNote = QStringLiteral("Gregorian Calendar");

// Cell index of (row, column), row-major; column 0 is Sunday.
constexpr int CellIndex(int row, int column) {
    return row * kGridColumns + column;
}

// One month as the grid shows it.
struct MonthFill {
    int month = 0; // 1..12
    int year = 0;  // 100..9999
    // "" for no day, "17" for a day, "<17>" for today. Row-major, column 0 is Sunday; a month
    // uses at most rows 0..5, so row 6 is always empty.
    std::array<QString, kGridCells> cells;
    QString note; // the calendar note under the grid
    // The cell after the last day (always empty): the grid's current cell after a fill, so that
    // no day looks selected.
    int nextCell = 0;
};

// The note under the grid: the Julian note for years before 1752 (1752 itself is the year the
// Gregorian calendar came in, and gets "Gregorian Calendar").
bool UsesJulianNote(int year);
QString CalendarNote(int year);

// Fills month (1..12) of year (100..9999) on the Gregorian calendar (also before 1752). The day
// that equals today is written as "<d>"; an invalid today marks nothing.
MonthFill FillMonth(int month, int year, const QDate& today);
// The cell of the month's 1st in its first row: its weekday's column, Sunday being 0.
int FirstCell(int month, int year);

// Where the month bar's handler leaves things for a bar position of 0..13: the month and year to
// show and the positions the two bars must be set to. 0 and 13 wrap into December of the
// previous and January of the next year; the wrap stops at December 100 and January 9999.
struct MonthBarStep {
    int month = 0;
    int year = 0;
    int monthBar = 0; // position for MScroll (1..12)
    int yearBar = 0;  // position for YScroll (== year)
};
MonthBarStep MonthBarChanged(int position, int shownYear);

} // namespace app
