/*
 * Turns the two-character texts of the date and time fields into dates and times and back, steps
 * them by one unit, and decides which fields still follow the clock. The functions keep no state:
 * the caller passes in the pivot year, the offset and the texts it last wrote. Readers and
 * StepDate answer nullopt for what they can't accept, so a result that is present is valid. A
 * stepped time lives on as an offset from the clock, made by OffsetFor and applied by RunningTime.
 */
#include "datetime/core/DateTimeFields.h"

#include "platform/Process.h"

#include <QChar>

#include <cstdlib>

namespace datetime {

namespace {

constexpr int kFirstYear = platform::kMinYear;
constexpr int kLastYear = platform::kMaxYear;

QString TwoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString EffectiveShortDatePattern(const QString& read) {
    // The fallback must not be empty, since MonthFirstFromPattern takes the first character of the
    // result.
    return read.isEmpty() ? QStringLiteral("mm/dd/yy") : read;
}

bool MonthFirstFromPattern(const QString& read) {
    // Only the first letter decides: "M/d/yyyy" puts the month first, while "dd.MM.yyyy" and
    // "yyyy-MM-dd" both give the day first.
    return EffectiveShortDatePattern(read).at(0).toUpper() == u'M';
}

DateUnit DateFieldUnit(int field, bool monthFirst) {
    switch (field) {
    case 0:
        return monthFirst ? DateUnit::Month : DateUnit::Day;
    case 1:
        return monthFirst ? DateUnit::Day : DateUnit::Month;
    default:
        return DateUnit::Year;
    }
}

TimeUnit TimeFieldUnit(int field) {
    switch (field) {
    case 0:
        return TimeUnit::Hour;
    case 1:
        return TimeUnit::Minute;
    default:
        return TimeUnit::Second;
    }
}

// Picks the year with these last two digits that lies closest to the pivot. For 99 and pivot 2024
// the base is 2099, and of 1999, 2099 and 2199 the first wins, being 25 years away, if the limits
// admit it. With no candidate in range the result is 0, a year QDate refuses.
int NearestYear(int lastTwo, int pivotYear) {
    const int pivot = qBound(kFirstYear, pivotYear, kLastYear);
    const int base = pivot - pivot % 100 + lastTwo % 100;
    int best = 0;
    for (const int candidate : {base - 100, base, base + 100}) {
        if (candidate < kFirstYear || candidate > kLastYear)
            continue;
        // Candidates rise, so on a tie the earlier one stays.
        if (best == 0 || std::abs(candidate - pivot) < std::abs(best - pivot))
            best = candidate;
    }
    return best;
}

std::optional<int> ReadFieldNumber(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const QChar c : digits) {
        // Compared with the ASCII digits because QChar::isDigit also accepts those of other
        // scripts, for which the subtraction below would give wrong values. Signs are refused too,
        // so the result lies in 0 to 99.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<QDate> ReadDateFields(const DateTexts& fields, bool monthFirst, int pivotYear) {
    const std::optional<int> first = ReadFieldNumber(fields[0]);
    const std::optional<int> second = ReadFieldNumber(fields[1]);
    const std::optional<int> year = ReadFieldNumber(fields[2]);
    if (!first || !second || !year)
        return std::nullopt;
    const int month = monthFirst ? *first : *second;
    const int day = monthFirst ? *second : *first;
    const int fullYear = NearestYear(*year, pivotYear);
    if (!QDate::isValid(fullYear, month, day))
        return std::nullopt;
    return QDate(fullYear, month, day);
}

DateTexts WriteDateFields(const QDate& date, bool monthFirst) {
    const QString month = TwoDigits(date.month());
    const QString day = TwoDigits(date.day());
    // The century is lost here, so reading the fields back needs a pivot year near the date
    // written.
    return {monthFirst ? month : day, monthFirst ? day : month, TwoDigits(date.year() % 100)};
}

std::optional<QDate> StepDate(const QDate& date, DateUnit unit, int direction) {
    QDate result;
    switch (unit) {
    case DateUnit::Day:
        result = date.addDays(direction);
        break;
    case DateUnit::Month:
        result = date.addMonths(direction);
        break; // clamps to month end
    case DateUnit::Year:
        result = date.addYears(direction);
        break; // 29 Feb -> 28 Feb
    }
    if (!result.isValid() || result.year() < kFirstYear || result.year() > kLastYear)
        return std::nullopt;
    return result;
}

std::optional<QTime> ReadTimeFields(const TimeTexts& fields) {
    const std::optional<int> hour = ReadFieldNumber(fields[0]);
    const std::optional<int> minute = ReadFieldNumber(fields[1]);
    const std::optional<int> second = ReadFieldNumber(fields[2]);
    // Hours up to 23 pass, so a time typed on the 24-hour clock is accepted as well.
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return QTime(*hour, *minute, *second);
}

std::optional<QTime> ReadTimeText(const TimeTexts& fields, const QString& amPm) {
    std::optional<QTime> time = ReadTimeFields(fields);
    if (!time)
        return std::nullopt;
    const QString designator = amPm.trimmed().toUpper();
    if (designator.isEmpty())
        return time;
    if (designator != u"AM" && designator != u"PM")
        return std::nullopt;
    const int hour = time->hour();
    // An hour above 12 is already on the 24-hour clock and overrides the designator: 15 with AM
    // stays 15.
    if (hour > 12)
        return time;
    const int hour12 = hour == 0 ? 12 : hour;
    // The remainder turns 12 into 0 before PM adds its half day: 12 AM gives 0, 12 PM gives 12 and
    // 7 PM gives 19.
    const int hour24 = (hour12 % 12) + (designator == u"PM" ? 12 : 0);
    return QTime(hour24, time->minute(), time->second());
}

TimeTexts WriteTimeFields(const QTime& time) {
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return {TwoDigits(hour12), TwoDigits(time.minute()), TwoDigits(time.second())};
}

QString AmPmText(const QTime& time) {
    return time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

namespace {

int UnitSeconds(TimeUnit unit) {
    switch (unit) {
    case TimeUnit::Hour:
        return 3600;
    case TimeUnit::Minute:
        return 60;
    case TimeUnit::Second:
        break;
    }
    return 1;
}

} // namespace

QTime StepTime(const QTime& time, TimeUnit unit, int direction) {
    // QTime wraps at midnight, so one second after 23:59:59 is 00:00:00; StepClock carries into
    // the date instead.
    return time.addSecs(UnitSeconds(unit) * direction);
}

QDateTime StepClock(const QDateTime& at, TimeUnit unit, int direction) {
    return at.addSecs(qint64(UnitSeconds(unit)) * direction);
}

bool IsAmPm(const QString& text) {
    const QString designator = text.trimmed().toUpper();
    return designator.isEmpty() || designator == u"AM" || designator == u"PM";
}

QString ToggleAmPm(const QString& text) {
    // Only the exact text "AM" gives "PM"; everything else, an empty field included, gives "AM".
    return text == u"AM" ? QStringLiteral("PM") : QStringLiteral("AM");
}

QTime WholeSeconds(const QTime& time) {
    return QTime(time.hour(), time.minute(), time.second());
}

QTime RunningTime(const QDateTime& now, int offsetSecs) {
    return WholeSeconds(now.time()).addSecs(offsetSecs);
}

int OffsetFor(const QDateTime& now, const QTime& shown) {
    // The offset is negative when the shown time is earlier in the day: at 23:59:50 with 00:00:10
    // shown it is -86380, and RunningTime wraps back to 00:00:10.
    return WholeSeconds(now.time()).secsTo(WholeSeconds(shown));
}

bool DiffersFromClock(const QDate& date, const QTime& time, const QDateTime& now) {
    const bool timeDiffers = WholeSeconds(time) != WholeSeconds(now.time());
    const bool dateDiffers = date != now.date();
    return timeDiffers || dateDiffers;
}

bool DateUntouched(const DialogFields& shown, const DialogFields& written, bool dateStepped) {
    // Stepping rewrites the fields, so the texts match again afterwards; only the flag still tells
    // that the user changed the date.
    return !dateStepped && shown.date == written.date;
}

bool TimeUntouched(const DialogFields& shown, const DialogFields& written, bool timeStepped) {
    return !timeStepped && shown.time == written.time && shown.amPm == written.amPm;
}

TickWrites FieldsTheTickWrites(const DialogFields& shown, const DialogFields& written,
                               bool dateStepped, bool timeStepped) {
    TickWrites w;
    // The time keeps running after a step, since its offset is added to the clock, whereas a step
    // stops the AM/PM text and the date from following it.
    w.time = shown.time == written.time;
    w.amPm = TimeUntouched(shown, written, timeStepped);
    w.date = DateUntouched(shown, written, dateStepped);
    return w;
}

} // namespace datetime
