#pragma once

namespace platform {

class Clock;
class Feedback;
class SettingsDir;
class SystemProfile;
class WindowSystem;
class Topmost;
class ClockSetter;
class WakeSources;

// The adaptors in use, chosen once in main(); tests install fakes. Not owned here.
struct Services {
    Clock* clock = nullptr;
    Feedback* feedback = nullptr;
    SettingsDir* settingsDir = nullptr;
    SystemProfile* systemProfile = nullptr;
    WindowSystem* windows = nullptr;
    Topmost* topmost = nullptr;
    ClockSetter* clockSetter = nullptr;
    WakeSources* wake = nullptr;
};

Services& services();

} // namespace platform
