// What a screen reader says for the month calendar (Core only, no display).
#include "app/core/AccessibleNames.h"
#include "app/core/MonthGrid.h"

#include <QTest>

// Each _data slot fills a table, and QtTest runs the slot of the same name once for each row.
// filledMonthNames has no table: it checks rules over a whole generated month.
class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    void gridName_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("name");
        QTest::newRow("December 2026") << 12 << 2026 << "C"
                                       << "December 2026";
        // The year is written with its own three digits, not padded to 0100.
        QTest::newRow("year 100 as a number") << 1 << 100 << "C"
                                              << "January 100";
        // en_US groups thousands, so a year formatted like an ordinary number would come out as
        // 9,999.
        QTest::newRow("year 9999") << 12 << 9999 << "en_US"
                                   << "December 9999";
        QTest::newRow("de_DE") << 3 << 2027 << "de_DE"
                               << "März 2027";
    }
    void gridName() {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, locale);
        QFETCH(QString, name);
        QCOMPARE(app::MonthGridName(month, year, QLocale(locale)), name);
    }

    void headersSundayFirst_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("C") << "C" << QStringList{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
        // Sunday first also where the week starts on Monday.
        QTest::newRow("de_DE") << "de_DE"
                               << QStringList{"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                              "Donnerstag", "Freitag", "Samstag"};
    }
    void headersSundayFirst() {
        QFETCH(QString, locale);
        QFETCH(QStringList, names);
        QCOMPARE(app::DayHeaderNames(QLocale(locale)), names);
    }

    void cellNames_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("name");
        // An empty cell has an empty name; filledMonthNames relies on this to skip the cells that
        // hold no day.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one digit") << "7"
                                   << "7";
        QTest::newRow("two digits") << "31"
                                    << "31";
        // Angle brackets are how a cell marks today; the name replaces them with a word that can
        // be spoken.
        QTest::newRow("today, one digit") << "<1>"
                                          << "1, today";
        QTest::newRow("today, two digits") << "<24>"
                                           << "24, today";
    }
    void cellNames() {
        QFETCH(QString, cell);
        QFETCH(QString, name);
        QCOMPARE(app::DayCellName(cell), name);
    }

    // Over a filled month: no name carries a mark, and only today's says "today".
    void filledMonthNames() {
        // The last argument is today's date, here inside the month, so that one cell carries the
        // mark.
        const app::MonthFill f = app::FillMonth(12, 2026, QDate(2026, 12, 24));
        int days = 0;
        for (const QString& cell : f.cells) {
            const QString name = app::DayCellName(cell);
            QVERIFY(!name.contains(u'<') && !name.contains(u'>'));
            if (name.isEmpty())
                continue;
            ++days;
            // Compares two booleans, so it fails both when the 24th lacks the suffix and when
            // another day has it. No other day number begins with 24.
            QCOMPARE(name.endsWith(QStringLiteral(", today")),
                     name.startsWith(QStringLiteral("24")));
        }
        // Guards the loop itself: with a grid of empty cells, the checks above would all pass.
        QCOMPARE(days, 31);
    }
};

QTEST_GUILESS_MAIN(TestAccessibleNames)
#include "tst_AccessibleNames.moc"
