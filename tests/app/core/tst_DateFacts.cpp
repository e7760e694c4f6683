/*
 * Checks the message boxes for a clicked calendar day and for a year: text, caption, icon and
 * buttons. GridFacts gets the cell's text, the month and year, today's date and a locale, and
 * answers with no message when the cell names no valid day. Ordinary, WithChristmas and Julian
 * assemble the expected texts, so that a table row states only what varies. Today's date is passed
 * in, so the results do not depend on the day of the run. The rules behind the boxes, such as week
 * numbers, leap years and the year limits, are also tested on their own.
 */
#include "app/core/DateFacts.h"
#include "app/core/MonthGrid.h"

#include <QStringList>
#include <QTest>

using platform::MsgButtons;
using platform::MsgIcon;

// The test tables have columns of these two enums, and QtTest can store a column only if its type
// is known to the meta-type system.
Q_DECLARE_METATYPE(platform::MsgIcon)
Q_DECLARE_METATYPE(platform::MsgButtons)

namespace {

const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// Message lines as the boxes list them: "" is an empty line.
QString Lines(const QStringList& lines) {
    // join puts a break between entries, not after the last one. An empty last entry therefore
    // leaves a break at the end, as in the text for today's date.
    return lines.join(platform::LineBreak);
}

// The text for a Gregorian date outside today's year: the date and its week, and nothing on
// Christmas.
QString Ordinary(const QString& longDate, int week) {
    return Lines({QStringLiteral("You clicked %1.").arg(longDate),
                  QStringLiteral("This is week %1 of 52 whole weeks, (plus").arg(week),
                  QStringLiteral("one or two PARTS of a week).")});
}

// The first entry is itself three joined lines; the empty one after it makes the blank line before
// the Christmas text.
QString WithChristmas(const QString& longDate, int week, const QStringList& christmas) {
    return Lines(QStringList{Ordinary(longDate, week), QString()} + christmas);
}

// Ten lines, two of them empty, with the clicked date in the first and the Julian date in the
// last. julianWeekdayIsTheSameDay depends on that count and on those positions.
QString Julian(const QString& longDate, const QString& julianDate) {
    return Lines({QStringLiteral("You clicked %1,").arg(longDate),
                  QStringLiteral("however this date is prior to the introduction"),
                  QStringLiteral("(in 1752) of our current Gregorian Calendar."), QString(),
                  QStringLiteral("The earlier Julian method was innacurate,"),
                  QStringLiteral("and the Gregorian method adds days to"),
                  QStringLiteral("eliminate the error.  Therefore the date is"),
                  QStringLiteral("different from the Gregorian date."), QString(),
                  QStringLiteral("The Julian date was %1.").arg(julianDate)});
}

} // namespace

class TestDateFacts : public QObject {
    Q_OBJECT

private slots:
    void separators();
    void gridFacts_data();
    void gridFacts();
    void julianWeekdayIsTheSameDay();
    void inTheUsersLanguage_data();
    void inTheUsersLanguage();
    void boundaries();
    void weekNumber_data();
    void weekNumber();
    void leapYear_data();
    void leapYear();
};

// The exact characters of two boxes, so that a wrong line separator cannot slip through.
void TestDateFacts::separators() {
    // The brackets in the cell and the date passed as today agree here: both say 5 March 2024.
    const auto today = app::GridFacts(QStringLiteral("<5>"), 3, 2024, QDate(2024, 3, 5), kUs);
    QVERIFY(today);
    // The break is spelled out, line feed before carriage return. The other tests build their
    // texts from platform::LineBreak, so they would follow a change to it without failing.
    QCOMPARE(today->text, QStringLiteral("You clicked today's date.\n\r"));

    const auto birthday = app::GridFacts(QStringLiteral("17"), 10, 1950, QDate(2024, 3, 5), kUs);
    QVERIFY(birthday);
    QCOMPARE(birthday->text,
             QStringLiteral("The author's birthday. Did you\n\rsend him something?"));
    QCOMPARE(birthday->caption, QStringLiteral("Meridola!  1.2"));
}

