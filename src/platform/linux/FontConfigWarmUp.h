#pragma once

#include <thread>

namespace platform {

// Loads fontconfig's configuration and font list on a thread of its own while the main thread
// connects to the display: the first text the window measures would otherwise wait for it
// (about a quarter of the work before the first frame). Qt later finds the same configuration
// already loaded; fontconfig makes the load safe from any thread.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits until the configuration is loaded (at once if it is, or if it was waited for).
    // Called before the first font is used, so that Qt never loads it a second time.
    void wait();

private:
    std::thread m_thread;
};

} // namespace platform
