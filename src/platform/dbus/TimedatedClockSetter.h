#pragma once

#include "platform/ClockSetter.h"

#include <QByteArray>
#include <QDate>
#include <QDBusConnection>
#include <QTime>

#include <functional>
#include <optional>

namespace platform {

// Sets the local date and time in one request to systemd-timedated (SetTime on
// org.freedesktop.timedate1, interactive, so that polkit asks the user for authorisation),
// asynchronously: the answer comes through a QDBusPendingCallWatcher, and the event loop
// runs on while polkit waits for the user. Only where timedated is not on the bus at all
// does it set the clock itself, with clock_settime, and only when the process holds
// CAP_SYS_TIME. A refusal by timedated or polkit is a failure, never a reason to try
// another way.
class TimedatedClockSetter final : public ClockSetter {
public:
    // Sets the realtime clock to `usecUtc` microseconds since the epoch; false (and a reason)
    // on failure.
    using DirectSetter = std::function<bool(qint64 usecUtc, QString* error)>;

    // The system bus, and clock_settime where timedated is missing.
    TimedatedClockSetter();
    // `bus` in place of the system bus, `direct` in place of clock_settime; without `direct`
    // a missing timedated is a failure.
    explicit TimedatedClockSetter(const QDBusConnection& bus, DirectSetter direct = {});

    void setLocalDateTime(const QDateTime& local, QObject* context, Done done) override;

    // How long timedated (and the user at the polkit prompt) may take to answer.
    static constexpr int kReplyTimeoutMs = 120000;

    // Microseconds since the epoch of a local date and time; nothing when that local time
    // does not exist in the zone (skipped by a change to summer time) or is invalid.
    static std::optional<qint64> LocalToEpochUsec(const QDate& date, const QTime& time);
    // Whether the "CapEff:" line of a /proc/<pid>/status text holds CAP_SYS_TIME.
    static bool HoldsSysTime(const QByteArray& procStatus);
    // clock_settime(CLOCK_REALTIME), tried only when this process holds CAP_SYS_TIME.
    static bool SetRealtimeClock(qint64 usecUtc, QString* error);

private:
    std::optional<QDBusConnection> m_bus; // empty: the system bus, connected when first used
    DirectSetter m_direct;
};

} // namespace platform
