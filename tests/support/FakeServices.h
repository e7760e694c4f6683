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
// A test hands services() to what it builds; it may put an adaptor of its own in a slot first.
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
        // The on-top helpers still read the process-wide record.
        platform::services() = m_services;
        settings::UseSettingsDir(&settingsDir);
    }
    ~ScopedFakes() {
        platform::services() = m_saved;
        settings::UseSettingsDir(m_saved.settingsDir);
    }
    ScopedFakes(const ScopedFakes&) = delete;
    ScopedFakes& operator=(const ScopedFakes&) = delete;

    platform::Services& services() { return m_services; }

private:
    platform::Services m_services{&clock,   &feedback, &settingsDir, &systemProfile,
                                  &windows, &topmost,  &clockSetter, &wake};
    platform::Services m_saved = platform::services();
};

} // namespace fakes
