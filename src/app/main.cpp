// Meridola: the time in words over a month calendar.
#include "app/ApplicationIcon.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "platform/dbus/TimedatedClockSetter.h"
#include "platform/linux/FontConfigWarmUp.h"
#include "platform/linux/FreeMemory.h"
#include "platform/linux/LocaleSystemProfile.h"
#include "platform/linux/PlatformChoice.h"
#include "platform/linux/TerminationSignals.h"
#include "platform/linux/XdgSettingsDir.h"
#include "platform/ProgramTitles.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtFeedback.h"
#include "platform/qt/QtTopmost.h"
#include "platform/Services.h"
#include "platform/x11/DisplayReach.h"
#include "platform/x11/X11WindowEvents.h"
#include "platform/x11/X11WindowSystem.h"
#include "widgets/Placement.h"

#include <QApplication>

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
    // Where Qt loads GTK for its platform theme (GNOME), GTK's accessibility bridge would
    // register a second, empty application beside Qt's own tree: kept out before it loads.
    qputenv("NO_AT_BRIDGE", "1");
    platform::FontConfigWarmUp fonts; // while Qt connects to the display
    platform::UseOneFillThread();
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
    const std::unique_ptr<platform::WindowSystem> windows = platform::CreateWindowSystem();
    // Boxes centred like the windows.
    platform::QtFeedback feedback(
        [&ws = *windows](QWidget* box) { widgets::CentreWindow(box, ws); });
    platform::XdgSettingsDir settingsDir;
    platform::LocaleSystemProfile systemProfile;
    platform::QtTopmost topmost(windows.get());
    platform::TimedatedClockSetter clockSetter;
    const std::unique_ptr<platform::WakeSources> wake = platform::CreateWakeSources(clock);
    const platform::Services services{&clock,        &feedback, &settingsDir, &systemProfile,
                                      windows.get(), &topmost,  &clockSetter, wake.get()};
    app::Program program(services);

    // One copy per desktop.
    if (program.refusedAsSecondCopy())
        return 0;

    // Check for the settings file, load every setting once, then load, place and show the
    // main window. The desktop shows the busy pointer from the launch until the window maps
    // (start-up notification, StartupNotify in the desktop entry; Qt ends it when the window
    // shows): a pointer of our own would have no window of ours to show on yet.
    program.loadSettings();
    fonts.wait();
    const std::unique_ptr<app::MainWindow> mainWindow = program.makeMainWindow();
    app::MainWindow& fCalen = *mainWindow;
    // The icon theme is searched only after the first frame; then the start's freed
    // temporaries go back to the system.
    program.show(fCalen, [] {
        QApplication::setWindowIcon(app::ApplicationIcon());
        platform::ReleaseFreeMemory();
    });

    // A session ending (SIGTERM) closes the window as its window menu would.
    platform::OnTerminationSignals([&fCalen] { fCalen.close(); });

    return application.exec();
}
