/*
 * A single-shot timer, armed anew at each timeout, announces a turn only if the clock's minute
 * number has changed.
 */
#include "platform/real/core/MinuteTimer.h"

#include "platform/Clock.h"
#include "platform/MinuteTurn.h"

namespace platform {

MinuteTimer::MinuteTimer(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MinuteTimer::due);
}

void MinuteTimer::start() {
    const QDateTime now = m_clock.now();
    m_armedMinute = MinuteNumber(now);
    m_timer.start(MsecsToNextMinute(now, kAfterTurnMs));
}

void MinuteTimer::due() {
    const qint64 armedFor = m_armedMinute;
    const qint64 shown = MinuteNumber(m_clock.now());
    // Re-arming overwrites m_armedMinute, hence the copy above; done before the signal, it lets a
    // slot's stop() hold.
    start();
    if (shown != armedFor)
        Q_EMIT turned();
}

} // namespace platform
