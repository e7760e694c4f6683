// The real clock setter against a fake timedated on a private bus that this test starts:
// the request is marshalled for real, and the machine's clock is never touched.
#include "platform/real/TimedatedClockSetter.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

namespace {

// Starts a dbus-daemon, puts a fake timedate1 service on it and lets TimedatedClockSetter call
// that service over a second connection. The fake notes each request under a mutex, and the tests
// read its list once the setter has returned. A DirectRecorder stands in for the setter's direct
// way of setting the clock, so the tests can tell which of the two ways was taken. The time zone,
// the daemon, the service and the client are set up in that order, and the clean-up begins with
// the client and ends with the daemon.
const QString kService = QStringLiteral("org.freedesktop.timedate1");

// Answers SetTime as timedated would, records what came over the wire, refuses when told.
// Lives in a thread of its own so that the setter's blocking call gets its answer.
class FakeTimedated : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")

public:
    struct Call {
        QString signature;
        qlonglong usec = 0;
        bool relative = true;
        bool interactive = false;
        // The flag in the header of the message, which is separate from the argument of the same
        // meaning above; the test wants both set.
        bool interactiveFlag = false;
    };

    // Hands out a copy made under the lock, so a test can go through it while the fake's thread is
    // free to append.
    QList<Call> calls() const {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    // An empty name means that requests are accepted again.
    void refuseWith(const QString& errorName) {
        QMutexLocker lock(&m_mutex);
        m_refusal = errorName;
    }

public slots:
    // Runs in the fake's thread. The request is noted before it is refused, so refused calls count
    // too. message() and sendErrorReply() come from QDBusContext and belong to the call being
    // handled.
    void SetTime(qlonglong usec, bool relative, bool interactive) {
        QMutexLocker lock(&m_mutex);
        m_calls.append({message().signature(), usec, relative, interactive,
                        message().isInteractiveAuthorizationAllowed()});
        if (!m_refusal.isEmpty())
            sendErrorReply(m_refusal, QStringLiteral("refused by the fake"));
    }

private:
    mutable QMutex m_mutex;
    QList<Call> m_calls;
    QString m_refusal;
};

// The function returned by setter() holds a pointer to this object, so the recorder must outlive
// the clock setter; the tests declare it first. The answer is read at each call and can be changed
// after the setter is built.
struct DirectRecorder {
    QList<qint64> requests;
    bool answer = true;
    platform::TimedatedClockSetter::DirectSetter setter() {
        return [this](qint64 usec, QString*) {
            requests.append(usec);
            return answer;
        };
    }
};

// Times before 1970 come out negative: 22:00 UTC on 31 December 1969 is -7200 seconds, so
// -7200000000 microseconds.
qint64 UtcUsec(const QDate& d, const QTime& t) {
    return QDateTime(d, t, QTimeZone::utc()).toMSecsSinceEpoch() * 1000;
}

} // namespace