void TestDateFacts::gridFacts_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("today");
    // False means that no box is expected. Such rows still have to fill the text, icon and button
    // columns, but those values are not compared.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MsgIcon>("icon");
    QTest::addColumn<MsgButtons>("buttons");

    const QDate may2024(2024, 5, 17);
    const auto info = MsgIcon::Information;
    const auto ok = MsgButtons::Ok;
    const QString todayText = Lines({QStringLiteral("You clicked today's date."), QString()});
    const QString birthday = Lines(
        {QStringLiteral("The author's birthday. Did you"), QStringLiteral("send him something?")});

    QTest::newRow("empty cell") << "" << 5 << 2024 << may2024 << false << "" << info << ok;
    // A number in the cell is not enough: February 2023 has no 31st, so there is nothing to tell.
    QTest::newRow("no such day") << "31" << 2 << 2023 << may2024 << false << "" << info << ok;

    QTest::newRow("today") << "<17>" << 5 << 2024 << may2024 << true << todayText << info << ok;
    // A day can match several rules at once. This row and the next fix the order: today's text
    // comes before the Christmas and birthday texts.
    QTest::newRow("today on Christmas Day")
        << "<25>" << 12 << 2024 << QDate(2024, 12, 25) << true << todayText << info << ok;
    QTest::newRow("today on the birthday")
        << "<17>" << 10 << 2024 << QDate(2024, 10, 17) << true << todayText << info << ok;

    // The birthday text asks something, so it is the one box here with a question icon and Yes and
    // No buttons.
    QTest::newRow("birthday 1950") << "17" << 10 << 1950 << may2024 << true << birthday
                                   << MsgIcon::Question << MsgButtons::YesNo;
    QTest::newRow("birthday 1949") << "17" << 10 << 1949 << may2024 << true << birthday
                                   << MsgIcon::Question << MsgButtons::YesNo;
    // 2024 is also today's year, where an ordinary day would get the Christmas lines; the birthday
    // text replaces them.
    QTest::newRow("birthday in the current year, no Christmas text")
        << "17" << 10 << 2024 << may2024 << true << birthday << MsgIcon::Question
        << MsgButtons::YesNo;
    // One year below the limit, the same day is an ordinary date. It is day 291 of a year that
    // began on a Thursday: (291 + 4 - 1) / 7 + 1 = 43.
    QTest::newRow("1948 is no birthday year")
        << "17" << 10 << 1948 << may2024 << true
        << Ordinary(QStringLiteral("Sunday, October 17, 1948"), 43) << info << ok;
    QTest::newRow("the day before the birthday")
        << "16" << 10 << 1950 << may2024 << true
        << Ordinary(QStringLiteral("Monday, October 16, 1950"), 42) << info << ok;

    // Today lies in 2024, so a day in 1990 gets no count of days to Christmas.
    QTest::newRow("another year: long date and week only")
        << "4" << 7 << 1990 << may2024 << true
        << Ordinary(QStringLiteral("Wednesday, July 4, 1990"), 27) << info << ok;
    // The first year after the Julian range, and so the first with a week number in its box.
    QTest::newRow("1753 is Gregorian")
        << "1" << 1 << 1753 << may2024 << true
        << Ordinary(QStringLiteral("Monday, January 1, 1753"), 1) << info << ok;

    // 25 December is day 360 of a leap year, and 360 - 1 = 359.
    QTest::newRow("1 January of the current year")
        << "1" << 1 << 2024 << may2024 << true
        << WithChristmas(QStringLiteral("Monday, January 1, 2024"), 1,
                         {QStringLiteral("There are only 359 days from the date"),
                          QStringLiteral("clicked to Christmas day 2024.")})
        << info << ok;
    QTest::newRow("two days to Christmas")
        << "23" << 12 << 2024 << may2024 << true
        << WithChristmas(QStringLiteral("Monday, December 23, 2024"), 52,
                         {QStringLiteral("There are only 2 days from the date"),
                          QStringLiteral("clicked to Christmas day 2024.")})
        << info << ok;
    // A single day has its own wording, in the singular and without the year.
    QTest::newRow("Christmas Eve")
        << "24" << 12 << 2024 << may2024 << true
        << WithChristmas(QStringLiteral("Tuesday, December 24, 2024"), 52,
                         {QStringLiteral("There is only ONE day from the date"),
                          QStringLiteral("clicked to Christmas day.")})
        << info << ok;
    // Today is set to the 20th, because a click on today's own cell would give the text for today
    // instead.
    QTest::newRow("Christmas Day, not today")
        << "25" << 12 << 2024 << QDate(2024, 12, 20) << true
        << WithChristmas(QStringLiteral("Wednesday, December 25, 2024"), 52,
                         {QStringLiteral("You clicked Christmas Day.")})
        << info << ok;
    // From 26 December 2024 to 25 December 2025 is one day short of a common year.
    QTest::newRow("after Christmas: 364 days to the next")
        << "26" << 12 << 2024 << may2024 << true
        << WithChristmas(QStringLiteral("Thursday, December 26, 2024"), 52,
                         {QStringLiteral("Christmas day 2025 is only 364 days"),
                          QStringLiteral("away from the date clicked.")})
        << info << ok;
    // The span takes in 29 February 2024, which makes it one day longer than in the row before.
    // Today is moved to 2023 so that the clicked year is the current one.
    QTest::newRow("after Christmas before a leap year: 365 days")
        << "26" << 12 << 2023 << QDate(2023, 3, 1) << true
        << WithChristmas(QStringLiteral("Tuesday, December 26, 2023"), 52,
                         {QStringLiteral("Christmas day 2024 is only 365 days"),
                          QStringLiteral("away from the date clicked.")})
        << info << ok;
    // 2023 began on a Sunday, so its day 365 is the first day of a new week: (365 - 1) / 7 + 1 =
    // 53.
    QTest::newRow("New Year's Eve before a leap year: 360 days")
        << "31" << 12 << 2023 << QDate(2023, 3, 1) << true
        << WithChristmas(QStringLiteral("Sunday, December 31, 2023"), 53,
                         {QStringLiteral("Christmas day 2024 is only 360 days"),
                          QStringLiteral("away from the date clicked.")})
        << info << ok;

    // The Julian date is the one that calendar gave the same day, weekday included.
    QTest::newRow("15 October 1582") << "15" << 10 << 1582 << may2024 << true
                                     << Julian(QStringLiteral("Friday, October 15, 1582"),
                                               QStringLiteral("Friday, October 5, 1582"))
                                     << info << ok;
    // The gap between the calendars grows by a day in each century year that is a leap year only
    // in the Julian one, so it is smaller here than in 1582.
    QTest::newRow("1 June 1000: six days")
        << "1" << 6 << 1000 << may2024 << true
        << Julian(QStringLiteral("Sunday, June 1, 1000"), QStringLiteral("Sunday, May 26, 1000"))
        << info << ok;
    // 1600 is a leap year in both calendars, so the gap stays at ten days through it.
    QTest::newRow("10 March 1600: ten days") << "10" << 3 << 1600 << may2024 << true
                                             << Julian(QStringLiteral("Friday, March 10, 1600"),
                                                       QStringLiteral("Friday, February 29, 1600"))
                                             << info << ok;
    QTest::newRow("10 March 1720: eleven days")
        << "10" << 3 << 1720 << may2024 << true
        << Julian(QStringLiteral("Sunday, March 10, 1720"),
                  QStringLiteral("Sunday, February 28, 1720"))
        << info << ok;
    // The gap changes only after the Julian 29 February 1700, so this day is still 28 - 10 = 18
    // February.
    QTest::newRow("28 February 1700: still ten days")
        << "28" << 2 << 1700 << may2024 << true
        << Julian(QStringLiteral("Sunday, February 28, 1700"),
                  QStringLiteral("Sunday, February 18, 1700"))
        << info << ok;
    // Gregorian 1700 has no 29 February and the Julian year has one. This is that extra day, after
    // which the gap is eleven days.
    QTest::newRow("11 March 1700: the Julian leap day")
        << "11" << 3 << 1700 << may2024 << true
        << Julian(QStringLiteral("Thursday, March 11, 1700"),
                  QStringLiteral("Thursday, February 29, 1700"))
        << info << ok;
    QTest::newRow("1 March 300: one day") << "1" << 3 << 300 << may2024 << true
                                          << Julian(QStringLiteral("Thursday, March 1, 300"),
                                                    QStringLiteral("Thursday, February 29, 300"))
                                          << info << ok;
    // Eleven days back crosses New Year, so the Julian date has to show another year than the
    // clicked one.
    QTest::newRow("1 January 1752: the Julian year before")
        << "1" << 1 << 1752 << may2024 << true
        << Julian(QStringLiteral("Saturday, January 1, 1752"),
                  QStringLiteral("Saturday, December 21, 1751"))
        << info << ok;
    QTest::newRow("14 September 1752") << "14" << 9 << 1752 << may2024 << true
                                       << Julian(QStringLiteral("Thursday, September 14, 1752"),
                                                 QStringLiteral("Thursday, September 3, 1752"))
                                       << info << ok;
}

