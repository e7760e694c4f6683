/*
 * Checks how a time of day is written on a twelve-hour clock, where each data row gives one QTime
 * with its upper-case and lower-case text, and one test function compares both formatters with
 * them.
 */
#include "phrase/TimeFormats.h"

#include <QTest>

class TestTimeFormats : public QObject {
    Q_OBJECT
private slots:
    void digitalTime_data();
    void digitalTime();
};

void TestTimeFormats::digitalTime_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    QTest::newRow("00:05 is twelve in the morning") << QTime(0, 5) << "12:05 AM"
                                                    << "12:05 am";
    // The 59 seconds are cut off, not rounded up: 09:05:59 must still read 09:05.
    QTest::newRow("09:05 keeps the leading zero") << QTime(9, 5, 59) << "09:05 AM"
                                                  << "09:05 am";
    QTest::newRow("11:59 is still morning") << QTime(11, 59, 59) << "11:59 AM"
                                            << "11:59 am";
    QTest::newRow("12:00 is noon, PM") << QTime(12, 0) << "12:00 PM"
                                       << "12:00 pm";
    // 15 less 12 gives hour 3, which is padded to two digits as 03.
    QTest::newRow("15:07") << QTime(15, 7) << "03:07 PM"
                           << "03:07 pm";
    QTest::newRow("23:59") << QTime(23, 59) << "11:59 PM"
                           << "11:59 pm";
}

void TestTimeFormats::digitalTime() {
    QFETCH(QTime, time);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(phrase::DigitalTime(time), upper);
    QCOMPARE(phrase::DigitalTimeLower(time), lower);
}

QTEST_GUILESS_MAIN(TestTimeFormats)
#include "tst_TimeFormats.moc"
