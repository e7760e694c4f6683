#pragma once

#include "platform/WakeSources.h"

namespace fakes {

// Wake sources that a test fires by hand; they remember what the window asked of them.
class FakeWakeSources final : public platform::WakeSources {
public:
    bool started = false;
    platform::WindowHandle watched = 0;
    bool following = false;
    int watchCalls = 0;

    void start() override { started = true; }
    void watchTitle(platform::WindowHandle w) override {
        ++watchCalls;
        watched = w;
    }
    void setFollowingWindows(bool on) override { following = on; }

    void fire(Reasons reasons) { Q_EMIT wake(reasons); }
};

} // namespace fakes
