// Meridola: the time in words over a month calendar.
#include "app/ApplicationIcon.h"
#include "app/CommandLine.h"
#include "app/FCalen.h"
#include "platform/Feedback.h"
#include "platform/real/core/LocaleSystemProfile.h"
#include "platform/real/core/PlatformChoice.h"
#include "platform/real/core/XdgSettingsDir.h"
#include "platform/real/QtClock.h"
#include "platform/real/QtFeedback.h"
#include "platform/real/QtTopmost.h"
#include "platform/real/TerminationSignals.h"
#include "platform/real/TimedatedClockSetter.h"
#include "platform/real/X11WindowSystem.h"
#include "platform/Services.h"
#include "settings/Settings.h"
#include "winsvc/Placement.h"
#include "winsvc/SecondInstance.h"

#include <QApplication>

#include <memory>
#include <optional>

int main(int argc, char** argv) {
    if (const std::optional<int> status = app::HandleCommandLine(argc, argv))
        return *status;
    // In a Wayland session that has XWayland, run on X11 (unless the user chose a platform).
    const QString platformName = platform::ChoosePlatform(platform::SessionEnvironmentOfProcess());
    if (!platformName.isEmpty())
        qputenv("QT_QPA_PLATFORM", platformName.toUtf8());
    app::ExitQuietlyOnQtFatal(true);
    QApplication application(argc, argv);
    app::ExitQuietlyOnQtFatal(false);
    QApplication::setApplicationName(QStringLiteral("meridola"));
    QApplication::setApplicationVersion(QStringLiteral("1.2"));
    QGuiApplication::setDesktopFileName(QStringLiteral(MERIDOLA_APP_ID));
    QApplication::setWindowIcon(app::ApplicationIcon());

    // The adaptors, chosen once.
    platform::QtClock clock;
    platform::QtFeedback feedback;
    platform::XdgSettingsDir settingsDir;
    platform::LocaleSystemProfile systemProfile;
    const std::unique_ptr<platform::WindowSystem> windows = platform::CreateWindowSystem();
    platform::QtTopmost topmost;
    platform::TimedatedClockSetter clockSetter;
    platform::services() = {&clock,        &feedback, &settingsDir, &systemProfile,
                            windows.get(), &topmost,  &clockSetter};

    // One copy per desktop.
    if (winsvc::RefuseSecondInstance())
        return 0;

    // Load, place and show the main window under the wait cursor.
    feedback.setWaitCursor(true);
    // The start-up reads share one reading of the settings file.
    std::optional<settings::SnapshotScope> startUpReads(std::in_place);
    winsvc::ReadPlacement();
    app::FCalen fCalen;
    startUpReads.reset();
    winsvc::PlaceWindow(&fCalen);
    fCalen.show();
    feedback.setWaitCursor(false);

    // A session ending (SIGTERM) closes the window as its window menu would.
    platform::OnTerminationSignals([&fCalen] { fCalen.close(); });

    return application.exec();
}
