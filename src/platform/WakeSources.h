#pragma once

#include "platform/WindowSystem.h"

#include <QFlags>
#include <QObject>

namespace platform {

// The moments at which what the main window shows can change while the user does nothing to
// it: the wall-clock minute turning, another window becoming active, the clock being set or
// the system resuming. The main window runs its one handler on `wake` (and on its own
// minimise, restore and show); between them it sleeps.
//
// Beside them, what happens to the one window that carries the title-bar message (renamed by
// its program, hidden, destroyed), and whether this copy of the program may put the message
// at all: where several copies share a display, one of them holds the display's title token.
class WakeSources : public QObject {
    Q_OBJECT

public:
    enum Reason : unsigned {
        MinuteTurned = 0x1,
        ActiveWindowChanged = 0x2,
        ClockSet = 0x8, // the clock was set, or the system resumed from sleep
        Poll = 0x10,    // once a second, where the platform does not report window changes
    };
    Q_DECLARE_FLAGS(Reasons, Reason)

    // What happened to the watched window.
    enum class WatchedChange {
        Renamed,   // its program changed one of its title properties
        Hidden,    // unmapped or withdrawn (closed to a tray, hidden instead of destroyed)
        Destroyed, // gone for good
    };
    Q_ENUM(WatchedChange)

    using QObject::QObject;

    // Arms the minute timer from the clock as it reads now, and starts listening.
    virtual void start() = 0;
    // The window whose title carries the message, 0 for none: what happens to it is reported
    // by watchedWindowChanged. Only one window is watched at a time; watching 0 stops
    // watching the last one.
    virtual void watchTitle(WindowHandle w) = 0;
    // Whether the watched window's renames are reported (on again at each watchTitle): off
    // while the handler waits to look at its title anyway, so that a window that retitles
    // itself many times a second costs nothing meanwhile. Hiding and destruction are
    // reported either way.
    virtual void watchRenames(bool on) { Q_UNUSED(on); }
    // Whether the handler follows other programs' windows now (the main window minimised with
    // the title-bar message on). Where their changes cannot be reported (no window manager,
    // no X11), this asks for a wake every second meanwhile. While on, the display's title
    // token is sought (and held once had); off lets it go for another copy to take.
    virtual void setFollowingWindows(bool on) = 0;
    // Whether this copy may put the message on other programs' windows now: it holds the
    // display's title token, or there is no such token to share (no other copy can be told
    // apart there).
    virtual bool holdsTitleToken() const { return true; }

Q_SIGNALS:
    // Several reasons that arrive together are reported once.
    void wake(platform::WakeSources::Reasons reasons);
    // Of the watched window, as it happens (each rename once per changed property).
    void watchedWindowChanged(platform::WindowHandle w,
                              platform::WakeSources::WatchedChange change);
    // holdsTitleToken() answers differently now.
    void titleTokenChanged();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WakeSources::Reasons)

} // namespace platform
