/*
 * Composes the message for a clicked day or year. GridFacts() tries its cases in turn: empty cell,
 * marked cell, anniversary, then a real date, which gets the Julian or the Gregorian text by the
 * shown year. The Gregorian text adds the week number and, within the current year, the distance
 * to Christmas. Today's date, the locale and the month shown come from the caller.
 */
#include "app/core/DateFacts.h"

#include <QCalendar>

namespace app {

namespace {

using platform::LineBreak;

// Built at the first call and kept, so the returned reference stays valid.
const QCalendar& Julian() {
    static const QCalendar calendar(QCalendar::System::Julian);
    return calendar;
}

QString TodayText() {
    return QStringLiteral("You clicked today's date.") + LineBreak;
}

FactsMessage Anniversary() {
    FactsMessage m;
    m.text = QStringLiteral("The author's birthday. Did you") + LineBreak +
             QStringLiteral("send him something?");
    m.icon = platform::MsgIcon::Question;
    m.buttons = platform::MsgButtons::YesNo;
    return m;
}

QString JulianText(const QDate& date, const QLocale& locale) {
    return QStringLiteral("You clicked ") + LongDate(date, locale) + QStringLiteral(",") +
           LineBreak + QStringLiteral("however this date is prior to the introduction") +
           LineBreak + QStringLiteral("(in 1752) of our current Gregorian Calendar.") + LineBreak +
           LineBreak + QStringLiteral("The earlier Julian method was innacurate,") + LineBreak +
           QStringLiteral("and the Gregorian method adds days to") + LineBreak +
           QStringLiteral("eliminate the error.  Therefore the date is") + LineBreak +
           QStringLiteral("different from the Gregorian date.") + LineBreak + LineBreak +
           QStringLiteral("The Julian date was ") + JulianLongDate(date, locale) +
           QStringLiteral(".");
}

// Only for a date of the current year.
QString ChristmasText(const QDate& date, int currentYear) {
    // Negative after Christmas: December 20 gives 5, December 24 gives 1, and December 26 gives
    // -1, which falls through to next year's count.
    const qint64 k = date.daysTo(QDate(currentYear, 12, 25));
    if (k > 1) {
        return QStringLiteral("There are only %1 days from the date").arg(k) + LineBreak +
               QStringLiteral("clicked to Christmas day %1.").arg(currentYear);
    }
    if (k == 1) {
        return QStringLiteral("There is only ONE day from the date") + LineBreak +
               QStringLiteral("clicked to Christmas day.");
    }
    if (k == 0)
        return QStringLiteral("You clicked Christmas Day.");
    // Past this year's Christmas: count to the next one, 365 days away after a leap day.
    const qint64 toNext = date.daysTo(QDate(currentYear + 1, 12, 25));
    return QStringLiteral("Christmas day %1 is only %2 days").arg(currentYear + 1).arg(toNext) +
           LineBreak + QStringLiteral("away from the date clicked.");
}

QString GregorianText(const QDate& date, const QDate& today, const QLocale& locale) {
    QString text =
        QStringLiteral("You clicked ") + LongDate(date, locale) + QStringLiteral(".") + LineBreak +
        QStringLiteral("This is week %1 of 52 whole weeks, (plus").arg(WeekNumber(date)) +
        LineBreak + QStringLiteral("one or two PARTS of a week).");
    // ChristmasText() counts to December 25 of the current year, so a date in another year ends at
    // the week count.
    if (today.isValid() && date.year() == today.year())
        text += LineBreak + LineBreak + ChristmasText(date, today.year());
    return text;
}

} // namespace

bool ShowsAnniversary(int year) {
    return year > 1948;
}

bool ShowsJulianExplanation(int year) {
    return year <= 1752;
}

int WeekNumber(const QDate& date) {
    const int n = date.dayOfYear();
    const int w = QDate(date.year(), 1, 1).dayOfWeek() % 7 + 1; // 1 = Sunday .. 7 = Saturday
    // Weeks start on Sunday, and the one holding January 1 is week 1 however short. 2026 starts on
    // a Thursday, so w is 5: January 3 gives (2 + 4) / 7 + 1 = 1 and Sunday the 4th gives (3 + 4)
    // / 7 + 1 = 2.
    return (n - 1 + w - 1) / 7 + 1;
}

QString JulianLongDate(const QDate& date, const QLocale& locale) {
    return LongDate(date, locale, Julian());
}

std::optional<FactsMessage> GridFacts(const QString& cellText, int shownMonth, int shownYear,
                                      const QDate& today, const QLocale& locale) {
    if (cellText.isEmpty())
        return std::nullopt;
    // A plain day number has at most two characters, so longer text is today's, in its marks. It
    // must be caught before toInt(), which would reject "<17>".
    if (cellText.size() > 2) {
        FactsMessage m;
        m.text = TodayText();
        return m;
    }
    if (shownMonth == 10 && cellText == QLatin1String("17") && ShowsAnniversary(shownYear))
        return Anniversary();

    bool ok = false;
    const int day = cellText.toInt(&ok);
    // Text that is no number, or a day the month lacks, gives an invalid date and so no message.
    const QDate date = ok ? QDate(shownYear, shownMonth, day) : QDate();
    if (!date.isValid())
        return std::nullopt;

    FactsMessage m;
    m.text = ShowsJulianExplanation(shownYear) ? JulianText(date, locale)
                                               : GregorianText(date, today, locale);
    return m;
}

QString LeapYearText(int year) {
    QString verdict;
    // Centuries are split off first: 1900 gets the centesimal verdict and 2000 is leap, while 2026
    // goes to the plain test by four.
    if (year % 4 == 0 && year % 100 == 0) {
        verdict = year % 400 == 0 ? QStringLiteral("is a leap year.")
                                  : QStringLiteral("is a Centesimal year but NOT a leap year.");
    } else {
        verdict = year % 4 == 0 ? QStringLiteral("is a leap year.")
                                : QStringLiteral("is not a leap year.");
    }
    return QStringLiteral("The year, %1, ").arg(year) + verdict;
}

FactsMessage YearFacts(int year) {
    FactsMessage m;
    m.text = LeapYearText(year);
    return m;
}

} // namespace app
