// The main window, offscreen, with every platform service faked.
#include "app/MainWindow.h"
#include "app/MainWindowLayout.h"
#include "app/MonthCalendar.h"
#include "app/Program.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "support/FakeServices.h"
#include "support/LayoutChecks.h"
#include "widgets/core/SecondInstance.h"
#include "widgets/core/TitleRecord.h"
#include "widgets/FocusMark.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using fakes::ScopedFakes;
namespace k = settings::keys;

// Drives the real main window through its widgets, keys and ticks, and reads the results from its
// labels, the calendar grid and the fakes. A test first writes the ini file and sets the fake
// clock, then calls load(), which builds the program and its window from them; later changes to
// the clock show once TickStep() is called. The fakes and the program are members shared by the
// helpers, while the window belongs to the test and goes before them. Boxes, window titles and
// always-on-top calls are recorded by the fakes, so nothing waits for a user.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakes> f;
    // Kept as a member so that it outlives the window load() returns: the window is a local of the
    // test and is destroyed before cleanup() resets this.
    std::unique_ptr<app::Program> program;
    // Borrowed, not owned: load() sets it, and it dangles from the reset of the program in
    // cleanup() until the next load().
    settings::Options* options = nullptr; // the program's

    // A failing QVERIFY returns from this helper only. The failure is recorded, but the calling
    // test runs on to its next line.
    void writeIni(const QByteArray& text) { QVERIFY(f->settingsDir.writeIni(text)); }
    QByteArray readIni() const { return f->settingsDir.readIni(); }
    // As main() starts: the settings-file check, the options loaded once, the window.
    std::unique_ptr<app::MainWindow> load() {
        // The program is given the fakes' services, so the fakes must be in place before this and
        // must stay until the program is gone.
        program = std::make_unique<app::Program>(f->services());
        // Settings come before the window is made, so a test has to write its ini file before
        // calling load(); text written later is not what the window starts from.
        program->loadSettings();
        options = &program->options();
        // The fake wake sources fire only when a test fires them: the tests run the tick.
        return program->makeMainWindow();
    }
    // Flattens the 7 by 7 grid row by row into 49 strings, cell (r, c) landing at r * 7 + c.
    // Today's day carries its marks in the text, as in "<22>", which is how the tests find it.
    static QStringList cells(const app::MainWindow& w) {
        QStringList out;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                out << w.ui.Grid1->item(r, c)->text();
        return out;
    }

