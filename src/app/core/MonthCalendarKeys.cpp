/*
 * Turns a key pressed in the day grid into the month, year and cell to show next. MoveInGrid first
 * finds out whether the current cell holds a day. Moves between days use QDate arithmetic, then
 * Shown checks the range and Land finds the cell; arrows on an empty cell go to PlainMove.
 */
#include "app/core/MonthCalendarKeys.h"

#include "app/core/MonthGrid.h"

#include <QDate>

namespace app {

namespace {

GridMove Land(const QDate& date) {
    return {date.month(), date.year(), FirstCell(date.month(), date.year()) + date.day() - 1};
}

bool Shown(const QDate& date) {
    return date.isValid() && date.year() >= kMinYear && date.year() <= kMaxYear;
}

// An empty cell moves as a plain cell of the 7 x 7 grid, and stops at its edges.
int PlainMove(GridKey key, int cell) {
    const int row = cell / kGridColumns;
    const int column = cell % kGridColumns;
    switch (key) {
    case GridKey::Left:
        return column > 0 ? cell - 1 : cell;
    case GridKey::Right:
        return column < kGridColumns - 1 ? cell + 1 : cell;
    case GridKey::Up:
        return row > 0 ? cell - kGridColumns : cell;
    case GridKey::Down:
        return row < kGridRows - 1 ? cell + kGridColumns : cell;
    case GridKey::PageUp:
    case GridKey::PageDown:
        break;
    }
    return cell;
}

} // namespace

GridMove MoveInGrid(GridKey key, int cell, int month, int year) {
    const QDate first(year, month, 1);
    // With the 1st in cell 3, cell 3 gives day 1 and cell 2 gives 0, so no day.
    const int day = cell - FirstCell(month, year) + 1;
    const bool onDay = day >= 1 && day <= first.daysInMonth();
    const GridMove stay{month, year, cell};
    if (key == GridKey::PageUp || key == GridKey::PageDown) {
        const QDate from = onDay ? QDate(year, month, day) : first;
        const QDate to = from.addMonths(key == GridKey::PageUp ? -1 : 1);
        return Shown(to) ? Land(to) : stay;
    }
    if (!onDay)
        return {month, year, PlainMove(key, cell)};
    // Indexed by the key's enumerator value, so the order must follow GridKey; PageUp and PageDown
    // would read past the end, but have returned above.
    static constexpr int kDays[] = {-1, 1, -7, 7}; // Left, Right, Up, Down
    const QDate to = QDate(year, month, day).addDays(kDays[static_cast<int>(key)]);
    return Shown(to) ? Land(to) : stay;
}

} // namespace app
