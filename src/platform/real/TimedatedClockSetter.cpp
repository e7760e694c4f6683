/*
 * Sets the system clock to a given local time. The time is first turned into microseconds since
 * the epoch and sent to timedated over the system bus; the direct setter gets its turn only when
 * that service cannot be reached there. A refusal by timedated or polkit is final, so the direct
 * path does not override it. Failures come back as false, with a reason in `error` unless that is
 * null.
 */
#include "platform/real/TimedatedClockSetter.h"

#include <QDateTime>
#include <QDBusError>
#include <QDBusMessage>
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
    return name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
           name == QLatin1String("org.freedesktop.DBus.Error.Spawn.ServiceNotFound");
}

bool DirectIfPermitted(qint64 usecUtc, QString* error) {
    QFile status(QStringLiteral("/proc/self/status"));
    // Checked before trying, so that a program without the capability reports this reason and not
    // the bare errno text of clock_settime.
    if (!status.open(QIODevice::ReadOnly) ||
        !TimedatedClockSetter::HoldsSysTime(status.readAll())) {
        SetError(error, QStringLiteral("timedated is not available and this program may not "
                                       "set the clock itself"));
        return false;
    }
    return TimedatedClockSetter::SetRealtimeClock(usecUtc, error);
}

} // namespace

TimedatedClockSetter::TimedatedClockSetter() : m_direct(DirectIfPermitted) {}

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
    const QDateTime back = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    // Where clocks jump from 02:00 to 03:00, 02:30 is refused here if isValid() let it through.
    if (back.date() != date || back.time() != time)
        return std::nullopt;
    return ms * 1000;
}

bool TimedatedClockSetter::HoldsSysTime(const QByteArray& procStatus) {
    for (const QByteArray& line : procStatus.split('\n')) {
        if (!line.startsWith("CapEff:"))
            continue;
        bool ok = false;
        // The mask is hexadecimal without a prefix: bit 25 is 0x2000000, so "0000000002000000"
        // holds it. A value that does not parse counts as not held.
        const quint64 caps = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (caps & (quint64(1) << kCapSysTime)) != 0;
    }
    return false;
}

bool TimedatedClockSetter::SetRealtimeClock(qint64 usecUtc, QString* error) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(usecUtc / 1000000);
    qint64 rest = usecUtc % 1000000;
    // Division truncates towards zero, but tv_nsec must not be negative. For -1 the rest becomes
    // 999999 and tv_sec -1, which gives 999999000 ns.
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

bool TimedatedClockSetter::setThroughTimedated(QDBusConnection& bus, qint64 usecUtc, bool* absent,
                                               QString* error) const {
    *absent = false;
    // No bus counts as an absent service, so the caller may still try the direct setter.
    if (!bus.isConnected()) {
        *absent = true;
        SetError(error, bus.lastError().message());
        return false;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("SetTime"));
    // SetTime(x usec_utc, b relative, b interactive)
    call << QVariant::fromValue(static_cast<qlonglong>(usecUtc)) << false << true;
    call.setInteractiveAuthorizationAllowed(true);
    // Blocks the calling thread until the answer or the timeout. A timeout is an error that
    // MeansAbsent does not list, so the direct setter stays out while timedated may still act on
    // the request.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    if (reply.type() == QDBusMessage::ErrorMessage) {
        *absent = MeansAbsent(reply.errorName());
        SetError(error, reply.errorName() + QStringLiteral(": ") + reply.errorMessage());
    } else {
        SetError(error, QStringLiteral("no answer from timedated"));
    }
    return false;
}

bool TimedatedClockSetter::setLocalDateTime(const QDateTime& local, QString* error) {
    const std::optional<qint64> usec = LocalToEpochUsec(local.date(), local.time());
    if (!usec) {
        SetError(error, QStringLiteral("that local time does not exist"));
        return false;
    }
    // Connected at the first use and then kept, unless the constructor was given a bus.
    if (!m_bus)
        m_bus = QDBusConnection::systemBus();
    bool absent = false;
    if (setThroughTimedated(*m_bus, *usec, &absent, error))
        return true;
    // An empty setter leaves timedated as the only way, and `error` keeps its reason.
    if (!absent || !m_direct)
        return false;
    return m_direct(*usec, error);
}

} // namespace platform
