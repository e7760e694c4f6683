/*
 * Works out what a month shows and where a move of the month bar leads, from the arguments alone.
 * FillMonth writes the days in one run starting at FirstCell, which MoveInGrid also uses to match
 * cells with days.
 */
#include "app/core/MonthGrid.h"

#include <algorithm>

namespace app {

bool UsesJulianNote(int year) {
    return year < 1752;
}

QString CalendarNote(int year) {
    return UsesJulianNote(year) ? kJulianNote : kGregorianNote;
}

int FirstCell(int month, int year) {
    // QDate counts Monday 1 .. Sunday 7; the grid's columns run Sunday 0 .. Saturday 6.
    return QDate(year, month, 1).dayOfWeek() % 7;
}

MonthFill FillMonth(int month, int year, const QDate& today) {
    MonthFill fill;
    fill.month = month;
    fill.year = year;
    fill.note = CalendarNote(year);

    const QDate first(year, month, 1);
    if (!first.isValid())
        return fill; // out of range: an empty grid rather than days under the wrong weekdays

    // 0 matches no day, as the loop below counts from 1.
    const int marked =
        (today.isValid() && today.year() == year && today.month() == month) ? today.day() : 0;
    int cell = FirstCell(month, year);
    const int days = first.daysInMonth();
    for (int d = 1; d <= days; ++d, ++cell) {
        fill.cells[cell] = d == marked ? QStringLiteral("<%1>").arg(d) : QString::number(d);
    }
    // At most 6 + 31 = 37, so still inside the 49 cells.
    fill.nextCell = cell;
    return fill;
}

MonthBarStep MonthBarChanged(int position, int shownYear) {
    MonthBarStep step{position, shownYear, position, shownYear};
    if (position >= kMonthBarMax) {
        step.month = 1;
        step.year = std::min(shownYear + 1, kMaxYear);
    } else if (position <= kMonthBarMin) {
        step.month = 12;
        step.year = std::max(shownYear - 1, kMinYear);
    }
    // Takes the bar off its end positions: 13 in 2024 leaves it at 1 and the year bar at 2025.
    step.monthBar = step.month;
    step.yearBar = step.year;
    return step;
}

} // namespace app
