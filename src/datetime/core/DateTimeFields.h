#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

// The field arithmetic of the date and time dialog: reading its two-character fields,
// stepping them by one unit and writing them back. No widgets here.
namespace datetime {

// The three date fields in screen order, and the hour, minute and second fields.
using DateTexts = std::array<QString, 3>;
using TimeTexts = std::array<QString, 3>;

enum class DateUnit { Day, Month, Year };
enum class TimeUnit { Hour, Minute, Second };

// The short date pattern in force: the one read, or "mm/dd/yy" when none was read.
QString EffectiveShortDatePattern(const QString& read);
// True when the pattern (after EffectiveShortDatePattern) begins with M or m. A pattern
// that begins with the day or the year counts as day first.
bool MonthFirstFromPattern(const QString& read);

// The unit a date field steps: month first reads month, day, year; day first day, month,
// year.
DateUnit DateFieldUnit(int field, bool monthFirst);
// 0 hour, 1 minute, 2 second.
TimeUnit TimeFieldUnit(int field);

// The year that ends in `lastTwo` (0..99) and lies nearest to `pivotYear`, within 100..9999.
// Of two years equally near, the earlier.
int NearestYear(int lastTwo, int pivotYear);

// One field read as a number: one or two decimal digits, blanks around them ignored.
std::optional<int> ReadFieldNumber(const QString& text);

// The date the three fields show, the two-digit year read nearest to `pivotYear`; nothing
// when a field is no number or the day is one the month lacks.
std::optional<QDate> ReadDateFields(const DateTexts& fields, bool monthFirst, int pivotYear);
// Two-digit month and day in the order given, the last two digits of the year in field 2.
DateTexts WriteDateFields(const QDate& date, bool monthFirst);
// One unit forward (+1) or back (-1). A day step crosses month and year ends, a month step
// crosses year ends; a month or year step onto a day the target month lacks gives that
// month's last day (31 January + 1 month = 28 or 29 February). Nothing when the result
// would leave the years 100..9999.
std::optional<QDate> StepDate(const QDate& date, DateUnit unit, int direction);

// The hour, minute and second fields read as a time of day without a designator: hours
// 0..23 (1 to 12 are the morning's), minutes and seconds 0..59.
std::optional<QTime> ReadTimeFields(const TimeTexts& fields);
// The same with the AM/PM field: "AM" or "PM" in either case, or empty for a 24-hour
// reading. With a designator, 12 AM is midnight, 12 PM noon, 1..11 PM the afternoon; 0 is
// taken as 12, and 13..23 keep their 24-hour meaning.
std::optional<QTime> ReadTimeText(const TimeTexts& fields, const QString& amPm);
// Hour on the 12-hour clock "01".."12", minute and second, each two digits.
TimeTexts WriteTimeFields(const QTime& time);
// "AM" before noon, "PM" from noon.
QString AmPmText(const QTime& time);
// One unit forward or back, round the clock.
QTime StepTime(const QTime& time, TimeUnit unit, int direction);
// One unit forward or back on a date and time (read as UTC, so that every hour exists): an
// hour, minute or second step across midnight moves the date, as a clock does.
QDateTime StepClock(const QDateTime& at, TimeUnit unit, int direction);
// Whether the AM/PM field holds a designator ReadTimeText reads: "AM", "PM" in either case,
// blanks around them ignored, or nothing.
bool IsAmPm(const QString& text);
// "AM" becomes "PM"; anything else (lower-case "pm", "PM", empty) becomes "AM".
QString ToggleAmPm(const QString& text);

// A time of day to the second (milliseconds dropped).
QTime WholeSeconds(const QTime& time);
// The dialog's running time: the clock's time of day (to the second) moved by `offsetSecs`,
// round the clock. Offset 0 shows the clock itself.
QTime RunningTime(const QDateTime& now, int offsetSecs);
// The offset that makes RunningTime(now, offset) show `shown` at this instant.
int OffsetFor(const QDateTime& now, const QTime& shown);

// The change test: the date and time differ from the clock's date and time of day (to the
// second).
bool DiffersFromClock(const QDate& date, const QTime& time, const QDateTime& now);

// Every field of the dialog: the three date fields, the hour, minute and second, AM/PM.
struct DialogFields {
    DateTexts date;
    TimeTexts time;
    QString amPm;
};

// Whether the user has left a group alone: its fields show what the dialog last wrote there,
// and no step moved it away from the clock (`dateStepped`: a date step changed DialogDate;
// `timeStepped`: a time step moved the running time off the clock). An untouched group
// stands for the clock.
bool DateUntouched(const DialogFields& shown, const DialogFields& written, bool dateStepped);
bool TimeUntouched(const DialogFields& shown, const DialogFields& written, bool timeStepped);

// The fields a tick rewrites. The hour, minute and second run with the dialog's time while
// they show what the dialog wrote (not while the user types in them); the date and the
// AM/PM field follow the clock while their group is untouched, so a dialog left open across
// noon or midnight keeps showing the clock.
struct TickWrites {
    bool time = false;
    bool amPm = false;
    bool date = false;
};
TickWrites FieldsTheTickWrites(const DialogFields& shown, const DialogFields& written,
                               bool dateStepped, bool timeStepped);

} // namespace datetime
