// Meridola: the time in words over a month calendar.
#include "app/ApplicationIcon.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "platform/Feedback.h"
#include "platform/ProgramTitles.h"
#include "platform/real/core/FreeMemory.h"
#include "platform/real/core/LocaleSystemProfile.h"
#include "platform/real/core/PlatformChoice.h"
#include "platform/real/core/XdgSettingsDir.h"
#include "platform/real/DisplayReach.h"
#include "platform/real/FontConfigWarmUp.h"
#include "platform/real/QtClock.h"
#include "platform/real/QtFeedback.h"
#include "platform/real/QtTopmost.h"
#include "platform/real/TerminationSignals.h"
#include "platform/real/TimedatedClockSetter.h"
#include "platform/real/X11WindowEvents.h"
#include "platform/real/X11WindowSystem.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "widgets/core/SecondInstance.h"
#include "widgets/FirstFrame.h"
#include "widgets/Placement.h"

#include <QApplication>
#include <QWindow>

#include <memory>
#include <optional>

int main(int argc, char** argv) {
    // In a Wayland session that has XWayland, run on X11 (unless the user chose a platform);
    // decided first, so that the display check asks for the display that will be used.
    const QString platformName = platform::ChoosePlatform(platform::SessionEnvironmentOfProcess());
    if (!platformName.isEmpty())
        qputenv("QT_QPA_PLATFORM", platformName.toUtf8());
    if (const std::optional<int> status = app::HandleCommandLine(argc, argv))
        return *status;
    platform::FontConfigWarmUp fonts; // while Qt connects to the display
    app::ExitQuietlyOnQtFatal(true);
    QApplication application(argc, argv);
    app::ExitQuietlyOnQtFatal(false);
    // Qt holds its own display connection now.
    platform::ReleaseReachedDisplay();
    QApplication::setApplicationName(QStringLiteral("meridola"));
    QApplication::setApplicationVersion(platform::kVersion);
    QGuiApplication::setDesktopFileName(QStringLiteral(MERIDOLA_APP_ID));

    // The adaptors, chosen once.
    platform::QtClock clock;
    platform::QtFeedback feedback(widgets::CentreWindow); // boxes centred like the windows
    platform::XdgSettingsDir settingsDir;
    platform::LocaleSystemProfile systemProfile;
    const std::unique_ptr<platform::WindowSystem> windows = platform::CreateWindowSystem();
    platform::QtTopmost topmost;
    platform::TimedatedClockSetter clockSetter;
    const std::unique_ptr<platform::WakeSources> wake = platform::CreateWakeSources(clock);
    platform::services() = {&clock,        &feedback, &settingsDir, &systemProfile,
                            windows.get(), &topmost,  &clockSetter, wake.get()};

    // One copy per desktop.
    if (widgets::RefuseSecondInstance())
        return 0;

    // Check for the settings file, load every setting once, then load, place and show the
    // main window. The desktop shows the busy pointer from the launch until the window maps
    // (start-up notification, StartupNotify in the desktop entry; Qt ends it when the window
    // shows): a pointer of our own would have no window of ours to show on yet.
    settings::Options options;
    {
        // The check and the load share one reading of the settings file.
        const settings::SnapshotScope oneReading;
        settings::CheckIniFile();
        options.load();
    }
    fonts.wait();
    app::MainWindow fCalen(platform::services(), options);
    widgets::PlaceWindow(&fCalen, options);
    fCalen.show();
    // The icon theme is searched only after the first frame; then the start's freed
    // temporaries go back to the system.
    widgets::AfterFirstFrame(fCalen.windowHandle(), [] {
        QApplication::setWindowIcon(app::ApplicationIcon());
        platform::ReleaseFreeMemory();
    });

    // A session ending (SIGTERM) closes the window as its window menu would.
    platform::OnTerminationSignals([&fCalen] { fCalen.close(); });

    return application.exec();
}
