/*
 * Keeps a one-shot timerfd armed for the rest of the clock's minute and turns its expiry into
 * turned(). start() notes the current minute and sets the wait. When the descriptor becomes
 * readable, due() re-arms through start() and signals only if the minute differs from the noted
 * one.
 */
#include "platform/linux/MinuteTimer.h"

#include "platform/Clock.h"
#include "platform/MinuteTurn.h"

#include <QSocketNotifier>

#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

MinuteTimer::MinuteTimer(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {
    m_fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return; // isActive() stays false
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MinuteTimer::due);
}

MinuteTimer::~MinuteTimer() {
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void MinuteTimer::start() {
    const QDateTime now = m_clock.now();
    m_armedMinute = MinuteNumber(now);
    m_interval = MsecsToNextMinute(now, kAfterTurnMs);
    itimerspec wait{};
    wait.it_value.tv_sec = m_interval / 1000;
    // The part below a second goes in as nanoseconds: 1500 ms gives 1 s and 500000000 ns.
    wait.it_value.tv_nsec = long(m_interval % 1000) * 1000000L;
    m_active = ::timerfd_settime(m_fd, 0, &wait, nullptr) == 0;
}

void MinuteTimer::stop() {
    const itimerspec disarm{};
    ::timerfd_settime(m_fd, 0, &disarm, nullptr);
    m_active = false;
}

void MinuteTimer::due() {
    std::uint64_t expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) != sizeof expirations)
        return; // not due (disarmed or re-armed meanwhile)
    // Copied first because start() overwrites m_armedMinute with the present minute, which would
    // hide the turn.
    const qint64 armedFor = m_armedMinute;
    const qint64 shown = MinuteNumber(m_clock.now());
    start();
    if (shown != armedFor)
        Q_EMIT turned();
}

} // namespace platform
