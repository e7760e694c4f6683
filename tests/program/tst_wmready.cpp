// wm_ready, the shell sessions' wait for openbox, against X servers of the test's own: it
// returns once a window mapped then is managed, leaves no window behind, and fails when
// nothing would manage one.
#include "support/X11Fixture.h"

#include <QProcess>
#include <QTest>

namespace {

struct Run {
    int code = -1; // -1: crashed or did not end
    QByteArray errors;
};

// Ends a process the test started when the test leaves its scope, passed or not.
struct StopAtEnd {
    pid_t& pid;
    ~StopAtEnd() { xtest::StopProcess(pid); }
};

// wm_ready `args` with DISPLAY set to `display` (unset when empty).
Run runWmReady(const std::string& display, const QStringList& args = {}) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    if (!display.empty())
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(WM_READY), args);
    Run run;
    if (child.waitForStarted(10000) && child.waitForFinished(60000) &&
        child.exitStatus() == QProcess::NormalExit)
        run.code = child.exitCode();
    run.errors = child.readAllStandardError();
    return run;
}

// The windows of _NET_CLIENT_LIST on the root (none when it is missing).
std::vector<xcb_window_t> clientList(xtest::XClient& x) {
    std::vector<xcb_window_t> windows;
    if (const std::optional<QByteArray> list = x.property(x.root(), "_NET_CLIENT_LIST")) {
        for (qsizetype at = 0; at + qsizetype(sizeof(xcb_window_t)) <= list->size();
             at += qsizetype(sizeof(xcb_window_t))) {
            xcb_window_t w = XCB_WINDOW_NONE;
            std::memcpy(&w, list->constData() + at, sizeof w);
            windows.push_back(w);
        }
    }
    return windows;
}

} // namespace

class TstWmReady : public QObject {
    Q_OBJECT

private slots:
    void aWindowMappedThenIsManaged();
    void failsWithoutAWindowManager();
    void failsWithoutADisplay();
};

// openbox started at the same moment as wm_ready, as the shell session does: wm_ready sees
// it in the middle of its start-up. Several rounds, as that moment varies.
void TstWmReady::aWindowMappedThenIsManaged() {
    for (int round = 0; round < 5; ++round) {
        xtest::XServer server;
        std::string why;
        if (!server.start(false, &why))
            QSKIP(why.c_str());
        const std::string home = server.home();
        pid_t wm = xtest::Spawn(
            {"openbox", "--sm-disable"},
            {"DISPLAY=" + server.display(), "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
             "XDG_CACHE_HOME=" + home + "/cache", "XDG_DATA_HOME=" + home + "/data"});
        const StopAtEnd stopWm{wm};
        const Run run = runWmReady(server.display());
        QVERIFY2(run.code == 0, run.errors.constData());

        // The probe is gone: the one client the window manager lists is a window of ours.
        xtest::XClient other(server.display());
        QVERIFY(other.ok());
        const xcb_window_t w = other.create(QStringLiteral("Mapped at once"));
        QVERIFY2(xtest::WaitUntil([&] { return other.isManaged(w); }, 20000),
                 qPrintable(QStringLiteral("round %1").arg(round)));
        QVERIFY(xtest::WaitUntil([&] { return clientList(other) == std::vector{w}; }));
    }
}

void TstWmReady::failsWithoutAWindowManager() {
    xtest::XServer server;
    std::string why;
    if (!server.start(false, &why))
        QSKIP(why.c_str());
    const Run run = runWmReady(server.display(), {QStringLiteral("1")});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.errors.contains("no window manager"), run.errors.constData());
}

void TstWmReady::failsWithoutADisplay() {
    const Run run = runWmReady("");
    QCOMPARE(run.code, 1);
    QVERIFY2(run.errors.contains("DISPLAY"), run.errors.constData());
}

QTEST_GUILESS_MAIN(TstWmReady)
#include "tst_wmready.moc"
