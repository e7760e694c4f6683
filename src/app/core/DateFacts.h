#pragma once

#include "app/core/CalendarNames.h"

#include "platform/Feedback.h"
#include "platform/ProgramTitles.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

// The facts shown when a day of the month grid or the year heading is double-clicked, as texts
// ready for the message box. Multi-line texts use platform::LineBreak between lines.
namespace app {

struct FactsMessage {
    QString caption = platform::kVersionedTitle;
    QString text;
    platform::MsgIcon icon = platform::MsgIcon::Information;
    platform::MsgButtons buttons = platform::MsgButtons::Ok;
};

// The year thresholds, each a single comparison of the shown year.
// The birthday remark: years after 1948 (1948 itself gets the ordinary facts).
bool ShowsAnniversary(int year);
// The Julian explanation: years up to and including 1752, the year the Gregorian calendar came
// in (most of 1752 was still Julian). The calendar note counts 1752 as Gregorian.
bool ShowsJulianExplanation(int year);

// Week of the year: weeks begin on Sunday, week 1 is the one holding 1 January.
int WeekNumber(const QDate& date);

// The same day as the Julian calendar named it, in the same long format: its own day, month and
// year, and the same weekday (Gregorian 1582-10-15 is Julian 1582-10-05, both a Friday).
QString JulianLongDate(const QDate& date, const QLocale& locale);

// The grid's double-click: cellText is the text of the cell ("", "17" or "<17>"), shownMonth
// and shownYear the month on show. Nothing for an empty cell (or one that names no day of the
// shown month).
std::optional<FactsMessage> GridFacts(const QString& cellText, int shownMonth, int shownYear,
                                      const QDate& today, const QLocale& locale);

// The year heading's double-click: "The year, 1900, is a Centesimal year but NOT a leap year."
QString LeapYearText(int year);
FactsMessage YearFacts(int year);

} // namespace app
