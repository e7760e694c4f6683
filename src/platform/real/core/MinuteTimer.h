#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

class Clock;

// Fires just after each turn of the wall-clock minute, the wall clock as `clock` reads it:
// each arming asks the clock for the time and waits for the rest of its minute, so a clock
// that is shifted (or a test's fake clock) is followed like the system's own. A timer that
// comes due before the clock shows the next minute (the clock slewed, or stood still) waits
// again for the rest and does not fire.
class MinuteTimer final : public QObject {
    Q_OBJECT

public:
    // How long after the turn it fires.
    static constexpr int kAfterTurnMs = 1;

    explicit MinuteTimer(const Clock& clock, QObject* parent = nullptr);

    // (Re-)arms for the next turn after the clock's present time.
    void start();
    void stop() { m_timer.stop(); }
    bool isActive() const { return m_timer.isActive(); }
    // The wait of the last arming, in milliseconds.
    int interval() const { return m_timer.interval(); }

Q_SIGNALS:
    void turned();

private:
    void due();

    const Clock& m_clock;
    QTimer m_timer;
    qint64 m_armedMinute = 0; // the minute the clock showed when last armed
};

} // namespace platform
