/*
 * Checks how a month is laid out in a grid of seven rows by seven columns, and how a month bar's
 * position turns into a month and year. FillMonth is given a month, a year and today's date, and
 * its result is compared as a whole picture, cell by cell, by its mark for today and by its note.
 * MonthBarChanged is run twice per row, the second time on its own result, to show that it
 * settles. Today is passed in as an argument, so no result depends on the day the tests run.
 */
#include "app/core/MonthGrid.h"

#include <QStringList>
#include <QTest>

using app::CellIndex;
using app::FillMonth;
using app::MonthBarChanged;
using app::MonthFill;

namespace {

// A day far from every month filled below, so that nothing is marked.
const QDate kElsewhere(2024, 6, 15);

// The grid as seven lines of cells joined by '|', for readable comparisons.
QStringList Picture(const MonthFill& fill) {
    QStringList rows;
    for (int r = 0; r < app::kGridRows; ++r) {
        QStringList row;
        // Empty cells are added too, so each line has six separators and a day's column can be
        // read off: "||||||1" is a 1 in the last column.
        for (int c = 0; c < app::kGridColumns; ++c)
            row << fill.cells[CellIndex(r, c)];
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// QTest runs each private slot as a test and calls the slot of the same name ending in _data first
// to get its rows. picture() has no such slot and runs once.
class TestMonthGrid : public QObject {
    Q_OBJECT

private slots:
    void picture();
    void fill_data();
    void fill();
    void todayMark_data();
    void todayMark();
    void note_data();
    void note();
    void monthBar_data();
    void monthBar();
};

// One month in full: 1 January 2022 is a Saturday, today is the 17th.
void TestMonthGrid::picture() {
    const MonthFill fill = FillMonth(1, 2022, QDate(2022, 1, 17));
    const QStringList expected{
        QStringLiteral("||||||1"),
        QStringLiteral("2|3|4|5|6|7|8"),
        QStringLiteral("9|10|11|12|13|14|15"),
        QStringLiteral("16|<17>|18|19|20|21|22"),
        QStringLiteral("23|24|25|26|27|28|29"),
        QStringLiteral("30|31|||||"),
        QStringLiteral("||||||"),
    };
    QCOMPARE(Picture(fill), expected);
    QCOMPARE(fill.month, 1);
    QCOMPARE(fill.year, 2022);
    // The cell just after the last day: the 1st is in cell 6, so 31 days fill cells 6 to 36, and
    // row 5, column 2 is 5 * 7 + 2 = 37.
    QCOMPARE(fill.nextCell, CellIndex(5, 2));
    QCOMPARE(fill.note, QStringLiteral("Gregorian Calendar"));
}

void TestMonthGrid::fill_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("firstColumn"); // 0 = Sunday
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("lastRow");

    QTest::newRow("31 days from a Saturday: rows 0..5") << 1 << 2022 << 6 << 31 << 5;
    QTest::newRow("28 days from a Sunday: rows 0..3") << 2 << 2015 << 0 << 28 << 3;
    QTest::newRow("February 1900: 28 days") << 2 << 1900 << 4 << 28 << 4;
    QTest::newRow("February 2000: 29 days") << 2 << 2000 << 2 << 29 << 4;
    // A century year is a leap year only when 400 divides it, and this holds for years before the
    // Gregorian reform as well: 1500 has 28 days here, though the Julian calendar gave it 29.
    QTest::newRow("February 1500: 28 days, Gregorian rules") << 2 << 1500 << 4 << 28 << 4;
    QTest::newRow("February 1600: 29 days") << 2 << 1600 << 2 << 29 << 4;
    QTest::newRow("September 1752 has all its 30 days") << 9 << 1752 << 5 << 30 << 4;
    QTest::newRow("April: 30 days") << 4 << 2023 << 6 << 30 << 5;
    QTest::newRow("first month, January 100") << 1 << 100 << 5 << 31 << 5;
    QTest::newRow("last month, December 9999") << 12 << 9999 << 3 << 31 << 4;
}

void TestMonthGrid::fill() {
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, firstColumn);
    QFETCH(int, days);
    QFETCH(int, lastRow);

    const MonthFill fill = FillMonth(month, year, kElsewhere);
    QCOMPARE(fill.month, month);
    QCOMPARE(fill.year, year);
    for (int i = 0; i < app::kGridCells; ++i) {
        // Turns a cell back into a day number. With firstColumn 6, cell 5 gives 0 and must be
        // empty, cell 6 gives 1, cell 36 gives 31, and cell 37 gives 32 and must be empty again.
        const int day = i - firstColumn + 1;
        const QString expected = (day >= 1 && day <= days) ? QString::number(day) : QString();
        QVERIFY2(fill.cells[i] == expected,
                 qPrintable(QStringLiteral("cell %1: '%2', expected '%3'")
                                .arg(i)
                                .arg(fill.cells[i], expected)));
    }
    // Ties the row's own columns together: (6 + 31 - 1) / 7 is 36 / 7, which is row 5.
    QCOMPARE((firstColumn + days - 1) / app::kGridColumns, lastRow);
    QCOMPARE(fill.nextCell, firstColumn + days);
    // The index stays inside the grid for any month: at the latest, 31 days from column 6 give 37,
    // and the last cell is 48.
    QVERIFY(fill.cells[fill.nextCell].isEmpty());
}

void TestMonthGrid::todayMark_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("markedCell"); // -1: none
    QTest::addColumn<QString>("markedText");

