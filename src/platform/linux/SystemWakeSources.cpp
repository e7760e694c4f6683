/*
 * Gathers minute turns, clock changes, window reports and a fallback poll into wake() signals.
 * Each source calls add(), which collects its reason in m_pending and starts a zero-length timer,
 * whose timeout hands over everything collected. updatePolling() decides from m_started,
 * m_following and the window reports whether the poll runs, so it is called wherever one of these
 * changes. Watched-window and title-token signals are passed straight on, without that delay.
 */
#include "platform/linux/SystemWakeSources.h"

#include "platform/Clock.h"
#include "platform/MinuteTurn.h"

namespace platform {

SystemWakeSources::SystemWakeSources(const Clock& clock, std::unique_ptr<WindowEvents> events,
                                     QObject* parent)
    : WakeSources(parent), m_clock(clock), m_minute(clock), m_events(std::move(events)) {
    m_poll.setSingleShot(true);
    m_poll.setTimerType(Qt::PreciseTimer);
    m_deliver.setSingleShot(true);
    m_deliver.setInterval(0);

    connect(&m_minute, &MinuteTimer::turned, this, [this] { add(MinuteTurned); });
    connect(&m_clockChanges, &ClockChangeNotifier::clockChanged, this, [this] {
        // The minute timer waits on the monotonic clock: measure the rest of the minute anew.
        if (m_started)
            m_minute.start();
        add(ClockSet);
    });
    connect(&m_poll, &QTimer::timeout, this, [this] {
        // The poll is single-shot, so each timeout arms the next one from the clock's present
        // time; a fixed interval would drift away from the turn of the second.
        armPoll();
        add(Poll);
    });
    connect(&m_deliver, &QTimer::timeout, this, [this] {
        const Reasons r = m_pending;
        // Emptied before the signal goes out, so that a reason added by a slot during wake() stays
        // for the next delivery.
        m_pending = {};
        if (r)
            Q_EMIT wake(r);
    });
    if (m_events) {
        connect(m_events.get(), &WindowEvents::activeWindowChanged, this,
                [this] { add(ActiveWindowChanged); });
        connect(m_events.get(), &WindowEvents::watchedWindowChanged, this,
                &WakeSources::watchedWindowChanged);
        connect(m_events.get(), &WindowEvents::titleTokenChanged, this,
                &WakeSources::titleTokenChanged);
        connect(m_events.get(), &WindowEvents::reportingChanged, this, [this] {
            updatePolling();
            add(ActiveWindowChanged); // the active window may be known only now
        });
    }
}

SystemWakeSources::~SystemWakeSources() {
    if (m_events)
        m_events->watchTitle(0);
}

void SystemWakeSources::start() {
    m_started = true;
    m_minute.start();
    updatePolling();
}

void SystemWakeSources::watchTitle(WindowHandle w) {
    if (m_events)
        m_events->watchTitle(w);
}

void SystemWakeSources::watchRenames(bool on) {
    if (m_events)
        m_events->watchRenames(on);
}

void SystemWakeSources::setFollowingWindows(bool on) {
    m_following = on;
    if (m_events)
        m_events->seekTitleToken(on);
    updatePolling();
}

bool SystemWakeSources::holdsTitleToken() const {
    return !m_events || m_events->holdsTitleToken();
}

void SystemWakeSources::add(Reasons r) {
    m_pending |= r;
    // A delivery already waiting takes later reasons along: a minute turn and a clock change
    // together give one wake with both flags.
    if (!m_deliver.isActive())
        m_deliver.start();
}

void SystemWakeSources::updatePolling() {
    const bool reported = m_events && m_events->reportsChanges();
    const bool wanted = m_started && m_following && !reported;
    if (!wanted)
        m_poll.stop();
    else if (!m_poll.isActive())
        armPoll();
}

// Just after each turn of the second, as a tick every second would run.
void SystemWakeSources::armPoll() {
    m_poll.start(MsecsToNextSecond(m_clock.now(), MinuteTimer::kAfterTurnMs));
}

} // namespace platform
