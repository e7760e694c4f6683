#pragma once

#include "support/FakeClock.h"
#include "support/FakeClockSetter.h"
#include "support/FakeFeedback.h"
#include "support/FakeSettingsDir.h"
#include "support/FakeSystemProfile.h"
#include "support/FakeTopmost.h"
#include "support/FakeWakeSources.h"
#include "support/FakeWindowSystem.h"

#include "platform/Services.h"
#include "settings/Settings.h"

namespace fakes {

// Every platform service replaced by a fake for the lifetime of this object, and the settings
// folder handed to the settings: a test's reset of process state (see docs/ARCHITECTURE.md for
// the little else that lives for the whole process). A test hands services() to what it builds;
// it may put an adaptor of its own in a slot first.
struct ScopedFakes {
    FakeClock clock;
    FakeFeedback feedback;
    FakeSettingsDir settingsDir;
    FakeSystemProfile systemProfile;
    FakeWindowSystem windows;
    FakeTopmost topmost;
    FakeClockSetter clockSetter;
    FakeWakeSources wake;

    ScopedFakes() {
        s_innermost = this;
        settings::UseSettingsDir(&settingsDir);
    }
    // The settings folder of the fakes this one was made inside, if any, is in use again.
    ~ScopedFakes() {
        s_innermost = m_outer;
        settings::UseSettingsDir(m_outer ? &m_outer->settingsDir : nullptr);
    }
    ScopedFakes(const ScopedFakes&) = delete;
    ScopedFakes& operator=(const ScopedFakes&) = delete;

    platform::Services& services() { return m_services; }

private:
    platform::Services m_services{&clock,   &feedback, &settingsDir, &systemProfile,
                                  &windows, &topmost,  &clockSetter, &wake};
    inline static ScopedFakes* s_innermost = nullptr;
    ScopedFakes* m_outer = s_innermost;
};

} // namespace fakes
