/*
 * Sets the system clock by converting a local time to microseconds since the epoch and sending it
 * to timedated over the system bus. The direct setter takes over only when the bus is not
 * connected or the error says that nobody provides the service; other errors are reported as
 * failures. Outcomes known before anything is sent are queued, because the caller's callback must
 * not run inside the request. The bus reply already arrives from the event loop, so its handler
 * may call back at once.
 */
#include "platform/dbus/TimedatedClockSetter.h"

#include <QDateTime>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");
const QString kInterface = QStringLiteral("org.freedesktop.timedate1");
constexpr int kCapSysTime = 25; // linux/capability.h

void SetError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Error names that mean nobody provides timedated on this bus (as opposed to timedated or
// polkit saying no).
bool MeansAbsent(const QString& name) {
    // Exact names are compared, so a refusal or a timeout does not match and is reported instead
    // of leading to the direct setter.
    return name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
           name == QLatin1String("org.freedesktop.DBus.Error.Spawn.ServiceNotFound");
}

// Checks the capability before trying, so that a program without it reports this explanation
// rather than a bare system error. A status file that cannot be opened counts as lacking the
// capability.
bool DirectIfPermitted(qint64 usecUtc, QString* error) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly) ||
        !TimedatedClockSetter::HoldsSysTime(status.readAll())) {
        SetError(error, QStringLiteral("timedated is not available and this program may not "
                                       "set the clock itself"));
        return false;
    }
    return TimedatedClockSetter::SetRealtimeClock(usecUtc, error);
}

} // namespace

// The bus stays unset here and is opened by the first request that needs it.
TimedatedClockSetter::TimedatedClockSetter() : m_direct(DirectIfPermitted) {}

// An empty `direct` means no fallback: the reason timedated could not be reached becomes the
// answer.
TimedatedClockSetter::TimedatedClockSetter(const QDBusConnection& bus, DirectSetter direct)
    : m_bus(bus), m_direct(std::move(direct)) {}

std::optional<qint64> TimedatedClockSetter::LocalToEpochUsec(const QDate& date, const QTime& time) {
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid())
        return std::nullopt;
    // A time in the gap of a change to summer time does not come back as itself.
    const qint64 ms = local.toMSecsSinceEpoch();
    // Where clocks jump from 02:00 to 03:00, 02:30 names no moment, so whatever moment Qt picks
    // reads back differently and is rejected. An hour that occurs twice in autumn passes, since
    // the chosen moment reads back as the same time.
    const QDateTime back = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    if (back.date() != date || back.time() != time)
        return std::nullopt;
    return ms * 1000;
}

bool TimedatedClockSetter::HoldsSysTime(const QByteArray& procStatus) {
    for (const QByteArray& line : procStatus.split('\n')) {
        if (!line.startsWith("CapEff:"))
            continue;
        bool ok = false;
        // The mask is hexadecimal text after the seven characters of "CapEff:". Bit 25 is
        // 0x2000000, so "0000000002000000" answers true and "0000000000000000" false. The first
        // such line decides, and text that does not parse counts as no.
        const quint64 caps = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (caps & (quint64(1) << kCapSysTime)) != 0;
    }
    return false;
}

bool TimedatedClockSetter::SetRealtimeClock(qint64 usecUtc, QString* error) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(usecUtc / 1000000);
    qint64 rest = usecUtc % 1000000;
    // Division rounds towards zero, but the nanoseconds must lie in 0..999999999. For -1
    // microsecond the quotient is 0 and the rest -1, which become second -1 and 999999000
    // nanoseconds.
    if (rest < 0) {
        rest += 1000000;
        --ts.tv_sec;
    }
    ts.tv_nsec = static_cast<long>(rest * 1000);
    if (clock_settime(CLOCK_REALTIME, &ts) != 0) {
        SetError(error, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

namespace {

// The reason to show for a D-Bus error: its message, and its name on a line of its own.
QString Reason(const QString& errorName, const QString& errorMessage) {
    // With both parts empty the result is empty too, which the reply handler replaces with a text
    // of its own.
    if (errorMessage.isEmpty())
        return errorName;
    if (errorName.isEmpty())
        return errorMessage;
    return errorMessage + u'\n' + errorName;
}

// `done` from the event loop, never inside the call that asked, and only while `context` lives.
void Answer(QObject* context, const ClockSetter::Done& done, bool ok, const QString& reason) {
    // The callback and reason are captured by value, because the caller's copies may be gone when
    // the queued call runs.
    QMetaObject::invokeMethod(
        context, [done, ok, reason] { done(ok, reason); }, Qt::QueuedConnection);
}

// Without timedated: the direct setter, or a failure when there is none.
void SetDirectly(const TimedatedClockSetter::DirectSetter& direct, qint64 usecUtc,
                 const QString& whyNotTimedated, QObject* context, const ClockSetter::Done& done) {
    if (!direct) {
        Answer(context, done, false, whyNotTimedated);
        return;
    }
    QString error;
    // The direct setter runs at once, within this call; only its answer is queued.
    const bool ok = direct(usecUtc, &error);
    Answer(context, done, ok, ok ? QString() : error);
}

} // namespace

void TimedatedClockSetter::setLocalDateTime(const QDateTime& local, QObject* context, Done done) {
    // Without a context or a callback nobody could be answered, so the clock is left alone as
    // well.
    if (!context || !done)
        return;
    const std::optional<qint64> usec = LocalToEpochUsec(local.date(), local.time());
    if (!usec) {
        Answer(context, done, false, QStringLiteral("That local time does not exist."));
        return;
    }
    // A bus given to the constructor is used as it is; otherwise the system bus is opened once and
    // kept for later requests.
    if (!m_bus)
        m_bus = QDBusConnection::systemBus();
    if (!m_bus->isConnected()) {
        SetDirectly(m_direct, *usec,
                    Reason(m_bus->lastError().name(), m_bus->lastError().message()), context, done);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("SetTime"));
    // SetTime(x usec_utc, b relative, b interactive)
    call << QVariant::fromValue(static_cast<qlonglong>(*usec)) << false << true;
    call.setInteractiveAuthorizationAllowed(true);
    // Owned by the context: when it goes, the answer is no longer waited for.
    auto* watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(call, kReplyTimeoutMs), context);
    const qint64 usecUtc = *usec;
    // The handler captures a copy of the direct setter instead of `this`, so it does not depend on
    // this object still existing when the reply comes. With `context` as receiver, Qt drops the
    // connection when that object is destroyed.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [direct = m_direct, watcher, context, usecUtc, done = std::move(done)] {
                         // Deletion is deferred because the watcher is still emitting its signal
                         // and is read again below.
                         watcher->deleteLater();
                         const QDBusMessage reply = watcher->reply();
                         if (reply.type() == QDBusMessage::ReplyMessage) {
                             done(true, QString());
                             return;
                         }
                         const QDBusError error = watcher->error();
                         const QString reason = Reason(error.name(), error.message());
                         if (MeansAbsent(error.name()))
                             SetDirectly(direct, usecUtc, reason, context, done);
                         else
                             done(false, reason.isEmpty()
                                             ? QStringLiteral("No answer from timedated.")
                                             : reason);
                     });
}

} // namespace platform
