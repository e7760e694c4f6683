#pragma once

#include <QCalendar>
#include <QDate>
#include <QLocale>
#include <QString>

#include <array>

// The names the calendar shows in the user's language: the month heading, the row of day
// names and the long dates, all from the locale of LC_TIME. The program's own sentences stay
// English; only these names and dates follow the locale.
namespace app {

// The full name of month 1..12, as a heading stands on its own ("December", "Dezember").
QString MonthHeading(int month, const QLocale& locale);

// The short day names of the row above the grid, Sunday first in every locale, as the grid's
// columns are ("Sun" .. "Sat", "So" .. "Sa").
std::array<QString, 7> DayNameRow(const QLocale& locale);

// The locale's long date format with every year field but the two-digit one written as the
// plain number of the year, so that the years 100 to 999 read as the heading writes them
// ("Monday, March 1, 100", not "0100"). `year` is the year in the calendar the date is shown in.
QString FormatWithPlainYear(const QString& format, int year, const QLocale& locale);

// The date in the locale's long format, on the given calendar (Gregorian by default), its year
// written as a number.
QString LongDate(const QDate& date, const QLocale& locale, QCalendar calendar = QCalendar());

} // namespace app
