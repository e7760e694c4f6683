// The display check made before the application object exists, against an X server of the
// test's own that resets whenever its last client leaves, as X servers do by default.
#include "platform/x11/DisplayReach.h"

#include "support/X11Fixture.h"

#include <QTest>

#include <chrono>
#include <cstdlib>
#include <thread>

class TstDisplayReach : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The connection that answered stays open until it is released, so the server does not
    // reset between the check and the client that connects next (Qt's, in the program): a
    // connection made during a reset fails. Seen here without a race: an atom that the next
    // client interns outlives it while the check's connection is held, as no reset wipes it.
    void serverUpUntilReleased() {
        xtest::XServer server;
        std::string why;
        if (!server.start(false, &why, true))
            QSKIP(why.c_str());
        qputenv("DISPLAY", QByteArray::fromStdString(server.display()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        QCOMPARE(platform::UnreachableDisplays(), QString());

        const char name[] = "MERIDOLA_DISPLAY_REACH";
        xcb_connection_t* next = xcb_connect(nullptr, nullptr);
        QCOMPARE(xcb_connection_has_error(next), 0);
        std::free(
            xcb_intern_atom_reply(next, xcb_intern_atom(next, 0, sizeof name - 1, name), nullptr));
        xcb_disconnect(next);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        xcb_connection_t* check = xcb_connect(nullptr, nullptr);
        QCOMPARE(xcb_connection_has_error(check), 0);
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(check, xcb_intern_atom(check, 1, sizeof name - 1, name), nullptr);
        const bool kept = atom && atom->atom != XCB_ATOM_NONE;
        std::free(atom);
        xcb_disconnect(check);
        platform::ReleaseReachedDisplay();
        QVERIFY2(kept, "the server reset between the display check and the next client");
    }

    // Without a server there is nothing to hold, and releasing is harmless.
    void nothingHeldWithoutServer() {
        qputenv("DISPLAY", ":4711");
        qputenv("QT_QPA_PLATFORM", "xcb");
        QCOMPARE(platform::UnreachableDisplays(), QStringLiteral("X11 display \":4711\""));
        platform::ReleaseReachedDisplay();
        platform::ReleaseReachedDisplay();
    }
};

QTEST_GUILESS_MAIN(TstDisplayReach)
#include "tst_displayreach.moc"
