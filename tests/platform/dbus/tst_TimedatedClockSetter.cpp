// The real clock setter against a fake timedated on a private bus that this test starts:
// the request is marshalled for real, the answer comes back asynchronously, and the
// machine's clock is never touched.
#include "platform/dbus/TimedatedClockSetter.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTimeZone>

#include <memory>
#include <optional>

#include <cstdlib>
#include <ctime>

namespace {

// The fake claims this bus name. Giving the name up is how a test makes timedated absent.
const QString kService = QStringLiteral("org.freedesktop.timedate1");

// Answers SetTime as timedated would, records what came over the wire, refuses when told,
// and holds its answer back until released when told. Lives in a thread of its own, so
// that a held answer holds nothing of the test's own thread.
class FakeTimedated : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")

public:
    // One SetTime as it arrived. The flags start as the opposite of what a correct request
    // carries, so a value left unfilled would fail the checks.
    struct Call {
        QString signature;
        qlonglong usec = 0;
        bool relative = true;
        bool interactive = false;
        bool interactiveFlag = false;
    };

    // Returns the list by value under the lock, because SetTime appends to it on the fake's thread
    // while the test reads it from its own.
    QList<Call> calls() const {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    // An empty error name means success, whatever the message says. The setting stays in force for
    // later calls until it is replaced, which init() does before each test.
    void refuseWith(const QString& errorName, const QString& errorMessage = QString()) {
        QMutexLocker lock(&m_mutex);
        m_refusal = errorName;
        m_refusalMessage = errorMessage;
    }
    // The next SetTime waits for release() before it answers.
    void holdNext() {
        QMutexLocker lock(&m_mutex);
        m_hold = true;
    }
    // The semaphore counts, so a release that comes before SetTime starts to wait is not lost.
    void release() { m_release.release(); }

public slots:
    // Runs on the fake's thread. Qt D-Bus sends an empty reply when the slot returns, unless
    // sendErrorReply() has already answered, so success needs no code here.
    void SetTime(qlonglong usec, bool relative, bool interactive) {
        bool hold = false;
        {
            // The lock ends with this block, before the wait below. If it were kept, calls() would
            // block the test thread for as long as the answer is held, and the test could not see
            // that the request had arrived.
            QMutexLocker lock(&m_mutex);
            m_calls.append({message().signature(), usec, relative, interactive,
                            message().isInteractiveAuthorizationAllowed()});
            // Takes the flag and clears it in one step, so one holdNext() holds exactly one call.
            hold = std::exchange(m_hold, false);
        }
        if (hold)
            m_release.acquire(); // as polkit does while it waits for the user
        // The refusal is read after the wait, so the setting in force at release decides the
        // answer.
        QMutexLocker lock(&m_mutex);
        if (!m_refusal.isEmpty())
            sendErrorReply(m_refusal, m_refusalMessage);
    }

private:
    mutable QMutex m_mutex;
    QList<Call> m_calls;
    QString m_refusal;
    QString m_refusalMessage;
    bool m_hold = false;
    QSemaphore m_release;
};

// One request through the setter's interface; the answer, once it came.
struct Answer {
    bool ok = false;
    QString reason;
};
// The callback captures this object's address, so a Request must stay in place while an answer can
// still arrive. It owns the context object, whose destruction is meant to cancel the callback.
class Request {
public:
    Request(platform::ClockSetter& setter, const QDateTime& local)
        : m_context(std::make_unique<QObject>()) {
        // Counts each callback as well as storing the answer, since a second one would otherwise
        // just overwrite the first unnoticed.
        setter.setLocalDateTime(local, m_context.get(), [this](bool ok, const QString& reason) {
            ++m_calls;
            m_answer = Answer{ok, reason};
        });
        // The event loop has not run since the request was made, so a count above zero here means
        // the setter called back before it returned.
        m_answeredInsideTheCall = m_calls != 0;
    }
    // Runs the event loop until the answer comes (10 s at most).
    std::optional<Answer> wait() {
        // Returns an empty optional on timeout, and returns at once if the answer is already
        // there.
        QElapsedTimer t;
        t.start();
        while (!m_answer && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return m_answer;
    }
    bool answered() const { return m_answer.has_value(); }
    bool answeredInsideTheCall() const { return m_answeredInsideTheCall; }
    int calls() const { return m_calls; }
    void dropContext() { m_context.reset(); }

private:
    std::unique_ptr<QObject> m_context;
    std::optional<Answer> m_answer;
    int m_calls = 0;
    bool m_answeredInsideTheCall = false;
};

// Stands in for the fallback that sets the clock directly: it records the microseconds asked for
// and reports the chosen result.
struct DirectRecorder {
    QList<qint64> requests;
    bool answer = true;
    platform::TimedatedClockSetter::DirectSetter setter() {
        // Captures this, so the recorder must outlive the clock setter that holds the function.
        // The result is read at each call, so a test can change it after the setter has been
        // built.
        return [this](qint64 usec, QString*) {
            requests.append(usec);
            return answer;
        };
    }
};

// Microseconds since 1970 in UTC, negative before it: 22:00 on 31 December 1969 is two hours
// early, so -7,200,000,000.
qint64 UtcUsec(const QDate& d, const QTime& t) {
    return QDateTime(d, t, QTimeZone::utc()).toMSecsSinceEpoch() * 1000;
}

} // namespace

// The test functions share one private bus, one fake service and one client connection, all set up
// in initTestCase(). Recorded calls pile up from one function to the next, so each check compares
// the count with the one taken before its own request.
class TestTimedatedClockSetter : public QObject {
    Q_OBJECT

private slots:
    // The order matters: time zone first, then the daemon, then the service, then the client. A
    // skip here skips the whole test class.
    void initTestCase() {
        // A zone with summer time, for this process only.
        if (!QTimeZone(QByteArrayLiteral("Europe/Berlin")).isValid())
            QSKIP("no time zone data (tzdata) on this machine");
        // The expected values below count on Berlin's offsets, one hour in winter and two in
        // summer. tzset() makes the C library take up the changed variable.
        qputenv("TZ", "Europe/Berlin");
        tzset();

        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon is not installed (scripts/setup installs it)");
        // The daemon prints the address of its new bus on standard output. Without forking it
        // stays our direct child, so the process that cleanupTestCase() kills is the daemon
        // itself.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--print-address"),
                        QStringLiteral("--nofork")});
        QVERIFY2(m_daemon.waitForStarted(), "dbus-daemon did not start");
        // One read may bring only part of the line, so this waits until a complete one is there.
        while (!m_daemon.canReadLine())
            QVERIFY2(m_daemon.waitForReadyRead(10000), "dbus-daemon printed no address");
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());

        // The service and the client each get a named connection of their own, so a request really
        // passes through the daemon.
        m_serviceBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_address, QStringLiteral("fake-timedated")));
        QVERIFY(m_serviceBus->isConnected());
        // The slot runs in the thread its object lives in, so the fake is moved before it is
        // exported. A held SetTime then blocks only that thread.
        m_fake.moveToThread(&m_fakeThread);
        m_fakeThread.start();
        QVERIFY(m_serviceBus->registerObject(QStringLiteral("/org/freedesktop/timedate1"), &m_fake,
                                             QDBusConnection::ExportAllSlots));
        // The name is claimed after the object is exported, so a caller who finds the service also
        // finds SetTime.
        QVERIFY(m_serviceBus->registerService(kService));

        m_clientBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_address, QStringLiteral("meridola-client")));
        QVERIFY(m_clientBus->isConnected());
    }

    // Also runs after a setup that was skipped or failed half way, hence the checks for a missing
    // service connection and a daemon that is not running.
    void cleanupTestCase() {
        m_clientBus.reset();
        // Resetting the pointer drops only our handle. Qt keeps a named connection open until it
        // is disconnected by name.
        QDBusConnection::disconnectFromBus(QStringLiteral("meridola-client"));
        if (m_serviceBus) {
            m_serviceBus->unregisterObject(QStringLiteral("/org/freedesktop/timedate1"));
            m_serviceBus.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-timedated"));
        }
        // The thread must have ended before the members are destroyed, because destroying a
        // running QThread aborts the program.
        m_fakeThread.quit();
        m_fakeThread.wait();
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill(); // our own dbus-daemon, by its pid
            m_daemon.waitForFinished();
        }
    }

    // Runs before each test function and each data row, so a refusal set by one row does not reach
    // the next. It leaves the recorded calls alone.
    void init() { m_fake.refuseWith(QString()); }

    // Asks, checks that the answer never comes inside the call, and waits for it.
    static Answer Set(platform::ClockSetter& setter, const QDateTime& local) {
        Request request(setter, local);
        // QVERIFY returns without a value on failure, which a function returning Answer cannot do,
        // so each check sits in a small lambda. A failed check marks the test as failed, but Set()
        // runs on.
        [&] { QVERIFY(!request.answeredInsideTheCall()); }();
        const std::optional<Answer> answer = request.wait();
        [&] { QVERIFY2(answer, "no answer within 10 s"); }();
        // Once only.
        QCoreApplication::processEvents();
        [&] { QCOMPARE(request.calls(), 1); }();
        // Reached without an answer after a timeout too, since the check above leaves only its
        // lambda. The substitute counts as a failure.
        return answer.value_or(Answer{false, QStringLiteral("no answer")});
    }

    void sendsSetTimeWithLocalTimeAsUtc_data() {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<qint64>("usec");
        QTest::newRow("winter, UTC+1") << QDateTime(QDate(2026, 12, 22), QTime(15, 25, 10))
                                       << UtcUsec(QDate(2026, 12, 22), QTime(14, 25, 10));
        // Half past midnight on 1 July is 22:30 UTC on 30 June, so the date has to move along with
        // the hour.
        QTest::newRow("summer, UTC+2") << QDateTime(QDate(2026, 7, 1), QTime(0, 30, 0))
                                       << UtcUsec(QDate(2026, 6, 30), QTime(22, 30, 0));
        // The expected value is negative, which shows that the sign survives the conversion and
        // the trip over the bus.
        QTest::newRow("before the epoch") << QDateTime(QDate(1969, 12, 31), QTime(23, 0, 0))
                                          << UtcUsec(QDate(1969, 12, 31), QTime(22, 0, 0));
    }
    void sendsSetTimeWithLocalTimeAsUtc() {
        QFETCH(QDateTime, local);
        QFETCH(qint64, usec);
        DirectRecorder direct;
        platform::TimedatedClockSetter setter(*m_clientBus, direct.setter());
        const qsizetype before = m_fake.calls().size();
        const Answer answer = Set(setter, local);
        QVERIFY2(answer.ok, qPrintable(answer.reason));
        QVERIFY(answer.reason.isEmpty());
        const QList<FakeTimedated::Call> calls = m_fake.calls();
        QCOMPARE(calls.size(), before + 1);
        const FakeTimedated::Call& call = calls.last();
        // One 64-bit signed integer and two booleans, in D-Bus notation.
        QCOMPARE(call.signature, QStringLiteral("xbb"));
        QCOMPARE(call.usec, usec);
        // Not relative: the number is a point in time, not an offset to add to the clock.
        QCOMPARE(call.relative, false);
        QCOMPARE(call.interactive, true);
        // The permission to ask the user travels twice, as SetTime's last argument and as a flag
        // in the message header. Both are checked.
        QVERIFY(call.interactiveFlag);
        QVERIFY(direct.requests.isEmpty());
    }

    // The reason the system gives comes back with the failure: its message first, then the
    // error's name on a line of its own.
    void refusalIsAFailureAndNeverFallsBack_data() {
        QTest::addColumn<QString>("errorName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        QTest::newRow("polkit: not authorised")
            << "org.freedesktop.DBus.Error.AccessDenied"
            << "Permission denied"
            << "Permission denied\norg.freedesktop.DBus.Error.AccessDenied";
        QTest::newRow("polkit: no agent")
            << "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"
            << "Interactive authentication required."
            << "Interactive authentication required.\n"
               "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired";
        QTest::newRow("automatic synchronisation on")
            << "org.freedesktop.timedate1.AutomaticTimeSyncEnabled"
            << "Automatic time synchronization is enabled"
            << "Automatic time synchronization is enabled\n"
               "org.freedesktop.timedate1.AutomaticTimeSyncEnabled";
        // Without a message the reason is the bare error name, with no empty line before it.
        QTest::newRow("no message") << "org.freedesktop.timedate1.Failed"
                                    << ""
                                    << "org.freedesktop.timedate1.Failed";
    }
    void refusalIsAFailureAndNeverFallsBack() {
        QFETCH(QString, errorName);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        m_fake.refuseWith(errorName, message);
        DirectRecorder direct;
        platform::TimedatedClockSetter setter(*m_clientBus, direct.setter());
        const qsizetype before = m_fake.calls().size();
        const Answer answer = Set(setter, QDateTime(QDate(2026, 12, 22), QTime(9, 0)));
        QVERIFY(!answer.ok);
        // Exactly one more call: a refused request is not tried again.
        QCOMPARE(m_fake.calls().size(), before + 1);
        QCOMPARE(answer.reason, reason);
        QVERIFY(direct.requests.isEmpty());
    }

    // timedated, or polkit asking the user, takes its time: the call returns at once, the
    // event loop runs on (timers fire) until the answer comes, and then it comes once.
    void slowAnswerLeavesTheEventLoopRunning_data() {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("set after a while") << "";
        QTest::newRow("refused after a while") << "org.freedesktop.DBus.Error.AccessDenied";
    }
    void slowAnswerLeavesTheEventLoopRunning() {
        QFETCH(QString, refusal);
        // For the row with an empty error name the message has no effect, because SetTime looks
        // only at the name.
        m_fake.refuseWith(refusal, QStringLiteral("Permission denied"));
        // Must come before the request, or the fake could answer before it is told to wait.
        m_fake.holdNext();
        DirectRecorder direct;
        platform::TimedatedClockSetter setter(*m_clientBus, direct.setter());
        const qsizetype before = m_fake.calls().size();
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
        tick.start(10);
        Request request(setter, QDateTime(QDate(2026, 12, 22), QTime(9, 0)));
        QVERIFY(!request.answeredInsideTheCall());
        // The request reaches the fake, which holds it; meanwhile the loop ticks on.
        QTRY_COMPARE_WITH_TIMEOUT(m_fake.calls().size(), before + 1, 10000);
        // Twenty ticks at 10 ms mean that the loop ran for roughly 200 ms while the answer was
        // held back.
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 20, 10000);
        QVERIFY(!request.answered());
        m_fake.release();
        const std::optional<Answer> answer = request.wait();
        QVERIFY(answer);
        QCOMPARE(answer->ok, refusal.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(request.calls(), 1);
        QVERIFY(direct.requests.isEmpty());
    }

    // The dialog that asked closed before the answer: nothing is called back.
    void noAnswerAfterTheContextIsGone() {
        m_fake.holdNext();
        platform::TimedatedClockSetter setter(*m_clientBus);
        const qsizetype before = m_fake.calls().size();
        Request request(setter, QDateTime(QDate(2026, 12, 22), QTime(9, 0)));
        // Waits until the fake has the request, so the context goes away while the call is under
        // way and not before it was sent.
        QTRY_COMPARE_WITH_TIMEOUT(m_fake.calls().size(), before + 1, 10000);
        request.dropContext();
        m_fake.release();
        // That nothing happens can only be shown by waiting: the released reply gets 300 ms to
        // arrive and be ignored.
        QTest::qWait(300);
        QVERIFY(!request.answered());
        QCOMPARE(request.calls(), 0);
    }

    void timeInTheSummerTimeGapIsAFailure() {
        DirectRecorder direct;
        platform::TimedatedClockSetter setter(*m_clientBus, direct.setter());
        const qsizetype before = m_fake.calls().size();
        // 29 March 2026: Berlin's clocks go from 02:00 straight to 03:00.
        const Answer gap = Set(setter, QDateTime(QDate(2026, 3, 29), QTime(2, 30)));
        QVERIFY(!gap.ok);
        QVERIFY(!gap.reason.isEmpty());
        // The count has not changed, so the missing hour is noticed before anything goes out on
        // the bus.
        QCOMPARE(m_fake.calls().size(), before);
        QVERIFY(direct.requests.isEmpty());
        // Either side of the gap goes through.
        QVERIFY(Set(setter, QDateTime(QDate(2026, 3, 29), QTime(1, 59, 59))).ok);
        QVERIFY(Set(setter, QDateTime(QDate(2026, 3, 29), QTime(3, 0))).ok);
        // 03:00 summer time is 01:00 UTC, just one second after 01:59:59 winter time, which is
        // 00:59:59 UTC.
        QCOMPARE(m_fake.calls().last().usec, UtcUsec(QDate(2026, 3, 29), QTime(1, 0)));
    }

    void withoutTimedatedUsesTheDirectSetterOnly() {
        // The fake's object stays exported, but without the name the client's call finds no one to
        // answer it.
        QVERIFY(m_serviceBus->unregisterService(kService));
        const qint64 usec = UtcUsec(QDate(2026, 12, 22), QTime(8, 0));
        {
            DirectRecorder direct;
            platform::TimedatedClockSetter setter(*m_clientBus, direct.setter());
            QVERIFY(Set(setter, QDateTime(QDate(2026, 12, 22), QTime(9, 0))).ok);
            QCOMPARE(direct.requests, QList<qint64>{usec});
            // The same setter now meets a direct setter that fails, and must pass that failure on.
            direct.answer = false;
            QVERIFY(!Set(setter, QDateTime(QDate(2026, 12, 22), QTime(9, 0))).ok);
        }
        {
            // With no direct setter given there is nothing to fall back on, so the D-Bus error
            // itself has to appear in the reason.
            platform::TimedatedClockSetter noFallback(*m_clientBus);
            const Answer answer = Set(noFallback, QDateTime(QDate(2026, 12, 22), QTime(9, 0)));
            QVERIFY(!answer.ok);
            QVERIFY2(answer.reason.contains(QLatin1String("org.freedesktop.DBus.Error")),
                     qPrintable(answer.reason));
        }
        // Claims the name again, so that the fake can be found by functions that run later.
        QVERIFY(m_serviceBus->registerService(kService));
    }

    void withoutABusUsesTheDirectSetterOnly() {
        DirectRecorder direct;
        // No socket exists at this path, so the connection object comes back unconnected.
        const QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/meridola-test-bus"), QStringLiteral("no-bus"));
        QVERIFY(!none.isConnected());
        platform::TimedatedClockSetter setter(none, direct.setter());
        QVERIFY(Set(setter, QDateTime(QDate(2026, 12, 22), QTime(9, 0))).ok);
        QCOMPARE(direct.requests.size(), 1);
        QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
    }

    void capabilityIsReadFromCapEff_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("holds");
        // CapPrm is full here while CapEff is absent, so reading the wrong line would make the
        // rows that expect false fail.
        const QByteArray head = "Name:\tmeridola\nCapInh:\t0000000000000000\n"
                                "CapPrm:\t000001ffffffffff\n";
        QTest::newRow("all") << head + "CapEff:\t000001ffffffffff\nCapBnd:\t0\n" << true;
        QTest::newRow("none") << head + "CapEff:\t0000000000000000\n" << false;
        // CAP_SYS_TIME is capability 25, and 1 shifted left by 25 is hexadecimal 2000000. The next
        // row sets bits 0 to 24 and so just misses it.
        QTest::newRow("only CAP_SYS_TIME") << head + "CapEff:\t0000000002000000\n" << true;
        QTest::newRow("all below it") << head + "CapEff:\t0000000001ffffff\n" << false;
        QTest::newRow("no CapEff line") << head << false;
        QTest::newRow("garbage") << head + "CapEff:\tzz\n" << false;
    }
    void capabilityIsReadFromCapEff() {
        QFETCH(QByteArray, status);
        QFETCH(bool, holds);
        QCOMPARE(platform::TimedatedClockSetter::HoldsSysTime(status), holds);
    }

private:
    QProcess m_daemon;
    QString m_address;
    // Declared before the fake, so it is destroyed after the object that lives in it.
    QThread m_fakeThread;
    FakeTimedated m_fake;
    // Both pointers stay null until initTestCase() has connected, which is how the cleanup can
    // tell how far the setup got.
    std::unique_ptr<QDBusConnection> m_serviceBus;
    std::unique_ptr<QDBusConnection> m_clientBus;
};

// Uses a QCoreApplication, so the test has the event loop it needs but no need of a display.
QTEST_GUILESS_MAIN(TestTimedatedClockSetter)
#include "tst_TimedatedClockSetter.moc"
