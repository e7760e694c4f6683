// The real program, minimised with the title-bar message on, beside other programs' windows
// in every state they can be in, on an X server of the test's own (Xvfb with openbox): a
// window withdrawn while marked and mapped again, one that puts its own title back whenever
// it changes, one that retitles itself 50 times a second, one titled like a marked window but
// never marked, the program killed while a window is marked and then started again, and two
// copies on one display. Both title properties are compared, bytes and type, before and after.
#include "support/TitlePeer.h"
#include "support/X11Fixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

xtest::XServer* g_server = nullptr;
std::string g_why;

// Both title properties of a window, as stored.
struct Titles {
    std::optional<QByteArray> name, net;
    QString nameType, netType;
    bool operator==(const Titles& o) const {
        return name == o.name && net == o.net && nameType == o.nameType && netType == o.netType;
    }
    QString describe() const {
        return QStringLiteral("WM_NAME(%1) \"%2\", _NET_WM_NAME(%3) \"%4\"")
            .arg(nameType, QString::fromUtf8(name.value_or("(none)")), netType,
                 QString::fromUtf8(net.value_or("(none)")));
    }
};

// One copy of the program with its own settings and runtime folders.
struct Copy {
    QString folder;
    pid_t pid = -1;
    xcb_window_t window = XCB_WINDOW_NONE;
    QString runtime() const { return folder + QStringLiteral("/runtime"); }
    QString log() const { return folder + QStringLiteral("/stderr.log"); }
};

} // namespace

class TstOtherWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (!g_server)
            QSKIP(qPrintable(QStringLiteral("no X server of our own could be started: ") +
                             QString::fromStdString(g_why)));
        m_x = std::make_unique<xtest::XClient>(g_server->display());
        QVERIFY(m_x->ok());
    }
    void cleanup() {
        for (Copy* c : {&m_first, &m_second})
            stop(*c, SIGKILL);
        for (const xcb_window_t w : m_windows)
            m_x->destroy(w);
        m_windows.clear();
    }

    void otherWindows_data() {
        QTest::addColumn<QString>("scenario");
        for (const char* s : {"marked, withdrawn, mapped again", "puts its own title back",
                              "retitles itself 50 times a second", "looks marked, never marked",
                              "killed while marked, then a start", "two copies on one display"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void otherWindows() {
        QFETCH(QString, scenario);
        if (scenario.startsWith(u"marked"))
            withdrawn();
        else if (scenario.startsWith(u"puts"))
            putsItsTitleBack();
        else if (scenario.startsWith(u"retitles"))
            retitlesItself();
        else if (scenario.startsWith(u"looks"))
            looksMarked();
        else if (scenario.startsWith(u"killed"))
            killedWhileMarked();
        else
            twoCopies();
    }

private:
    // A window that its program hides while it carries the message gets its title back at
    // once, and keeps it when it is shown again and when the program ends.
    void withdrawn() {
        const xcb_window_t mail = window(QStringLiteral("Mail - Inbox (3)"));
        const xcb_window_t other = window(QStringLiteral("Other"));
        const Titles before = titles(mail);
        const Titles otherBefore = titles(other);
        start(m_first);
        minimise(m_first);
        m_x->activate(mail);
        QVERIFY2(waitMarked(mail, QStringLiteral("Mail - Inbox (3)")), qPrintable(describe(mail)));

        // Withdrawn as ICCCM has it: unmapped, and the window manager told.
        xcb_unmap_window(m_x->connection(), mail);
        xcb_unmap_notify_event_t e{};
        e.response_type = XCB_UNMAP_NOTIFY;
        e.event = m_x->root();
        e.window = mail;
        xcb_send_event(m_x->connection(), 0, m_x->root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
        m_x->sync();
        QVERIFY2(xtest::WaitUntil([&] { return titles(mail) == before; }, 5000),
                 qPrintable(describe(mail)));

        m_x->activate(other);
        QVERIFY(waitMarked(other, QStringLiteral("Other")));
        m_x->map(mail); // shown again, not active
        QTest::qWait(500);
        QVERIFY2(titles(mail) == before || isMarked(mail, QStringLiteral("Mail - Inbox (3)")),
                 qPrintable(describe(mail)));
        m_x->activate(other);
        QVERIFY(xtest::WaitUntil([&] { return titles(mail) == before; }, 5000));
        stop(m_first, SIGTERM);
        QVERIFY2(titles(mail) == before, qPrintable(describe(mail)));
        QVERIFY2(titles(other) == otherBefore, qPrintable(describe(other)));
    }

    // A program that puts its own title back over the message is not fought: a few writes,
    // none after the third take-off, at most one a second, and it keeps its title.
    void putsItsTitleBack() {
        xtest::TitlePeer peer(g_server->display(), xtest::TitlePeer::Mode::PutsItsTitleBack,
                              QStringLiteral("Terminal - vi"));
        QVERIFY(peer.ok());
        managed(peer.window());
        const Titles before = titles(peer.window());
        start(m_first);
        minimise(m_first);
        peer.start();
        m_x->activate(peer.window());
        QTest::qWait(5000);
        const int early = peer.othersWrites();
        QTest::qWait(3000);
        const int late = peer.othersWrites();
        peer.stop();
        QVERIFY2(early >= 1 && early <= 6, qPrintable(QString::number(early)));
        QCOMPARE(late, early); // left alone
        QVERIFY2(titles(peer.window()) == before, qPrintable(describe(peer.window())));
        stop(m_first, SIGTERM);
        QVERIFY2(titles(peer.window()) == before, qPrintable(describe(peer.window())));
    }

    // A window that retitles itself 50 times a second carries the message at most once a
    // second, is never given up for it, and has it again within a second of its last change.
    void retitlesItself() {
        xtest::TitlePeer peer(g_server->display(), xtest::TitlePeer::Mode::Retitles,
                              QStringLiteral("Progress 0"));
        QVERIFY(peer.ok());
        managed(peer.window());
        start(m_first);
        minimise(m_first);
        m_x->activate(peer.window());
        QVERIFY(waitMarked(peer.window(), QStringLiteral("Progress 0")));
        const int before = peer.othersWrites();
        peer.start();
        QTest::qWait(4000);
        peer.stop();
        const int writes = peer.othersWrites() - before;
        QVERIFY2(writes >= 2 && writes <= 5, qPrintable(QString::number(writes)));
        QVERIFY2(waitMarked(peer.window(), peer.title(), 1500),
                 qPrintable(describe(peer.window())));
        stop(m_first, SIGTERM);
        const Titles after = titles(peer.window());
        QCOMPARE(after.name.value_or(""), peer.title().toLatin1());
        QCOMPARE(after.nameType, QStringLiteral("STRING"));
        QCOMPARE(after.net.value_or(""), peer.title().toUtf8());
        QCOMPARE(after.netType, QStringLiteral("UTF8_STRING"));
    }

    // Titles that look marked, and a window carrying our very marker that this program never
    // wrote, keep every byte through a minimise, a restore, the end and a new start.
    void looksMarked() {
        const QList<QString> names = {QStringLiteral("Chat  < 3 new >"),
                                      QStringLiteral("Build  < 04:10 pm >"),
                                      QStringLiteral("a < b - Editor")};
        // Minimised, so that none is ever the active window while the program is minimised:
        // none is ever marked, and every one is there for the clean-ups at restore and start.
        QList<xcb_window_t> lookAlikes;
        QList<Titles> before;
        for (const QString& name : names) {
            lookAlikes << window(name);
            before << titles(lookAlikes.last());
            iconified(lookAlikes.last());
        }
        const xcb_window_t work = window(QStringLiteral("Work"));
        const Titles workBefore = titles(work);
        const auto untouched = [&] {
            for (int i = 0; i < lookAlikes.size(); ++i) {
                if (!(titles(lookAlikes[i]) == before[i]))
                    return false;
            }
            return true;
        };
        start(m_first);
        m_x->activate(work);
        minimise(m_first);
        m_x->activate(work);
        QVERIFY(waitMarked(work, QStringLiteral("Work")));
        m_x->activate(m_first.window); // restored
        QVERIFY(xtest::WaitUntil([&] { return titles(work) == workBefore; }, 5000));
        QTest::qWait(300);
        QVERIFY(untouched());
        stop(m_first, SIGTERM);
        QVERIFY(untouched());
        start(m_first); // a new start cleans up after its first frame
        QTest::qWait(1000);
        QVERIFY(untouched());
        QVERIFY(titles(work) == workBefore);
    }

    // Killed while a window carries the message: the next start gives it its title back,
    // byte for byte, and removes the record.
    void killedWhileMarked() {
        const QString title = QStringLiteral("Café - LETTER.TXT");
        const xcb_window_t letter = window(title);
        const Titles before = titles(letter);
        start(m_first);
        minimise(m_first);
        m_x->activate(letter);
        QVERIFY(waitMarked(letter, title));
        const QString record = m_first.runtime() + QStringLiteral("/meridola.titles");
        QVERIFY(QFile::exists(record));
        stop(m_first, SIGKILL);
        QVERIFY(isMarked(letter, title)); // what a crash leaves

        start(m_first);
        QVERIFY2(xtest::WaitUntil([&] { return titles(letter) == before; }, 10000),
                 qPrintable(describe(letter)));
        QVERIFY(xtest::WaitUntil([&] { return !QFile::exists(record); }, 2000));
        stop(m_first, SIGTERM);
        QVERIFY(titles(letter) == before);
    }

    // Two copies on one display (two runtime folders): only one marks, the other says so once
    // and takes over when the first ends.
    void twoCopies() {
        const xcb_window_t notes = window(QStringLiteral("Notes"));
        const Titles before = titles(notes);
        start(m_first);
        minimise(m_first);
        start(m_second);
        minimise(m_second);
        m_x->activate(notes);
        QVERIFY(waitMarked(notes, QStringLiteral("Notes")));
        QTest::qWait(1500);
        QVERIFY2(isMarked(notes, QStringLiteral("Notes")), qPrintable(describe(notes)));
        QVERIFY(xtest::WaitUntil(
            [&] {
                QFile log(m_second.log());
                return log.open(QIODevice::ReadOnly) && log.readAll().count("another copy") == 1;
            },
            3000));

        stop(m_first, SIGTERM); // the second takes over
        QVERIFY2(waitMarked(notes, QStringLiteral("Notes"), 10000), qPrintable(describe(notes)));
        stop(m_second, SIGTERM);
        QVERIFY2(titles(notes) == before, qPrintable(describe(notes)));
    }

    xcb_window_t window(const QString& title) {
        const xcb_window_t w = m_x->create(title, true);
        m_windows << w;
        managed(w);
        return w;
    }
    void managed(xcb_window_t w) {
        if (!xtest::WaitUntil([&] { return m_x->isManaged(w); }, 20000))
            QTest::qFail("the window manager did not take the window on", __FILE__, __LINE__);
    }
    Titles titles(xcb_window_t w) {
        Titles t;
        t.name = m_x->property(w, "WM_NAME", &t.nameType);
        t.net = m_x->property(w, "_NET_WM_NAME", &t.netType);
        return t;
    }
    QString describe(xcb_window_t w) { return titles(w).describe(); }
    // The title is `own` and exactly one message of the digital style.
    bool isMarked(xcb_window_t w, const QString& own) {
        static const QRegularExpression marker(QStringLiteral("^  < \\d\\d:\\d\\d [ap]m >$"));
        const Titles t = titles(w);
        const QString net = QString::fromUtf8(t.net.value_or(""));
        return net.startsWith(own) && marker.match(net.mid(own.size())).hasMatch() &&
               t.name.value_or("") == net.toLatin1();
    }
    bool waitMarked(xcb_window_t w, const QString& own, int ms = 5000) {
        return xtest::WaitUntil([&] { return isMarked(w, own); }, ms);
    }

    void start(Copy& c) {
        if (c.folder.isEmpty()) {
            c.folder = QString::fromStdString(g_server->home()) +
                       (&c == &m_first ? QStringLiteral("/first") : QStringLiteral("/second"));
            QVERIFY(QDir().mkpath(c.folder + QStringLiteral("/config")));
            QVERIFY(QDir().mkpath(c.runtime()));
            QFile::setPermissions(c.runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
            QFile ini(c.folder + QStringLiteral("/config/MERIDOLA.INI"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[TITLEBAR]\nOn=1\nStyle=1\n");
        }
        const std::string folder = c.folder.toStdString();
        // Without the right to set the clock; the shell sends standard error to the log.
        const std::vector<std::string> argv =
            xtest::WithoutClockRight(MERIDOLA_PROGRAM, "exec \"$@\" 2>>\"$COPY_LOG\"");
        c.pid = xtest::Spawn(
            argv, {"DISPLAY=" + g_server->display(), "XDG_CONFIG_HOME=" + folder + "/config",
                   "XDG_RUNTIME_DIR=" + folder + "/runtime", "XDG_CACHE_HOME=" + folder + "/cache",
                   "COPY_LOG=" + folder + "/stderr.log", "QT_QPA_PLATFORM=xcb",
                   "ASAN_OPTIONS=detect_leaks=0"});
        c.window = XCB_WINDOW_NONE;
        QVERIFY2(xtest::WaitUntil([&] { return (c.window = windowOf(c.pid)) != 0; }, 20000),
                 "the main window did not appear");
        managed(c.window);
    }
    // The program's main window: the client whose _NET_WM_PID is `pid`.
    xcb_window_t windowOf(pid_t pid) {
        const auto list = m_x->property(m_x->root(), "_NET_CLIENT_LIST");
        if (!list)
            return XCB_WINDOW_NONE;
        const auto* ids = reinterpret_cast<const xcb_window_t*>(list->constData());
        for (qsizetype i = 0; i < list->size() / 4; ++i) {
            const auto owner = m_x->property(ids[i], "_NET_WM_PID");
            if (owner && owner->size() == 4 &&
                *reinterpret_cast<const uint32_t*>(owner->constData()) == uint32_t(pid))
                return ids[i];
        }
        return XCB_WINDOW_NONE;
    }
    void minimise(const Copy& c) { iconified(c.window); }
    void iconified(xcb_window_t w) {
        m_x->iconify(w);
        QVERIFY(xtest::WaitUntil(
            [&] {
                const auto state = m_x->property(w, "WM_STATE");
                return state && state->size() >= 4 &&
                       *reinterpret_cast<const uint32_t*>(state->constData()) == 3;
            },
            5000));
    }
    void stop(Copy& c, int sig) {
        if (c.pid <= 0)
            return;
        ::kill(c.pid, sig);
        ::waitpid(c.pid, nullptr, 0);
        c.pid = -1;
        m_x->sync();
    }

    std::unique_ptr<xtest::XClient> m_x;
    QList<xcb_window_t> m_windows;
    Copy m_first;
    Copy m_second;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    xtest::XServer server;
    if (server.start(true, &g_why))
        g_server = &server;
    TstOtherWindows test;
    const int rc = QTest::qExec(&test, argc, argv);
    g_server = nullptr;
    return rc;
}

#include "tst_otherwindows.moc"
