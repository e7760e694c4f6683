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

    // The state is the owner's: Qt's window flags are never touched (a change of them makes
    // Qt map the window as a new X window at its next show), no native window is created
    // for it, and a child widget stands for its window.
    void topmostKeepsQtFlagsAndNativeWindowAlone() {
        platform::QtTopmost topmost(nullptr);
        QWidget w;
        topmost.setTopmost(&w, true);
        QVERIFY(topmost.isTopmost(&w));
        QVERIFY(!w.isVisible());
        QVERIFY(!w.windowHandle());
        QVERIFY(!w.testAttribute(Qt::WA_WState_Created));
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWindow* const handle = w.windowHandle();
        QVERIFY(!handle->flags().testFlag(Qt::WindowStaysOnTopHint));
        topmost.setTopmost(&w, false);
        QVERIFY(!topmost.isTopmost(&w));
        QCOMPARE(w.windowHandle(), handle);
        QVERIFY(w.isVisible());

        QWidget* child = new QWidget(&w);
        topmost.setTopmost(child, true);
        QVERIFY(topmost.isTopmost(&w));
        QVERIFY(!child->windowHandle());
        topmost.setTopmost(nullptr, true);

        // Stepping aside, nested, and the window's own wish kept meanwhile.
        {
            const auto outer = topmost.stepAside(&w);
            QVERIFY(!topmost.isTopmost(&w));
            {
                const auto inner = topmost.stepAside(child);
                topmost.setTopmost(&w, true);
                QVERIFY(!topmost.isTopmost(&w));
            }
            QVERIFY(!topmost.isTopmost(&w));
        }
        QVERIFY(topmost.isTopmost(&w));
        QVERIFY(!handle->flags().testFlag(Qt::WindowStaysOnTopHint));

        // A window destroyed while it stands aside: its step-aside ends without touching it.
        auto* gone = new QWidget;
        auto aside = topmost.stepAside(gone);
        topmost.setTopmost(gone, true);
        delete gone;
        aside.end();
    }
};

QTEST_MAIN(TstPlatformWindows)
#include "tst_platformwindows.moc"
