#pragma once

#include <QDateTime>

namespace platform {

class Clock;
class Feedback;
class SettingsDir;
class SystemProfile;
class WindowSystem;
class Topmost;
class ClockSetter;
class WakeSources;

// The adaptors in use, chosen once in main() and handed to app::Program, which hands the record
// to the windows (tests: fakes::ScopedFakes::services()). Not owned here. Every service is always
// installed: a missing one is a programming error, and the accessors assert it rather than fall
// back to anything.
struct Services {
    Clock* clock = nullptr;
    Feedback* feedback = nullptr;
    SettingsDir* settingsDir = nullptr;
    SystemProfile* systemProfile = nullptr;
    WindowSystem* windows = nullptr;
    Topmost* topmost = nullptr;
    ClockSetter* clockSetter = nullptr;
    WakeSources* wakeSources = nullptr;

    // The one reading of the current local date and time.
    QDateTime now() const;
    // Beep, message box, wait cursor.
    Feedback& ui() const;
    WindowSystem& windowSystem() const;
    // The owner of the program's windows' on-top state.
    Topmost& onTop() const;
    // What wakes the main window's tick.
    WakeSources& wake() const;
};

} // namespace platform