class TestTimedatedClockSetter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A zone with summer time, for this process only.
        if (!QTimeZone(QByteArrayLiteral("Europe/Berlin")).isValid())
            QSKIP("no time zone data (tzdata) on this machine");
        // The local times in the tables are read in this zone, so it has to be set before any of
        // them is made; tzset() has the C library take up the new value.
        qputenv("TZ", "Europe/Berlin");
        tzset();

        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon is not installed (scripts/setup installs it)");
        // Without forking, the daemon stays the direct child of this QProcess, so that the
        // clean-up can end it. It prints its address on standard output.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--print-address"),
                        QStringLiteral("--nofork")});
        QVERIFY2(m_daemon.waitForStarted(), "dbus-daemon did not start");
        // Output can arrive in pieces, so this waits until a whole line is there, at most ten
        // seconds for each piece.
        while (!m_daemon.canReadLine())
            QVERIFY2(m_daemon.waitForReadyRead(10000), "dbus-daemon printed no address");
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());

        m_serviceBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_address, QStringLiteral("fake-timedated")));
        QVERIFY(m_serviceBus->isConnected());
        // Moved before it is registered, while no call can reach it yet. From then on D-Bus calls
        // run in the thread the object lives in.
        m_fake.moveToThread(&m_fakeThread);
        m_fakeThread.start();
        // The object comes before the service name, so that a client that sees the name also finds
        // the object.
        QVERIFY(m_serviceBus->registerObject(QStringLiteral("/org/freedesktop/timedate1"), &m_fake,
                                             QDBusConnection::ExportAllSlots));
        QVERIFY(m_serviceBus->registerService(kService));

        // A connection name of its own is needed: connectToBus() with a name already in use
        // returns the existing connection, and client and service would be the same peer.
        m_clientBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_address, QStringLiteral("meridola-client")));
        QVERIFY(m_clientBus->isConnected());
    }

    void cleanupTestCase() {
        m_clientBus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("meridola-client"));
        // Null when initTestCase stopped at a skip or a failure before the connection was made.
        if (m_serviceBus) {
            m_serviceBus->unregisterObject(QStringLiteral("/org/freedesktop/timedate1"));
            m_serviceBus.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-timedated"));
        }
        // The thread must have ended before the members are destroyed, as destroying a QThread
        // that still runs aborts the program.
        m_fakeThread.quit();
        m_fakeThread.wait();
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill(); // our own dbus-daemon, by its pid
            m_daemon.waitForFinished();
        }
    }

    // Runs before each row, so a refusal set by one does not reach the next. The list of calls is
    // not cleared, which is why the tests count from the size they found.
    void init() { m_fake.refuseWith(QString()); }

    void sendsSetTimeWithLocalTimeAsUtc_data() {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<qint64>("usec");
        QTest::newRow("winter, UTC+1") << QDateTime(QDate(2026, 12, 22), QTime(15, 25, 10))
                                       << UtcUsec(QDate(2026, 12, 22), QTime(14, 25, 10));
        // Half past midnight at UTC+2 falls on the day before in UTC, here even in the month
        // before.
        QTest::newRow("summer, UTC+2") << QDateTime(QDate(2026, 7, 1), QTime(0, 30, 0))
                                       << UtcUsec(QDate(2026, 6, 30), QTime(22, 30, 0));
        QTest::newRow("before the epoch") << QDateTime(QDate(1969, 12, 31), QTime(23, 0, 0))
                                          << UtcUsec(QDate(1969, 12, 31), QTime(22, 0, 0));
    }
    void sendsSetTimeWithLocalTimeAsUtc() {
        QFETCH(QDateTime, local);
        QFETCH(qint64, usec);
        DirectRecorder direct;
        platform::TimedatedClockSetter setter(*m_clientBus, direct.setter());
        const qsizetype before = m_fake.calls().size();
        QString error;
        QVERIFY2(setter.setLocalDateTime(local, &error), qPrintable(error));
        const QList<FakeTimedated::Call> calls = m_fake.calls();
        QCOMPARE(calls.size(), before + 1);
        const FakeTimedated::Call& call = calls.last();
        // D-Bus type codes: one signed 64-bit integer and two booleans.
        QCOMPARE(call.signature, QStringLiteral("xbb"));
        QCOMPARE(call.usec, usec);
        QCOMPARE(call.relative, false);
        QCOMPARE(call.interactive, true);
        QVERIFY(call.interactiveFlag);
        QVERIFY(direct.requests.isEmpty());
    }

    void refusalIsAFailureAndNeverFallsBack_data() {
        QTest::addColumn<QString>("errorName");
        QTest::newRow("polkit: not authorised") << "org.freedesktop.DBus.Error.AccessDenied";
        QTest::newRow("polkit: no agent")
            << "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired";
        QTest::newRow("automatic synchronisation on")
            << "org.freedesktop.timedate1.AutomaticTimeSyncEnabled";
    }
    void refusalIsAFailureAndNeverFallsBack() {
        QFETCH(QString, errorName);
        m_fake.refuseWith(errorName);
        DirectRecorder direct;
        platform::TimedatedClockSetter setter(*m_clientBus, direct.setter());
        const qsizetype before = m_fake.calls().size();
        QString error;
        QVERIFY(!setter.setLocalDateTime(QDateTime(QDate(2026, 12, 22), QTime(9, 0)), &error));
        QCOMPARE(m_fake.calls().size(), before + 1);
        QVERIFY2(error.contains(errorName), qPrintable(error));
        // A refusal is an answer from a service that is there; trying the direct way after it
        // would override that answer.
        QVERIFY(direct.requests.isEmpty());
    }

    void timeInTheSummerTimeGapIsAFailure() {
        DirectRecorder direct;
        platform::TimedatedClockSetter setter(*m_clientBus, direct.setter());
        const qsizetype before = m_fake.calls().size();
        // 29 March 2026: Berlin's clocks go from 02:00 straight to 03:00.
        QVERIFY(!setter.setLocalDateTime(QDateTime(QDate(2026, 3, 29), QTime(2, 30))));
        // Half past two does not exist on that day, so the setter fails before it tries either
        // way.
        QCOMPARE(m_fake.calls().size(), before);
        QVERIFY(direct.requests.isEmpty());
        // Either side of the gap goes through.
        QVERIFY(setter.setLocalDateTime(QDateTime(QDate(2026, 3, 29), QTime(1, 59, 59))));
        QVERIFY(setter.setLocalDateTime(QDateTime(QDate(2026, 3, 29), QTime(3, 0))));
        // 03:00 is already summer time, so 01:00 UTC. It follows directly on 01:59:59 at UTC+1,
        // which is 00:59:59 UTC.
        QCOMPARE(m_fake.calls().last().usec, UtcUsec(QDate(2026, 3, 29), QTime(1, 0)));
    }

    void withoutTimedatedUsesTheDirectSetterOnly() {
        // Only the name leaves the bus; the connection still works, which sets this case apart
        // from having no bus at all.
        QVERIFY(m_serviceBus->unregisterService(kService));
        const qint64 usec = UtcUsec(QDate(2026, 12, 22), QTime(8, 0));
        {
            DirectRecorder direct;
            platform::TimedatedClockSetter setter(*m_clientBus, direct.setter());
            QVERIFY(setter.setLocalDateTime(QDateTime(QDate(2026, 12, 22), QTime(9, 0))));
            // 09:00 in Berlin in December is 08:00 UTC, so the direct way gets the same
            // microseconds since the epoch that timedated would.
            QCOMPARE(direct.requests, QList<qint64>{usec});
            direct.answer = false;
            QVERIFY(!setter.setLocalDateTime(QDateTime(QDate(2026, 12, 22), QTime(9, 0))));
        }
        {
            // Built without a direct setter, so no way is left, and the caller must get a failure
            // with a reason.
            platform::TimedatedClockSetter noFallback(*m_clientBus);
            QString error;
            QVERIFY(
                !noFallback.setLocalDateTime(QDateTime(QDate(2026, 12, 22), QTime(9, 0)), &error));
            QVERIFY(!error.isEmpty());
        }
        QVERIFY(m_serviceBus->registerService(kService));
    }

    void withoutABusUsesTheDirectSetterOnly() {
        DirectRecorder direct;
        const QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/meridola-test-bus"), QStringLiteral("no-bus"));
        QVERIFY(!none.isConnected());
        platform::TimedatedClockSetter setter(none, direct.setter());
        QVERIFY(setter.setLocalDateTime(QDateTime(QDate(2026, 12, 22), QTime(9, 0))));
        QCOMPARE(direct.requests.size(), 1);
        QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
    }

    void capabilityIsReadFromCapEff_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("holds");
        // CapPrm has its bits set in every row, so reading that line in place of CapEff would make
        // the rows that expect false fail.
        const QByteArray head = "Name:\tmeridola\nCapInh:\t0000000000000000\n"
                                "CapPrm:\t000001ffffffffff\n";
        QTest::newRow("all") << head + "CapEff:\t000001ffffffffff\nCapBnd:\t0\n" << true;
        QTest::newRow("none") << head + "CapEff:\t0000000000000000\n" << false;
        // CAP_SYS_TIME is capability 25, and 1 << 25 is 0x2000000. The next row sets bits 0 to 24
        // only, so a test of the wrong bit or of any bit at all would show.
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
    QThread m_fakeThread;
    FakeTimedated m_fake;
    std::unique_ptr<QDBusConnection> m_serviceBus;
    std::unique_ptr<QDBusConnection> m_clientBus;
};

QTEST_GUILESS_MAIN(TestTimedatedClockSetter)
#include "tst_TimedatedClockSetter.moc"
