// Where a key in the day grid leads (Core only, no display).
#include "app/core/MonthCalendarKeys.h"
#include "app/core/MonthGrid.h"

#include <QTest>

using app::GridKey;
using app::GridMove;

// QTest keeps its table columns as metatype values, so GridKey has to be one for addColumn and
// QFETCH below. The macro specialises a Qt template, which is why it stands outside the class and
// any namespace.
Q_DECLARE_METATYPE(GridKey)

class TestMonthCalendarKeys : public QObject {
    Q_OBJECT

private slots:
    // December 2026 starts on a Tuesday (cell 2) and ends on Thursday the 31st (cell 32);
    // November 2026 starts on a Sunday, January 2027 on a Friday (cell 5).
    void moves_data() {
        // A day's cell is the cell of the 1st plus the day minus 1: in December 2026, cell 25 is
        // the 24th, since 2 + 24 - 1 = 25.
        QTest::addColumn<GridKey>("key");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("toMonth");
        QTest::addColumn<int>("toYear");
        QTest::addColumn<int>("toCell");
        QTest::newRow("Right within the month")
            << GridKey::Right << 25 << 12 << 2026 << 12 << 2026 << 26;
        QTest::newRow("Right from the last day")
            << GridKey::Right << 32 << 12 << 2026 << 1 << 2027 << 5;
        // Cell 30 is 29 December; seven days later is 5 January, in cell 5 + 5 - 1 = 9. The
        // weekday column is kept: 30 and 9 both leave 2 when divided by 7.
        QTest::newRow("Down past the last week")
            << GridKey::Down << 30 << 12 << 2026 << 1 << 2027 << 9;
        QTest::newRow("Left from the 1st") << GridKey::Left << 2 << 12 << 2026 << 11 << 2026 << 29;
        QTest::newRow("Up from the first week")
            << GridKey::Up << 5 << 12 << 2026 << 11 << 2026 << 26;
        QTest::newRow("Left across a row") << GridKey::Left << 7 << 12 << 2026 << 12 << 2026 << 6;
        // The day of the month is kept, not the cell: the 24th moves from cell 25 to cell 5 + 24 -
        // 1 = 28.
        QTest::newRow("Page Down, same day")
            << GridKey::PageDown << 25 << 12 << 2026 << 1 << 2027 << 28;
        QTest::newRow("Page Up, same day")
            << GridKey::PageUp << 25 << 12 << 2026 << 11 << 2026 << 23;
        // 31 January 2027 (cell 35) to February, which has 28 days: its last day.
        QTest::newRow("Page Down to a shorter month")
            << GridKey::PageDown << 35 << 1 << 2027 << 2 << 2027 << 28;
        QTest::newRow("Page Down from an empty cell: the 1st")
            << GridKey::PageDown << 47 << 12 << 2026 << 1 << 2027 << 5;
        // An empty cell stands for no date, so the arrow moves by position alone, 47 - 7 = 40, and
        // the month stays.
        QTest::newRow("empty cell Up: a plain cell")
            << GridKey::Up << 47 << 12 << 2026 << 12 << 2026 << 40;
        // Cell 42 begins the bottom row. Left from an empty cell stops there, while Left from the
        // day in cell 7 goes on to cell 6.
        QTest::newRow("empty cell Left at the edge")
            << GridKey::Left << 42 << 12 << 2026 << 12 << 2026 << 42;
        QTest::newRow("empty cell Down at the edge")
            << GridKey::Down << 47 << 12 << 2026 << 12 << 2026 << 47;
        // 1 January 100 is a Friday (cell 5); 31 December 9999 a Friday (cell 33).
        QTest::newRow("nothing before January 100")
            << GridKey::Left << 5 << 1 << 100 << 1 << 100 << 5;
        QTest::newRow("nothing before January 100, Page Up")
            << GridKey::PageUp << 5 << 1 << 100 << 1 << 100 << 5;
        QTest::newRow("nothing after December 9999")
            << GridKey::Right << 33 << 12 << 9999 << 12 << 9999 << 33;
    }
    void moves() {
        QFETCH(GridKey, key);
        QFETCH(int, cell);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, toMonth);
        QFETCH(int, toYear);
        QFETCH(int, toCell);
        const GridMove m = app::MoveInGrid(key, cell, month, year);
        // The inner parentheses keep the commas of the braces from splitting the macro's
        // arguments.
        QCOMPARE(m, (GridMove{toMonth, toYear, toCell}));
    }

    // Wherever a key lands from a day, the cell it lands on holds a day of the month shown.
    void landsOnADay() {
        const QDate today;
        // 2028 is a leap year, so Page Down from 31 January must land on the 29th. December and
        // January also lead out into 2029 and 2027.
        for (int month = 1; month <= 12; ++month) {
            const app::MonthFill fill = app::FillMonth(month, 2028, today);
            for (int cell = 0; cell < app::kGridCells; ++cell) {
                // Empty cells are left out because an arrow from one may rightly end on another,
                // as 47 to 40 does above.
                if (fill.cells[cell].isEmpty())
                    continue;
                for (GridKey key : {GridKey::Left, GridKey::Right, GridKey::Up, GridKey::Down,
                                    GridKey::PageUp, GridKey::PageDown}) {
                    const GridMove m = app::MoveInGrid(key, cell, month, 2028);
                    const app::MonthFill to = app::FillMonth(m.month, m.year, today);
                    QVERIFY2(!to.cells[m.cell].isEmpty(),
                             qPrintable(QStringLiteral("month %1 cell %2").arg(month).arg(cell)));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestMonthCalendarKeys)
#include "tst_MonthCalendarKeys.moc"
