#pragma once

#include "settings/Options.h"

#include <functional>
#include <memory>

namespace platform {
struct Services;
}

namespace app {

class MainWindow;

// The program's start once its services are chosen, in the order main() runs it, for main()
// and for every test that starts the program's windows: the settings folder handed to the
// settings, the single-copy lock, the settings-file check and the load of every setting, the
// main window built, placed and shown, and what waits for its first frame.
class Program {
public:
    // The services are not owned and outlive the program.
    explicit Program(const platform::Services& services);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // One copy per desktop: true when another copy runs (the box has been shown), and the
    // program ends before any window shows. The lock is held for the rest of the process.
    bool refusedAsSecondCopy();
    // The settings-file check and every setting loaded, in one reading of the file.
    void loadSettings();
    // The main window over the loaded settings, neither placed nor shown.
    std::unique_ptr<MainWindow> makeMainWindow();
    // Placed as the settings say and shown; `afterFirstFrame` (when given) runs once its first
    // frame has been drawn.
    void show(MainWindow& mainWindow, std::function<void()> afterFirstFrame = {});

    settings::Options& options() { return m_options; }

private:
    const platform::Services& m_services;
    settings::Options m_options;
};

} // namespace app