void TestDateFacts::gridFacts() {
    QFETCH(QString, cell);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QDate, today);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(MsgIcon, icon);
    QFETCH(MsgButtons, buttons);

    const auto facts = app::GridFacts(cell, month, year, today, kUs);
    QCOMPARE(facts.has_value(), shown);
    // A row without a box is finished once its absence is confirmed; reading the empty optional
    // below would be undefined.
    if (!facts)
        return;
    QCOMPARE(facts->text, text);
    QCOMPARE(facts->icon, icon);
    QCOMPARE(facts->buttons, buttons);
    QCOMPARE(facts->caption, QStringLiteral("Meridola!  1.2"));
}

// Across the whole Julian range, the box names the same weekday for the clicked date and for
// its Julian date: one day has one weekday in both calendars.
void TestDateFacts::julianWeekdayIsTheSameDay() {
    const QDate today(2024, 5, 17);
    // A step of 11 days keeps the run short, at about 55,000 dates, and still meets every weekday,
    // since 11 and 7 share no factor.
    for (QDate d(100, 1, 1); d.year() <= 1752; d = d.addDays(11)) {
        const auto facts =
            app::GridFacts(QString::number(d.day()), d.month(), d.year(), today, kUs);
        QVERIFY(facts);
        const QStringList lines = facts->text.split(platform::LineBreak);
        QCOMPARE(lines.size(), 10);
        // Words count from 0: "You", "clicked", then the weekday. Its comma comes along, so the
        // comparison below covers the whole name.
        const QString weekday = lines.first().section(QLatin1Char(' '), 2, 2); // "Friday,"
        // Only the weekday is compared, so the loop needs no second calculation of the Julian
        // date; the dates themselves are fixed by the rows of gridFacts_data.
        QVERIFY2(lines.last().startsWith(QStringLiteral("The Julian date was ") + weekday),
                 qPrintable(lines.first() + QStringLiteral(" / ") + lines.last()));
    }
}

