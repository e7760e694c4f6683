#pragma once

#include "support/X11Fixture.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <string>

namespace xtest {

// The XCB errors Qt has reported since the test last cleared them, once
// CollectXcbErrors() has run; a test checks and clears the list around each case.
inline QStringList& XcbErrors() {
    static QStringList errors;
    return errors;
}

namespace detail {
inline QtMessageHandler& PreviousHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}
inline void CollectXcbErrors(QtMsgType type, const QMessageLogContext& context,
                             const QString& msg) {
    if (msg.contains(QLatin1String("XCB error")))
        XcbErrors().append(msg);
    if (PreviousHandler())
        PreviousHandler()(type, context, msg);
}
} // namespace detail

// Starts collecting XCB errors into XcbErrors(). Called from initTestCase(): QTest puts in
// its own message handler when the tests start, and this one passes every message on to it.
inline void CollectXcbErrors() {
    detail::PreviousHandler() = qInstallMessageHandler(detail::CollectXcbErrors);
}

// The main() of a test that needs an X server: runs the test object T on an Xvfb of its own
// (with openbox when `windowManager`), Qt on the xcb platform. Where no server can start, the
// test runs with no display at all (never anyone else's) and `whyNoServer` says why, for its
// QSKIP. `server` points at the running server while the tests run, else stays null.
template <class T>
int RunOnOwnServer(int argc, char** argv, bool windowManager, XServer*& server,
                   std::string& whyNoServer) {
    XServer own;
    if (own.start(windowManager, &whyNoServer)) {
        qputenv("DISPLAY", own.display().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        server = &own;
    } else {
        qunsetenv("DISPLAY");
    }
    // XCB errors must reach the handler that fails the test; the rest of qt.qpa is quiet.
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false;qt.qpa.xcb=true");
    int rc = 0;
    {
        QApplication app(argc, argv);
        T test;
        rc = QTest::qExec(&test, argc, argv);
    }
    server = nullptr;
    return rc;
}

} // namespace xtest
