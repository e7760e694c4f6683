#pragma once

#include "platform/WakeSources.h"

namespace fakes {

// Wake sources that a test fires by hand; they remember what the window asked of them.
class FakeWakeSources final : public platform::WakeSources {
public:
    bool started = false;
    platform::WindowHandle watched = 0;
    bool following = false;
    int followingCalls = 0; // calls of setFollowingWindows(): one per run of the main window's tick
    int watchCalls = 0;
    bool token = true; // whether this copy holds the display's title token

    void start() override { started = true; }
    bool renames = true; // whether the watched window's renames are wanted
    void watchTitle(platform::WindowHandle w) override {
        ++watchCalls;
        watched = w;
        renames = true;
    }
    void watchRenames(bool on) override { renames = on; }
    void setFollowingWindows(bool on) override {
        ++followingCalls;
        following = on;
    }
    bool holdsTitleToken() const override { return token; }

    void fire(Reasons reasons) { Q_EMIT wake(reasons); }
    // What the window system reports of the watched window.
    void report(WatchedChange change) { Q_EMIT watchedWindowChanged(watched, change); }
    void setToken(bool holds) {
        token = holds;
        Q_EMIT titleTokenChanged();
    }
};

} // namespace fakes