// The dates follow the locale; the sentences around them stay English.
void TestDateFacts::inTheUsersLanguage_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");

    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale fr(QLocale::French, QLocale::France);
    QTest::newRow("de_DE, 1990") << de << "4" << 7 << 1990
                                 << Ordinary(QStringLiteral("Mittwoch, 4. Juli 1990"), 27);
    QTest::newRow("fr_FR, 1990") << fr << "4" << 7 << 1990
                                 << Ordinary(QStringLiteral("mercredi 4 juillet 1990"), 27);
    // Both dates in the box have to follow the locale, the Julian one as well.
    QTest::newRow("de_DE, Julian 1600") << de << "10" << 3 << 1600
                                        << Julian(QStringLiteral("Freitag, 10. März 1600"),
                                                  QStringLiteral("Freitag, 29. Februar 1600"));
    // Here the Julian date is the later one: this early, that calendar runs a day ahead instead of
    // behind.
    QTest::newRow("de_DE, year 100")
        << de << "1" << 3 << 100
        << Julian(QStringLiteral("Montag, 1. März 100"), QStringLiteral("Montag, 2. März 100"));
}

void TestDateFacts::inTheUsersLanguage() {
    QFETCH(QLocale, locale);
    QFETCH(QString, cell);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QString, text);
    // Today is in 2024, a year that no row uses, so neither the text for today nor the Christmas
    // lines can appear.
    const auto facts = app::GridFacts(cell, month, year, QDate(2024, 5, 17), locale);
    QVERIFY(facts);
    QCOMPARE(facts->text, text);
}

