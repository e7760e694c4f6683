// The calendar's names and long dates in the user's language.
#include "app/core/CalendarNames.h"

#include <QTest>

#include <array>

namespace {

// Named locales instead of the system's, so that the expected words do not depend on the machine
// that runs the test.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kDe(QLocale::German, QLocale::Germany);

} // namespace

class TestCalendarNames : public QObject {
    Q_OBJECT

private slots:
    void monthHeading_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("name");
        QTest::newRow("en_US December") << kUs << 12 << "December";
        QTest::newRow("de_DE December") << kDe << 12 << "Dezember";
        QTest::newRow("de_DE March") << kDe << 3 << "März";
        // The heading stands alone: the nominative, not the form inside a date ("марта").
        QTest::newRow("ru_RU March") << QLocale(QLocale::Russian, QLocale::Russia) << 3 << "март";
    }
    void monthHeading() {
        QFETCH(QLocale, locale);
        QFETCH(int, month);
        QFETCH(QString, name);
        QCOMPARE(app::MonthHeading(month, locale), name);
    }

    // Sunday first everywhere, also where the week starts on Monday.
    void dayNameRow_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("en_US") << kUs
                               << QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        QTest::newRow("de_DE") << kDe << QStringList{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
        // The French short names end in a dot, and the row has to keep it.
        QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France)
                               << QStringList{"dim.", "lun.", "mar.", "mer.",
                                              "jeu.", "ven.", "sam."};
    }
    void dayNameRow() {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, names);
        const std::array<QString, 7> row = app::DayNameRow(locale);
        // The array is copied into a list because the table column holds one, and the two sides
        // must have the same type.
        QCOMPARE(QStringList(row.begin(), row.end()), names);
    }

    void plainYearFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("result");
        // The year replaces yyyy as quoted text, so that formatting a date with the result copies
        // the digits. Left as yyyy, Qt would pad year 100 to 0100.
        QTest::newRow("en_US") << "dddd, MMMM d, yyyy" << 100 << "dddd, MMMM d, '100'";
        // Only the four-letter field is replaced; yy never shows the century, so it has nothing to
        // pad.
        QTest::newRow("two-digit year stays") << "dd.MM.yy" << 100 << "dd.MM.yy";
        // The format holds yyyy twice: the one outside the quotes is a field, the one inside is
        // literal text and must survive.
        QTest::newRow("quoted text is left alone")
            << "d MMMM yyyy 'year yyyy'" << 999 << "d MMMM '999' 'year yyyy'";
        // Two quotes inside quoted text stand for one quote, so 'l''y' has to pass through whole
        // while the yyyy after it is still seen as a field.
        QTest::newRow("an escaped quote inside quotes") << "'l''y' yyyy" << 1752 << "'l''y' '1752'";
        // The year field may touch other characters with no blank between them.
        QTest::newRow("ja_JP") << "yyyy年M月d日dddd" << 100 << "'100'年M月d日dddd";
    }
    void plainYearFormat() {
        QFETCH(QString, format);
        QFETCH(int, year);
        QFETCH(QString, result);
        // en_US serves every row, since the format is given outright and the row names only tell
        // where it comes from.
        QCOMPARE(app::FormatWithPlainYear(format, year, kUs), result);
    }

    // The years 100 to 999 read as the heading writes them; the rest of the format is the
    // locale's own.
    void longDate_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("julian");
        QTest::addColumn<QString>("text");
        QTest::newRow("en_US 100") << kUs << QDate(100, 3, 1) << false << "Monday, March 1, 100";
        // The last year with three digits; from 1000 on, padding to four digits changes nothing.
        QTest::newRow("en_US 999")
            << kUs << QDate(999, 12, 31) << false << "Tuesday, December 31, 999";
        QTest::newRow("en_US 2026")
            << kUs << QDate(2026, 12, 24) << false << "Thursday, December 24, 2026";
        // de_DE groups thousands with a dot, so a year treated as a plain number would read 1.752.
        QTest::newRow("no group separator in the year")
            << kDe << QDate(1752, 9, 14) << false << "Donnerstag, 14. September 1752";
        QTest::newRow("de_DE 100") << kDe << QDate(100, 3, 1) << false << "Montag, 1. März 100";
        // Day and month names are taken from the same locale at run time, so the row does not
        // depend on their wording; only the year's digits are spelled out.
        QTest::newRow("the locale's digits")
            << QLocale(QLocale::Arabic, QLocale::Egypt) << QDate(100, 3, 1) << false
            << QLocale(QLocale::Arabic, QLocale::Egypt)
                       .toString(QDate(100, 3, 1), u"dddd، d MMMM ") +
                   QStringLiteral("١٠٠");
        // The Julian year is that calendar's own: Gregorian 1 January 1752 was 21 December 1751.
        QTest::newRow("Julian, the year before")
            << kUs << QDate(1752, 1, 1) << true << "Saturday, December 21, 1751";
        // Ten days back from 10 March in a leap year is 29 February, and the month name has to
        // follow the Julian date, not the Gregorian one.
        QTest::newRow("Julian, de_DE month names")
            << kDe << QDate(1600, 3, 10) << true << "Freitag, 29. Februar 1600";
        // 300 is a leap year only in the Julian calendar, so the expected day does not exist in
        // the Gregorian one.
        QTest::newRow("Julian 300")
            << kUs << QDate(300, 3, 1) << true << "Thursday, February 29, 300";
    }
    void longDate() {
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(bool, julian);
        QFETCH(QString, text);
        // A default QCalendar is Gregorian. The QDate is the same day in both cases; the calendar
        // decides only which day, month and year are written for it.
        const QCalendar calendar = julian ? QCalendar(QCalendar::System::Julian) : QCalendar();
        QCOMPARE(app::LongDate(date, locale, calendar), text);
    }
};

QTEST_GUILESS_MAIN(TestCalendarNames)
#include "tst_CalendarNames.moc"
