// The wake sources without a display: the minute arithmetic, the minute timer on the fake
// clock, the clock-change timer as the kernel holds it, and the wake sources of a session
// with window events faked (polling, merging of reasons).
#include "platform/linux/ClockChangeNotifier.h"
#include "platform/linux/MinuteTimer.h"
#include "platform/linux/SystemWakeSources.h"
#include "platform/MinuteTurn.h"
#include "support/FakeClock.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using platform::WakeSources;

namespace {

class FakeWindowEvents final : public platform::WindowEvents {
public:
    bool reports = true;
    platform::WindowHandle watched = 0;
    bool reportsChanges() const override { return reports; }
    void watchTitle(platform::WindowHandle w) override { watched = w; }
    bool seeking = false;
    void seekTitleToken(bool on) override { seeking = on; }
    void setReports(bool on) {
        reports = on;
        Q_EMIT reportingChanged();
    }
};

QDateTime At(const char* time) {
    return QDateTime(QDate(2026, 12, 22),
                     QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss.zzz")));
}

} // namespace

class TstWakeSources : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void msecsToNextMinute_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("ms");
        QTest::newRow("at the turn: a whole minute") << At("10:15:00.000") << 60001;
        QTest::newRow("a millisecond after") << At("10:15:00.001") << 60000;
        QTest::newRow("half way") << At("10:15:30.500") << 29501;
        QTest::newRow("last millisecond") << At("10:15:59.999") << 2;
        QTest::newRow("before midnight") << At("23:59:59.950") << 51;
    }
    void msecsToNextMinute() {
        QFETCH(QDateTime, now);
        QFETCH(int, ms);
        QCOMPARE(platform::MsecsToNextMinute(now, 1), ms);
        // The time of the wake is just after the turn, wherever the clock stands.
        const QDateTime wake = now.addMSecs(ms);
        QCOMPARE(wake.time().second(), 0);
        QCOMPARE(wake.time().msec(), 1);
        QCOMPARE(platform::MinuteNumber(wake), platform::MinuteNumber(now) + 1);
    }

    void msecsToNextSecond() {
        QCOMPARE(platform::MsecsToNextSecond(At("10:15:30.000"), 1), 1001);
        QCOMPARE(platform::MsecsToNextSecond(At("10:15:30.998"), 1), 3);
    }

    void minuteNumber() {
        QCOMPARE(platform::MinuteNumber(At("10:15:00.000")),
                 platform::MinuteNumber(At("10:15:59.999")));
        // Midnight is one minute on, and so is the turn of a year.
        const QDateTime lastOfDay = At("23:59:30.000");
        QCOMPARE(platform::MinuteNumber(lastOfDay.addSecs(30)),
                 platform::MinuteNumber(lastOfDay) + 1);
        const QDateTime lastOfYear(QDate(2026, 12, 31), QTime(23, 59, 59));
        QCOMPARE(platform::MinuteNumber(lastOfYear.addSecs(1)),
                 platform::MinuteNumber(lastOfYear) + 1);
        // The same hour and minute on another day is another minute.
        QVERIFY(platform::MinuteNumber(At("10:15:00.000").addDays(1)) !=
                platform::MinuteNumber(At("10:15:00.000")));
    }

    // The wait is measured on the clock of the program, not the system's: a fake clock far
    // from the real time is followed to the millisecond.
    void minuteTimerArmsFromTheClock_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("interval");
        QTest::newRow("ten past") << At("10:10:20.250") << 39751;
        QTest::newRow("a year back") << At("10:10:59.900").addYears(-1) << 101;
        QTest::newRow("far ahead") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 40)) << 20001;
    }
    void minuteTimerArmsFromTheClock() {
        QFETCH(QDateTime, now);
        QFETCH(int, interval);
        fakes::FakeClock clock;
        clock.current = now;
        platform::MinuteTimer timer(clock);
        QVERIFY(!timer.isActive());
        timer.start();
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), interval);
    }

    void minuteTimerFiresAfterTheTurnAndRearms() {
        fakes::FakeClock clock;
        clock.current = At("10:15:59.970");
        platform::MinuteTimer timer(clock);
        QSignalSpy turned(&timer, &platform::MinuteTimer::turned);
        timer.start();
        QCOMPARE(timer.interval(), 31);
        clock.current = At("10:16:00.001"); // the clock has moved on when the timer is due
        QVERIFY(turned.wait(2000));
        QCOMPARE(turned.size(), 1);
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 60000);
    }

    // Due before the clock shows the next minute (a clock that was slewed back, or one that
    // stands still): no turn is reported, and the timer waits for the rest.
    void minuteTimerDueEarlyWaitsAgain() {
        fakes::FakeClock clock;
        clock.current = At("10:15:59.980");
        platform::MinuteTimer timer(clock);
        QSignalSpy turned(&timer, &platform::MinuteTimer::turned);
        timer.start();
        QTest::qWait(120); // due several times meanwhile
        QCOMPARE(turned.size(), 0);
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 21);
        clock.current = At("10:16:00.002");
        QVERIFY(turned.wait(2000));
        QCOMPARE(turned.size(), 1);
    }

    // The kernel's own record of the timer: CLOCK_REALTIME (0), armed with
    // TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET (3), far ahead.
    void clockChangeTimerAsTheKernelHoldsIt() {
        platform::ClockChangeNotifier notifier;
        QVERIFY(notifier.isArmed());
        QFile info(QStringLiteral("/proc/self/fdinfo/%1").arg(notifier.fileDescriptor()));
        QVERIFY(info.open(QIODevice::ReadOnly));
        const QByteArray text = info.readAll();
        QVERIFY2(text.contains("clockid: 0\n"), text.constData());
        QVERIFY2(text.contains("settime flags: 03\n"), text.constData());
        // it_value: (seconds, nanoseconds) until it comes due; years away.
        const qsizetype at = text.indexOf("it_value: (");
        QVERIFY(at >= 0);
        const qint64 seconds = text.mid(at + 11).split(',').value(0).toLongLong();
        QVERIFY2(seconds > 50LL * 365 * 24 * 3600, text.constData());

        QSignalSpy changed(&notifier, &platform::ClockChangeNotifier::clockChanged);
        QTest::qWait(50);
        QCOMPARE(changed.size(), 0); // nothing without a change of the clock
    }

    void startArmsTheMinuteFromTheClock() {
        fakes::FakeClock clock;
        clock.current = At("10:15:45.500");
        platform::SystemWakeSources sources(clock, std::make_unique<FakeWindowEvents>());
        QVERIFY(!sources.minuteTimer().isActive());
        sources.start();
        QVERIFY(sources.minuteTimer().isActive());
        QCOMPARE(sources.minuteTimer().interval(), 14501);
        QVERIFY(sources.clockChanges().isArmed());
        QVERIFY(!sources.isPolling());
    }

    void minuteTurnWakes() {
        fakes::FakeClock clock;
        clock.current = At("10:15:59.990");
        platform::SystemWakeSources sources(clock, std::make_unique<FakeWindowEvents>());
        QSignalSpy wakes(&sources, &WakeSources::wake);
        sources.start();
        clock.current = At("10:16:00.001");
        QVERIFY(wakes.wait(2000));
        QCOMPARE(wakes.size(), 1);
        QCOMPARE(wakes[0][0].value<WakeSources::Reasons>(),
                 WakeSources::Reasons(WakeSources::MinuteTurned));
    }

    // A burst of window events in one pass of the event loop is one wake.
    void windowEventsWakeOnceForABurst() {
        fakes::FakeClock clock;
        auto owned = std::make_unique<FakeWindowEvents>();
        FakeWindowEvents* events = owned.get();
        platform::SystemWakeSources sources(clock, std::move(owned));
        QSignalSpy wakes(&sources, &WakeSources::wake);
        sources.start();
        Q_EMIT events->activeWindowChanged();
        Q_EMIT events->activeWindowChanged();
        QCOMPARE(wakes.size(), 0);
        QVERIFY(wakes.wait(1000));
        QTest::qWait(20);
        QCOMPARE(wakes.size(), 1);
        QCOMPARE(wakes[0][0].value<WakeSources::Reasons>(),
                 WakeSources::Reasons(WakeSources::ActiveWindowChanged));

        // What happens to the watched window, and the token, are passed on as they come.
        QSignalSpy watched(&sources, &WakeSources::watchedWindowChanged);
        QSignalSpy token(&sources, &WakeSources::titleTokenChanged);
        Q_EMIT events->watchedWindowChanged(0x400005, WakeSources::WatchedChange::Hidden);
        Q_EMIT events->titleTokenChanged();
        QCOMPARE(watched.size(), 1);
        QCOMPARE(watched[0][1].value<WakeSources::WatchedChange>(),
                 WakeSources::WatchedChange::Hidden);
        QCOMPARE(token.size(), 1);
        QVERIFY(sources.holdsTitleToken());
        sources.setFollowingWindows(true);
        QVERIFY(events->seeking);
        sources.setFollowingWindows(false);
        QVERIFY(!events->seeking);

        sources.watchTitle(0x400005);
        QCOMPARE(events->watched, platform::WindowHandle(0x400005));
        sources.watchTitle(0);
        QCOMPARE(events->watched, platform::WindowHandle(0));
    }

    // Polling only while following other windows and only where their changes are not
    // reported; a window manager that starts or stops switches it.
    void pollsOnlyWhereNothingReports_data() {
        QTest::addColumn<bool>("haveEvents");
        QTest::addColumn<bool>("reports");
        QTest::addColumn<bool>("following");
        QTest::addColumn<bool>("polling");
        QTest::newRow("reported, following") << true << true << true << false;
        QTest::newRow("reported, not following") << true << true << false << false;
        QTest::newRow("no window manager, following") << true << false << true << true;
        QTest::newRow("no window manager, not following") << true << false << false << false;
        QTest::newRow("no X11, following") << false << false << true << true;
        QTest::newRow("no X11, not following") << false << false << false << false;
    }
    void pollsOnlyWhereNothingReports() {
        QFETCH(bool, haveEvents);
        QFETCH(bool, reports);
        QFETCH(bool, following);
        QFETCH(bool, polling);
        fakes::FakeClock clock;
        std::unique_ptr<FakeWindowEvents> events;
        if (haveEvents) {
            events = std::make_unique<FakeWindowEvents>();
            events->reports = reports;
        }
        platform::SystemWakeSources sources(clock, std::move(events));
        sources.setFollowingWindows(following);
        QVERIFY(!sources.isPolling()); // not before start
        sources.start();
        QCOMPARE(sources.isPolling(), polling);
        sources.setFollowingWindows(false);
        QVERIFY(!sources.isPolling());
    }

    void windowManagerComingAndGoingSwitchesPolling() {
        fakes::FakeClock clock;
        auto owned = std::make_unique<FakeWindowEvents>();
        owned->reports = false;
        FakeWindowEvents* events = owned.get();
        platform::SystemWakeSources sources(clock, std::move(owned));
        QSignalSpy wakes(&sources, &WakeSources::wake);
        sources.start();
        sources.setFollowingWindows(true);
        QVERIFY(sources.isPolling());
        events->setReports(true);
        QVERIFY(!sources.isPolling());
        // The handler looks at once: the active window may be known only now.
        QVERIFY(wakes.wait(1000));
        QVERIFY(wakes[0][0].value<WakeSources::Reasons>() & WakeSources::ActiveWindowChanged);
        events->setReports(false);
        QVERIFY(sources.isPolling());
    }

    // The poll wakes just after each turn of the second of the clock, like a tick would.
    void pollWakesAfterTheSecond() {
        fakes::FakeClock clock;
        clock.current = At("10:15:30.990");
        platform::SystemWakeSources sources(clock, nullptr);
        QSignalSpy wakes(&sources, &WakeSources::wake);
        sources.start();
        sources.setFollowingWindows(true);
        clock.current = At("10:15:31.001");
        QVERIFY(wakes.wait(2000));
        QCOMPARE(wakes[0][0].value<WakeSources::Reasons>(),
                 WakeSources::Reasons(WakeSources::Poll));
        QVERIFY(sources.isPolling());
    }
};

QTEST_GUILESS_MAIN(TstWakeSources)
#include "tst_wakesources.moc"
