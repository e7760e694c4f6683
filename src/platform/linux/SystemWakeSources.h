#pragma once

#include "platform/linux/ClockChangeNotifier.h"
#include "platform/linux/MinuteTimer.h"
#include "platform/WakeSources.h"

#include <QTimer>

#include <memory>

namespace platform {

class Clock;

// What the window system reports of other programs' windows, as it happens.
class WindowEvents : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // Whether changes of the active window are reported now (they are not without a window
    // manager, which is what keeps the active window).
    virtual bool reportsChanges() const = 0;
    // The one window whose renames, hiding and destruction are reported, 0 for none.
    virtual void watchTitle(WindowHandle w) = 0;
    virtual void watchRenames(bool on) { Q_UNUSED(on); }
    // The display's title token: sought and held while `on`, let go when off. Where there is
    // no token to share, it is always held.
    virtual void seekTitleToken(bool on) { Q_UNUSED(on); }
    virtual bool holdsTitleToken() const { return true; }

Q_SIGNALS:
    void activeWindowChanged();
    void watchedWindowChanged(platform::WindowHandle w,
                              platform::WakeSources::WatchedChange change);
    // reportsChanges() answers differently now (a window manager started or stopped).
    void reportingChanged();
    // holdsTitleToken() answers differently now.
    void titleTokenChanged();
};

// The wake sources of a real session: the minute timer on the clock of the program, the
// clock-change notifier, and the window system's reports where there are any. Where there
// are none (no X11, no window manager), a timer wakes every second instead, but only while
// the handler follows other programs' windows. Reasons that arrive in the same pass of the
// event loop are reported in one wake.
class SystemWakeSources final : public WakeSources {
    Q_OBJECT

public:
    // `events` may be null: nothing reports window changes.
    SystemWakeSources(const Clock& clock, std::unique_ptr<WindowEvents> events,
                      QObject* parent = nullptr);
    ~SystemWakeSources() override;

    void start() override;
    void watchTitle(WindowHandle w) override;
    void watchRenames(bool on) override;
    void setFollowingWindows(bool on) override;
    bool holdsTitleToken() const override;

    // For tests and diagnostics.
    const MinuteTimer& minuteTimer() const { return m_minute; }
    const ClockChangeNotifier& clockChanges() const { return m_clockChanges; }
    bool isPolling() const { return m_poll.isActive(); }
    WindowEvents* windowEvents() const { return m_events.get(); }

private:
    void add(Reasons r);
    void updatePolling();
    void armPoll();

    const Clock& m_clock;
    MinuteTimer m_minute;
    ClockChangeNotifier m_clockChanges;
    std::unique_ptr<WindowEvents> m_events;
    QTimer m_poll;
    QTimer m_deliver;
    Reasons m_pending;
    bool m_following = false;
    bool m_started = false;
};

} // namespace platform
