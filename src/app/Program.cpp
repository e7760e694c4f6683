/*
 * Carries out the program's start as separate steps that share one options object. The constructor
 * names the settings folder, loadSettings() fills the options, and makeMainWindow() and show()
 * pass those same options on to the window and its placement. Loading therefore comes before the
 * window is made.
 */
#include "app/Program.h"

#include "app/MainWindow.h"
#include "platform/Feedback.h"
#include "platform/Services.h"
#include "platform/WindowSystem.h"
#include "settings/Settings.h"
#include "widgets/core/SecondInstance.h"
#include "widgets/FirstFrame.h"
#include "widgets/Placement.h"

#include <QWindow>

namespace app {

Program::Program(const platform::Services& services)
    : m_services(services), m_options(services.ui()) {
    settings::UseSettingsDir(services.settingsDir);
}

Program::~Program() = default;

bool Program::refusedAsSecondCopy() {
    return widgets::RefuseSecondInstance(m_services.ui());
}

void Program::loadSettings() {
    // The check and the load share one reading of the settings file.
    const settings::SnapshotScope oneReading;
    settings::CheckIniFile(m_services.ui());
    m_options.load();
}

std::unique_ptr<MainWindow> Program::makeMainWindow() {
    return std::make_unique<MainWindow>(m_services, m_options);
}

void Program::show(MainWindow& mainWindow, std::function<void()> afterFirstFrame) {
    widgets::PlaceWindow(&mainWindow, m_options, m_services.windowSystem());
    mainWindow.show();
    // windowHandle() can be null until show() has created the native window.
    if (afterFirstFrame)
        widgets::AfterFirstFrame(mainWindow.windowHandle(), std::move(afterFirstFrame));
}

} // namespace app