// Exactly one of the calendar note and the Julian explanation takes 1752 in.
void TestDateFacts::boundaries() {
    QVERIFY(app::UsesJulianNote(1751) && app::ShowsJulianExplanation(1751));
    QVERIFY(!app::UsesJulianNote(1753) && !app::ShowsJulianExplanation(1753));
    // On two booleans, != means that exactly one is true. The rows for 1752 in gridFacts_data show
    // that the box does explain the Julian date in that year.
    QVERIFY(app::UsesJulianNote(1752) != app::ShowsJulianExplanation(1752));
    QVERIFY(!app::ShowsAnniversary(1948));
    // The same limit as in the birthday rows, where 1948 gives an ordinary box and 1949 the
    // birthday text.
    QVERIFY(app::ShowsAnniversary(1949));
}

void TestDateFacts::weekNumber_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("week");

    // 2022 and 2000 begin on a Saturday, 2023 on a Sunday.
    QTest::newRow("1 January, a Saturday") << QDate(2022, 1, 1) << 1;
    // Weeks run from Sunday to Saturday, and week 1 is the one with 1 January, however short. Here
    // it is a single Saturday, so the next day opens week 2.
    QTest::newRow("2 January after a Saturday") << QDate(2022, 1, 2) << 2;
    QTest::newRow("the second Saturday") << QDate(2022, 1, 8) << 2;
    QTest::newRow("the second Sunday") << QDate(2022, 1, 9) << 3;
    QTest::newRow("31 December 2022") << QDate(2022, 12, 31) << 53;
    // The highest number there is: six days of the first week fall before 1 January, and (366 + 6
    // - 1) / 7 + 1 = 54.
    QTest::newRow("leap year from a Saturday ends in week 54") << QDate(2000, 12, 31) << 54;
    // A year that begins on a Sunday has a full first week, so week 2 starts only on the 8th.
    QTest::newRow("1 January, a Sunday") << QDate(2023, 1, 1) << 1;
    QTest::newRow("the first Saturday") << QDate(2023, 1, 7) << 1;
    QTest::newRow("the second Sunday of 2023") << QDate(2023, 1, 8) << 2;
}

void TestDateFacts::weekNumber() {
    QFETCH(QDate, date);
    QFETCH(int, week);
    QCOMPARE(app::WeekNumber(date), week);
}

void TestDateFacts::leapYear_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");

    QTest::newRow("2000") << 2000 << "The year, 2000, is a leap year.";
    // A century year that 400 does not divide has its own wording, apart from the plain "not a
    // leap year" of 1995.
    QTest::newRow("1900") << 1900 << "The year, 1900, is a Centesimal year but NOT a leap year.";
    QTest::newRow("1996") << 1996 << "The year, 1996, is a leap year.";
    QTest::newRow("1995") << 1995 << "The year, 1995, is not a leap year.";
    // 1500 was a leap year in the Julian calendar, but the text applies the Gregorian rule to
    // every year, also where the day boxes explain the Julian date.
    QTest::newRow("1500, Gregorian rules")
        << 1500 << "The year, 1500, is a Centesimal year but NOT a leap year.";
    QTest::newRow("1600") << 1600 << "The year, 1600, is a leap year.";
    QTest::newRow("100") << 100 << "The year, 100, is a Centesimal year but NOT a leap year.";
    QTest::newRow("104") << 104 << "The year, 104, is a leap year.";
    QTest::newRow("9999") << 9999 << "The year, 9999, is not a leap year.";
}

void TestDateFacts::leapYear() {
    QFETCH(int, year);
    QFETCH(QString, text);
    QCOMPARE(app::LeapYearText(year), text);
    // YearFacts has to wrap the very text that LeapYearText gives, and unlike GridFacts it returns
    // a box directly, not an optional.
    const app::FactsMessage box = app::YearFacts(year);
    QCOMPARE(box.text, text);
    QCOMPARE(box.caption, QStringLiteral("Meridola!  1.2"));
    QCOMPARE(box.icon, MsgIcon::Information);
    QCOMPARE(box.buttons, MsgButtons::Ok);
}

// Creates a QCoreApplication and no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestDateFacts)
#include "tst_DateFacts.moc"
