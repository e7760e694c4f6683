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

// Every platform service replaced by a fake for the lifetime of this object: a test's reset of
// process state (see docs/ARCHITECTURE.md for the little else that lives for the whole process).
struct ScopedFakes {
    FakeClock clock;
    FakeFeedback feedback;
    FakeSettingsDir settingsDir;
    FakeSystemProfile systemProfile;
    FakeWindowSystem windows;
    FakeTopmost topmost;
    FakeClockSetter clockSetter;
    FakeWakeSources wake;
    platform::Services saved = platform::services();

    ScopedFakes() {
        platform::services() = {&clock,   &feedback, &settingsDir, &systemProfile,
                                &windows, &topmost,  &clockSetter, &wake};
        settings::UseSettingsDir(&settingsDir);
    }
    ~ScopedFakes() {
        platform::services() = saved;
        settings::UseSettingsDir(saved.settingsDir);
    }
    ScopedFakes(const ScopedFakes&) = delete;
    ScopedFakes& operator=(const ScopedFakes&) = delete;
};

} // namespace fakes
