// The date and time dialog on the offscreen platform, with the fake clock, feedback, clock
// setter and topmost service: real clicks on its arrows and buttons, typing into its fields.
#include "datetime/DateTimeDialog.h"
#include "datetime/ShowDateTimeDialog.h"
#include "datetime/SpinButton.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "support/FakeServices.h"
#include "support/LayoutChecks.h"
#include "widgets/core/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>

using datetime::DateTimeDialog;
using datetime::SpinButton;

namespace {

// These texts are compared character for character with what the dialog shows, so a change of
// wording in the dialog has to be made here as well, spelling and full stops included.
const QString kCaption = QStringLiteral("MERIDOLA ©");
const QString kInvalidDate = QStringLiteral("Invalid date: resetting to todays date.");
const QString kInvalidTime = QStringLiteral("Invalid time: restoring current system time.");
const QString kNotSaved = QStringLiteral("Invalid time or date; not saved.");
// Expected in the label of the dialog while a request is unanswered, not in a message box.
const QString kWaiting =
    QStringLiteral("Waiting for the system to set the date and time (it may ask you first).");
// Expected in a box when a request succeeds after the dialog was closed. A dialog still open at
// that moment closes without a box.
const QString kSetAfterClose = QStringLiteral("The system date and time have been set.");

} // namespace

// Each test runs between init and cleanup with new fakes, options and dialog. Time moves when a
// test advances the fake clock, and tick() then makes the dialog take note of it, so that most
// checks need no real waiting. Results are read back from the field texts, from the dialog's own
// date and time, and from what the fakes recorded: boxes, beeps, busy pointer calls and requests
// to set the clock.
class TestDateTimeDialog : public QObject {
    Q_OBJECT

private:
    // The order of these three matters: the options are built on the feedback of the fakes, and
    // the dialog on both. Members are destroyed in reverse, so the dialog goes first even if
    // cleanup did not run.
    std::unique_ptr<fakes::ScopedFakes> m_f;
    std::unique_ptr<settings::Options> m_options;
    std::unique_ptr<DateTimeDialog> m_dlg;

    // Call this before the dialog is built, as the tests here do: whether it is on top is already
    // checked on a dialog that is loaded but not shown.
    void setFloat(int value) { m_options->setValue(settings::keys::OnTopFloat, value); }

    // Loads and shows the dialog at the given clock time, with the given short date pattern.
    bool open(const QDateTime& at, const QString& pattern = QStringLiteral("M/d/yy")) {
        // Clock and pattern are set before the constructor runs, because the dialog fills its
        // fields from them on loading.
        m_f->clock.current = at;
        m_f->systemProfile.pattern = pattern;
        // Opening a second time in one test builds the new dialog before the old one is destroyed,
        // and keeps the same fakes. Boxes, requests and settings such as hold therefore carry over
        // from the first dialog to the second.
        m_dlg = std::make_unique<DateTimeDialog>(m_f->services(), *m_options);
        m_dlg->show();
        // The result is handed back rather than verified here, since QVERIFY would leave this
        // helper and not the test. The window must be active, or the focus checks would have
        // nothing to go by.
        return QTest::qWaitForWindowActive(m_dlg.get());
    }
    // Finds a field by its object name, such as txtD_0 for the first date field or txtT_3 for
    // AM/PM. An unknown name gives null, so a field renamed in the dialog must be renamed here.
    QLineEdit* field(const QString& name) const { return m_dlg->findChild<QLineEdit*>(name); }
    // The texts from left to right, just as they stand. Whether the first is the month or the day
    // depends on the pattern, and a single typed digit is not padded.
    QStringList date() const {
        return {field("txtD_0")->text(), field("txtD_1")->text(), field("txtD_2")->text()};
    }
    QStringList time() const {
        return {field("txtT_0")->text(), field("txtT_1")->text(), field("txtT_2")->text(),
                field("txtT_3")->text()};
    }
    // With the Tab reason a line edit selects its whole text, as it would for a user coming by
    // keyboard; plain setFocus would not.
    void focus(const QString& name) { field(name)->setFocus(Qt::TabFocusReason); }
    // Types over the whole field, as a user who selects it first.
    void type(const QString& name, const QString& text) {
        // The text is selected explicitly because setFocus does nothing on a field that has the
        // focus already, and the new text would then be added to the old. Empty text sends no keys
        // at all, so Backspace has to delete the selection.
        QLineEdit* f = field(name);
        focus(name);
        f->selectAll();
        if (text.isEmpty())
            QTest::keyClick(f, Qt::Key_Backspace);
        else
            QTest::keyClicks(f, text);
    }
    // The buttons are looked up inside their own spin control, since both spin controls have
    // children called up and down. A click on them leaves the focus where it is, so the field
    // focused before decides what is stepped.
    void arrow(const QString& spin, const QString& which) {
        auto* button = m_dlg->findChild<SpinButton*>(spin)->findChild<QToolButton*>(which);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void click(const QString& button) {
        QTest::mouseClick(m_dlg->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // OK, and the clock setter's answer, which comes from the event loop.
    void ok() {
        click("cmdOK");
        // If the fields are refused, no request is made and this passes at once. On a timeout
        // QTRY_VERIFY returns from this helper only: the test is marked as failed but runs on.
        // Tests that look at a request before its answer click cmdOK themselves instead.
        QTRY_VERIFY(!m_dlg->settingClock());
    }
    static QDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
    }

private slots:
    void init() {
        m_f = std::make_unique<fakes::ScopedFakes>();
        m_options = std::make_unique<settings::Options>(m_f->feedback);
    }
    // The dialog goes first, while the options and services it was given still exist, and the
    // fakes go last, since the options were given their feedback.
    void cleanup() {
        m_dlg.reset();
        m_options.reset();
        m_f.reset();
    }

    // Every control in its frame, none overlapping another where the table keeps them apart,
    // every caption fitting at the dialog's font.
    void layoutHoldsTogether() {
        QVERIFY(open(At(2026, 12, 22, 10, 15, 0)));
        // The expected size and the table of controls come from the dialog's own header, so a
        // control moved in the table is checked at its new place without a change here. The list
        // names every problem found, not just the first.
        const QStringList problems = layoutcheck::Problems(
            m_dlg.get(), datetime::DateTimeDialogLayout(),
            QSize(datetime::kDateTimeDialogWidth, datetime::kDateTimeDialogHeight));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void appearance() {
        QVERIFY(open(At(2026, 12, 22, 10, 15, 0)));
        QCOMPARE(m_dlg->objectName(), QStringLiteral("fDT"));
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Date & Time"));
        QVERIFY(m_dlg->isModal());
        // 240 twips wider than the design, for the caption beside the window's buttons.
        const QSize client(widgets::TwipsToPixels(2655 + 240), widgets::TwipsToPixels(3480));
        // Size, minimum and maximum are all equal, which is what makes the dialog impossible to
        // resize.
        QCOMPARE(m_dlg->size(), client);
        QCOMPARE(m_dlg->minimumSize(), client);
        QCOMPARE(m_dlg->maximumSize(), client);
        QCOMPARE(m_dlg->findChild<QGroupBox*>("frameD")->title(), QStringLiteral("Date"));
        QCOMPARE(m_dlg->findChild<QGroupBox*>("frameT")->title(), QStringLiteral("Time"));
        QCOMPARE(m_dlg->findChild<QPushButton*>("cmdOK")->text(), QStringLiteral("&OK"));
        QCOMPARE(m_dlg->findChild<QPushButton*>("cmdNo")->text(), QStringLiteral("&Cancel"));
        QCOMPARE(m_dlg->findChild<QLabel*>("Label1")->text(),
                 QStringLiteral("Sets the system date and time, in the format specified in "
                                "your WIN.INI file."));
        // The index property repeats the number at the end of the object name.
        QCOMPARE(field("txtT_2")->property("index").toInt(), 2);

        // Tab order 1 to 9, beginning with the first date field, which has the focus.
        QCOMPARE(QApplication::focusWidget(), field("txtD_0"));
        const QStringList order = {"txtD_0", "txtD_1", "txtD_2", "txtT_0", "txtT_1",
                                   "txtT_2", "txtT_3", "cmdOK",  "cmdNo"};
        // The loop begins at 1 because the first field has the focus already. Each Tab is sent to
        // whichever widget has the focus, so a wrong stop shows at the name where the order first
        // differs.
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
        }

        // The arrows never take the focus, and a screen reader can name them.
        for (const char* spin : {"spinD", "spinT"}) {
            auto* s = m_dlg->findChild<SpinButton*>(spin);
            QCOMPARE(s->focusPolicy(), Qt::NoFocus);
            QCOMPARE(s->upButton()->focusPolicy(), Qt::NoFocus);
            QCOMPARE(s->downButton()->focusPolicy(), Qt::NoFocus);
            QCOMPARE(s->upButton()->accessibleName(), QStringLiteral("Up"));
            QCOMPARE(s->downButton()->accessibleName(), QStringLiteral("Down"));
            // Auto-repeat is what makes a held arrow go on stepping, the case
            // heldArrowStopsAtItsBox tests.
            QVERIFY(s->upButton()->autoRepeat());
        }

        // Timer1 runs from the start, re-armed for just after the next second.
        auto* timer = m_dlg->findChild<QTimer*>("Timer1");
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        m_f->clock.current = At(2026, 12, 22, 10, 15, 0, 750);
        m_dlg->tick();
        // At 750 ms past the second, 250 ms are left until the next; the bound of 260 allows 10 ms
        // more, so that the timer fires just after the change and not before it. Only an upper
        // bound is checked, since the remaining time shrinks while the test runs.
        QVERIFY(timer->remainingTime() <= 260);
    }

    // Expected texts on loading. An empty pattern counts as month first, and a year-first pattern
    // is shown day first: the order of the fields has two forms, and the year is last in both.
    void loadFields_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("date");
        QTest::addColumn<QStringList>("time");
        QTest::addColumn<bool>("monthFirst");
        const QDateTime afternoon = At(1994, 12, 21, 15, 25, 10, 600);
        QTest::newRow("M/d/yy") << "M/d/yy" << afternoon << QStringList{"12", "21", "94"}
                                << QStringList{"03", "25", "10", "PM"} << true;
        QTest::newRow("nothing read") << "" << afternoon << QStringList{"12", "21", "94"}
                                      << QStringList{"03", "25", "10", "PM"} << true;
        QTest::newRow("dd.MM.yy") << "dd.MM.yy" << afternoon << QStringList{"21", "12", "94"}
                                  << QStringList{"03", "25", "10", "PM"} << false;
        QTest::newRow("year first") << "yyyy-MM-dd" << afternoon << QStringList{"21", "12", "94"}
                                    << QStringList{"03", "25", "10", "PM"} << false;
        // Five past midnight shows as 12 with AM, and 4 March as 04, 03 with the day first. The
        // pattern's four-digit year is still shown with two digits, 05 for 2005.
        QTest::newRow("four-digit year pattern")
            << "dd/MM/yyyy" << At(2005, 3, 4, 0, 5, 9) << QStringList{"04", "03", "05"}
            << QStringList{"12", "05", "09", "AM"} << false;
        QTest::newRow("noon") << "M/d/yy" << At(2000, 1, 1, 12, 0, 0)
                              << QStringList{"01", "01", "00"}
                              << QStringList{"12", "00", "00", "PM"} << true;
    }
    void loadFields() {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, date);
        QFETCH(QStringList, time);
        QFETCH(bool, monthFirst);
        QVERIFY(open(now, pattern));
        // The fetched columns date and time hide the methods of the same names, so this-> is
        // needed to call the methods.
        QCOMPARE(this->date(), date);
        QCOMPARE(this->time(), time);
        QCOMPARE(m_dlg->monthFirst(), monthFirst);
        QCOMPARE(m_dlg->dialogDate(), now.date());
        // The expected time is built from whole seconds: 15:25:10.600 loads as 15:25:10, and
        // comparing it with the clock's own time would fail on the milliseconds.
        QCOMPARE(m_dlg->dialogTime(),
                 QTime(now.time().hour(), now.time().minute(), now.time().second()));
    }

