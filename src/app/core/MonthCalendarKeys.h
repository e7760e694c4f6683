#pragma once

// Where a key in the day grid leads, as in the calendars users know (Qt's, GTK's): the arrows
// go from day to day, on into the neighbour month past either end of the shown one, and Page
// Up and Page Down show the month before and after on the same day (or its last day).
namespace app {

enum class GridKey { Left, Right, Up, Down, PageUp, PageDown };

// The month shown after the key, and the grid's current cell (row-major, column 0 Sunday).
struct GridMove {
    int month = 0;
    int year = 0;
    int cell = 0;
    bool operator==(const GridMove&) const = default;
};

// From `cell` of month (1..12) of year (100..9999). From a day the arrows go to the day
// before, after, a week before or after; from an empty cell they move within the grid as
// plain cells (Page Up and Page Down then land on the 1st). Nothing leaves January 100 or
// December 9999: there the key keeps things as they are.
GridMove MoveInGrid(GridKey key, int cell, int month, int year);

} // namespace app
