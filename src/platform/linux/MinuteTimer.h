#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

class Clock;

// Fires just after each turn of the wall-clock minute, the wall clock as `clock` reads it:
// each arming asks the clock for the time and waits for the rest of its minute, so a clock
// that is shifted (or a test's fake clock) is followed like the system's own. A timer that
// comes due before the clock shows the next minute (the clock slewed, or stood still) waits
// again for the rest and does not fire.
//
// The wait is a relative timerfd on the monotonic clock, not a timeout of the event loop's
// poll(): the kernel lets a poll() timeout run late by a thousandth of its length (60 ms on a
// minute), a timerfd by nothing.
class MinuteTimer final : public QObject {
    Q_OBJECT

public:
    // How long after the turn it fires.
    static constexpr int kAfterTurnMs = 1;

    explicit MinuteTimer(const Clock& clock, QObject* parent = nullptr);
    ~MinuteTimer() override;
    MinuteTimer(const MinuteTimer&) = delete;
    MinuteTimer& operator=(const MinuteTimer&) = delete;

    // (Re-)arms for the next turn after the clock's present time.
    void start();
    void stop();
    bool isActive() const { return m_active; }
    // The wait of the last arming, in milliseconds.
    int interval() const { return m_interval; }

Q_SIGNALS:
    void turned();

private:
    void due();

    const Clock& m_clock;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    bool m_active = false;
    int m_interval = 0;
    qint64 m_armedMinute = 0; // the minute the clock showed when last armed
};

} // namespace platform
