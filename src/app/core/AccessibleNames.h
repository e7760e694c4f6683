#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// What a screen reader says for the month calendar, where the screen's own texts would read
// badly: the grid's name, its column headers and the names of its days.
namespace app {

// The grid's name: the month and year it shows ("December 2026"), the month named as the
// heading names it.
QString MonthGridName(int month, int year, const QLocale& locale);

// The column headers: the full day names, Sunday first, as the row of day names above.
QStringList DayHeaderNames(const QLocale& locale);

// A day cell's name: its number without the marks the screen puts around today's ("<24>" is
// "24, today"); an empty cell stays empty.
QString DayCellName(const QString& cellText);

} // namespace app
