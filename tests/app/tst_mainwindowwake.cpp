// When the main window's tick runs: at each moment what it shows can change (the minute
// turning, another window becoming active, the marked window renamed, the clock set, the
// window minimised or restored) and at no other; and what the user sees is at
// every second the same as with a tick every second. Offscreen, with the fake clock, the fake
// window system and wake sources that the test fires as the real ones would.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "platform/MinuteTurn.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "support/FakeServices.h"

#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using fakes::ScopedFakes;
using platform::WakeSources;
using platform::WindowHandle;

namespace {

// Something that happens at a given second of a scenario.
struct Event {
    enum Kind { Activate, Rename, ClockJump, Minimise, Restore, MinimiseOther };
    int at = 0;
    Kind kind = Activate;
    int window = 0;     // index into the scenario's windows, -1 for none
    QString text;       // Rename: the program's new title
    qint64 seconds = 0; // ClockJump
};
using Script = QList<Event>;

Event At(int at, Event::Kind kind, int window = 0, const QString& text = {}, qint64 seconds = 0) {
    return Event{at, kind, window, text, seconds};
}

enum class Drive {
    EverySecond, // the reference: the tick's steps once a second
    Wakes,       // the wake sources, with window events
    WakesPolled, // the wake sources where no window events come (the one-second fallback)
};

} // namespace

Q_DECLARE_METATYPE(Script)