private Q_SLOTS:
    void init() {
        f = std::make_unique<ScopedFakes>();
        // A Tuesday, half a minute into 10:15. The expected phrases, clock texts and day marks
        // below count from this moment unless a test sets its own.
        f->clock.set(QDate(2026, 12, 22), QTime(10, 15, 30));
    }
    // The order matters: the program was built on services that belong to the fakes, so it has to
    // go first.
    void cleanup() {
        program.reset();
        f.reset();
    }

    // With no ini file there is one warning box after one beep, and the window still comes up on
    // its defaults. The missing file must not be created as a side effect.
    void loadWithoutFileWarnsAndUsesDefaults() {
        auto w = load();
        QCOMPARE(f->feedback.boxes.size(), 1);
        QCOMPARE(f->feedback.boxes[0].caption, QStringLiteral("Meridola! ©: WARNING! WARNING!"));
        QCOMPARE(f->feedback.boxes[0].beepsBefore, 1);
        QCOMPARE(w->ui.topLab->text(), QStringLiteral("Struth. It's about a quarter past ten."));
        QCOMPARE(w->windowTitle(), QStringLiteral("Meridola!"));
        QCOMPARE(w->ui.MonthLab->text(), QStringLiteral("December"));
        QCOMPARE(w->ui.YrLab->text(), QStringLiteral("2026"));
        QCOMPARE(w->ui.YScroll->value(), 2026);
        QCOMPARE(w->ui.MScroll->value(), 12);
        QVERIFY(cells(*w).contains(QStringLiteral("<22>")));
        QCOMPARE(w->ui.Label1[0]->text(), QStringLiteral("Gregorian Calendar"));
        QCOMPARE(w->ui.Label1[1]->text(), QString());
        // No day looks selected: the current cell is an empty one, and the view itself has
        // none while it has not the focus (a screen reader would take it for the focus).
        const int cell = w->ui.Panel3D1->currentCell();
        // currentCell() numbers the cells row by row, so 17 would be row 2, column 3: 17 / 7 = 2
        // and 17 % 7 = 3.
        QVERIFY(w->ui.Grid1->item(cell / 7, cell % 7)->text().isEmpty());
        QVERIFY(!w->ui.Grid1->currentIndex().isValid());
        // Without Float in the settings the window must not touch the always-on-top service at
        // all, not even to switch it off.
        QCOMPARE(f->topmost.calls, 0);
        // The file is never filled with defaults.
        QVERIFY(!QFile::exists(f->settingsDir.iniPath()));
    }

    // An empty file counts as a file: the defaults are the same as with none, but there is no box
    // and no beep.
    void loadWithEmptyFile() {
        writeIni("");
        auto w = load();
        QCOMPARE(f->feedback.boxes.size(), 0);
        QCOMPARE(f->feedback.beeps, 0);
        QCOMPARE(w->ui.topLab->text(), QStringLiteral("Struth. It's about a quarter past ten."));
        QCOMPARE(w->ui.Label1[1]->text(), QString());
    }

    void loadWithFullFile() {
        // The ten exclamations are alike, and so are the four words under MERIDOLA, so the
        // expected phrase is the same whichever entry is taken from each list.
        writeIni("[DIGITAL]\nShow=1\nShade=1\n[ON_TOP]\nFloat=1\n[TITLEBAR]\nOn=1\nStyle=1\n"
                 "[CEDANT]\npre=1\nante=1\n[PUNCTUATION]\nMark=!\n"
                 "[EXCLAM]\n0=Crikey\n1=Crikey\n2=Crikey\n3=Crikey\n4=Crikey\n5=Crikey\n"
                 "6=Crikey\n7=Crikey\n8=Crikey\n9=Crikey\n"
                 "[MERIDOLA]\n0=roughly\n1=roughly\n2=roughly\n3=roughly\n");
        // 15:07 comes out as "five after three" in the phrase, while the digital clock keeps the
        // exact minute in twelve-hour form, 03:07 PM.
        f->clock.set(QDate(2026, 12, 22), QTime(15, 7, 0));
        auto w = load();
        QCOMPARE(f->feedback.boxes.size(), 0);
        QCOMPARE(w->ui.topLab->text(), QStringLiteral("Crikey! It's roughly five after three."));
        QCOMPARE(w->ui.Label1[1]->text(), QStringLiteral("03:07 PM"));
        // Shade=1 is black. The other colour, a mid grey, is checked in the test that clicks the
        // options.
        QCOMPARE(w->ui.Label1[1]->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(f->topmost.isTopmost(w.get()));
        QCOMPARE(options->value(k::TitleBarOn), 1);
        QCOMPARE(options->value(k::TitleBarStyle), 1);
    }

    // Runs a modal loop: it comes before the tests that press Exit (QCoreApplication::exit
    // outside a loop ends every later loop at once).
    void clockDoubleClickOpensTheDialogAndGetsTopmostBack() {
        // Float=1 is needed for there to be an always-on-top state to give up and get back.
        writeIni("[DIGITAL]\nShow=1\n[ON_TOP]\nFloat=1\n");
        auto w = load();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(f->topmost.isTopmost(w.get()));
        bool seen = false;
        // Starts as true so that the check after the dialog fails if the timer's handler never got
        // as far as reading the real state.
        bool callerTopmost = true;
        // The double-click below does not return until the modal dialog has closed, so the dialog
        // has to be inspected and dismissed from a timer that fires inside its event loop.
        QTimer poll; // until the modal dialog is up
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (!top || top->objectName() != u"fDT")
                return;
            // Stopped before the click, so the handler cannot run a second time against a dialog
            // that is already closing.
            poll.stop();
            seen = true;
            // The caller gave up always-on-top so that the dialog comes in front.
            callerTopmost = f->topmost.isTopmost(w.get());
            // Pressing this button ends the modal loop. Without it sendEvent() would not come back
            // and the test would hang.
            QTest::mouseClick(top->findChild<QPushButton*>(QStringLiteral("cmdNo")),
                              Qt::LeftButton);
        });
        poll.start();
        const QPointF at(5, 5);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->ui.Label1[1]->mapToGlobal(at),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent() delivers the event directly and returns after it is handled, so everything
        // checked below has happened by then.
        QApplication::sendEvent(w->ui.Label1[1], &dbl);
        QVERIFY(seen);
        QVERIFY(!callerTopmost);
        // Once the dialog has closed the window is on top again.
        QVERIFY(f->topmost.isTopmost(w.get()));
        // The dialog was left by cmdNo, so no request to change the system clock may have reached
        // the clock setter.
        QVERIFY(f->clockSetter.requests.isEmpty());
    }

    // Shade sets a colour but does not switch the clock on: the label is already black, yet stays
    // empty while Show is 0.
    void shadeWithoutShowLeavesClockEmpty() {
        writeIni("[DIGITAL]\nShow=0\nShade=1\n");
        auto w = load();
        QCOMPARE(w->ui.Label1[1]->text(), QString());
        QCOMPARE(w->ui.Label1[1]->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    void tickChangesPhraseOnlyWhenMinuteTurns() {
        writeIni("[DIGITAL]\nShow=1\n");
        // Two seconds before a minute that also crosses into the next band of the phrase: 10:17
        // still reads as a quarter past, 10:18 as twenty past.
        f->clock.set(QDate(2026, 12, 22), QTime(10, 17, 58));
        auto w = load();
        QCOMPARE(w->ui.topLab->text(), QStringLiteral("Struth. It's about a quarter past ten."));
        int changes = 0;
        QString last = w->ui.topLab->text();
        // Of the five ticks, the one at 10:18:00 may change the phrase. The other four, at :59
        // before it and :01 to :03 after it, must leave it as it is.
        for (int i = 0; i < 5; ++i) { // 10:17:59 .. 10:18:03
            f->clock.advance(1);
            w->TickStep();
            if (w->ui.topLab->text() != last) {
                ++changes;
                last = w->ui.topLab->text();
            }
        }
        // The count catches a phrase that is rebuilt with other words on a tick within the same
        // minute, which the final text alone would not show.
        QCOMPARE(changes, 1);
        QCOMPARE(last, QStringLiteral("Struth. It's about twenty past ten."));
        QCOMPARE(w->ui.Label1[1]->text(), QStringLiteral("10:18 AM"));
    }

    void tickAcrossMidnightMovesTodaysMark() {
        // One second before midnight, so a single tick carries the date from the 22nd to the 23rd.
        f->clock.set(QDate(2026, 12, 22), QTime(23, 59, 59));
        auto w = load();
        QVERIFY(cells(*w).contains(QStringLiteral("<22>")));
        f->clock.advance(1);
        w->TickStep();
        // contains() on a string list compares whole entries, so "22" is not satisfied by "<22>":
        // the old day must have lost its marks.
        QVERIFY(cells(*w).contains(QStringLiteral("22")));
        QVERIFY(cells(*w).contains(QStringLiteral("<23>")));
        // A jump of days (resume from sleep, clock set) and back again.
        f->clock.set(QDate(2026, 12, 2), QTime(8, 0, 0));
        w->TickStep();
        QVERIFY(cells(*w).contains(QStringLiteral("<2>")));
        // The jump goes back three weeks within the same month, so the 23rd is still in the grid
        // and has to have been unmarked.
        QVERIFY(!cells(*w).contains(QStringLiteral("<23>")));
        QCOMPARE(w->ui.topLab->text(), QStringLiteral("Struth. It's a bit after eight."));
    }

    void followsClockJumps_data() {
        // The type given here must be the one QFETCH names, and the values are cast to qint64 to
        // match it.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("mark");
        // From 22 December 2026, 10:15:30 (a Tuesday).
        QTest::newRow("3 hours on") << qint64(3 * 3600) << "about a quarter past one."
                                    << "01:15 PM"
                                    << "<22>";
        QTest::newRow("5 hours back") << qint64(-5 * 3600) << "about a quarter past five."
                                      << "05:15 AM"
                                      << "<22>";
        // The jumps by days keep to December 2026 (22 + 2 = 24, 22 - 3 = 19, 22 + 9 = 31), so the
        // marked day stays within the month the calendar shows.
        QTest::newRow("2 days on") << qint64(2 * 86400) << "about a quarter past ten."
                                   << "10:15 AM"
                                   << "<24>";
        QTest::newRow("3 days back") << qint64(-3 * 86400) << "about a quarter past ten."
                                     << "10:15 AM"
                                     << "<19>";
        // Date and time change together: the 22nd plus 9 days is the 31st, and 10:15 plus the odd
        // hour is 11:15.
        QTest::newRow("9 days and 1 hour on")
            << qint64(9 * 86400 + 3600) << "about a quarter past eleven."
            << "11:15 AM"
            << "<31>";
    }
    void followsClockJumps() {
        QFETCH(qint64, seconds);
        QFETCH(QString, phrase);
        QFETCH(QString, clock);
        QFETCH(QString, mark);
        writeIni("[DIGITAL]\nShow=1\n");
        auto w = load();
        // The whole jump is made at once and followed by one tick, so the window has to take its
        // state from the clock and not by counting ticks.
        f->clock.advance(seconds);
        w->TickStep();
        // timePhrase() is the part of the sentence after "It's", without the exclamation, so the
        // expected texts need not carry it.
        QCOMPARE(w->timePhrase(), phrase);
        QCOMPARE(w->ui.Label1[1]->text(), clock);
        // Keeps the cells with a mark in them. Comparing the result with a list of one proves both
        // that the right day is marked and that no other is.
        const QStringList marked = cells(*w).filter(QStringLiteral("<"));
        QCOMPARE(marked, QStringList{mark});
    }

    void accessibleNames() {
        auto w = load();
        w->show();
        const auto name = [](QObject* o) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
            return a ? a->text(QAccessible::Name) : QStringLiteral("<none>");
        };
        const auto description = [](QObject* o) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
            return a ? a->text(QAccessible::Description) : QStringLiteral("<none>");
        };
        QCOMPARE(name(w->ui.cmdOpt), QStringLiteral("Options"));
        QCOMPARE(name(w->ui.cmdExit), QStringLiteral("Exit"));
        QCOMPARE(name(w->ui.topLab), w->ui.topLab->text());
        QCOMPARE(name(w->ui.MonthLab), QStringLiteral("December"));
        QCOMPARE(name(w->ui.Labl[0]), QStringLiteral("Years:"));
        // The bars have no text of their own to show; their accessible names are those of the
        // labels beside them.
        QCOMPARE(name(w->ui.YScroll), QStringLiteral("Years:"));
        QCOMPARE(name(w->ui.MScroll), QStringLiteral("Months:"));
        QVERIFY(!name(w->ui.today).isEmpty());
        QCOMPARE(description(w->ui.today),
                 QStringLiteral("Returns the calendar to the current month"));
        // The grid: named by its month; its cells by their days, today's without its marks,
        // each described by its full date.
        QCOMPARE(name(w->ui.Grid1), QStringLiteral("December 2026"));
        // The cells are reached through the table interface, as assistive software reaches them,
        // and not through the items of the widget.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(w->ui.Grid1);
        QVERIFY(grid && grid->tableInterface());
        // The weeks begin on Sunday, and 1 December 2026 is a Tuesday, in cell (0, 2). The 22nd
        // lies 21 days on, three rows down in the same column.
        QAccessibleInterface* cell = grid->tableInterface()->cellAt(3, 2); // Tuesday 22nd
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("22, today"));
        // In the locale of LC_TIME (the fake's en_US).
        QCOMPARE(cell->text(QAccessible::Description),
                 QStringLiteral("Tuesday, December 22, 2026"));
        QAccessibleInterface* plain = grid->tableInterface()->cellAt(0, 2); // Tuesday 1st
        // A day other than today has its bare number as its name, without the added word.
        QCOMPARE(plain->text(QAccessible::Name), QStringLiteral("1"));
    }

    // Asking for the exact time, seconds included, must build its own text and leave the phrase
    // shown in the label untouched.
    void tooltipOfTheStripLeavesTheTextAlone() {
        auto w = load();
        const QString before = w->ui.topLab->text();
        QCOMPARE(w->exactTimeText(), QStringLiteral("10:15:30, Tuesday, December 22, 2026"));
        QCOMPARE(w->ui.topLab->text(), before);
    }

    void midnightKeepsTheMonthTheUserChose() {
        f->clock.set(QDate(2026, 12, 31), QTime(23, 59, 59));
        auto w = load();
        // Moving the bar stands for the user's choice of year; the month stays December, the one
        // shown at the start.
        w->ui.YScroll->setValue(1900);
        f->clock.advance(1);
        // The date is now 1 January 2027. The tick must follow it in the time shown but not pull
        // the calendar away from December 1900.
        w->TickStep();
        QCOMPARE(w->ui.Panel3D1->shownYear(), 1900);
        QCOMPARE(w->ui.Panel3D1->shownMonth(), 12);
        QCOMPARE(w->ui.YrLab->text(), QStringLiteral("1900"));
        // Today lies in neither the month nor the year on show. Joining the cells lets one search
        // for the mark character cover them all.
        QVERIFY(!cells(*w).join(u' ').contains(u'<'));
    }

    void minimisedCaptionAndTitleBarMessage() {
        writeIni("[TITLEBAR]\nOn=1\n");
        auto w = load();
        // The fake window system returns a handle for each window added, and the test uses it to
        // read the title back.
        const auto notepad = f->windows.add(QStringLiteral("Notepad - LETTER.TXT"));
        const auto other = f->windows.add(QStringLiteral("Other"));
        f->windows.active = notepad;
        w->show();
        w->setWindowState(Qt::WindowMinimized);
        QVERIFY(w->isMinimized());
        // The caption turns into the time as soon as the window is minimised, before any tick.
        QCOMPARE(w->windowTitle(), QStringLiteral("10:15 AM"));
        // Putting the message on the active window is the work of the tick, and it happens while
        // this window is minimised.
        w->TickStep();
        QCOMPARE(f->windows.title(notepad),
                 QStringLiteral("Notepad - LETTER.TXT  < It's about a quarter past ten. >"));
        // The fake counts title writes. An unchanged title must cost no further write on the next
        // tick, even though the message is still shown.
        const int writes = f->windows.titleWrites;
        w->TickStep();
        QCOMPARE(f->windows.titleWrites, writes); // nothing changed, nothing written
        // The user moves to another window: the message moves on the same tick.
        f->windows.active = other;
        // This one tick has two duties: give the first window its own title back and mark the
        // newly active one.
        w->TickStep();
        QCOMPARE(f->windows.title(notepad), QStringLiteral("Notepad - LETTER.TXT"));
        QCOMPARE(f->windows.title(other),
                 QStringLiteral("Other  < It's about a quarter past ten. >"));
        // Restoring: the caption comes back and the left-over message is cleaned.
        w->setWindowState(Qt::WindowNoState);
        QCOMPARE(w->windowTitle(), QStringLiteral("Meridola!"));
        // The message was still on this window when ours was restored, and no tick runs in
        // between: the restore itself has to take it off.
        QCOMPARE(f->windows.title(other), QStringLiteral("Other"));
    }

    // A message that a killed run left on another window goes once the window is up: the
    // windows its record names, never one that merely looks marked. The record lies beside
    // the single-copy lock, so the copy that holds the lock cleans it.
    void startCleansMessageLeftByEarlierRun() {
        writeIni("");
        // False means that this copy got the lock. It is held from here until the release at the
        // end of the test, and it must be held before the window starts, for the start to clean
        // the record.
        QVERIFY(!widgets::RefuseSecondInstance(f->feedback));
        const QString marker = QStringLiteral("  < It's about ten. >");
        const auto editor = f->windows.add(QStringLiteral("Editor"));
        // Read before the marker is added, since the record has to hold the title as it was.
        const QByteArray before = f->windows.storedTitle(editor).bytes;
        // The marked title is put into the fake directly, standing for what an earlier run left
        // behind.
        f->windows.windows[editor].title += marker;
        // Ends in the same marker but is not put in the record, so it must be left alone although
        // its text looks the same.
        const auto lookAlike = f->windows.add(QStringLiteral("Chat") + marker);
        const widgets::TitleRecord record(widgets::MarkedTitlesRecordPath());
        // The entry holds the window, its title bytes before marking, the title with the marker
        // and the marker itself. It is saved under the fake's display name, the one the window
        // will run on.
        QVERIFY(record.save(f->windows.displayName(),
                            {{editor, before, {QStringLiteral("Editor") + marker}, {marker}}}));
        auto w = load();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The cleaning comes after the window is up, so the check retries while events are
        // processed instead of looking once.
        QTRY_COMPARE(f->windows.title(editor), QStringLiteral("Editor"));
        // The record goes once its titles are restored; otherwise the next start would work from
        // it again.
        QVERIFY(!QFile::exists(record.path()));
        // Restored or not, the look-alike keeps its title.
        w->setWindowState(Qt::WindowMinimized);
        w->setWindowState(Qt::WindowNoState);
        w->close();
        QCOMPARE(f->windows.title(lookAlike), QStringLiteral("Chat") + marker);
        w.reset();
        // The lock was taken by hand above, so it is released by hand, after the window is gone.
        // Left held, it would carry over into the tests that follow.
        widgets::ReleaseSecondInstanceLock();
    }

    void exitWritesPositionOnlyInNormalState() {
        writeIni("");
        auto w = load();
        w->show();
        w->move(120, 45); // 1800, 675 twips on a 96 dpi screen
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Read back after showing instead of assuming (120, 45), and taken from the frame, because
        // that corner is what Exit stores.
        const QPoint pos = w->frameGeometry().topLeft();
        QTest::mouseClick(w->ui.cmdExit, Qt::LeftButton);
        // One leading blank before a position of 0 or more; it reads back as the number.
        QCOMPARE(settings::ReadIniText(QStringLiteral("POSITION"), QStringLiteral("Left"), {}),
                 QStringLiteral(" %1").arg(pos.x() * 15));
        // The section and key are asked for in another case than above, so this also checks that
        // the lookup ignores case.
        QCOMPARE(settings::ReadIniText(QStringLiteral("position"), QStringLiteral("TOP"), {}),
                 QStringLiteral(" %1").arg(pos.y() * 15));
        // The same entry read as a number: the leading blank must not disturb the conversion.
        QCOMPARE(settings::ReadIniInt(QStringLiteral("POSITION"), QStringLiteral("Left")),
                 pos.x() * 15);
    }

    void closeWhileMinimisedGivesTitleBackAndWritesNothing() {
        writeIni("[TITLEBAR]\nOn=1\n");
        auto w = load();
        const auto notepad = f->windows.add(QStringLiteral("Notepad - LETTER.TXT"));
        f->windows.active = notepad;
        w->show();
        w->setWindowState(Qt::WindowMinimized);
        w->TickStep();
        // Confirms that the message is there first; without this, a title that was never marked
        // would pass the check after the close.
        QVERIFY(f->windows.title(notepad).endsWith(QStringLiteral(" >")));
        w->close(); // from the system menu
        QCOMPARE(f->windows.title(notepad), QStringLiteral("Notepad - LETTER.TXT"));
        // Closing a minimised window adds no POSITION section, and the file stays the same byte
        // for byte.
        QCOMPARE(readIni(), QByteArray("[TITLEBAR]\nOn=1\n"));
    }

    void keysOnTheBarsGoLikeAScrollBar_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("year");
        // Counted from 2026: Right and Down both go one year on, Left and Up one year back. Down
        // is forward here, as on a scroll bar, not backward as on a spin box.
        QTest::newRow("Right") << int(Qt::Key_Right) << 2027;
        QTest::newRow("Down") << int(Qt::Key_Down) << 2027;
        QTest::newRow("Left") << int(Qt::Key_Left) << 2025;
        QTest::newRow("Up") << int(Qt::Key_Up) << 2025;
        // A page is ten years, so 2026 becomes 2036 or, with Page Up, 2016.
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 2036;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 2016;
        // Home and End go to the limits of the bar, the years 100 and 9999.
        QTest::newRow("Home") << int(Qt::Key_Home) << 100;
        QTest::newRow("End") << int(Qt::Key_End) << 9999;
    }
    void keysOnTheBarsGoLikeAScrollBar() {
        QFETCH(int, key);
        QFETCH(int, year);
        auto w = load();
        w->show();
        // There is no focus widget until a window of the program is active, so being exposed would
        // not be enough for the next check.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(QApplication::focusWidget(), w->ui.YScroll); // first in the focus order
        QTest::keyClick(w->ui.YScroll, Qt::Key(key));
        QCOMPARE(w->ui.YScroll->value(), year);
        QCOMPARE(w->ui.YrLab->text(), QString::number(year));
    }

    void optionsHidesTheWindowAfterTakingAwayTopmost() {
        writeIni("[ON_TOP]\nFloat=1\n");
        auto w = load();
        w->show();
        QVERIFY(f->topmost.isTopmost(w.get()));
        // The options window is not modal: the click returns while it is open, and the test goes
        // on to look at it.
        QTest::mouseClick(w->ui.cmdOpt, Qt::LeftButton);
        QVERIFY(!f->topmost.isTopmost(w.get()));
        QVERIFY(!w->isVisible());
        QWidget* opts = nullptr;
        // The options window is found by its object name among the top-level widgets. Visibility
        // counts too, since a closed one may still exist until its deferred deletion runs.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == u"fOpts" && top->isVisible())
                opts = top;
        QVERIFY(opts);
        // Any wait state begun while the options were opening must have been ended by the time
        // they are shown.
        QCOMPARE(f->feedback.waitDepth, 0);
        opts->close(); // finishing shows the window again, on top
        QVERIFY(w->isVisible());
        QVERIFY(f->topmost.isTopmost(w.get()));
        // Deferred deletions otherwise wait for an event loop to run. They are carried out here,
        // so that a dialog which deletes itself on closing is gone before the program and fakes it
        // uses.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The options dialog opened from the window, as the user does.
    QWidget* openOptions(app::MainWindow* w) {
        // The main window hides as the options open. Null comes back when no visible options
        // window is found, and the callers check for that before using it.
        QTest::mouseClick(w->ui.cmdOpt, Qt::LeftButton);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == u"fOpts" && top->isVisible())
                return top;
        return nullptr;
    }

    void digitalClockFollowsTheOptionsAtOnce() {
        auto w = load();
        w->show();
        QWidget* opts = openOptions(w.get());
        QVERIFY(opts);
        QCOMPARE(w->ui.Label1[1]->text(), QString());
        // The box starts unticked, as no ini file was written. The clock has to appear from the
        // click alone, with no tick in between.
        QTest::mouseClick(opts->findChild<QWidget*>(QStringLiteral("ChkDigi")), Qt::LeftButton);
        QCOMPARE(w->ui.Label1[1]->text(), QStringLiteral("10:15 AM"));
        // Reads the palette afresh on each call, so the same lambda serves after each click.
        const auto colour = [&] { return w->ui.Label1[1]->palette().color(QPalette::WindowText); };
        // With no Shade in the settings the clock is grey; OptDigiCol_1 makes it black and
        // OptDigiCol_0 grey again.
        QCOMPARE(colour(), QColor(0x80, 0x80, 0x80));
        QTest::mouseClick(opts->findChild<QWidget*>(QStringLiteral("OptDigiCol_1")),
                          Qt::LeftButton);
        QCOMPARE(colour(), QColor(Qt::black));
        QTest::mouseClick(opts->findChild<QWidget*>(QStringLiteral("OptDigiCol_0")),
                          Qt::LeftButton);
        QCOMPARE(colour(), QColor(0x80, 0x80, 0x80));
        QTest::mouseClick(opts->findChild<QWidget*>(QStringLiteral("ChkDigi")), Qt::LeftButton);
        QCOMPARE(w->ui.Label1[1]->text(), QString());
        opts->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opening the dialog leaves the clock as the settings have it: the time, in black.
    void openingTheOptionsKeepsTheClockAndItsColour() {
        writeIni("[DIGITAL]\nShow=1\nShade=1\n");
        auto w = load();
        w->show();
        QWidget* opts = openOptions(w.get());
        QVERIFY(opts);
        QCOMPARE(w->ui.Label1[1]->text(), QStringLiteral("10:15 AM"));
        QCOMPARE(w->ui.Label1[1]->palette().color(QPalette::WindowText), QColor(Qt::black));
        opts->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Opening and closing the options without a change must write nothing, neither defaults
        // nor the same values in another form.
        QCOMPARE(readIni(), QByteArray("[DIGITAL]\nShow=1\nShade=1\n"));
    }

    void nextPhraseUsesTheNewMarkAndWords() {
        auto w = load();
        w->show();
        QWidget* opts = openOptions(w.get());
        QVERIFY(opts);
        const auto button = [&](const char* name) {
            return opts->findChild<QAbstractButton*>(QString::fromLatin1(name));
        };
        // Replaces each row of one list as a user would: choose the list by its button, select the
        // row, type into the shared text field, press cmdX. The caller gives the number of rows.
        const auto replaceAll = [&](int list, int rows, const QString& text) {
            QTest::mouseClick(button(qPrintable(QStringLiteral("Groupy_%1").arg(list))),
                              Qt::LeftButton);
            auto* rowsList = opts->findChild<QListWidget*>(QStringLiteral("List_%1").arg(list));
            auto* field = opts->findChild<QLineEdit*>(QStringLiteral("Text1"));
            for (int row = 0; row < rows; ++row) {
                // The row must be current before the typing starts, because cmdX puts the text
                // into the row selected at that time.
                rowsList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
                QTest::keyClicks(field, text);
                QTest::mouseClick(button("cmdX"), Qt::LeftButton);
            }
        };
        QTest::mouseClick(button("OptPunct_0"), Qt::LeftButton);
        button("OptAfter_1")->click();
        // Each of the four rows gets the same word, and each of the ten below, so the next phrase
        // does not depend on the entry taken. The blank typed after "nearly" must not appear
        // doubled in the sentence.
        replaceAll(2, 4, QStringLiteral("nearly "));
        replaceAll(0, 10, QStringLiteral("Crikey"));
        opts->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Changed words show when the phrase is next built, at the turn of a minute. 10:15:30 plus
        // 60 seconds is 10:16:30, which still reads as a quarter.
        f->clock.advance(60); // the next minute, still in the quarter's band
        w->TickStep();
        QCOMPARE(w->ui.topLab->text(), QStringLiteral("Crikey! It's nearly a quarter after ten."));
        QCOMPARE(w->timePhrase(), QStringLiteral("nearly a quarter after ten."));
    }

    void barsAndTodayThroughTheKeyboardAndMouse() {
        auto w = load();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // December -> January of the next year through the month bar's right arrow key.
        w->ui.MScroll->setFocus();
        QTest::keyClick(w->ui.MScroll, Qt::Key_Right);
        // The key moves the bar from 12 to 13, a step beyond December, which the window turns into
        // month 1 of the following year.
        QCOMPARE(w->ui.MScroll->value(), 1);
        QCOMPARE(w->ui.YScroll->value(), 2027);
        QCOMPARE(w->ui.MonthLab->text(), QStringLiteral("January"));
        QCOMPARE(w->ui.YrLab->text(), QStringLiteral("2027"));
        QCOMPARE(w->ui.Panel3D1->shownYear(), 2027);
        QCOMPARE(w->ui.Panel3D1->shownMonth(), 1);
        // The grid shows January 2027 and today is in December 2026, so no cell may carry the
        // mark.
        QVERIFY(!cells(*w).join(u' ').contains(u'<'));
        // A large step back lands on 0: December of the previous year.
        QTest::keyClick(w->ui.MScroll, Qt::Key_PageUp); // 1 - 3 stops at 0
        QCOMPARE(w->ui.MScroll->value(), 12);
        // The bar's 0 is turned into 12 and the year goes back by one, from 2027 to 2026, undoing
        // the step above.
        QCOMPARE(w->ui.YScroll->value(), 2026);
        QCOMPARE(w->ui.MonthLab->text(), QStringLiteral("December"));
        // The year bar: one year on, the month stays.
        w->ui.YScroll->setFocus();
        QTest::keyClick(w->ui.YScroll, Qt::Key_Right);
        QCOMPARE(w->ui.YrLab->text(), QStringLiteral("2027"));
        QCOMPARE(w->ui.MonthLab->text(), QStringLiteral("December"));
        QCOMPARE(w->ui.Panel3D1->shownYear(), 2027);
        // today
        QTest::mouseClick(w->ui.today, Qt::LeftButton);
        // today brings both bars back together. The month was already 12, so here it is the year
        // that has to move, from 2027.
        QCOMPARE(w->ui.YScroll->value(), 2026);
        QCOMPARE(w->ui.MScroll->value(), 12);
        QCOMPARE(w->ui.YrLab->text(), QStringLiteral("2026"));
        QVERIFY(cells(*w).contains(QStringLiteral("<22>")));
    }

    // Every user action on the calendar fills the grid once, with the month it shows.
    void oneFillPerAction() {
        auto w = load();
        // Both bars get their first values while the window is being built, and that may not cost
        // more than one fill.
        QCOMPARE(w->ui.Panel3D1->fills(), 1); // the start
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Attached after the start, so the first fill is not among those it records.
        QSignalSpy fills(w->ui.Panel3D1, &app::MonthCalendar::filled);
        // True when there was exactly one fill and it was for the given month and year, the
        // signal's two arguments in that order. The record is then cleared, so each check covers
        // just the action before it.
        const auto only = [&](int month, int year) {
            const bool one =
                fills.size() == 1 && fills[0][0].toInt() == month && fills[0][1].toInt() == year;
            fills.clear();
            return one;
        };
        w->ui.MScroll->setFocus();
        QTest::keyClick(w->ui.MScroll, Qt::Key_Right); // December 2026 -> January 2027
        QVERIFY(only(1, 2027));
        QTest::keyClick(w->ui.MScroll, Qt::Key_PageUp); // onto 0: December 2026
        // Three values change for this one key: the month bar to 0 and then 12, and the year bar
        // to 2026. The grid may follow just once, with the final pair.
        QVERIFY(only(12, 2026));
        QTest::keyClick(w->ui.MScroll, Qt::Key_Left);
        QVERIFY(only(11, 2026));
        w->ui.YScroll->setFocus();
        QTest::keyClick(w->ui.YScroll, Qt::Key_PageDown);
        // The page of ten years starts from 2026, and the month stays at the November reached by
        // the key before.
        QVERIFY(only(11, 2036));
        QTest::mouseClick(w->ui.today, Qt::LeftButton); // both bars move: still one fill
        QVERIFY(only(12, 2026));
        QTest::mouseClick(w->ui.today, Qt::LeftButton); // already there: nothing is filled
        QCOMPARE(fills.size(), 0);
    }

    void monthBarStopsAtTheEnds() {
        auto w = load();
        w->ui.YScroll->setValue(9999);
        // 13 asks for the year after 9999, which the year bar does not have. The month still wraps
        // to January, and the year stays at its limit.
        w->ui.MScroll->setValue(13);
        QCOMPARE(w->ui.MScroll->value(), 1);
        QCOMPARE(w->ui.YScroll->value(), 9999);
        QCOMPARE(w->ui.MonthLab->text(), QStringLiteral("January"));
        QCOMPARE(w->ui.YrLab->text(), QStringLiteral("9999"));
        w->ui.YScroll->setValue(100);
        // The same at the lower end: 0 asks for the year before 100, so the month becomes December
        // and the year stays 100.
        w->ui.MScroll->setValue(0);
        QCOMPARE(w->ui.MScroll->value(), 12);
        QCOMPARE(w->ui.YScroll->value(), 100);
        QCOMPARE(w->ui.MonthLab->text(), QStringLiteral("December"));
        QCOMPARE(w->ui.Panel3D1->shownYear(), 100);
        // The note under the calendar follows the year shown; for 2026 it reads "Gregorian
        // Calendar".
        QCOMPARE(w->ui.Label1[0]->text(),
                 QStringLiteral("The Julian calendar was used before 1752 ."));
    }

    void doubleClicks() {
        auto w = load();
        // load() found no ini file and put up its warning box. Clearing the record lets the counts
        // below start from 0.
        f->feedback.clear();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // An empty cell (row 6 is always empty) shows nothing.
        const QRect empty = w->ui.Grid1->visualItemRect(w->ui.Grid1->item(6, 3));
        // Item views receive their mouse events on the viewport, and visualItemRect() gives its
        // rectangle in that widget's coordinates.
        QTest::mouseClick(w->ui.Grid1->viewport(), Qt::LeftButton, {}, empty.center());
        QTest::mouseDClick(w->ui.Grid1->viewport(), Qt::LeftButton, {}, empty.center());
        QCOMPARE(f->feedback.boxes.size(), 0);
        // Today's cell.
        const QList<QTableWidgetItem*> found =
            w->ui.Grid1->findItems(QStringLiteral("<22>"), Qt::MatchExactly);
        // Today is looked up by its marked text, so the test does not depend on the row and column
        // it falls in.
        QCOMPARE(found.size(), 1);
        const QRect todayRect = w->ui.Grid1->visualItemRect(found[0]);
        QTest::mouseClick(w->ui.Grid1->viewport(), Qt::LeftButton, {}, todayRect.center());
        QTest::mouseDClick(w->ui.Grid1->viewport(), Qt::LeftButton, {}, todayRect.center());
        QCOMPARE(f->feedback.boxes.size(), 1);
        QCOMPARE(f->feedback.boxes[0].text, QStringLiteral("You clicked today's date.\n\r"));
        // The year heading.
        QTest::mouseDClick(w->ui.YrLab, Qt::LeftButton);
        QCOMPARE(f->feedback.boxes.size(), 2);
        // 2026 cannot be divided by 4, so it is a common year.
        QCOMPARE(f->feedback.boxes[1].text, QStringLiteral("The year, 2026, is not a leap year."));
        // From the keyboard: Enter on a day gives its facts too.
        w->ui.Grid1->setFocus();
        // Enter acts on the current cell, so today's cell is made current first.
        w->ui.Grid1->setCurrentCell(found[0]->row(), found[0]->column());
        QTest::keyClick(w->ui.Grid1, Qt::Key_Return);
        QCOMPARE(f->feedback.boxes.size(), 3);
        QCOMPARE(f->feedback.boxes[2].text, QStringLiteral("You clicked today's date.\n\r"));
        // Takes the keyboard's box off again, leaving the two from the mouse as the base for the
        // count that follows.
        f->feedback.boxes.removeLast();
        // The calendar note does nothing.
        QTest::mouseDClick(w->ui.Label1[0], Qt::LeftButton);
        QCOMPARE(f->feedback.boxes.size(), 2);
    }

    // Every control in its panel, none overlapping another where the table keeps them apart,
    // every caption fitting at the font it is shown in.
    void layoutHoldsTogether() {
        auto w = load();
        w->show();
        // The check is given the layout table and the window's nominal size, and returns its
        // findings as text. Joined by line ends, they are all printed when the test fails.
        const QStringList problems = layoutcheck::Problems(
            w.get(), app::MainWindowLayout(), QSize(app::kMainWindowWidth, app::kMainWindowHeight));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void controlsAreNamedAndOrdered() {
        auto w = load();
        // Members of a control array carry their index in the object name, as Label1_0 does for
        // Label1[0]. The failure message is the name that was not found.
        for (const char* name : {"topLab", "Panel3D1", "MonthLab", "YrLab", "Label1_0", "Label1_1",
                                 "Grid1", "today", "Labl_0", "Labl_1", "YScroll", "MScroll",
                                 "cmdOpt", "cmdExit", "Label2_0", "Label2_6"})
            QVERIFY2(w->findChild<QWidget*>(QString::fromLatin1(name)), name);
        // Tab moves YScroll, MScroll, cmdOpt, cmdExit, Grid1, today.
        const auto next = [](QWidget* from) {
            // The focus chain also holds widgets that Tab skips, such as labels, so those without
            // the Tab policy are passed over. Coming back to the starting widget ends the search
            // when there is no other.
            QWidget* n = from->nextInFocusChain();
            while (n != from && !(n->focusPolicy() & Qt::TabFocus))
                n = n->nextInFocusChain();
            return n;
        };
        // Five steps join the six controls in a line. The step from today back to YScroll is
        // covered by the test with real Tab presses.
        QCOMPARE(next(w->ui.YScroll), w->ui.MScroll);
        QCOMPARE(next(w->ui.MScroll), w->ui.cmdOpt);
        QCOMPARE(next(w->ui.cmdOpt), w->ui.cmdExit);
        QCOMPARE(next(w->ui.cmdExit), w->ui.Grid1);
        QCOMPARE(next(w->ui.Grid1), w->ui.today);
    }

    // Tab, pressed as the user does, goes round the six controls and through the grid without
    // staying in it; Shift+Tab goes back. The arrow keys move within the grid.
    void tabGoesRoundWithRealKeys() {
        auto w = load();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QList<QWidget*> order{w->ui.YScroll, w->ui.MScroll, w->ui.cmdOpt,
                                    w->ui.cmdExit, w->ui.Grid1,   w->ui.today};
        QCOMPARE(QApplication::focusWidget(), order[0]);
        // Twelve presses are two full rounds: i % 6 is 0 at the sixth and twelfth press, when the
        // focus is back on YScroll. The second round shows that the first left nothing stuck.
        for (int i = 1; i <= 12; ++i) {
            // The key goes to whichever widget has the focus at that moment, so a control that
            // kept the focus would get the next Tab as well and fail the check.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() == order[i % 6], qPrintable(QString::number(i)));
        }
        // Starts from YScroll, where the twelfth Tab ended. The first step back is i = 11, and 11
        // % 6 = 5 is today, the last in the order.
        for (int i = 11; i >= 0; --i) {
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
            // set.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY2(QApplication::focusWidget() == order[i % 6], qPrintable(QString::number(i)));
        }
        // In the grid: Up moves the current day; Tab then leaves for today.
        w->ui.Grid1->setFocus();
        // The row is read after the grid has the focus, since its current cell is not valid
        // without it.
        const int row = w->ui.Grid1->currentRow();
        QTest::keyClick(w->ui.Grid1, Qt::Key_Up);
        QCOMPARE(w->ui.Grid1->currentRow(), row - 1);
        QTest::keyClick(w->ui.Grid1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->ui.today);
    }

    // Return and Enter press the focused button of the main window, as Space does.
    void returnPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        // Two buttons with three keys each make six rows, named by button and key.
        for (const char* b : {"cmdOpt", "today"}) {
            QTest::addRow("%s, Return", b) << QString::fromLatin1(b) << int(Qt::Key_Return);
            QTest::addRow("%s, Enter", b) << QString::fromLatin1(b) << int(Qt::Key_Enter);
            QTest::addRow("%s, Space", b) << QString::fromLatin1(b) << int(Qt::Key_Space);
        }
    }
    void returnPressesTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        auto w = load();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto* b = w->findChild<QPushButton*>(button);
        QVERIFY(b);
        // Counts the clicks, so a key that pressed the button twice would fail as surely as one
        // that did nothing.
        QSignalSpy clicked(b, &QPushButton::clicked);
        QTest::keyClick(w->ui.YScroll, Qt::Key_Right); // another year, for today to come back from
        b->setFocus();
        QTest::keyClick(b, Qt::Key(key));
        QCOMPARE(clicked.size(), 1);
        if (b == w->ui.today) {
            // The year had been moved to 2027, so 2026 shows that the click did its work and was
            // not merely signalled.
            QCOMPARE(w->ui.YScroll->value(), 2026);
        } else {
            QVERIFY(!w->isVisible()); // the options dialog took its place
            // The options window is closed and deleted here, so that the next data row does not
            // find one left open.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == u"fOpts")
                    top->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Y on the grid tells whether the shown year is a leap year, as a double-click on the
    // year does; the year label offers the same as its accessible action.
    void leapYearFromTheKeyboard() {
        auto w = load();
        // Drops the box about the missing ini file, so the first box counted is the answer to the
        // Y key.
        f->feedback.clear();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w->ui.YScroll, Qt::Key_Left); // 2025
        w->ui.Grid1->setFocus();
        QTest::keyClick(w->ui.Grid1, Qt::Key_Y);
        QCOMPARE(f->feedback.boxes.size(), 1);
        QCOMPARE(f->feedback.boxes[0].text, QStringLiteral("The year, 2025, is not a leap year."));
        QAccessibleInterface* year = QAccessible::queryAccessibleInterface(w->ui.YrLab);
        // The label must offer an action interface before its actions can be listed or run; the
        // test stops here if it does not.
        QVERIFY(year && year->actionInterface());
        QCOMPARE(year->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        year->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The box may come after doAction() has returned, so the count is retried while events
        // run.
        QTRY_COMPARE(f->feedback.boxes.size(), 2);
        QCOMPARE(f->feedback.boxes[1].text, QStringLiteral("The year, 2025, is not a leap year."));
    }

    // The bar with the focus carries the ring, the other none; the ring moves with Tab.
    void focusedBarShowsItsMark() {
        auto w = load();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Taken while the year bar has the focus and the month bar has not. After the Tab the
        // roles are swapped, which gives a focused and a plain picture of each bar.
        const QImage yearFocused = w->ui.YScroll->grab().toImage();
        const QImage monthPlain = w->ui.MScroll->grab().toImage();
        QTest::keyClick(w->ui.YScroll, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->ui.MScroll);
        const QImage yearPlain = w->ui.YScroll->grab().toImage();
        const QImage monthFocused = w->ui.MScroll->grab().toImage();
        // Each bar differs between focused and not exactly on its ring, in its thumb.
        const auto changed = [](const QImage& a, const QImage& b) {
            // Starts as a null rectangle, and uniting it with a 1 by 1 rectangle gives that pixel.
            // The result is the smallest rectangle round all differing pixels, for example (2, 3)
            // and (5, 3) give one 4 wide and 1 high.
            QRect r;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    if (a.pixel(x, y) != b.pixel(x, y))
                        r |= QRect(x, y, 1, 1);
            return r;
        };
        // Equality works in both directions: a change outside the mark would make the rectangle
        // larger, and a ring that was not fully drawn out to its edges would make it smaller.
        QCOMPARE(changed(yearFocused, yearPlain), widgets::FocusMarkRect(w->ui.YScroll));
        QCOMPARE(changed(monthFocused, monthPlain), widgets::FocusMarkRect(w->ui.MScroll));
    }
};

// Qt Test runs the slots in the order they are declared, which the test with the modal dialog
// relies on to come before those that press Exit.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