    // 1 January 2022 is in cell 6.
    QTest::newRow("today's month") << 1 << 2022 << QDate(2022, 1, 17) << 22 << "<17>";
    QTest::newRow("first day") << 1 << 2022 << QDate(2022, 1, 1) << 6 << "<1>";
    QTest::newRow("last day") << 1 << 2022 << QDate(2022, 1, 31) << 36 << "<31>";
    QTest::newRow("same month, other year") << 1 << 2023 << QDate(2022, 1, 17) << -1 << "";
    QTest::newRow("same year, other month") << 2 << 2022 << QDate(2022, 1, 17) << -1 << "";
    // March has a 17th too, so comparing the day number alone would mark it.
    QTest::newRow("day number of another month") << 3 << 2022 << QDate(2022, 2, 17) << -1 << "";
    // A default QDate is null and matches no day, so nothing is marked.
    QTest::newRow("no today") << 1 << 2022 << QDate() << -1 << "";
}

void TestMonthGrid::todayMark() {
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QDate, today);
    QFETCH(int, markedCell);
    QFETCH(QString, markedText);

    const MonthFill fill = FillMonth(month, year, today);
    // Every marked cell is collected, not just the first, so a second mark elsewhere would make
    // the comparison fail.
    QList<int> marked;
    for (int i = 0; i < app::kGridCells; ++i) {
        if (fill.cells[i].startsWith(QLatin1Char('<')))
            marked << i;
    }
    // Rows without a mark end here, since -1 must not be used as an index into the cells.
    if (markedCell < 0) {
        QVERIFY(marked.isEmpty());
    } else {
        QCOMPARE(marked, QList<int>{markedCell});
        QCOMPARE(fill.cells[markedCell], markedText);
    }
}

void TestMonthGrid::note_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("note");

    // The space before the full stop belongs to the expected text, which is compared exactly.
    const QString julian = QStringLiteral("The Julian calendar was used before 1752 .");
    const QString gregorian = QStringLiteral("Gregorian Calendar");
    QTest::newRow("100") << 100 << julian;
    QTest::newRow("1500") << 1500 << julian;
    QTest::newRow("1751") << 1751 << julian;
    // The note changes by whole years: 1751 is the last with the Julian text, and every month of
    // 1752 gets the Gregorian one.
    QTest::newRow("1752 counts as Gregorian") << 1752 << gregorian;
    QTest::newRow("1753") << 1753 << gregorian;
    QTest::newRow("9999") << 9999 << gregorian;
}

void TestMonthGrid::note() {
    QFETCH(int, year);
    QFETCH(QString, note);
    QCOMPARE(app::CalendarNote(year), note);
    // The same text must come from the function itself and from a filled month, so the two cannot
    // drift apart.
    QCOMPARE(FillMonth(2, year, kElsewhere).note, note);
}

void TestMonthGrid::monthBar_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");

    QTest::newRow("January") << 1 << 2024 << 1 << 2024;
    QTest::newRow("June") << 6 << 2024 << 6 << 2024;
    QTest::newRow("December") << 12 << 2024 << 12 << 2024;
    // Positions 0 and 13 lie one step outside the twelve months and carry into the year before or
    // after.
    QTest::newRow("13: January of the next year") << 13 << 2024 << 1 << 2025;
    QTest::newRow("0: December of the previous year") << 0 << 2024 << 12 << 2023;
    QTest::newRow("13 from 9998: January 9999") << 13 << 9998 << 1 << 9999;
    // Only the year is held at the limit; the month still wraps. One step past December 9999
    // therefore shows January 9999, and one step before January 100 shows December 100.
    QTest::newRow("13 from 9999 stops at January 9999") << 13 << 9999 << 1 << 9999;
    QTest::newRow("December 9999") << 12 << 9999 << 12 << 9999;
    QTest::newRow("0 from 101: December 100") << 0 << 101 << 12 << 100;
    QTest::newRow("0 from 100 stops at December 100") << 0 << 100 << 12 << 100;
    QTest::newRow("January 100") << 1 << 100 << 1 << 100;
}

void TestMonthGrid::monthBar() {
    QFETCH(int, position);
    QFETCH(int, shownYear);
    QFETCH(int, month);
    QFETCH(int, year);

    const app::MonthBarStep step = MonthBarChanged(position, shownYear);
    QCOMPARE(step.month, month);
    QCOMPARE(step.year, year);
    // The bars always end on the month and year shown, the month bar within 1..12.
    QCOMPARE(step.monthBar, month);
    QCOMPARE(step.yearBar, year);
    // Setting the bars runs the handler again with their new positions: it must settle there.
    const app::MonthBarStep again = MonthBarChanged(step.monthBar, step.yearBar);
    // From 13 in 2024 the first run gives month 1 of 2025, and a second run on 1 and 2025 must
    // change nothing. A month bar left at 13 would move on to 2026 here.
    QCOMPARE(again.month, month);
    QCOMPARE(again.year, year);
}

QTEST_GUILESS_MAIN(TestMonthGrid)
#include "tst_MonthGrid.moc"