    // Focus a field, perhaps type into it, click an arrow of its group.
    void steps_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed"); // "-": nothing typed
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("date");
        QTest::addColumn<QStringList>("time");
        const QStringList morning = {"10", "15", "00", "AM"};
        const QDateTime at1015 = At(1994, 12, 15, 10, 15, 0);
        // A step works on the whole date and not on one field: a day added to 31 January gives 1
        // February, so the month field changes as well.
        QTest::newRow("month first: day over a month end")
            << "M/d/yy" << At(1994, 1, 31, 10, 15, 0) << "txtD_1"
            << "-"
            << "up" << QStringList{"02", "01", "94"} << morning;
        QTest::newRow("month first: month over December")
            << "M/d/yy" << at1015 << "txtD_0"
            << "-"
            << "up" << QStringList{"01", "15", "95"} << morning;
        QTest::newRow("month first: year down")
            << "M/d/yy" << at1015 << "txtD_2"
            << "-"
            << "down" << QStringList{"12", "15", "93"} << morning;
        QTest::newRow("day first: day over a month end")
            << "dd.MM.yy" << At(1994, 1, 31, 10, 15, 0) << "txtD_0"
            << "-"
            << "up" << QStringList{"01", "02", "94"} << morning;
        QTest::newRow("day first: month over December")
            << "dd.MM.yy" << at1015 << "txtD_1"
            << "-"
            << "up" << QStringList{"15", "01", "95"} << morning;
        QTest::newRow("year first steps as day first")
            << "yyyy-MM-dd" << at1015 << "txtD_1"
            << "-"
            << "down" << QStringList{"15", "11", "94"} << morning;
        // A month added to 31 January 1995 would be 31 February; the day is cut to the last of the
        // month, the 28th, and does not run over into March.
        QTest::newRow("31st into a shorter month")
            << "M/d/yy" << At(1995, 1, 31, 10, 15, 0) << "txtD_0"
            << "-"
            << "up" << QStringList{"02", "28", "95"} << morning;
        QTest::newRow("typed day, then a step") << "M/d/yy" << at1015 << "txtD_1"
                                                << "30"
                                                << "up" << QStringList{"12", "31", "94"} << morning;
        // The step is a minute added to the whole time: 11:59:30 AM becomes 12:00:30 PM, with the
        // hour and AM/PM carried and the seconds kept.
        QTest::newRow("minute carries over noon")
            << "M/d/yy" << At(1994, 12, 15, 11, 59, 30) << "txtT_1"
            << "-"
            << "up" << QStringList{"12", "15", "94"} << QStringList{"12", "00", "30", "PM"};
        // Crossing 12 turns AM into PM and back; crossing midnight moves the date.
        QTest::newRow("hour 11 AM up")
            << "M/d/yy" << At(1994, 12, 15, 11, 10, 0) << "txtT_0"
            << "-"
            << "up" << QStringList{"12", "15", "94"} << QStringList{"12", "10", "00", "PM"};
        QTest::newRow("hour 12 PM down")
            << "M/d/yy" << At(1994, 12, 15, 12, 10, 0) << "txtT_0"
            << "-"
            << "down" << QStringList{"12", "15", "94"} << QStringList{"11", "10", "00", "AM"};
        QTest::newRow("hour 11 PM up: the next day")
            << "M/d/yy" << At(1994, 12, 31, 23, 10, 0) << "txtT_0"
            << "-"
            << "up" << QStringList{"01", "01", "95"} << QStringList{"12", "10", "00", "AM"};
        // Ten past midnight on 1 March less an hour is 23:10 on the day before. 1994 is no leap
        // year, so that is 28 February, shown as 28, 02 with the day first.
        QTest::newRow("hour 12 AM down: the day before, day first")
            << "dd.MM.yy" << At(1994, 3, 1, 0, 10, 0) << "txtT_0"
            << "-"
            << "down" << QStringList{"28", "02", "94"} << QStringList{"11", "10", "00", "PM"};
        QTest::newRow("second over midnight")
            << "M/d/yy" << At(1994, 12, 15, 23, 59, 59) << "txtT_2"
            << "-"
            << "up" << QStringList{"12", "16", "94"} << QStringList{"12", "00", "00", "AM"};
        // The typed PM turns 11:10 into 23:10, and the hour added makes it 0:10 on the 16th. Were
        // the typed designator ignored, the result would be 12:10 PM on the 15th.
        QTest::newRow("typed PM, then an hour up")
            << "M/d/yy" << At(1994, 12, 15, 11, 10, 0) << "txtT_3"
            << "PM"
            << "-" << QStringList{"12", "16", "94"} << QStringList{"12", "10", "00", "AM"};
        QTest::newRow("hour 12 up")
            << "M/d/yy" << At(1994, 12, 15, 0, 10, 0) << "txtT_0"
            << "-"
            << "up" << QStringList{"12", "15", "94"} << QStringList{"01", "10", "00", "AM"};
        // 1:10 AM less an hour is 0:10, shown as 12:10 AM on the same day. Going from 01 to 12 on
        // the display crosses neither noon nor midnight, so AM and the date stay.
        QTest::newRow("hour 01 down")
            << "M/d/yy" << At(1994, 12, 15, 1, 10, 0) << "txtT_0"
            << "-"
            << "down" << QStringList{"12", "15", "94"} << QStringList{"12", "10", "00", "AM"};
        QTest::newRow("hour 01 PM down")
            << "M/d/yy" << At(1994, 12, 15, 13, 10, 0) << "txtT_0"
            << "-"
            << "down" << QStringList{"12", "15", "94"} << QStringList{"12", "10", "00", "PM"};
        QTest::newRow("second down over a minute")
            << "M/d/yy" << At(1994, 12, 15, 10, 15, 0) << "txtT_2"
            << "-"
            << "down" << QStringList{"12", "15", "94"} << QStringList{"10", "14", "59", "AM"};
        QTest::newRow("AM/PM up") << "M/d/yy" << at1015 << "txtT_3"
                                  << "-"
                                  << "up" << QStringList{"12", "15", "94"}
                                  << QStringList{"10", "15", "00", "PM"};
        // Up and down do the same in this field. 3 PM becomes 3 AM of the same day, so the date
        // does not move.
        QTest::newRow("AM/PM down toggles too")
            << "M/d/yy" << At(1994, 12, 15, 15, 0, 0) << "txtT_3"
            << "-"
            << "down" << QStringList{"12", "15", "94"} << QStringList{"03", "00", "00", "AM"};
        // The designator is read without regard to case: pm counts as PM, and the toggle gives AM.
        // An emptied field, in the next row, gives AM too.
        QTest::newRow("AM/PM reading pm")
            << "M/d/yy" << at1015 << "txtT_3"
            << "pm"
            << "up" << QStringList{"12", "15", "94"} << QStringList{"10", "15", "00", "AM"};
        QTest::newRow("AM/PM reading nothing")
            << "M/d/yy" << at1015 << "txtT_3"
            << ""
            << "down" << QStringList{"12", "15", "94"} << QStringList{"10", "15", "00", "AM"};
    }
    void steps() {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, now);
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, which);
        QFETCH(QStringList, date);
        QFETCH(QStringList, time);
        QVERIFY(open(now, pattern));
        if (typed != u"-")
            type(fieldName, typed);
        else
            focus(fieldName);
        // Only the focus moves to the hour here; the typed PM stays in its field, and the step has
        // to read it from there.
        if (which == u"-") { // typed into the AM/PM field, then the hour up
            focus("txtT_0");
            which = QStringLiteral("up");
        }
        arrow(fieldName.startsWith(u"txtD") ? "spinD" : "spinT", which);
        QCOMPARE(this->date(), date);
        QCOMPARE(this->time(), time);
        // A step that succeeds is silent and changes the dialog alone. The system clock is not
        // asked for anything before OK.
        QVERIFY(m_f->feedback.boxes.isEmpty());
        QCOMPARE(m_f->feedback.beeps, 0);
        QVERIFY(m_f->clockSetter.requests.isEmpty());
    }

    // Up and Down in a field step it as the arrows beside it do, in every field.
    void keysStepAsTheArrows_data() {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<Qt::Key>("key");
        for (const char* name :
             {"txtD_0", "txtD_1", "txtD_2", "txtT_0", "txtT_1", "txtT_2", "txtT_3"}) {
            QTest::addRow("%s up", name) << QString::fromLatin1(name) << Qt::Key_Up;
            QTest::addRow("%s down", name) << QString::fromLatin1(name) << Qt::Key_Down;
        }
    }
    void keysStepAsTheArrows() {
        QFETCH(QString, fieldName);
        QFETCH(Qt::Key, key);
        // In the last second of a year, a step up of the day, hour, minute or second carries into
        // other fields, so the comparison covers carries as well as the field itself.
        const QDateTime now = At(1994, 12, 31, 23, 59, 59);
        const QString spin = fieldName.startsWith(u"txtD") ? "spinD" : "spinT";
        QVERIFY(open(now));
        const QStringList before = date() + time();
        focus(fieldName);
        arrow(spin, key == Qt::Key_Up ? "up" : "down");
        const QStringList byArrow = date() + time();
        // Without this the test would also pass if neither the arrow nor the key did anything.
        QVERIFY(byArrow != before);

        // A new dialog at the same instant, so that the key starts from the same fields as the
        // arrow did.
        QVERIFY(open(now));
        focus(fieldName);
        QTest::keyClick(field(fieldName), key);
        QCOMPARE(date() + time(), byArrow);
        QVERIFY(field(fieldName)->hasFocus()); // the focus stays in the field
        QCOMPARE(m_f->feedback.beeps, 0);
    }

    // The fields hold two digits of the year, so 00 alone does not tell the century; dialogDate
    // must have gone from 1999 to 2000 and back.
    void dateStepKeepsDialogDate() {
        QVERIFY(open(At(1999, 12, 31, 10, 15, 0)));
        focus("txtD_1");
        arrow("spinD", "up");
        QCOMPARE(m_dlg->dialogDate(), QDate(2000, 1, 1));
        QCOMPARE(date(), (QStringList{"01", "01", "00"}));
        arrow("spinD", "down");
        QCOMPARE(m_dlg->dialogDate(), QDate(1999, 12, 31));
    }

    // Each failure after one good step, so that the state afterwards shows what is kept.
    void stepFailures_data() {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The clock stands at 10 February 1994, month first, so 30 typed as the day makes a date
        // that does not exist. The other rows fail on a letter, an empty field or an hour out of
        // range.
        QTest::newRow("no such day") << "txtD_1"
                                     << "30" << kInvalidDate;
        QTest::newRow("a letter in the date") << "txtD_0"
                                              << "x1" << kInvalidDate;
        QTest::newRow("an empty year") << "txtD_2"
                                       << "" << kInvalidDate;
        QTest::newRow("hour 99") << "txtT_0"
                                 << "99" << kInvalidTime;
        QTest::newRow("a letter in the time") << "txtT_1"
                                              << "5x" << kInvalidTime;
        QTest::newRow("an empty second") << "txtT_2"
                                         << "" << kInvalidTime;
    }
    void stepFailures() {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QVERIFY(open(At(1994, 2, 10, 10, 15, 0)));
        const bool dateGroup = fieldName.startsWith(u"txtD");
        const QString spin = dateGroup ? "spinD" : "spinT";
        // A good step first: DialogDate 11 Feb, or DialogTime an hour ahead.
        focus(dateGroup ? "txtD_1" : "txtT_0");
        arrow(spin, "up");
        // The field is spoilt after the good step and stepped again. This second step must fail as
        // a whole and leave the dialog's date or time as the first one made it.
        type(fieldName, typed);
        arrow(spin, "up");

        QCOMPARE(m_f->feedback.beeps, 1);
        QCOMPARE(m_f->feedback.boxes.size(), 1);
        const fakes::FakeFeedback::Box& box = m_f->feedback.boxes.first();
        QCOMPARE(box.caption, kCaption);
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, platform::MsgIcon::None);
        QCOMPARE(box.buttons, platform::MsgButtons::Ok);
        // The one beep comes before the box opens, not after it is closed.
        QCOMPARE(box.beepsBefore, 1);
        if (dateGroup) {
            // The fields show today; DialogDate is still the stepped date.
            QCOMPARE(date(), (QStringList{"02", "10", "94"}));
            // Fields and dialogDate differ here on purpose: 10 February is shown, the clock's
            // date, while dialogDate still holds the 11th from the good step.
            QCOMPARE(m_dlg->dialogDate(), QDate(1994, 2, 11));
            QCOMPARE(time(), (QStringList{"10", "15", "00", "AM"}));
        } else {
            // The fields show the clock until the next tick shows DialogTime again.
            QCOMPARE(time(), (QStringList{"10", "15", "00", "AM"}));
            // The good step had made the time 11:15:00 and the failed one put 10:15:00 into the
            // fields. A second later the tick shows 11:15:01, so the stepped time was kept and ran
            // on.
            m_f->clock.advance(1);
            m_dlg->tick();
            QCOMPARE(time(), (QStringList{"11", "15", "01", "AM"}));
            QCOMPARE(date(), (QStringList{"02", "10", "94"}));
        }
        QVERIFY(m_f->clockSetter.requests.isEmpty());
    }

    // The box of a failed time step stays open a while: the fields then show the clock as
    // it is when the box is closed.
    void timeFailureShowsTheClockAfterTheBox() {
        QVERIFY(open(At(1994, 2, 10, 10, 15, 0)));
        // Five seconds pass while the box is open. The fields must then read 10:15:05, so the
        // clock has to be read after the box returns; a time taken before it would show 00.
        m_f->feedback.onBox = [this](const fakes::FakeFeedback::Box&) { m_f->clock.advance(5); };
        type("txtT_0", "99");
        arrow("spinT", "up");
        QCOMPARE(m_f->feedback.boxes.size(), 1);
        QCOMPARE(time(), (QStringList{"10", "15", "05", "AM"}));
    }

    // A failed date step puts today into the fields; however far DialogDate had been
    // stepped, their two-digit year is then read as today's year.
    void afterAFailedDateStepTheFieldsReadAsToday_data() {
        QTest::addColumn<bool>("stepAgain");
        QTest::addColumn<QList<QDateTime>>("requests");
        // Stepping again makes 11 February 2026, which differs from the clock and is requested.
        // Without that step the fields equal the clock, and OK asks for nothing.
        QTest::newRow("the next step starts from today")
            << true << QList<QDateTime>{At(2026, 2, 11, 10, 15, 0)};
        QTest::newRow("OK sets nothing") << false << QList<QDateTime>{};
    }
    void afterAFailedDateStepTheFieldsReadAsToday() {
        QFETCH(bool, stepAgain);
        QFETCH(QList<QDateTime>, requests);
        QVERIFY(open(At(2026, 2, 10, 10, 15, 0)));
        focus("txtD_2");
        // Sixty years up from 2026 gives 2086. The 26 put back into the field must then mean 2026
        // again; read by its nearness to 2086 it could land in another century.
        for (int i = 0; i < 60; ++i)
            arrow("spinD", "up");
        QCOMPARE(m_dlg->dialogDate(), QDate(2086, 2, 10));
        type("txtD_1", "x");
        arrow("spinD", "up");
        QCOMPARE(m_f->feedback.boxes.size(), 1);
        QCOMPARE(date(), (QStringList{"02", "10", "26"}));
        if (stepAgain) {
            arrow("spinD", "up");
            QCOMPARE(date(), (QStringList{"02", "11", "26"}));
            QCOMPARE(m_dlg->dialogDate(), QDate(2026, 2, 11));
        }
        click("cmdOK");
        QCOMPARE(m_f->clockSetter.requests, requests);
        // Still the one box of the failed step: neither the step after it nor OK may add another.
        QCOMPARE(m_f->feedback.boxes.size(), 1);
    }

    // An arrow held down on a field that fails: its box comes up once, and the arrow, whose
    // release goes to the box, does not go on stepping behind it or after it.
    void heldArrowStopsAtItsBox_data() {
        // One failing entry in each group, as each has its own arrows and its own message.
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::newRow("date") << "txtD_1"
                              << "x";
        QTest::newRow("time") << "txtT_0"
                              << "99";
    }
    void heldArrowStopsAtItsBox() {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QVERIFY(open(At(1994, 2, 10, 10, 15, 0)));
        // As the real box does: a modal window over the dialog for a while.
        m_f->feedback.onBox = [this](const fakes::FakeFeedback::Box&) {
            // Only the first box opens a real window. Should the arrow go on stepping, later boxes
            // are counted without blocking, and the test fails on the count instead of hanging.
            if (m_f->feedback.boxes.size() > 1)
                return;
            QDialog box(m_dlg.get());
            // The box closes itself after 300 ms. With the box as the timer's context, the call is
            // dropped if the box is gone by then.
            QTimer::singleShot(300, &box, &QDialog::accept);
            box.exec();
        };
        type(fieldName, typed);
        const QString spin = fieldName.startsWith(u"txtD") ? "spinD" : "spinT";
        auto* up = m_dlg->findChild<SpinButton*>(spin)->upButton();
        QTest::mousePress(up, Qt::LeftButton);
        // The press is not released before the box is up. Waiting for the box, for at most three
        // seconds, lets the test work whether the step comes with the press itself or with a later
        // repeat.
        QTRY_COMPARE_WITH_TIMEOUT(m_f->feedback.boxes.size(), 1, 3000);
        QTest::qWait(300); // several repeat intervals
        QTest::mouseRelease(up, Qt::LeftButton);
        QTest::qWait(100);
        // The count is taken after the release and another wait, so a repeat left running, or a
        // step made on the release, would show up here.
        QCOMPARE(m_f->feedback.boxes.size(), 1);
        QVERIFY(!up->isDown());
        QCOMPARE(date(), (QStringList{"02", "10", "94"}));
        QCOMPARE(time(), (QStringList{"10", "15", "00", "AM"}));
    }

    void tickRunsTheSecondsWithTheClock() {
        QVERIFY(open(At(2026, 12, 22, 11, 59, 58, 400)));
        m_f->clock.advanceMs(700); // 11:59:59.100
        m_dlg->tick();
        QCOMPARE(time(), (QStringList{"11", "59", "59", "AM"}));
        // One tick for more than two seconds: the display goes from 11:59:59 to 12:00:01. The
        // dialog must add the time that has really passed, since one second for each tick would
        // fall behind the clock.
        m_f->clock.advanceMs(2300); // a late tick: 12:00:01.400
        m_dlg->tick();
        // Untouched, the AM/PM field follows the clock too.
        QCOMPARE(time(), (QStringList{"12", "00", "01", "PM"}));
        QCOMPARE(m_dlg->dialogTime(), QTime(12, 0, 1));
    }

    // A dialog left open across noon or midnight: every field of a group the user has not
    // changed follows the clock, the date and AM/PM too; a group the user changed (typing,
    // an arrow) keeps what the user made of it.
    void untouchedFieldsFollowTheClock_data() {
        QTest::addColumn<QDateTime>("load");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("edit"); // what the user does first
        QTest::addColumn<int>("seconds");  // then the clock runs on, one tick a second
        QTest::addColumn<QStringList>("date");
        QTest::addColumn<QStringList>("time");
        QTest::newRow("across noon")
            << At(2026, 12, 22, 11, 59, 58) << "M/d/yy"
            << "" << 3 << QStringList{"12", "22", "26"} << QStringList{"12", "00", "01", "PM"};
        QTest::newRow("across midnight, new year")
            << At(2026, 12, 31, 23, 59, 59) << "M/d/yy"
            << "" << 2 << QStringList{"01", "01", "27"} << QStringList{"12", "00", "01", "AM"};
        QTest::newRow("across midnight, day first")
            << At(2027, 2, 28, 23, 59, 59) << "dd.MM.yy"
            << "" << 1 << QStringList{"01", "03", "27"} << QStringList{"12", "00", "00", "AM"};
        QTest::newRow("focus alone changes nothing")
            << At(2026, 12, 31, 23, 59, 59) << "M/d/yy"
            << "focus" << 2 << QStringList{"01", "01", "27"} << QStringList{"12", "00", "01", "AM"};
        // The date group stays as typed as a whole: 5 December 2026 is kept although the clock has
        // moved on to 1 January 2027. The time group was not touched and follows.
        QTest::newRow("typed day stays, AM/PM follows")
            << At(2026, 12, 31, 23, 59, 59) << "M/d/yy"
            << "type day" << 2 << QStringList{"12", "05", "26"}
            << QStringList{"12", "00", "01", "AM"};
        QTest::newRow("stepped date stays") << At(2026, 12, 31, 23, 59, 59) << "M/d/yy"
                                            << "step day" << 2 << QStringList{"01", "01", "27"}
                                            << QStringList{"12", "00", "01", "AM"};
        // Stepped from the 30th to the 31st, the date must still be the 31st after midnight. A
        // dialog that moved a stepped date along with the clock would show 1 January here.
        QTest::newRow("stepped day before midnight stays")
            << At(2026, 12, 30, 23, 59, 59) << "M/d/yy"
            << "step day" << 2 << QStringList{"12", "31", "26"}
            << QStringList{"12", "00", "01", "AM"};
        // Stepped to 23:59:59, then 62 seconds on: the digits run past midnight to 12:01:01, but
        // PM stays because the user changed that group. The date group was not touched and follows
        // the clock to 1 January.
        QTest::newRow("stepped minute: AM/PM stays, date follows")
            << At(2026, 12, 31, 23, 58, 59) << "M/d/yy"
            << "step minute" << 62 << QStringList{"01", "01", "27"}
            << QStringList{"12", "01", "01", "PM"};
        // The toggle makes 11:59:58 AM into PM. Three seconds later the digits read 12:00:01 and
        // PM is kept, where carrying over twelve would have turned it back to AM.
        QTest::newRow("toggled AM/PM stays") << At(2026, 12, 22, 11, 59, 58) << "M/d/yy"
                                             << "toggle" << 3 << QStringList{"12", "22", "26"}
                                             << QStringList{"12", "00", "01", "PM"};
        QTest::newRow("toggled AM/PM stays across midnight")
            << At(2026, 12, 22, 23, 59, 58) << "M/d/yy"
            << "toggle" << 3 << QStringList{"12", "23", "26"}
            << QStringList{"12", "00", "01", "AM"};
    }
    void untouchedFieldsFollowTheClock() {
        QFETCH(QDateTime, load);
        QFETCH(QString, pattern);
        QFETCH(QString, edit);
        QFETCH(int, seconds);
        QFETCH(QStringList, date);
        QFETCH(QStringList, time);
        QVERIFY(open(load, pattern));
        // The words of the edit column are turned into real clicks and keys here. Empty text
        // matches no branch, so the dialog is left untouched.
        if (edit == "focus") {
            QTest::mouseClick(field("txtD_1"), Qt::LeftButton);
            QTest::mouseClick(field("txtT_3"), Qt::LeftButton);
        } else if (edit == "type day") {
            QTest::mouseClick(field("txtD_1"), Qt::LeftButton);
            QTest::keyClicks(field("txtD_1"), "05");
        } else if (edit == "step day") {
            QTest::mouseClick(field("txtD_1"), Qt::LeftButton);
            // Three steps up and two down come to one day ahead, so the group must count as
            // changed after going back and forth, and the date must be one day on and no more.
            arrow("spinD", "up");
            arrow("spinD", "down");
            arrow("spinD", "up");
            arrow("spinD", "down");
            arrow("spinD", "up");
        } else if (edit == "step minute") {
            QTest::mouseClick(field("txtT_1"), Qt::LeftButton);
            arrow("spinT", "up");
        } else if (edit == "toggle") {
            QTest::mouseClick(field("txtT_3"), Qt::LeftButton);
            arrow("spinT", "up");
        }
        // The clock and the ticks go in step, one second each, as they would in a dialog left
        // open; a single long jump would not show a field changed and then left behind on the way.
        for (int i = 0; i < seconds; ++i) {
            m_f->clock.advance(1);
            m_dlg->tick();
        }
        QCOMPARE(this->date(), date);
        QCOMPARE(this->time(), time);
    }

    // A click into a field selects its two characters, as Tab does, so what is typed
    // replaces them; no field takes more than two characters.
    void fieldsHoldTwoCharacters_data() {
        // Rows with more than two characters, such as 319 for the year, expect the first two to
        // stay and the rest to be refused. The single 5 leaves room for one more.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("month") << "txtD_0"
                               << "07"
                               << "07";
        QTest::newRow("day, 26 then 27") << "txtD_1"
                                         << "27"
                                         << "27";
        QTest::newRow("year, three digits") << "txtD_2"
                                            << "319"
                                            << "31";
        QTest::newRow("hour") << "txtT_0"
                              << "0912"
                              << "09";
        QTest::newRow("minute") << "txtT_1"
                                << "5"
                                << "5";
        QTest::newRow("second") << "txtT_2"
                                << "44"
                                << "44";
        QTest::newRow("AM/PM") << "txtT_3"
                               << "PMX"
                               << "PM";
    }
    void fieldsHoldTwoCharacters() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QVERIFY(open(At(2026, 12, 26, 10, 15, 26)));
        QLineEdit* f = field(name);
        // Away first, then back with the mouse, on the left edge and on the right edge.
        for (const int x : {2, f->width() - 2}) {
            // The focus must leave the field before each click, since only the click that brings
            // the focus selects the text. The first date field cannot be left for itself, so
            // another one is used for it.
            focus(name == "txtD_0" ? "txtT_0" : "txtD_0");
            QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(x, f->height() / 2));
            QCOMPARE(QApplication::focusWidget(), f);
            QCOMPARE(f->selectedText(), f->text());
            // With the text equal to the selection, this shows that the field held two characters
            // before any typing.
            QCOMPARE(f->selectedText().size(), 2);
        }
        QTest::keyClicks(f, typed);
        QCOMPARE(f->text(), shown);
        // Once focused, a click places the caret as usual.
        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(1, f->height() / 2));
        // The second click falls into a field that has the focus already: it takes the selection
        // away, so the user can still place the caret within the text.
        QVERIFY(!f->hasSelectedText());
        QTest::keyClicks(f, "1");
        // A field showing two characters refuses the extra 1 and keeps its length; the minute
        // field with its single 5 takes it and has two as well.
        QCOMPARE(f->text().size(), qMin(shown.size() + 1, 2));
    }

    void tickLeavesTypedFieldsAlone() {
        QVERIFY(open(At(2026, 12, 22, 10, 15, 0)));
        type("txtT_2", "4"); // half-way through typing "45"
        m_f->clock.advance(1);
        m_dlg->tick();
        // A tick that wrote the running second into the field would replace the 4, and the 5 typed
        // next would end up beside other digits. The whole time group is left alone, not just the
        // field being typed in.
        QCOMPARE(time(), (QStringList{"10", "15", "4", "AM"}));
        QTest::keyClicks(field("txtT_2"), "5");
        m_f->clock.advance(1);
        m_dlg->tick();
        // Two seconds have passed by now, yet the typed 45 stands still, until a step takes it
        // over as the running time.
        QCOMPARE(time(), (QStringList{"10", "15", "45", "AM"}));
        // The next step reads the fields as they stand; then the seconds run again.
        arrow("spinT", "up");
        QCOMPARE(time(), (QStringList{"10", "15", "46", "AM"}));
        m_f->clock.advance(1);
        m_dlg->tick();
        QCOMPARE(time(), (QStringList{"10", "15", "47", "AM"}));
    }

    // setText on a line edit drops its selection, so a tick that changes the field with the focus
    // has to select the new text again.
    void tickKeepsTheSelectionOfTheFieldWorkedIn() {
        QVERIFY(open(At(2026, 12, 22, 10, 15, 20)));
        focus("txtT_2"); // selects its two characters
        QCOMPARE(field("txtT_2")->selectedText(), QStringLiteral("20"));
        m_f->clock.advance(1);
        m_dlg->tick();
        QCOMPARE(field("txtT_2")->text(), QStringLiteral("21"));
        QCOMPARE(field("txtT_2")->selectedText(), QStringLiteral("21"));
        // So the next keystrokes replace the digits instead of adding to them.
        QTest::keyClicks(field("txtT_2"), "07");
        QCOMPARE(time(), (QStringList{"10", "15", "07", "AM"}));
    }

    void arrowsLeaveTheFocusInTheActiveField() {
        QVERIFY(open(At(2026, 12, 22, 10, 15, 0)));
        focus("txtD_1");
        QCOMPARE(m_dlg->activeDateField(), 1);
        QCOMPARE(field("txtD_1")->selectedText(), QStringLiteral("22"));
        arrow("spinD", "up");
        // The second click steps the same field as the first, from 22 to 23 to 24, though the
        // mouse was on the arrow each time.
        arrow("spinD", "up");
        QCOMPARE(QApplication::focusWidget(), field("txtD_1"));
        QCOMPARE(date(), (QStringList{"12", "24", "26"}));

        QTest::keyClick(field("txtD_1"), Qt::Key_Tab);
        QCOMPARE(m_dlg->activeDateField(), 2);
        QCOMPARE(field("txtD_2")->selectedText(), QStringLiteral("26"));
        QVERIFY(!field("txtD_1")->hasSelectedText());

        focus("txtT_1");
        QCOMPARE(m_dlg->activeTimeField(), 1);
        QCOMPARE(m_dlg->activeDateField(), 2); // each group keeps its own
        arrow("spinT", "down");
        QCOMPARE(QApplication::focusWidget(), field("txtT_1"));
        QCOMPARE(time(), (QStringList{"10", "14", "00", "AM"}));
        // The date arrows step the date field that last had the focus.
        arrow("spinD", "up");
        // The second date field was left with Tab, so the year is the active one and goes from 26
        // to 27, while the focus stays in the minute field.
        QCOMPARE(date(), (QStringList{"12", "24", "27"}));
        QCOMPARE(QApplication::focusWidget(), field("txtT_1"));
    }

    // An untouched dialog equals the clock, however late its ticks: OK sets nothing.
    void okOnAnUntouchedDialogSetsNothing_data() {
        // In each row the time shown at OK may be older than the clock, since finalMs passes
        // without a tick. That alone must not count as a change by the user.
        QTest::addColumn<QDateTime>("load");
        QTest::addColumn<QList<int>>("ticksAfterMs");
        QTest::addColumn<int>("finalMs"); // clock runs on without a tick before OK
        QTest::newRow("at once") << At(2026, 12, 22, 10, 15, 0) << QList<int>{} << 0;
        // The ticks come to 185.383 s, so the last one stands at 10:18:05.683 and OK at
        // 10:18:07.583. The display is two seconds behind, and still nothing is to be set.
        QTest::newRow("late ticks over minutes")
            << At(2026, 12, 22, 10, 15, 0, 300) << QList<int>{1700, 950, 2400, 60000, 120333}
            << 1900;
        QTest::newRow("across noon")
            << At(2026, 12, 22, 11, 59, 58, 600) << QList<int>{1000, 1000, 1000} << 500;
        QTest::newRow("across midnight")
            << At(2026, 12, 31, 23, 59, 59, 500) << QList<int>{1000} << 700;
    }
    void okOnAnUntouchedDialogSetsNothing() {
        QFETCH(QDateTime, load);
        QFETCH(QList<int>, ticksAfterMs);
        QFETCH(int, finalMs);
        QVERIFY(open(load));
        for (const int ms : ticksAfterMs) {
            m_f->clock.advanceMs(ms);
            m_dlg->tick();
        }
        m_f->clock.advanceMs(finalMs);
        click("cmdOK");
        QVERIFY(m_f->clockSetter.requests.isEmpty());
        QVERIFY(m_f->feedback.boxes.isEmpty());
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
        // OK closes the dialog even with nothing to set, and the dialog is taken out of the
        // topmost service.
        QVERIFY(!m_dlg->isVisible());
        QVERIFY(!m_f->topmost.isTopmost(m_dlg.get()));
    }

    void okSetsTheSteppedRunningTime() {
        QVERIFY(open(At(2026, 12, 22, 15, 25, 10)));
        focus("txtT_0");
        arrow("spinT", "up");
        QCOMPARE(time(), (QStringList{"04", "25", "10", "PM"}));
        m_f->clock.advanceMs(3400);
        m_dlg->tick();
        // 16:25:10 after the step, and 4.3 seconds more make 16:25:14.3. The fields still show 13
        // from the tick, so the time requested must be worked out at the moment of OK, in whole
        // seconds.
        m_f->clock.advanceMs(900); // OK comes between ticks
        ok();
        QCOMPARE(m_f->clockSetter.requests,
                 QList<QDateTime>{QDateTime(QDate(2026, 12, 22), QTime(16, 25, 14))});
        QCOMPARE(m_f->feedback.waitDepth, 0);
        // One call turns the busy pointer on and one turns it off, and a depth of 0 shows that
        // they balance.
        QCOMPARE(m_f->feedback.waitCalls, 2);
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
    }

    void okSetsATypedTimeWithItsDesignator() {
        QVERIFY(open(At(2026, 12, 22, 15, 25, 10)));
        // The hour field still reads 03 from 3 PM, so the typed AM makes it three in the morning:
        // 03:07:10. The seconds come from their field as it was loaded.
        type("txtT_1", "07");
        type("txtT_3", "AM");
        click("cmdOK");
        QCOMPARE(m_f->clockSetter.requests,
                 QList<QDateTime>{QDateTime(QDate(2026, 12, 22), QTime(3, 7, 10))});
    }

    // A date typed without a following arrow click is the date that is set.
    void okSetsATypedDate_data() {
        // Two-digit years on both sides of the century: with the clock in 2026, 31 means 2031 and
        // 99 means 1999. Single digits count as well, so 2, 29, 0 is 29 February 2000.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QDate>("set");
        QTest::newRow("month first, 2031")
            << "M/d/yy" << QStringList{"12", "25", "31"} << QDate(2031, 12, 25);
        QTest::newRow("month first, 1999")
            << "M/d/yy" << QStringList{"01", "02", "99"} << QDate(1999, 1, 2);
        QTest::newRow("day first, 2031")
            << "dd.MM.yy" << QStringList{"25", "12", "31"} << QDate(2031, 12, 25);
        QTest::newRow("29 Feb 2000")
            << "M/d/yy" << QStringList{"2", "29", "0"} << QDate(2000, 2, 29);
    }
    void okSetsATypedDate() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, typed);
        QFETCH(QDate, set);
        QVERIFY(open(At(2026, 12, 22, 10, 15, 0), pattern));
        // The fields are filled one at a time and can be no real date in between: in the last row
        // they read 2, 29, 26 before the year is typed. Only what stands there at OK counts.
        for (int i = 0; i < 3; ++i)
            type(QStringLiteral("txtD_%1").arg(i), typed[i]);
        click("cmdOK");
        QCOMPARE(m_f->clockSetter.requests, QList<QDateTime>{QDateTime(set, QTime(10, 15, 0))});
    }

    void okSetsTheSteppedDate() {
        // On the last day of the year the stepped day takes month and year with it, so the request
        // must carry 2027 and not just the new day.
        QVERIFY(open(At(2026, 12, 31, 10, 15, 0)));
        focus("txtD_1");
        arrow("spinD", "up");
        click("cmdOK");
        QCOMPARE(m_f->clockSetter.requests,
                 QList<QDateTime>{QDateTime(QDate(2027, 1, 1), QTime(10, 15, 0))});
    }

    void okFailures_data() {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refuse");
        // How many requests are expected: one where the fields are good and the setter refuses,
        // none where the fields cannot be read, as the system is not asked about those.
        QTest::addColumn<int>("requests");
        QTest::newRow("clock setter refuses") << "txtT_1"
                                              << "30" << true << 1;
        QTest::newRow("no such date") << "txtD_1"
                                      << "32" << false << 0;
        QTest::newRow("hour 99") << "txtT_0"
                                 << "99" << false << 0;
        QTest::newRow("a letter") << "txtD_2"
                                  << "9z" << false << 0;
        QTest::newRow("not a designator") << "txtT_3"
                                          << "XY" << false << 0;
    }
    void okFailures() {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(bool, refuse);
        QFETCH(int, requests);
        QVERIFY(open(At(2026, 12, 22, 10, 15, 0)));
        m_f->clockSetter.refuse = refuse;
        type(fieldName, typed);
        // The texts are taken after the typing, so the checks below show that a failed OK leaves
        // even a wrong entry standing for the user to mend. A failed step, by contrast, puts the
        // clock's values back.
        const QStringList dateBefore = date();
        const QStringList timeBefore = time();
        ok();
        QCOMPARE(m_f->clockSetter.requests.size(), requests);
        // All five rows expect the same single box without a beep, unlike a failed step, which
        // beeps before its box.
        QCOMPARE(m_f->feedback.boxes.size(), 1);
        QCOMPARE(m_f->feedback.boxes.first().caption, kCaption);
        QCOMPARE(m_f->feedback.boxes.first().text, kNotSaved);
        QCOMPARE(m_f->feedback.boxes.first().icon, platform::MsgIcon::None);
        QCOMPARE(m_f->feedback.beeps, 0);
        QCOMPARE(m_f->feedback.waitDepth, 0);
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(date(), dateBefore);
        QCOMPARE(time(), timeBefore);
        // Mended, OK goes through.
        m_f->clockSetter.refuse = false;
        // The first box is cleared away, so that the empty list further down speaks for the second
        // OK alone.
        m_f->feedback.clear();
        // Every field that one of the rows spoils is typed anew, so the same lines mend them all.
        // The 23rd also makes the date differ from the clock; equal values would lead to no
        // request.
        type("txtD_1", "23");
        type("txtD_2", "26");
        type("txtT_0", "11");
        type("txtT_1", "30");
        type("txtT_3", "AM");
        ok();
        // The requests were not cleared, so the setter's own refusal in the first row still
        // counts.
        QCOMPARE(m_f->clockSetter.requests.size(), requests + 1);
        QCOMPARE(m_f->clockSetter.requests.last(),
                 QDateTime(QDate(2026, 12, 23), QTime(11, 30, 0)));
        QVERIFY(m_f->feedback.boxes.isEmpty());
        QVERIFY(!m_dlg->isVisible());
    }

    // The system takes its time (polkit asks the user): the dialog waits under the busy
    // pointer and says so in place of its explanation, its seconds run on, a second OK is
    // refused, and the answer then closes it.
    void okWaitsForTheSystem() {
        QVERIFY(open(At(2026, 12, 22, 10, 15, 0, 500)));
        // While held, the fake keeps the request and gives no answer until answer() is called,
        // which leaves the dialog in its waiting state for as long as the test needs.
        m_f->clockSetter.hold = true;
        type("txtD_1", "23");
        click("cmdOK");
        QCOMPARE(m_f->clockSetter.requests,
                 QList<QDateTime>{QDateTime(QDate(2026, 12, 23), QTime(10, 15, 0))});
        QVERIFY(m_dlg->settingClock());
        // The pointer stays busy while the event loop runs, so the matching call to end it belongs
        // to the answer and not to the end of the click.
        QCOMPARE(m_f->feedback.waitDepth, 1);
        QVERIFY(m_dlg->isVisible());
        const QLabel* line = m_dlg->findChild<QLabel*>("Label1");
        QCOMPARE(line->text(), kWaiting);
        QVERIFY(layoutcheck::CaptionFits(line, kWaiting)); // whole, in the explanation's place

        // The event loop runs: the dialog's own timer shows the next seconds.
        for (int second = 1; second <= 2; ++second) {
            m_f->clock.advance(1);
            // Here tick() is not called: the fake clock is moved by hand, and the dialog's own
            // timer has to notice it in real time, so the check is repeated until it holds. From
            // 10:15:00.5 the seconds become 01 and then 02. Only the date was typed, so the time
            // still runs.
            QTRY_COMPARE(field("txtT_2")->text(), QStringLiteral("0%1").arg(second));
        }
        click("cmdOK");
        // Return is tried as well as the click, because it is another way to the OK button.
        QTest::keyClick(m_dlg.get(), Qt::Key_Return);
        QCOMPARE(m_f->clockSetter.requests.size(), 1);
        QVERIFY(m_f->feedback.boxes.isEmpty());
        QVERIFY(m_dlg->isVisible());

        m_f->clockSetter.answer();
        // The answer is handled within answer() itself, so the result can be checked without
        // waiting for the event loop.
        QVERIFY(!m_dlg->settingClock());
        QCOMPARE(m_f->feedback.waitDepth, 0);
        QCOMPARE(m_f->feedback.waitCalls, 2);
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
        QVERIFY(!m_dlg->isVisible());
        QVERIFY(m_f->feedback.boxes.isEmpty());
    }

    // A refusal names its reason as the box's detailed text; the box's text is as ever.
    void refusalShowsTheReason_data() {
        // Each reason has two lines, a message and an error name, and must reach the box's details
        // unchanged, with the line break.
        QTest::addColumn<QString>("reason");
        QTest::newRow("automatic synchronisation")
            << "Automatic time synchronization is enabled\n"
               "org.freedesktop.timedate1.AutomaticTimeSyncEnabled";
        QTest::newRow("authorisation refused")
            << "Permission denied\norg.freedesktop.DBus.Error.AccessDenied";
    }
    void refusalShowsTheReason() {
        QFETCH(QString, reason);
        QVERIFY(open(At(2026, 12, 22, 10, 15, 0)));
        m_f->clockSetter.refuse = true;
        // Reason and refusal are set before OK, so that the answer to this request carries them.
        m_f->clockSetter.reason = reason;
        type("txtD_1", "23");
        ok();
        QCOMPARE(m_f->feedback.boxes.size(), 1);
        QCOMPARE(m_f->feedback.boxes[0].caption, kCaption);
        QCOMPARE(m_f->feedback.boxes[0].text, kNotSaved);
        QCOMPARE(m_f->feedback.boxes[0].details, reason);
        QCOMPARE(m_f->feedback.beeps, 0);
        QCOMPARE(m_f->feedback.waitDepth, 0);
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(m_dlg->findChild<QLabel*>("Label1")->text(),
                 QStringLiteral("Sets the system date and time, in the format specified in your "
                                "WIN.INI file.")); // waits no more
        QCOMPARE(date(), (QStringList{"12", "23", "26"}));
        // OK again is a new request.
        m_f->clockSetter.refuse = false;
        // The date typed before the refusal still stands, so OK can be repeated without typing it
        // again.
        ok();
        QCOMPARE(m_f->clockSetter.requests.size(), 2);
        QVERIFY(!m_dlg->isVisible());
    }

    // Cancel while the system answers: the dialog closes at once, the pointer is normal
    // again, the request runs on, and its answer is told in a box when it comes, also when
    // the dialog is unloaded by then.
    void cancelWhileTheSystemAnswers_data() {
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("details");
        QTest::newRow("set late") << false << kSetAfterClose << QString();
        // This test gives the fake no reason, so the details are the text the fake supplies by
        // itself; the two must be kept the same.
        QTest::newRow("refused late") << true << kNotSaved << QStringLiteral("refused by the fake");
    }
    void cancelWhileTheSystemAnswers() {
        QFETCH(bool, refuse);
        QFETCH(QString, told);
        QFETCH(QString, details);
        QVERIFY(open(At(2026, 12, 22, 10, 15, 0)));
        m_f->clockSetter.hold = true;
        m_f->clockSetter.refuse = refuse;
        // The hour is changed so that OK has something to request; on an untouched dialog there
        // would be no answer to wait for.
        type("txtT_0", "11");
        click("cmdOK");
        QCOMPARE(m_f->feedback.waitDepth, 1);
        click("cmdNo");
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
        // Cancel must release the busy pointer itself, since the answer may come much later. The
        // count is checked again after the answer, so that it is not released twice.
        QCOMPARE(m_f->feedback.waitDepth, 0);
        QVERIFY(m_f->feedback.boxes.isEmpty()); // not before the answer
        m_f->clockSetter.answer();
        QCOMPARE(m_f->feedback.boxes.size(), 1);
        QCOMPARE(m_f->feedback.boxes[0].caption, kCaption);
        QCOMPARE(m_f->feedback.boxes[0].text, told);
        QCOMPARE(m_f->feedback.boxes[0].details, details);
        QCOMPARE(m_f->feedback.waitDepth, 0);
        // The late answer reports in a box but must not touch the dialog: it stays hidden and its
        // result stays Rejected, even when the clock was set.
        QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
        QVERIFY(!m_dlg->isVisible());
        // Unloaded before the answer: told all the same.
        QVERIFY(open(At(2026, 12, 22, 10, 15, 0)));
        type("txtT_0", "11");
        click("cmdOK");
        // The dialog is destroyed with its request open. Whatever handles the answer has to live
        // without it, and the busy pointer has to be released on the way.
        m_dlg.reset();
        QCOMPARE(m_f->feedback.waitDepth, 0);
        m_f->clockSetter.answer();
        // The box from the first half is still in the list, so the second one is at index 1.
        QCOMPARE(m_f->feedback.boxes.size(), 2);
        QCOMPARE(m_f->feedback.boxes[1].text, told);
        QCOMPARE(m_f->clockSetter.requests.size(), 2);
    }

    void cancelAfterStepsSetsNothing() {
        // Float is on so that the last check means something: the dialog has been on top and must
        // be taken out of the service by Cancel too.
        setFloat(1);
        QVERIFY(open(At(2026, 12, 22, 10, 15, 0)));
        // Both groups are stepped, AM/PM is toggled and the minutes are typed over, so that each
        // way of changing the dialog is shown to be dropped by Cancel.
        focus("txtD_0");
        arrow("spinD", "up");
        focus("txtT_0");
        arrow("spinT", "down");
        focus("txtT_3");
        arrow("spinT", "up");
        type("txtT_1", "42");
        click("cmdNo");
        QVERIFY(m_f->clockSetter.requests.isEmpty());
        QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
        QVERIFY(!m_dlg->isVisible());
        QVERIFY(!m_f->topmost.isTopmost(m_dlg.get()));
    }

    void alwaysOnTopFollowsFloat_data() {
        QTest::addColumn<int>("flt");
        QTest::newRow("Float off") << 0;
        QTest::newRow("Float on") << 1;
    }
    void alwaysOnTopFollowsFloat() {
        QFETCH(int, flt);
        setFloat(flt);
        m_f->clock.current = At(2026, 12, 22, 10, 15, 0);
        // Built here and not through open(), because the state between loading and showing has to
        // be checked.
        m_dlg = std::make_unique<DateTimeDialog>(m_f->services(), *m_options);
        // Loaded, not yet shown.
        QCOMPARE(m_f->topmost.isTopmost(m_dlg.get()), flt != 0);
        m_dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
        // Taken away meanwhile; the next repaint gives it back.
        m_f->topmost.setTopmost(m_dlg.get(), false);
        // repaint() paints before it returns, so the next line needs no wait. With Float off the
        // same repaint must not put the dialog on top.
        m_dlg->repaint();
        QCOMPARE(m_f->topmost.isTopmost(m_dlg.get()), flt != 0);
        click("cmdNo");
        QVERIFY(!m_f->topmost.isTopmost(m_dlg.get()));
    }

    void showDateTimeDialog() {
        m_f->clock.current = At(2026, 12, 22, 10, 15, 0);
        setFloat(1);
        QWidget caller;
        caller.resize(300, 200);
        caller.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caller));
        m_f->topmost.setTopmost(&caller, true);

        // Read while the dialog is open, then close it; asserted after the modal call.
        struct Seen {
            bool dialog = false;
            bool visible = false;
            QWidget* parent = nullptr;
            QWindow* over = nullptr;
            bool callerTopmost = true;
            bool dialogTopmost = false;
            int waitCalls = 0;
            int waitDepth = -1;
            QRect screen;
            QRect frame;
            QRect client;
        } seen;
        // ShowDateTimeDialog returns only when the dialog has closed, so the looking and clicking
        // must come from a timer that fires in the dialog's own event loop. References to locals
        // are fine here, as they outlive that call.
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<DateTimeDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            seen.dialog = true;
            seen.visible = dlg->isVisible();
            seen.parent = dlg->parentWidget();
            // The native window may not exist, so the handle is tested first; a null here fails
            // the comparison with the caller's window later.
            seen.over = dlg->windowHandle() ? dlg->windowHandle()->transientParent() : nullptr;
            seen.callerTopmost = m_f->topmost.isTopmost(&caller);
            seen.dialogTopmost = m_f->topmost.isTopmost(dlg);
            seen.waitCalls = m_f->feedback.waitCalls;
            seen.waitDepth = m_f->feedback.waitDepth;
            seen.screen = dlg->screen()->geometry();
            seen.frame = dlg->frameGeometry();
            seen.client = dlg->geometry();
            QTest::mouseClick(dlg->findChild<QPushButton*>("cmdNo"), Qt::LeftButton);
        });
        // Should the dialog not be found, nothing may hang.
        QTimer::singleShot(5000, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        datetime::ShowDateTimeDialog(&caller, m_f->services(), *m_options);
        QVERIFY(seen.dialog);
        QVERIFY(seen.visible);
        // Over its caller, but no child of it, which would hand it its style sheet and font.
        QCOMPARE(seen.parent, nullptr);
        QCOMPARE(seen.over, caller.windowHandle());
        QVERIFY(!seen.callerTopmost);
        QVERIFY(seen.dialogTopmost);
        // The wait cursor was shown while loading and is gone before the dialog shows.
        QCOMPARE(seen.waitCalls, 2);
        QCOMPARE(seen.waitDepth, 0);
        // Centred before it was shown, when the frame around it was not known yet: the
        // centre may be off by half the frame.
        const int slackX = (seen.frame.width() - seen.client.width()) / 2 + 1;
        const int slackY = (seen.frame.height() - seen.client.height()) / 2 + 1;
        QVERIFY2(qAbs(seen.frame.center().x() - seen.screen.center().x()) <= slackX &&
                     qAbs(seen.frame.center().y() - seen.screen.center().y()) <= slackY,
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 on screen %5x%6")
                                .arg(seen.frame.x())
                                .arg(seen.frame.y())
                                .arg(seen.frame.width())
                                .arg(seen.frame.height())
                                .arg(seen.screen.width())
                                .arg(seen.screen.height())));
        // The dialog has no parent that would delete it, so it is looked for among all top-level
        // windows, hidden ones included.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<DateTimeDialog*>(w)); // unloaded
        // With Float on, the caller is on top again once the dialog has closed.
        QVERIFY(m_f->topmost.isTopmost(&caller));
        QVERIFY(m_f->clockSetter.requests.isEmpty());
    }
};

// The dialog and its controls are widgets and need a QApplication, which this macro creates before
// it runs the tests.
QTEST_MAIN(TestDateTimeDialog)
#include "tst_datetimedialog.moc"
