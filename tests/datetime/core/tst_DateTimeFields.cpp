// Reading, stepping and rewriting the date and time fields, without a display.
#include "datetime/core/DateTimeFields.h"

#include <QTest>

using datetime::DateTexts;
using datetime::DateUnit;
using datetime::TimeTexts;

// DateTexts and TimeTexts are one type: one declaration serves both.
Q_DECLARE_METATYPE(DateTexts)

namespace {

// The three texts stand in field order, not by meaning: the same D("12", "21", "94") is 21
// December with monthFirst true and no date with it false. Texts go in as given, so rows can hold
// blanks, signs or empty fields.
DateTexts D(const char* a, const char* b, const char* c) {
    return {QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c)};
}
// The order is hour, minute, second, and there is no place for AM or PM: where it matters, the
// designator is passed beside these three.
TimeTexts T(const char* h, const char* m, const char* s) {
    return {QString::fromLatin1(h), QString::fromLatin1(m), QString::fromLatin1(s)};
}

} // namespace

// Slots ending in _data fill a table, and QtTest runs the slot of the same name once for each row;
// the slots without a table run once. The functions under test get the pivot year and the clock's
// time as arguments, so no result here depends on the day the test runs, and the slots share no
// state.
class TestDateTimeFields : public QObject {
    Q_OBJECT

private slots:
    // The first character of the pattern decides: "M" or "m" gives month first, and so does an
    // empty pattern. A pattern that opens with the year counts as day first, because there are
    // only these two orders.
    void monthFirstFromPattern_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("monthFirst");
        QTest::newRow("nothing read: mm/dd/yy") << QString() << true;
        QTest::newRow("mm/dd/yy") << "mm/dd/yy" << true;
        QTest::newRow("en_US M/d/yy") << "M/d/yy" << true;
        QTest::newRow("lower-case m") << "m-d-yyyy" << true;
        QTest::newRow("en_GB dd/MM/yyyy") << "dd/MM/yyyy" << false;
        QTest::newRow("de_DE dd.MM.yy") << "dd.MM.yy" << false;
        QTest::newRow("year first yyyy-MM-dd") << "yyyy-MM-dd" << false;
        QTest::newRow("year first yy. M. d.") << "yy. M. d." << false;
        // The blank is not skipped: it is the first character and no "m", so the answer is day
        // first although the month follows at once.
        QTest::newRow("leading blank") << " M/d/yy" << false;
    }
    void monthFirstFromPattern() {
        QFETCH(QString, pattern);
        QFETCH(bool, monthFirst);
        QCOMPARE(datetime::MonthFirstFromPattern(pattern), monthFirst);
    }

    // Two digits fit one year in each century, and the one closest to the pivot is taken. For 94
    // and 2026 the candidates are 1994, 32 years away, and 2094, 68 years away, so 1994 is
    // expected.
    void nearestYear_data() {
        QTest::addColumn<int>("lastTwo");
        QTest::addColumn<int>("pivot");
        QTest::addColumn<int>("year");
        QTest::newRow("26 in 2026") << 26 << 2026 << 2026;
        QTest::newRow("94 in 2026") << 94 << 2026 << 1994;
        QTest::newRow("99 in 2000") << 99 << 2000 << 1999;
        QTest::newRow("00 in 2000") << 0 << 2000 << 2000;
        QTest::newRow("99 in 2099") << 99 << 2099 << 2099;
        // The nearest year may lie in the next century: 2100 is one year from the pivot, 2000 is
        // 99 years from it.
        QTest::newRow("00 in 2099") << 0 << 2099 << 2100;
        // 1950 and 2050 are both 50 years from 2000. The rule for a tie must stay fixed, or the
        // same typed year could be read as either.
        QTest::newRow("tie 50 in 2000 takes the earlier") << 50 << 2000 << 1950;
        QTest::newRow("tie 76 in 2026 takes the earlier") << 76 << 2026 << 1976;
        QTest::newRow("never below 100") << 5 << 100 << 105;
        // 10002 would be only 3 years away but lies past the last year allowed, so the answer
        // falls back a century to 9902, 97 years away.
        QTest::newRow("never above 9999") << 2 << 9999 << 9902;
        QTest::newRow("98 in 9999") << 98 << 9999 << 9998;
    }
    void nearestYear() {
        QFETCH(int, lastTwo);
        QFETCH(int, pivot);
        QFETCH(int, year);
        QCOMPARE(datetime::NearestYear(lastTwo, pivot), year);
    }

    // Good and bad input share one table; an invalid QDate in the last column means that the
    // reader must return nothing at all, not an invalid date.
    void readDateFields_data() {
        QTest::addColumn<DateTexts>("fields");
        QTest::addColumn<bool>("monthFirst");
        QTest::addColumn<int>("pivot");
        QTest::addColumn<QDate>("date"); // invalid: no date
        QTest::newRow("month first") << D("12", "21", "94") << true << 2026 << QDate(1994, 12, 21);
        QTest::newRow("day first") << D("21", "12", "94") << false << 2026 << QDate(1994, 12, 21);
        // One digit is enough in each field, the year included: "6" counts as 06, and 2006 is
        // nearer to 2026 than 2106 is.
        QTest::newRow("one digit each") << D("1", "5", "6") << true << 2026 << QDate(2006, 1, 5);
        QTest::newRow("blanks around") << D(" 1", "05 ", "26") << true << 2026 << QDate(2026, 1, 5);
        // The year has to be settled before the day can be checked: 00 becomes 2000, a leap year,
        // so the 29th exists. In the 1994 row below the same day is refused.
        QTest::newRow("29 Feb in 2000")
            << D("02", "29", "00") << true << 2026 << QDate(2000, 2, 29);
        QTest::newRow("30 Feb") << D("02", "30", "94") << true << 2026 << QDate();
        QTest::newRow("29 Feb 1994") << D("02", "29", "94") << true << 2026 << QDate();
        QTest::newRow("31 Apr day first") << D("31", "04", "94") << false << 2026 << QDate();
        QTest::newRow("month 13") << D("13", "01", "94") << true << 2026 << QDate();
        QTest::newRow("month 00") << D("00", "10", "94") << true << 2026 << QDate();
        QTest::newRow("day 00") << D("10", "00", "94") << true << 2026 << QDate();
        QTest::newRow("a letter") << D("1a", "10", "94") << true << 2026 << QDate();
        QTest::newRow("empty field") << D("12", "", "94") << true << 2026 << QDate();
        // Blanks around digits are accepted, but a field with nothing else in it is refused just
        // like an empty one.
        QTest::newRow("blank field") << D("12", "  ", "94") << true << 2026 << QDate();
        QTest::newRow("three digits") << D("12", "21", "994") << true << 2026 << QDate();
        // The value would be a valid month, but a sign is not a digit. A plain conversion to a
        // number would let "+1" through.
        QTest::newRow("a sign") << D("+1", "21", "94") << true << 2026 << QDate();
    }
    void readDateFields() {
        QFETCH(DateTexts, fields);
        QFETCH(bool, monthFirst);
        QFETCH(int, pivot);
        QFETCH(QDate, date);
        const std::optional<QDate> read = datetime::ReadDateFields(fields, monthFirst, pivot);
        // Presence is compared first, so a row that expects no date fails here if one was read,
        // and the optional is only dereferenced when it holds a value.
        QCOMPARE(read.has_value(), date.isValid());
        if (read)
            QCOMPARE(*read, date);
    }

    void writeDateFields_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("monthFirst");
        QTest::addColumn<DateTexts>("fields");
        QTest::newRow("month first") << QDate(2026, 1, 5) << true << D("01", "05", "26");
        QTest::newRow("day first") << QDate(2026, 1, 5) << false << D("05", "01", "26");
        QTest::newRow("2000") << QDate(2000, 12, 31) << true << D("12", "31", "00");
        // Only the last two digits of the year are written, padded to two places, so the century
        // is lost. This is why reading the fields back needs a pivot year.
        QTest::newRow("105") << QDate(105, 3, 4) << false << D("04", "03", "05");
    }
    void writeDateFields() {
        QFETCH(QDate, date);
        QFETCH(bool, monthFirst);
        QFETCH(DateTexts, fields);
        QCOMPARE(datetime::WriteDateFields(date, monthFirst), fields);
    }

    // Read, step by the active field's unit, write: as the arrows do.
    void dateStep_data() {
        QTest::addColumn<DateTexts>("before");
        QTest::addColumn<bool>("monthFirst");
        // The index counts the fields from the left. Which unit it stands for depends on
        // monthFirst: index 0 is the month in one order and the day in the other, while index 2 is
        // the year in both.
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("pivot");
        QTest::addColumn<DateTexts>("after");
        // The texts show two digits of the year, so the full date is checked as well; otherwise a
        // step that landed in the wrong century would pass.
        QTest::addColumn<QDate>("date");
        QTest::newRow("day over a month end") << D("01", "31", "94") << true << 1 << 1 << 1994
                                              << D("02", "01", "94") << QDate(1994, 2, 1);
        QTest::newRow("day back over a month start")
            << D("03", "01", "96") << true << 1 << -1 << 2026 << D("02", "29", "96")
            << QDate(1996, 2, 29);
        QTest::newRow("month over December") << D("12", "15", "94") << true << 0 << 1 << 1994
                                             << D("01", "15", "95") << QDate(1995, 1, 15);
        QTest::newRow("month back over January") << D("01", "15", "95") << true << 0 << -1 << 1995
                                                 << D("12", "15", "94") << QDate(1994, 12, 15);
        QTest::newRow("day first: day is field 0") << D("31", "01", "94") << false << 0 << 1 << 1994
                                                   << D("01", "02", "94") << QDate(1994, 2, 1);
        QTest::newRow("day first: month is field 1")
            << D("15", "12", "94") << false << 1 << 1 << 1994 << D("15", "01", "95")
            << QDate(1995, 1, 15);
        // A month step keeps the day if the new month has it and otherwise takes that month's last
        // day: 31 January 1995 becomes 28 February, and does not run over into March.
        QTest::newRow("31st into February clamps") << D("01", "31", "95") << true << 0 << 1 << 1995
                                                   << D("02", "28", "95") << QDate(1995, 2, 28);
        QTest::newRow("31st back into a leap February")
            << D("03", "31", "96") << true << 0 << -1 << 1996 << D("02", "29", "96")
            << QDate(1996, 2, 29);
        QTest::newRow("31st into April") << D("31", "03", "26") << false << 1 << 1 << 2026
                                         << D("30", "04", "26") << QDate(2026, 4, 30);
        // A year step clamps in the same way, since 1997 has no 29 February.
        QTest::newRow("year from 29 February") << D("02", "29", "96") << true << 2 << 1 << 1996
                                               << D("02", "28", "97") << QDate(1997, 2, 28);
        QTest::newRow("year down over a century") << D("01", "15", "00") << true << 2 << -1 << 2000
                                                  << D("01", "15", "99") << QDate(1999, 1, 15);
        // With 2099 as the pivot, 99 is read as 2099 and the next day is in 2100. The field then
        // shows 00, which the same pivot reads as 2100 again.
        QTest::newRow("day into 2100") << D("12", "31", "99") << true << 1 << 1 << 2099
                                       << D("01", "01", "00") << QDate(2100, 1, 1);
        QTest::newRow("typed year read near the pivot")
            << D("06", "30", "31") << true << 1 << 1 << 2026 << D("07", "01", "31")
            << QDate(2031, 7, 1);
    }
    void dateStep() {
        QFETCH(DateTexts, before);
        QFETCH(bool, monthFirst);
        QFETCH(int, field);
        QFETCH(int, direction);
        QFETCH(int, pivot);
        QFETCH(DateTexts, after);
        QFETCH(QDate, date);
        const std::optional<QDate> read = datetime::ReadDateFields(before, monthFirst, pivot);
        QVERIFY(read);
        // The unit comes from the field's index together with the order of the fields, so the same
        // monthFirst must be used for reading, stepping and writing.
        const std::optional<QDate> stepped =
            datetime::StepDate(*read, datetime::DateFieldUnit(field, monthFirst), direction);
        QVERIFY(stepped);
        QCOMPARE(*stepped, date);
        QCOMPARE(datetime::WriteDateFields(*stepped, monthFirst), after);
    }

    // Years run from 100 to 9999, both included. A step that would leave this range returns
    // nothing instead of stopping at the edge; the last check shows that the first day of the
    // range can still be reached.
    void dateStepLeavesTheYearRange() {
        QVERIFY(!datetime::StepDate(QDate(9999, 12, 31), DateUnit::Day, 1));
        QVERIFY(!datetime::StepDate(QDate(9999, 6, 1), DateUnit::Year, 1));
        QVERIFY(!datetime::StepDate(QDate(100, 1, 1), DateUnit::Day, -1));
        QCOMPARE(*datetime::StepDate(QDate(100, 1, 2), DateUnit::Day, -1), QDate(100, 1, 1));
    }

    // Read without designator, step by the active field's unit, write.
    void timeStep_data() {
        QTest::addColumn<TimeTexts>("before");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("direction");
        QTest::addColumn<TimeTexts>("after");
        QTest::newRow("minute carries") << T("11", "59", "30") << 1 << 1 << T("12", "00", "30");
        QTest::newRow("second carries twice")
            << T("11", "59", "59") << 2 << 1 << T("12", "00", "00");
        // One second before 01:00:00 is 00:59:59, and the hour 0 is shown as 12.
        QTest::newRow("second back over the hour")
            << T("01", "00", "00") << 2 << -1 << T("12", "59", "59");
        // Without a designator 12 is noon, so one hour up gives 13:10, shown as 01.
        QTest::newRow("hour 12 up") << T("12", "10", "00") << 0 << 1 << T("01", "10", "00");
        QTest::newRow("hour 01 down") << T("01", "10", "00") << 0 << -1 << T("12", "10", "00");
        QTest::newRow("hour 11 up") << T("11", "10", "00") << 0 << 1 << T("12", "10", "00");
        QTest::newRow("hour 12 down") << T("12", "10", "00") << 0 << -1 << T("11", "10", "00");
        // Hours above 12 are read on the 24-hour clock: 23:59:59 and one second is midnight, shown
        // as 12:00:00.
        QTest::newRow("typed 23 round midnight")
            << T("23", "59", "59") << 2 << 1 << T("12", "00", "00");
        QTest::newRow("typed 13") << T("13", "00", "00") << 0 << 1 << T("02", "00", "00");
        // Stepping down wraps as well: 00:30 less one hour is 23:30, shown as 11:30.
        QTest::newRow("typed 00 down") << T("00", "30", "00") << 0 << -1 << T("11", "30", "00");
        QTest::newRow("one digit typed") << T("3", "5", "9") << 2 << 1 << T("03", "05", "10");
    }
    void timeStep() {
        QFETCH(TimeTexts, before);
        QFETCH(int, field);
        QFETCH(int, direction);
        QFETCH(TimeTexts, after);
        const std::optional<QTime> read = datetime::ReadTimeFields(before);
        QVERIFY(read);
        // StepTime returns a plain time where StepDate returns an optional: a time wraps round
        // midnight, so a step always has a result. The date is not carried along.
        const QTime stepped = datetime::StepTime(*read, datetime::TimeFieldUnit(field), direction);
        QCOMPARE(datetime::WriteTimeFields(stepped), after);
    }

    void invalidTimeFields_data() {
        QTest::addColumn<TimeTexts>("fields");
        QTest::newRow("hour 24") << T("24", "00", "00");
        QTest::newRow("hour 99") << T("99", "00", "00");
        QTest::newRow("minute 60") << T("12", "60", "00");
        QTest::newRow("second 60") << T("12", "00", "60");
        QTest::newRow("a letter") << T("1a", "00", "00");
        QTest::newRow("empty") << T("12", "", "00");
        // The value would be 0 and in range; the length alone makes it invalid.
        QTest::newRow("three digits") << T("12", "000", "00");
        QTest::newRow("negative") << T("-1", "00", "00");
    }
    void invalidTimeFields() {
        QFETCH(TimeTexts, fields);
        QVERIFY(!datetime::ReadTimeFields(fields));
        // A valid designator does not rescue bad fields: both readers have to refuse the same
        // texts.
        QVERIFY(!datetime::ReadTimeText(fields, QStringLiteral("AM")));
    }

    void readTimeText_data() {
        QTest::addColumn<TimeTexts>("fields");
        QTest::addColumn<QString>("amPm");
        QTest::addColumn<QTime>("time"); // invalid: no time
        QTest::newRow("afternoon") << T("03", "25", "10") << "PM" << QTime(15, 25, 10);
        QTest::newRow("morning") << T("03", "25", "10") << "AM" << QTime(3, 25, 10);
        // 12 is the special hour: with AM it becomes 0 and with PM it stays 12, while 1 to 11 gain
        // twelve hours with PM, as 03 becomes 15 above.
        QTest::newRow("12 AM is midnight") << T("12", "00", "05") << "AM" << QTime(0, 0, 5);
        QTest::newRow("12 PM is noon") << T("12", "00", "05") << "PM" << QTime(12, 0, 5);
        QTest::newRow("lower-case pm") << T("11", "59", "59") << "pm" << QTime(23, 59, 59);
        QTest::newRow("no designator: 24-hour") << T("12", "30", "00") << "" << QTime(12, 30);
        // An hour above 12 is already a 24-hour value, so the designator is ignored and does not
        // make the time invalid.
        QTest::newRow("13 keeps its meaning") << T("13", "00", "00") << "AM" << QTime(13, 0);
        QTest::newRow("00 PM") << T("00", "30", "00") << "PM" << QTime(12, 30);
        // An empty designator is allowed and means 24-hour reading, but any other text than AM or
        // PM, in either case, leaves no time, even with good fields.
        QTest::newRow("not a designator") << T("03", "25", "10") << "XY" << QTime();
    }
    void readTimeText() {
        QFETCH(TimeTexts, fields);
        QFETCH(QString, amPm);
        QFETCH(QTime, time);
        const std::optional<QTime> read = datetime::ReadTimeText(fields, amPm);
        QCOMPARE(read.has_value(), time.isValid());
        if (read)
            QCOMPARE(*read, time);
    }

    void timeDisplayForms() {
        // The hours 0 and 12 both show as 12, and 23 shows as 11, so the three texts alone do not
        // tell the half of the day; AmPmText gives the missing part and changes at noon exactly.
        QCOMPARE(datetime::WriteTimeFields(QTime(0, 5, 9)), T("12", "05", "09"));
        QCOMPARE(datetime::WriteTimeFields(QTime(23, 59, 59)), T("11", "59", "59"));
        QCOMPARE(datetime::AmPmText(QTime(0, 0)), QStringLiteral("AM"));
        QCOMPARE(datetime::AmPmText(QTime(11, 59, 59)), QStringLiteral("AM"));
        QCOMPARE(datetime::AmPmText(QTime(12, 0)), QStringLiteral("PM"));
    }

    void toggleAmPm_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("AM") << "AM"
                            << "PM";
        QTest::newRow("PM") << "PM"
                            << "AM";
        QTest::newRow("lower-case pm") << "pm"
                                       << "AM";
        // Only the exact text "AM" turns into "PM"; everything else in the table, an empty field
        // included, becomes "AM". The comparison minds the case here, while ReadTimeText does not.
        QTest::newRow("lower-case am") << "am"
                                       << "AM";
        QTest::newRow("empty") << ""
                               << "AM";
    }
    void toggleAmPm() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QCOMPARE(datetime::ToggleAmPm(before), after);
    }

    void runningTimeFollowsTheClock() {
        const QDateTime load(QDate(2026, 12, 22), QTime(23, 59, 50, 700));
        QCOMPARE(datetime::RunningTime(load, 0), QTime(23, 59, 50));
        // A step to 00:00:10 at load, then the clock runs on 5.5 s: 00:00:15, round midnight.
        const int offset = datetime::OffsetFor(load, QTime(0, 0, 10));
        // The offset carries 23:59:50 to 00:00:10, twenty seconds on and past midnight; only the
        // time of day comes back, without a date.
        QCOMPARE(datetime::RunningTime(load, offset), QTime(0, 0, 10));
        // The 700 ms of the load time count: 50.7 s and 5.5 s make 56.2 s, six whole seconds later
        // than 50, so the stepped time has moved from 10 to 16.
        QCOMPARE(datetime::RunningTime(load.addMSecs(5500), offset), QTime(0, 0, 16));
        const int back = datetime::OffsetFor(load, QTime(8, 0, 0));
        QCOMPARE(datetime::RunningTime(load.addSecs(3600), back), QTime(9, 0, 0));
    }

    void changeTest() {
        const QDateTime now(QDate(2026, 12, 22), QTime(15, 25, 10, 900));
        // The clock's 900 ms are left out of the comparison. The fields hold whole seconds, so
        // otherwise an untouched dialog would nearly always seem changed.
        QVERIFY(!datetime::DiffersFromClock(QDate(2026, 12, 22), QTime(15, 25, 10), now));
        QVERIFY(datetime::DiffersFromClock(QDate(2026, 12, 22), QTime(15, 25, 11), now));
        // Both times show as 03:25:10 and differ only in AM and PM, which still counts as a
        // difference.
        QVERIFY(datetime::DiffersFromClock(QDate(2026, 12, 22), QTime(3, 25, 10), now));
        QVERIFY(datetime::DiffersFromClock(QDate(2026, 12, 21), QTime(15, 25, 10), now));
    }

    // Which fields a tick rewrites, from what the fields show against what the dialog wrote.
    void fieldsTheTickWrites_data() {
        QTest::addColumn<int>("changed"); // 0 none, 1 a date field, 2 a time field, 3 AM/PM
        QTest::addColumn<bool>("dateStepped");
        QTest::addColumn<bool>("timeStepped");
        QTest::addColumn<bool>("time");
        QTest::addColumn<bool>("amPm");
        QTest::addColumn<bool>("date");
        QTest::newRow("untouched: all follow") << 0 << false << false << true << true << true;
        QTest::newRow("date typed") << 1 << false << false << true << true << false;
        QTest::newRow("date stepped") << 0 << true << false << true << true << false;
        QTest::newRow("time typed") << 2 << false << false << false << false << true;
        // A stepped time keeps running from its new value, so the tick goes on writing it, but
        // AM/PM is left as it stands. A typed time, in the row above, stops both.
        QTest::newRow("time stepped: runs, AM/PM stays")
            << 0 << false << true << true << false << true;
        QTest::newRow("AM/PM typed or toggled") << 3 << false << false << true << false << true;
        // The typed time field outweighs the step: with timeStepped alone the time would still be
        // written. The date is held back by dateStepped, since the first column can name only one
        // changed field.
        QTest::newRow("everything changed") << 2 << true << true << false << false << false;
    }
    void fieldsTheTickWrites() {
        QFETCH(int, changed);
        QFETCH(bool, dateStepped);
        QFETCH(bool, timeStepped);
        QFETCH(bool, time);
        QFETCH(bool, amPm);
        QFETCH(bool, date);
        const datetime::DialogFields written{
            {"12", "22", "26"}, {"11", "59", "59"}, QStringLiteral("AM")};
        datetime::DialogFields shown = written;
        // One differing text is enough to count as changed, and it need not be a complete
        // two-digit value: "2" and "4" are what a half-typed field may hold.
        if (changed == 1)
            shown.date[1] = QStringLiteral("2");
        else if (changed == 2)
            shown.time[2] = QStringLiteral("4");
        else if (changed == 3)
            shown.amPm = QStringLiteral("PM");
        const datetime::TickWrites w =
            datetime::FieldsTheTickWrites(shown, written, dateStepped, timeStepped);
        QCOMPARE(w.time, time);
        QCOMPARE(w.amPm, amPm);
        QCOMPARE(w.date, date);
        // What OK reads as the clock is what the tick lets follow the clock.
        QCOMPARE(datetime::DateUntouched(shown, written, dateStepped), date);
        // This is compared with amPm and not with time: after a step the tick still writes the
        // time, but it is no longer the clock's time, so it must not count as untouched.
        QCOMPARE(datetime::TimeUntouched(shown, written, timeStepped), amPm);
    }
};

// This main creates a QCoreApplication only, so tests added here cannot use widgets.
QTEST_GUILESS_MAIN(TestDateTimeFields)
#include "tst_DateTimeFields.moc"
