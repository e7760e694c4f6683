// The X11 wake sources on an X server of the test's own: first without a window manager (the
// input focus followed; which windows count as the user's, and whether a manager has a
// minimised state, with root properties of the test's making), then with openbox started
// later (noticed: the active window followed from then on), a change of the active
// window and a rename of the watched window waking, and the event selections made and
// undone on the server as they should be.
#include "platform/linux/SystemWakeSources.h"
#include "platform/x11/X11TitleToken.h"
#include "platform/x11/X11WindowEvents.h"
#include "platform/x11/X11WindowSystem.h"
#include "support/FakeClock.h"
#include "support/X11TestMain.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>
#include <QWidget>

#include <memory>

using platform::WakeSources;

namespace {

xtest::XServer* g_server = nullptr;
std::string g_whyNoServer;
xcb_connection_t* QtConnection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The events this program (Qt's connection) has selected on w.
uint32_t OurEventMask(xcb_window_t w) {
    xcb_connection_t* c = QtConnection();
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const uint32_t mask = r ? r->your_event_mask : 0;
    std::free(r);
    return mask;
}

void Pump() {
    QCoreApplication::processEvents();
}

} // namespace

class TstX11WakeSources : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (!g_server)
            QSKIP(qPrintable(QStringLiteral("no X server of our own could be started: ") +
                             QString::fromStdString(g_whyNoServer)));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_other = std::make_unique<xtest::XClient>(g_server->display());
        QVERIFY(m_other->ok());
        m_windows = platform::X11WindowSystem::fromQt();
        QVERIFY(m_windows);
        xtest::CollectXcbErrors();
    }
    void cleanupTestCase() {
        m_sources.reset();
        xtest::StopProcess(m_openbox);
    }
    void init() { xtest::XcbErrors().clear(); }
    void cleanup() {
        Pump();
        QVERIFY2(xtest::XcbErrors().isEmpty(),
                 qPrintable(xtest::XcbErrors().join(QLatin1Char('\n'))));
    }

    // No window manager: nobody keeps the active window, so the X input focus is followed,
    // by its events (no polling): programs that move it themselves (XSetInputFocus) to a
    // window, to a window inside one, to one made later, and to one of its own windows wake
    // the handler, and the window system answers with the top-level window. Qt's own
    // selection on the root is kept, PropertyChangeMask and FocusChangeMask added.
    void withoutWindowManagerFollowsTheInputFocus() {
        const xcb_window_t before = m_other->create(QStringLiteral("Notepad - LETTER.TXT"));
        const uint32_t qtRootMask = OurEventMask(m_other->root());
        const std::unique_ptr<WakeSources> made = platform::CreateWakeSources(m_clock);
        auto* sources = dynamic_cast<platform::SystemWakeSources*>(made.get());
        QVERIFY(sources);
        auto* events = dynamic_cast<platform::X11WindowEvents*>(sources->windowEvents());
        QVERIFY(events);
        const uint32_t rootMask = OurEventMask(m_other->root());
        QCOMPARE(rootMask & qtRootMask, qtRootMask);
        QVERIFY(rootMask & XCB_EVENT_MASK_PROPERTY_CHANGE);
        QVERIFY(rootMask & XCB_EVENT_MASK_FOCUS_CHANGE);
        QCOMPARE(events->following(), platform::X11WindowEvents::Following::InputFocus);
        QVERIFY(events->reportsChanges());
        sources->start();
        sources->setFollowingWindows(true);
        QVERIFY(!sources->isPolling());

        const xcb_window_t later = m_other->create(QStringLiteral("Calculator"));
        xcb_connection_t* c = m_other->connection();
        const xcb_window_t inner = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, inner, later, 5, 5, 20, 20, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        m_other->map(inner);
        // The new window's CreateNotify selects its focus events.
        QVERIFY(xtest::WaitUntil(
            [&] { return (OurEventMask(later) & XCB_EVENT_MASK_FOCUS_CHANGE) != 0; }, 5000, Pump));
        const std::pair<xcb_window_t, xcb_window_t> moves[] = {
            {before, before}, {later, later}, {before, before}, {inner, later}};
        for (const auto& [to, top] : moves) {
            QSignalSpy wakes(sources, &WakeSources::wake);
            m_other->focus(to);
            QVERIFY(xtest::WaitUntil(
                [&] {
                    for (const QList<QVariant>& wake : wakes) {
                        if (wake[0].value<WakeSources::Reasons>() &
                            WakeSources::ActiveWindowChanged)
                            return m_windows->activeWindow() == platform::WindowHandle(top);
                    }
                    return false;
                },
                3000, Pump));
        }
        sources->setFollowingWindows(false);
        m_other->destroy(later);
        m_other->destroy(before);
    }

    // Only the user's application windows carry the message: the active window is answered
    // only when it is managed, not override-redirect, of the type normal or dialog (or none),
    // and not the manager's own. A manager of the test's making names each window active.
    void onlyTheUsersWindowsAreActive_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("managed");
        QTest::addColumn<bool>("managersOwn");
        QTest::addColumn<bool>("users");
        QTest::newRow("untyped") << QString() << true << false << true;
        QTest::newRow("normal") << "_NET_WM_WINDOW_TYPE_NORMAL" << true << false << true;
        QTest::newRow("dialog") << "_NET_WM_WINDOW_TYPE_DIALOG" << true << false << true;
        for (const char* other : {"DOCK", "DESKTOP", "TOOLBAR", "MENU", "UTILITY", "SPLASH",
                                  "NOTIFICATION", "POPUP_MENU", "DROPDOWN_MENU"})
            QTest::newRow(other)
                << QStringLiteral("_NET_WM_WINDOW_TYPE_%1").arg(QLatin1String(other)) << true
                << false << false;
        QTest::newRow("not managed") << QString() << false << false << false;
        QTest::newRow("the manager's own") << QString() << true << true << false;
    }
    void onlyTheUsersWindowsAreActive() {
        QFETCH(QString, type);
        QFETCH(bool, managed);
        QFETCH(bool, managersOwn);
        QFETCH(bool, users);
        const xcb_window_t root = m_other->root();
        const xcb_window_t check = m_other->create(QStringLiteral("manager"));
        m_other->setValues(check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
        m_other->setValues(check, "_NET_WM_PID", XCB_ATOM_CARDINAL, {4242});
        m_other->setValues(root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
        const xcb_window_t w = m_other->create(QStringLiteral("Notepad - LETTER.TXT"));
        if (!type.isEmpty())
            m_other->setAtoms(w, "_NET_WM_WINDOW_TYPE", {type.toLatin1().constData()});
        if (managed)
            m_other->setValues(w, "WM_STATE", m_other->atom("WM_STATE"), {1, 0});
        m_other->setValues(w, "_NET_WM_PID", XCB_ATOM_CARDINAL, {managersOwn ? 4242u : 77u});
        m_other->setValues(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {w});
        QCOMPARE(m_windows->activeWindow(), users ? platform::WindowHandle(w) : 0);
        // An override-redirect window named active is never the user's either.
        const xcb_window_t popup = m_other->createOverrideRedirect();
        m_other->setValues(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {popup});
        QCOMPARE(m_windows->activeWindow(), platform::WindowHandle(0));
        for (const char* name : {"_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK"})
            m_other->deleteProperty(root, name);
        for (const xcb_window_t gone : {popup, w, check})
            m_other->destroy(gone);
    }

    // Whether the manager has a minimised state: not where it lists no _NET_WM_STATE_HIDDEN,
    // nor under i3 (which lists it for the windows of a tab not shown, and never iconifies);
    // without a manager the state is the program's own.
    void minimisedStateOfTheManager_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("minimise");
        QTest::newRow("openbox") << "Openbox" << true << true << true;
        QTest::newRow("no hidden state") << "Tiler" << false << true << false;
        QTest::newRow("i3") << "i3" << true << true << false;
        QTest::newRow("no manager") << QString() << false << false << true;
    }
    void minimisedStateOfTheManager() {
        QFETCH(QString, name);
        QFETCH(bool, hidden);
        QFETCH(bool, manager);
        QFETCH(bool, minimise);
        const xcb_window_t root = m_other->root();
        const xcb_window_t check = m_other->create(QStringLiteral("manager"));
        if (manager) {
            m_other->setValues(check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
            m_other->setRawProperty(check, "_NET_WM_NAME", "UTF8_STRING", name.toUtf8());
            m_other->setValues(root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
        }
        std::vector<const char*> supported = {"_NET_ACTIVE_WINDOW", "_NET_WM_STATE"};
        if (hidden)
            supported.push_back("_NET_WM_STATE_HIDDEN");
        m_other->setAtoms(root, "_NET_SUPPORTED", supported);
        QCOMPARE(m_windows->capabilities().minimise, minimise);
        QVERIFY(m_windows->capabilities().otherWindows);
        for (const char* property : {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK"})
            m_other->deleteProperty(root, property);
        m_other->destroy(check);
    }

    // A window manager that starts after the program is noticed from the root's properties;
    // the active window it keeps is followed from then on, instead of the input focus.
    void windowManagerStartingLaterIsNoticed() {
        m_sources = std::make_unique<platform::SystemWakeSources>(
            m_clock, platform::X11WindowEvents::fromQt());
        m_sources->start();
        m_sources->setFollowingWindows(true);
        QVERIFY(!m_sources->isPolling()); // the input focus is followed meanwhile
        QSignalSpy reporting(m_sources->windowEvents(), &platform::WindowEvents::reportingChanged);
        const std::string home = g_server->home();
        m_openbox =
            xtest::Spawn({"openbox", "--sm-disable"},
                         {"DISPLAY=" + g_server->display(), "HOME=" + home,
                          "XDG_CONFIG_HOME=" + home + "/config",
                          "XDG_CACHE_HOME=" + home + "/cache", "XDG_DATA_HOME=" + home + "/data"});
        auto* events = dynamic_cast<platform::X11WindowEvents*>(m_sources->windowEvents());
        QVERIFY(events);
        QCOMPARE(events->following(), platform::X11WindowEvents::Following::InputFocus);
        QVERIFY(xtest::WaitUntil(
            [events] {
                return events->following() == platform::X11WindowEvents::Following::ActiveWindow;
            },
            15000, Pump));
        QVERIFY(m_sources->windowEvents()->reportsChanges());
        QVERIFY(reporting.size() >= 1);
        QVERIFY(!m_sources->isPolling());
        m_sources->setFollowingWindows(false);
    }

    // The user moves to another window: the handler wakes, and the window system then
    // answers with the new window.
    void focusChangeWakes() {
        QVERIFY(m_sources && m_sources->windowEvents()->reportsChanges());
        const xcb_window_t a = managed(QStringLiteral("Notepad - LETTER.TXT"));
        const xcb_window_t b = managed(QStringLiteral("Calculator"));
        for (const xcb_window_t w : {a, b, a}) {
            QSignalSpy wakes(m_sources.get(), &WakeSources::wake);
            m_other->activate(w);
            // openbox may clear _NET_ACTIVE_WINDOW before it names the new window, each a wake
            // of its own: a wake for the change must come once the new window is named.
            qsizetype seen = 0;
            const auto wokeOnTheNewWindow = [&] {
                bool changed = false;
                for (; seen < wakes.size(); ++seen)
                    changed |= bool(wakes[seen][0].value<WakeSources::Reasons>() &
                                    WakeSources::ActiveWindowChanged);
                return changed && m_windows->activeWindow() == platform::WindowHandle(w);
            };
            QVERIFY(xtest::WaitUntil(wokeOnTheNewWindow, 5000, Pump));
        }
        m_other->destroy(a);
        m_other->destroy(b);
    }

    // What happens to the watched window is reported, whether the program keeps WM_NAME
    // alone (as xterm does) or both names: each rename, its unmapping (hidden, withdrawn) and
    // its destruction; nothing of any other window, and nothing wakes the tick. Its events
    // are selected only while it is watched.
    void watchedWindowIsReported_data() {
        QTest::addColumn<bool>("netName");
        QTest::newRow("WM_NAME only") << false;
        QTest::newRow("WM_NAME and _NET_WM_NAME") << true;
    }
    void watchedWindowIsReported() {
        QFETCH(bool, netName);
        using Change = WakeSources::WatchedChange;
        QVERIFY(m_sources);
        const xcb_window_t marked = managed(QStringLiteral("Terminal"), netName);
        const xcb_window_t other = managed(QStringLiteral("Other"), netName);
        QCOMPARE(OurEventMask(marked), uint32_t(0));
        const uint32_t watching = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

        m_sources->watchTitle(marked);
        QCOMPARE(OurEventMask(marked), watching);
        QCOMPARE(OurEventMask(other), uint32_t(0));
        Pump();
        QSignalSpy reports(m_sources.get(), &WakeSources::watchedWindowChanged);
        const auto reported = [&](Change change) {
            return xtest::WaitUntil(
                [&] {
                    for (const QList<QVariant>& r : reports) {
                        if (r[0].value<platform::WindowHandle>() == marked &&
                            r[1].value<Change>() == change)
                            return true;
                    }
                    return false;
                },
                5000, Pump);
        };

        m_other->setTitle(other, QStringLiteral("Other, renamed"), netName);
        QTest::qWait(200);
        QVERIFY(reports.isEmpty());
        m_other->setTitle(marked, QStringLiteral("Terminal - vi"), netName);
        QVERIFY(reported(Change::Renamed));
        QTest::qWait(50);
        QCOMPARE(reports.size(), netName ? 2 : 1); // once for each property changed

        // Renames not asked for: not selected, not reported; hiding still is.
        m_sources->watchRenames(false);
        QCOMPARE(OurEventMask(marked), uint32_t(XCB_EVENT_MASK_STRUCTURE_NOTIFY));
        reports.clear();
        m_other->setTitle(marked, QStringLiteral("Terminal - less"), netName);
        QTest::qWait(200);
        QVERIFY(reports.isEmpty());
        xcb_unmap_window(m_other->connection(), marked);
        m_other->sync();
        QVERIFY(reported(Change::Hidden));
        m_sources->watchRenames(true);
        QCOMPARE(OurEventMask(marked), watching);
        m_other->map(marked);
        xtest::WaitUntil([&] { return m_other->isManaged(marked); });

        // No longer watched: deselected, and quiet.
        m_sources->watchTitle(0);
        QCOMPARE(OurEventMask(marked), uint32_t(0));
        reports.clear();
        m_other->setTitle(marked, QStringLiteral("Terminal - emacs"), netName);
        QTest::qWait(200);
        QVERIFY(reports.isEmpty());

        // Destroyed while watched: reported, and nothing is left to deselect. (The selection
        // is made before the other program destroys it: requests of two connections reach
        // the server in no set order.)
        m_sources->watchTitle(marked);
        QCOMPARE(OurEventMask(marked), watching);
        m_other->destroy(marked);
        QVERIFY(reported(Change::Destroyed));
        auto* events = static_cast<platform::X11WindowEvents*>(m_sources->windowEvents());
        QCOMPARE(events->watched(), platform::WindowHandle(0));
        m_other->destroy(other);
    }

    // The display's title token: one holder at a time; a copy that waits takes it when the
    // holder lets it go or ends, and one that loses it to another does not take it back.
    void titleTokenHasOneHolder() {
        platform::X11TitleToken first(0);
        platform::X11TitleToken second(0);
        QSignalSpy firstChanged(&first, &platform::X11TitleToken::changed);
        QSignalSpy secondChanged(&second, &platform::X11TitleToken::changed);
        first.seek(true);
        QVERIFY(first.holds());
        second.seek(true);
        QVERIFY(!second.holds());
        QTest::qWait(100);
        QVERIFY(!second.holds());

        first.seek(false); // let go: the waiting copy takes it
        QVERIFY(!first.holds());
        QVERIFY(xtest::WaitUntil([&] { return second.holds(); }, 5000, Pump));
        first.seek(true);
        QVERIFY(!first.holds());

        // Another client takes the selection by force: the holder gives way and waits.
        xcb_connection_t* c = m_other->connection();
        const xcb_window_t thief = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, thief, m_other->root(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(c, thief, m_other->atom("_MERIDOLA_TITLES_S0"), XCB_CURRENT_TIME);
        m_other->sync();
        QVERIFY(xtest::WaitUntil([&] { return !second.holds(); }, 5000, Pump));
        QTest::qWait(100);
        QVERIFY(!first.holds() && !second.holds());
        // The thief goes: one of the two waiting copies takes it, the other keeps waiting.
        m_other->destroy(thief);
        QVERIFY(xtest::WaitUntil([&] { return first.holds() || second.holds(); }, 5000, Pump));
        QTest::qWait(100);
        QVERIFY(first.holds() != second.holds());
    }

    // One of our own windows keeps the events Qt selected on it.
    void ownWindowKeepsQtSelection() {
        QVERIFY(m_sources);
        QWidget own;
        own.setWindowTitle(QStringLiteral("Our own"));
        own.show();
        QVERIFY(QTest::qWaitForWindowExposed(&own));
        const auto id = static_cast<xcb_window_t>(own.winId());
        const uint32_t qtMask = OurEventMask(id);
        QVERIFY(qtMask != 0);
        m_sources->watchTitle(id);
        QCOMPARE(OurEventMask(id), qtMask);
        m_sources->watchTitle(0);
        QCOMPARE(OurEventMask(id), qtMask);
    }

    // A watched window that vanishes is no error, when watched or when left.
    void vanishedWindowIsNoError() {
        QVERIFY(m_sources);
        const xcb_window_t gone = managed(QStringLiteral("Short-lived"));
        m_sources->watchTitle(gone);
        m_other->destroy(gone);
        m_sources->watchTitle(0);
        m_other->sync();
        m_sources->watchTitle(gone);
        m_sources->watchTitle(0);
        QTest::qWait(100);
    }

private:
    xcb_window_t managed(const QString& title, bool netName = true) {
        const xcb_window_t w = m_other->create(title, netName);
        xtest::WaitUntil([&] { return m_other->isManaged(w); });
        return w;
    }

    fakes::FakeClock m_clock;
    std::unique_ptr<xtest::XClient> m_other;
    std::unique_ptr<platform::X11WindowSystem> m_windows;
    std::unique_ptr<platform::SystemWakeSources> m_sources;
    pid_t m_openbox = -1;
};

int main(int argc, char** argv) {
    // openbox is started by a test, later.
    return xtest::RunOnOwnServer<TstX11WakeSources>(argc, argv, false, g_server, g_whyNoServer);
}

#include "tst_x11wakesources.moc"
