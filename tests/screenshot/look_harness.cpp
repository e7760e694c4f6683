// Meridola's main window on a desktop of the harness's own choosing, for pictures and for
// looking at it by hand: the program's real adaptors, as main() chooses them, except that the
// clock is never set. Not the program: it has options of its own.
//   --dark        Fusion with a dark palette (a desktop's dark theme)
//   --large-font  a 13 pt DejaVu Serif application font
//   --font-18     an 18 pt DejaVu Serif application font
//   --no-x11      a window system that can neither place windows, keep them on top nor reach
//                 other windows (as a Wayland session without XWayland)
#include "app/ApplicationIcon.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "platform/linux/LocaleSystemProfile.h"
#include "platform/linux/XdgSettingsDir.h"
#include "platform/NoopWindowSystem.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtFeedback.h"
#include "platform/qt/QtTopmost.h"
#include "platform/Services.h"
#include "platform/x11/X11WindowEvents.h"
#include "platform/x11/X11WindowSystem.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "support/FakeClockSetter.h"
#include "support/TextPixels.h"
#include "widgets/Placement.h"

#include <QApplication>
#include <QStyleFactory>

#include <memory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (args.contains(QStringLiteral("--dark")))
        QApplication::setPalette(pixels::DarkPalette());
    if (args.contains(QStringLiteral("--large-font")))
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 13));
    if (args.contains(QStringLiteral("--font-18")))
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 18));
    QApplication::setApplicationName(QStringLiteral("meridola"));
    QGuiApplication::setDesktopFileName(app::ApplicationIconName());

    platform::QtClock clock;
    platform::QtFeedback feedback;
    platform::XdgSettingsDir settingsDir;
    platform::LocaleSystemProfile systemProfile;
    const std::unique_ptr<platform::WindowSystem> windows =
        args.contains(QStringLiteral("--no-x11"))
            ? std::make_unique<platform::NoopWindowSystem>(
                  platform::WindowCapabilities{false, false, false})
            : platform::CreateWindowSystem();
    platform::QtTopmost topmost(windows.get());
    fakes::FakeClockSetter clockSetter;
    const std::unique_ptr<platform::WakeSources> wake = platform::CreateWakeSources(clock);
    const platform::Services services{&clock,        &feedback, &settingsDir, &systemProfile,
                                      windows.get(), &topmost,  &clockSetter, wake.get()};

    app::Program program(services);
    program.loadSettings();
    const std::unique_ptr<app::MainWindow> fCalen = program.makeMainWindow();
    program.show(*fCalen);
    QApplication::setWindowIcon(app::ApplicationIcon());
    return application.exec();
}
