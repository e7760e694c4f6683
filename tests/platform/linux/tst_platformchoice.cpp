// The window system chosen from the session's environment, and what each one allows.
#include "platform/linux/PlatformChoice.h"

#include <QTest>

using platform::SessionEnvironment;

// Test columns store their values as Qt meta types, so the struct has to be known as one.
Q_DECLARE_METATYPE(platform::SessionEnvironment)

class TstPlatformChoice : public QObject {
    Q_OBJECT

private slots:
    // An empty platform means that nothing is forced and Qt or the user's setting decides; xcb is
    // the only platform the rows expect to be forced.
    void choice_data() {
        QTest::addColumn<SessionEnvironment>("env");
        QTest::addColumn<QString>("platform");
        // QT_QPA_PLATFORM, WAYLAND_DISPLAY, DISPLAY, XDG_SESSION_TYPE
        QTest::newRow("Wayland with XWayland")
            << SessionEnvironment{"", "wayland-0", ":0", "wayland"} << "xcb";
        // An empty session type does not matter when a Wayland display is named.
        QTest::newRow("Wayland display alone names the session")
            << SessionEnvironment{"", "wayland-0", ":1", ""} << "xcb";
        // The capital W shows that the session type is matched without regard to case.
        QTest::newRow("session type alone names it")
            << SessionEnvironment{"", "", ":0", "Wayland"} << "xcb";
        QTest::newRow("the user's choice stands")
            << SessionEnvironment{"wayland", "wayland-0", ":0", "wayland"} << "";
        QTest::newRow("the user's offscreen stands")
            << SessionEnvironment{"offscreen", "wayland-0", ":0", "wayland"} << "";
        // Without an X display there is nothing for xcb to connect to, so it must not be forced.
        QTest::newRow("Wayland only: Qt's own choice")
            << SessionEnvironment{"", "wayland-0", "", "wayland"} << "";
        QTest::newRow("X11 session: Qt's own choice (xcb)")
            << SessionEnvironment{"", "", ":0", "x11"} << "";
        QTest::newRow("nothing at all") << SessionEnvironment{} << "";
    }
    void choice() {
        QFETCH(SessionEnvironment, env);
        QFETCH(QString, platform);
        QCOMPARE(platform::ChoosePlatform(env), platform);
    }

    // The process's own environment is what is read.
    void fromTheProcess() {
        // Set but empty, which has to count as no choice by the user.
        qputenv("QT_QPA_PLATFORM", "");
        qputenv("WAYLAND_DISPLAY", "wayland-7");
        qputenv("DISPLAY", ":7");
        qunsetenv("XDG_SESSION_TYPE");
        QCOMPARE(platform::ChoosePlatform(platform::SessionEnvironmentOfProcess()),
                 QStringLiteral("xcb"));
        // Only DISPLAY changes, and the answer goes from xcb to empty, so each call must read the
        // environment anew.
        qunsetenv("DISPLAY");
        QCOMPARE(platform::ChoosePlatform(platform::SessionEnvironmentOfProcess()), QString());
        // DISPLAY is put back so that the empty result below can come only from the user's
        // setting.
        qputenv("DISPLAY", ":7");
        qputenv("QT_QPA_PLATFORM", "wayland");
        QCOMPARE(platform::ChoosePlatform(platform::SessionEnvironmentOfProcess()), QString());
    }

    // The x11 column is an input together with the name; the last three are the expected
    // abilities.
    void capabilities_data() {
        QTest::addColumn<QString>("platformName");
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("placement");
        QTest::addColumn<bool>("keepOnTop");
        QTest::addColumn<bool>("otherWindows");
        QTest::newRow("xcb") << "xcb" << true << true << true << true;
        QTest::newRow("wayland") << "wayland" << false << false << false << false;
        QTest::newRow("wayland-egl") << "wayland-egl" << false << false << false << false;
        // Placement works here without X11, so the three abilities cannot all be derived from the
        // x11 flag.
        QTest::newRow("offscreen") << "offscreen" << false << true << false << false;
    }
    void capabilities() {
        QFETCH(QString, platformName);
        QFETCH(bool, x11);
        QFETCH(bool, placement);
        QFETCH(bool, keepOnTop);
        QFETCH(bool, otherWindows);
        const platform::WindowCapabilities caps = platform::CapabilitiesOf(platformName, x11);
        QCOMPARE(caps.placement, placement);
        QCOMPARE(caps.keepOnTop, keepOnTop);
        QCOMPARE(caps.otherWindows, otherWindows);
        // One missing ability is enough to make all() false: offscreen has placement but still
        // gives false.
        QCOMPARE(caps.all(), placement && keepOnTop && otherWindows);
    }
};

QTEST_GUILESS_MAIN(TstPlatformChoice)
#include "tst_platformchoice.moc"
