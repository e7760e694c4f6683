/*
 * Takes month names, day names and long dates from a QLocale. A long date is made in three steps:
 * LongDate() finds the year in the given calendar, FormatWithPlainYear() writes it into the
 * locale's format as quoted text, and QLocale fills in the rest. The functions keep no state.
 */
#include "app/core/CalendarNames.h"

namespace app {

QString MonthHeading(int month, const QLocale& locale) {
    return locale.standaloneMonthName(month, QLocale::LongFormat);
}

std::array<QString, 7> DayNameRow(const QLocale& locale) {
    std::array<QString, 7> names;
    for (int column = 0; column < 7; ++column) {
        // QLocale counts Monday 1 .. Sunday 7; column 0 is Sunday.
        const int day = column == 0 ? 7 : column;
        names[column] = locale.standaloneDayName(day, QLocale::ShortFormat);
    }
    return names;
}

QString FormatWithPlainYear(const QString& format, int year, const QLocale& locale) {
    QLocale digits = locale;
    digits.setNumberOptions(QLocale::OmitGroupSeparator);
    // In quotes the date formatter copies the digits as they are: for the year 100, "MMMM d, yyyy"
    // becomes "MMMM d, '100'".
    const QString number = QLatin1Char('\'') + digits.toString(year) + QLatin1Char('\'');

    QString out;
    out.reserve(format.size() + 8);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        if (quoted || c != u'y') {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 0;
        while (i + run < format.size() && format.at(i + run) == u'y')
            ++run;
        // "yy" is the two-digit year and stays; every longer field is the whole year.
        out += run == 2 ? QStringLiteral("yy") : number;
        i += run;
    }
    return out;
}

QString LongDate(const QDate& date, const QLocale& locale, QCalendar calendar) {
    // Near New Year the calendars can disagree: Gregorian January 5, 1700 is Julian December 26,
    // 1699, so date.year() would not do here.
    const int year = calendar.partsFromDate(date).year;
    return locale.toString(
        date, FormatWithPlainYear(locale.dateFormat(QLocale::LongFormat), year, locale), calendar);
}

} // namespace app
