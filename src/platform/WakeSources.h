#pragma once

#include "platform/WindowSystem.h"

#include <QFlags>
#include <QObject>

namespace platform {

// The moments at which what the main window shows can change while the user does nothing to
// it: the wall-clock minute turning, another window becoming active, the window that carries
// the title-bar message being renamed, the clock being set or the system resuming. The main
// window runs its one handler on `wake` (and on its own minimise, restore and show); between
// them it sleeps.
class WakeSources : public QObject {
    Q_OBJECT

public:
    enum Reason : unsigned {
        MinuteTurned = 0x1,
        ActiveWindowChanged = 0x2,
        TitleChanged = 0x4,
        ClockSet = 0x8, // the clock was set, or the system resumed from sleep
        Poll = 0x10,    // once a second, where the platform does not report window changes
    };
    Q_DECLARE_FLAGS(Reasons, Reason)

    using QObject::QObject;

    // Arms the minute timer from the clock as it reads now, and starts listening.
    virtual void start() = 0;
    // The window whose title carries the message, 0 for none: its renames wake too. Only one
    // window is watched at a time; watching 0 stops watching the last one.
    virtual void watchTitle(WindowHandle w) = 0;
    // Whether the handler follows other programs' windows now (the main window minimised with
    // the title-bar message on). Where their changes cannot be reported (no window manager,
    // no X11), this asks for a wake every second meanwhile.
    virtual void setFollowingWindows(bool on) = 0;

Q_SIGNALS:
    // Several reasons that arrive together are reported once.
    void wake(platform::WakeSources::Reasons reasons);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WakeSources::Reasons)

} // namespace platform
