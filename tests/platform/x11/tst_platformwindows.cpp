// The window adaptors where there is no X11 (offscreen): the no-op window system, and
// always-on-top on a window that is not shown.
#include "platform/linux/SystemWakeSources.h"
#include "platform/NoopWindowSystem.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtTopmost.h"
#include "platform/x11/X11WindowEvents.h"
#include "platform/x11/X11WindowSystem.h"

#include <QtTest>
#include <QWidget>
#include <QWindow>

class TstPlatformWindows : public QObject {
    Q_OBJECT

private slots:
    void noX11MeansNoop() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QVERIFY(!platform::X11WindowSystem::fromQt());
        const std::unique_ptr<platform::WindowSystem> ws = platform::CreateWindowSystem();
        QVERIFY(dynamic_cast<platform::NoopWindowSystem*>(ws.get()));
        QCOMPARE(ws->activeWindow(), platform::WindowHandle(0));
        QVERIFY(ws->topLevelWindows().isEmpty());
        ws->setTitle(1, QStringLiteral("x"));
        QCOMPARE(ws->title(1), QString());
        // Offscreen places its windows, but nothing keeps them on top and there are no others.
        QVERIFY(ws->capabilities().placement);
        QVERIFY(!ws->capabilities().keepOnTop);
        QVERIFY(!ws->capabilities().otherWindows);
    }

    // No window events offscreen: while other windows are followed, a wake every second.
    void noX11MeansPollingWhileFollowing() {
        QVERIFY(!platform::X11WindowEvents::fromQt());
        platform::QtClock clock;
        const std::unique_ptr<platform::WakeSources> made = platform::CreateWakeSources(clock);
        auto* sources = dynamic_cast<platform::SystemWakeSources*>(made.get());
        QVERIFY(sources);
        QVERIFY(!sources->windowEvents());
        sources->start();
        QVERIFY(sources->minuteTimer().isActive());
        QVERIFY(!sources->isPolling());
        sources->setFollowingWindows(true);
        QVERIFY(sources->isPolling());
        sources->watchTitle(1); // nothing to watch with: no effect, no harm
        sources->setFollowingWindows(false);
        QVERIFY(!sources->isPolling());
    }

    // Before the window exists the state is kept for when it is shown, without creating the
    // native window (which would then be placed by its client area, not its frame); the
    // window is neither shown nor re-created by the calls.
    void topmostBeforeAndAfterShow() {
        platform::QtTopmost topmost;
        QWidget w;
        topmost.setTopmost(&w, true);
        QVERIFY(!w.isVisible());
        QVERIFY(!w.windowHandle());
        QVERIFY(!w.testAttribute(Qt::WA_WState_Created));
        topmost.setTopmost(&w, false);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        topmost.setTopmost(&w, true);
        QVERIFY(!w.windowHandle());

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWindow* const handle = w.windowHandle();
        QVERIFY(handle);
        QVERIFY(handle->flags().testFlag(Qt::WindowStaysOnTopHint));
        topmost.setTopmost(&w, false);
        topmost.setTopmost(&w, false);
        QVERIFY(!handle->flags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w.windowHandle(), handle);
        QVERIFY(w.isVisible());

        // A child widget stands for its window.
        QWidget* child = new QWidget(&w);
        topmost.setTopmost(child, true);
        QVERIFY(handle->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!child->windowHandle());
        topmost.setTopmost(nullptr, true);
    }
};

QTEST_MAIN(TstPlatformWindows)
#include "tst_platformwindows.moc"