class TestMainWindowWake : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakes> f;
    std::unique_ptr<app::Program> m_program;
    settings::Options* m_options = nullptr; // the program's
    QList<WindowHandle> m_windows;          // Notepad, Calculator, Notepad's "Save As" dialog

    void fresh(const QByteArray& ini, const QDateTime& start) {
        m_program.reset();
        f.reset(); // first: each restores the services it found
        f = std::make_unique<ScopedFakes>();
        QFile file(f->settingsDir.iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
        file.close();
        f->clock.current = start;
        m_windows.clear();
        m_windows << f->windows.add(QStringLiteral("Notepad - LETTER.TXT"));
        m_windows << f->windows.add(QStringLiteral("Calculator"));
        m_windows << f->windows.add(QStringLiteral("Save As"), m_windows[0]);
        f->windows.active = m_windows[0];
    }
    // As main() starts it, and shown.
    std::unique_ptr<app::MainWindow> load() {
        m_program = std::make_unique<app::Program>(f->services());
        m_program->loadSettings();
        m_options = &m_program->options();
        auto w = m_program->makeMainWindow();
        w->show();
        return w;
    }
    WindowHandle handle(int index) const { return index < 0 ? 0 : m_windows[index]; }

    // Everything the user can see: the window, and the titles of the other windows.
    QStringList visible(const app::MainWindow& w) const {
        QStringList cells;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                cells << w.ui.Grid1->item(r, c)->text();
        QStringList v{QStringLiteral("strip: ") + w.ui.topLab->text(),
                      QStringLiteral("caption: ") + w.windowTitle(),
                      QStringLiteral("clock: ") + w.ui.Label1[1]->text(),
                      QStringLiteral("month: ") + w.ui.MonthLab->text() + u' ' + w.ui.YrLab->text(),
                      QStringLiteral("grid: ") + cells.join(u' ')};
        for (const WindowHandle h : m_windows)
            v << QStringLiteral("window %1: %2")
                     .arg(m_windows.indexOf(h))
                     .arg(f->windows.windows.value(h).title);
        return v;
    }

    // Plays the script second by second and notes what is visible after each.
    QList<QStringList> play(Drive drive, const QByteArray& ini, const QDateTime& start,
                            const Script& script, int seconds, bool minimised) {
        fresh(ini, start);
        auto w = load();
        if (minimised)
            w->setWindowState(Qt::WindowMinimized);
        const bool wakes = drive != Drive::EverySecond;
        const bool windowEvents = drive == Drive::Wakes;
        qint64 armedMinute = platform::MinuteNumber(f->clock.now());
        QList<QStringList> seen;
        for (int s = 1; s <= seconds; ++s) {
            f->clock.advance(1);
            for (const Event& e : script) {
                if (e.at != s)
                    continue;
                switch (e.kind) {
                case Event::Activate:
                    f->windows.active = handle(e.window);
                    if (wakes && windowEvents)
                        f->wake.fire(WakeSources::ActiveWindowChanged);
                    break;
                case Event::Rename:
                    // The program renames itself (as it would: over our message).
                    f->windows.windows[handle(e.window)].title = e.text;
                    if (wakes && windowEvents && f->wake.watched == handle(e.window))
                        f->wake.report(WakeSources::WatchedChange::Renamed);
                    break;
                case Event::MinimiseOther:
                    f->windows.windows[handle(e.window)].minimised = true;
                    break;
                case Event::ClockJump:
                    f->clock.advance(e.seconds);
                    if (wakes) {
                        armedMinute = platform::MinuteNumber(f->clock.now()); // re-armed
                        f->wake.fire(WakeSources::ClockSet);
                    }
                    break;
                case Event::Minimise:
                    w->setWindowState(Qt::WindowMinimized);
                    break;
                case Event::Restore:
                    w->setWindowState(Qt::WindowNoState);
                    break;
                }
            }
            if (!wakes) {
                w->TickStep();
            } else {
                if (platform::MinuteNumber(f->clock.now()) != armedMinute) {
                    armedMinute = platform::MinuteNumber(f->clock.now());
                    f->wake.fire(WakeSources::MinuteTurned);
                }
                if (!windowEvents && f->wake.following)
                    f->wake.fire(WakeSources::Poll);
            }
            seen << visible(*w);
        }
        return seen;
    }

    static QDateTime Start(int h, int m, int s, const QDate& d = QDate(2026, 12, 22)) {
        return QDateTime(d, QTime(h, m, s));
    }

private Q_SLOTS:
    void cleanup() {
        m_program.reset();
        f.reset();
    }

    // Nothing runs the tick between the moments, however long the clock runs: the window owns
    // no running timer of its own, and asks nothing of the window system.
    void sleepsBetweenTheMoments() {
        fresh("[DIGITAL]\nShow=1\n[TITLEBAR]\nOn=1\n", Start(10, 15, 30));
        auto w = load();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(f->wake.started);
        const int before = f->windows.activeQueries;
        const QString strip = w->ui.topLab->text();
        f->clock.advance(600);
        QTest::qWait(50);
        QCOMPARE(f->windows.activeQueries, before);
        QCOMPARE(w->ui.topLab->text(), strip); // not woken: still the sentence of 10:15
        for (const QTimer* t : w->findChildren<QTimer*>())
            QVERIFY2(!t->isActive(), qPrintable(t->objectName()));
        w->setWindowState(Qt::WindowMinimized);
        QTest::qWait(50);
        const int minimised = f->windows.activeQueries;
        f->clock.advance(600);
        QTest::qWait(50);
        QCOMPARE(f->windows.activeQueries, minimised);
        QCOMPARE(f->windows.titleWrites, 1); // the message put once, when minimised
    }

    // Each moment runs the tick's steps once (each run tells the wake sources whether other
    // windows are followed); the window system is asked for the active window only by a run
    // that follows other windows (minimised, message on).
    void runsOnceAtEachMoment_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<bool>("following");
        QTest::newRow("minute turned") << QStringLiteral("minute turned") << false;
        QTest::newRow("active window changed") << QStringLiteral("active window changed") << false;
        QTest::newRow("clock set or resumed") << QStringLiteral("clock set or resumed") << false;
        QTest::newRow("one-second poll") << QStringLiteral("one-second poll") << false;
        QTest::newRow("minute turned, minimised") << QStringLiteral("minute turned") << true;
        QTest::newRow("active window changed, minimised")
            << QStringLiteral("active window changed") << true;
        QTest::newRow("minimised") << QStringLiteral("minimised") << true;
        QTest::newRow("restored") << QStringLiteral("restored") << false;
    }
    void runsOnceAtEachMoment() {
        QFETCH(QString, moment);
        QFETCH(bool, following);
        fresh("[TITLEBAR]\nOn=1\n", Start(10, 15, 30));
        auto w = load();
        if (moment == u"restored" || (following && moment != u"minimised"))
            w->setWindowState(Qt::WindowMinimized);
        const int before = f->wake.followingCalls;
        const int asked = f->windows.activeQueries;
        const int asks = following ? 1 : 0;
        if (moment == u"minute turned")
            f->wake.fire(WakeSources::MinuteTurned);
        else if (moment == u"active window changed")
            f->wake.fire(WakeSources::ActiveWindowChanged);
        else if (moment == u"clock set or resumed")
            f->wake.fire(WakeSources::ClockSet);
        else if (moment == u"one-second poll")
            f->wake.fire(WakeSources::Poll);
        else if (moment == u"minimised")
            w->setWindowState(Qt::WindowMinimized);
        else if (moment == u"restored")
            w->setWindowState(Qt::WindowNoState);
        QCOMPARE(f->wake.followingCalls, before + 1);
        QCOMPARE(f->wake.following, following);
        QCOMPARE(f->windows.activeQueries, asked + asks);
        // Several reasons at once are one run.
        f->wake.fire(WakeSources::MinuteTurned | WakeSources::ActiveWindowChanged |
                     WakeSources::ClockSet);
        QCOMPARE(f->wake.followingCalls, before + 2);
        QCOMPARE(f->windows.activeQueries, asked + 2 * asks);
        // A rename of the window that carries the message is the title-bar message's own
        // business: no run of the tick.
        f->wake.report(WakeSources::WatchedChange::Renamed);
        QCOMPARE(f->wake.followingCalls, before + 2);
    }

    // The icon name (WM_ICON_NAME) is written when the caption changes, not at every run of
    // the tick: the shown window's caption stays "Meridola!" from minute to minute.
    void writesTheIconNameOnlyWhenItChanges() {
        fresh("[TITLEBAR]\nOn=1\n", Start(10, 15, 30));
        auto w = load();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        int writes = 0;
        f->windows.onCall = [&](const char* call, platform::WindowHandle) {
            if (qstrcmp(call, "setIconName") == 0)
                ++writes;
        };
        for (int i = 0; i < 3; ++i) {
            f->clock.advance(60);
            f->wake.fire(WakeSources::MinuteTurned);
        }
        QCOMPARE(writes, 0);
        w->setWindowState(Qt::WindowMinimized); // the caption becomes the time
        QTRY_VERIFY(writes >= 1);
        const int minimised = writes;
        f->wake.fire(WakeSources::ActiveWindowChanged); // the same minute: the same caption
        QCOMPARE(writes, minimised);
        f->clock.advance(60);
        f->wake.fire(WakeSources::MinuteTurned);
        QCOMPARE(writes, minimised + 1);
        f->windows.onCall = nullptr;
    }

    // The window that carries the message is the one watched for renames, only while it
    // does; other windows are followed only while minimised with the message on.
    void watchesTheWindowThatCarriesTheMessage_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<int>("active");        // index, -1 none
        QTest::addColumn<bool>("activeIconic"); // the active window is minimised itself
        QTest::addColumn<int>("watched");       // index, -1 none
        QTest::addColumn<bool>("following");
        const QByteArray on = "[TITLEBAR]\nOn=1\n";
        QTest::newRow("shown") << on << false << 0 << false << -1 << false;
        QTest::newRow("minimised, message off")
            << QByteArray("[TITLEBAR]\nOn=0\n") << true << 0 << false << -1 << false;
        QTest::newRow("minimised, on Notepad") << on << true << 0 << false << 0 << true;
        QTest::newRow("minimised, on Notepad's dialog: Notepad carries it")
            << on << true << 2 << false << 0 << true;
        QTest::newRow("minimised, active window minimised")
            << on << true << 1 << true << -1 << true;
        QTest::newRow("minimised, no active window") << on << true << -1 << false << -1 << true;
    }
    void watchesTheWindowThatCarriesTheMessage() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, minimised);
        QFETCH(int, active);
        QFETCH(bool, activeIconic);
        QFETCH(int, watched);
        QFETCH(bool, following);
        fresh(ini, Start(10, 15, 30));
        auto w = load();
        f->windows.active = handle(active);
        if (activeIconic)
            f->windows.windows[handle(active)].minimised = true;
        if (minimised)
            w->setWindowState(Qt::WindowMinimized);
        f->wake.fire(WakeSources::ActiveWindowChanged);
        QCOMPARE(f->wake.watched, handle(watched));
        QCOMPARE(f->wake.following, following);
        if (watched >= 0)
            QVERIFY(f->windows.windows[handle(watched)].title.contains(QStringLiteral("  < ")));

        // Restored, closed: nothing is watched or followed any more.
        w->setWindowState(Qt::WindowNoState);
        QCOMPARE(f->wake.watched, WindowHandle(0));
        QVERIFY(!f->wake.following);
        if (minimised)
            w->setWindowState(Qt::WindowMinimized);
        w->close();
        QCOMPARE(f->wake.watched, WindowHandle(0));
        QVERIFY(!f->wake.following);
    }

    // Second by second, what the user sees with the wake sources equals what a tick every
    // second shows, with window events and with the one-second fallback.
    void sameAsATickEverySecond_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<Script>("script");
        const QByteArray phrase = "[DIGITAL]\nShow=1\n[TITLEBAR]\nOn=1\n";
        const QByteArray digital = "[DIGITAL]\nShow=1\n[TITLEBAR]\nOn=1\nStyle=1\n";

        QTest::newRow("minute turn, shown")
            << phrase << Start(10, 19, 50) << false << 20 << Script{};
        QTest::newRow("minute turn, minimised, digital message")
            << digital << Start(10, 15, 50) << true << 20 << Script{};
        QTest::newRow("focus changes, minimised")
            << phrase << Start(10, 29, 40) << true << 40
            << Script{At(3, Event::Activate, 1),       At(8, Event::Activate, 2),
                      At(15, Event::Activate, -1),     At(22, Event::Activate, 0),
                      At(27, Event::MinimiseOther, 1), At(28, Event::Activate, 1),
                      At(33, Event::Activate, 0)};
        QTest::newRow("renames of the marked window and of others")
            << digital << Start(10, 15, 20) << true << 50
            << Script{At(5, Event::Rename, 0, QStringLiteral("Notepad - OTHER.TXT")),
                      At(9, Event::Rename, 1, QStringLiteral("Calculator - 2+2")),
                      At(12, Event::Activate, 2),
                      At(18, Event::Rename, 0, QStringLiteral("Notepad - THIRD.TXT")),
                      At(25, Event::Rename, 2, QStringLiteral("Save As - Untitled")),
                      At(44, Event::Rename, 0, QStringLiteral("Notepad < - odd"))};
        QTest::newRow("midnight, shown") << phrase << Start(23, 59, 45) << false << 30 << Script{};
        QTest::newRow("midnight, minimised, digital message")
            << digital << Start(23, 59, 45) << true << 30 << Script{};
        QTest::newRow("new year's midnight")
            << phrase << Start(23, 59, 50, QDate(2026, 12, 31)) << false << 15 << Script{};
        QTest::newRow("clock jumps, shown")
            << phrase << Start(10, 15, 20) << false << 30
            << Script{At(4, Event::ClockJump, 0, {}, 3 * 3600),
                      At(10, Event::ClockJump, 0, {}, -2 * 86400),
                      At(16, Event::ClockJump, 0, {}, -59), At(22, Event::ClockJump, 0, {}, 40)};
        QTest::newRow("clock jumps, minimised, digital message")
            << digital << Start(10, 15, 20) << true << 30
            << Script{At(4, Event::ClockJump, 0, {}, 3 * 3600 + 17),
                      At(12, Event::ClockJump, 0, {}, -86400 - 30)};
        QTest::newRow("minimise and restore around a minute turn")
            << digital << Start(10, 15, 50) << false << 30
            << Script{At(3, Event::Minimise), At(6, Event::Activate, 1), At(14, Event::Restore),
                      At(16, Event::Activate, 0), At(20, Event::Minimise)};
    }
    void sameAsATickEverySecond() {
        QFETCH(QByteArray, ini);
        QFETCH(QDateTime, start);
        QFETCH(bool, minimised);
        QFETCH(int, seconds);
        QFETCH(Script, script);
        const QList<QStringList> reference =
            play(Drive::EverySecond, ini, start, script, seconds, minimised);
        for (const Drive drive : {Drive::Wakes, Drive::WakesPolled}) {
            const QList<QStringList> woken = play(drive, ini, start, script, seconds, minimised);
            QCOMPARE(woken.size(), reference.size());
            for (int s = 0; s < reference.size(); ++s) {
                const QString where = QStringLiteral("%1 at second %2")
                                          .arg(drive == Drive::Wakes ? u"woken" : u"polled")
                                          .arg(s + 1);
                for (int i = 0; i < reference[s].size(); ++i)
                    QVERIFY2(woken[s][i] == reference[s][i],
                             qPrintable(where + QStringLiteral(": ") + woken[s][i] +
                                        QStringLiteral(" | every second: ") + reference[s][i]));
            }
        }
        // The scenario did change what is seen (it would prove nothing otherwise).
        QVERIFY(reference.first() != reference.last());
    }
};

QTEST_MAIN(TestMainWindowWake)
#include "tst_mainwindowwake.moc"
