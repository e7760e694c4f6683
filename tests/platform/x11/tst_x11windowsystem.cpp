// The X11 adaptor and the title-bar message on real X windows: a private Xvfb with openbox,
// client windows of "another program" (and an xterm), checked with the adaptor and xprop.
#include "platform/qt/QtTopmost.h"
#include "platform/x11/X11WindowSystem.h"
#include "support/FakeServices.h"
#include "support/X11TestMain.h"
#include "widgets/core/TitleBarMessage.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <QWidget>

#include <memory>

using platform::WindowHandle;

namespace {

// The phrase the main window shows, as it hands it to the title-bar message.
QString g_timePhrase;

xtest::XServer* g_server = nullptr;
std::string g_whyNoServer;
// One property as xprop shows it: its type and its text; empty type when it is not set.
struct XpropValue {
    QString type;
    QString text;
};
XpropValue Xprop(xcb_window_t w, const char* property) {
    const QStringList lines = xtest::Xprop(g_server->display(), w, property);
    const QString name = QString::fromLatin1(property);
    for (const QString& line : lines) {
        if (!line.startsWith(name + QLatin1Char('(')))
            continue;
        const qsizetype close = line.indexOf(QLatin1Char(')'));
        const qsizetype eq = line.indexOf(QStringLiteral(" = "));
        XpropValue v;
        v.type = line.mid(name.size() + 1, close - name.size() - 1);
        v.text = line.mid(eq + 3);
        if (v.text.startsWith(QLatin1Char('"')) && v.text.endsWith(QLatin1Char('"')))
            v.text = v.text.mid(1, v.text.size() - 2);
        return v;
    }
    return {};
}

// A program's own title, as the bytes it writes (see XClient::setTitle).
QByteArray NameBytes(const QString& title) {
    const bool latin1 =
        std::all_of(title.begin(), title.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    return latin1 ? title.toLatin1() : title.toUtf8();
}

// Forwards to the real adaptor; a hook runs before each call that names a window.
class HookedWindows final : public platform::WindowSystem {
public:
    // Installed as the window system of `services`, it hands the place back when it goes, so
    // that nothing that outlives the test case calls into it.
    HookedWindows(platform::WindowSystem& inner, platform::Services& services)
        : m_inner(inner), m_services(services) {
        m_services.windows = this;
    }
    ~HookedWindows() override {
        if (m_services.windows == this)
            m_services.windows = &m_inner;
    }
    HookedWindows(const HookedWindows&) = delete;
    HookedWindows& operator=(const HookedWindows&) = delete;
    std::function<void(const char*, WindowHandle)> hook;
    WindowHandle activeWindow() override { return m_inner.activeWindow(); }
    QString title(WindowHandle w) override { return run("title", w), m_inner.title(w); }
    platform::StoredTitle storedTitle(WindowHandle w) override {
        return run("storedTitle", w), m_inner.storedTitle(w);
    }
    WindowHandle parent(WindowHandle w) override { return run("parent", w), m_inner.parent(w); }
    bool exists(WindowHandle w) override { return run("exists", w), m_inner.exists(w); }
    bool isVisible(WindowHandle w) override { return run("isVisible", w), m_inner.isVisible(w); }
    bool isMinimised(WindowHandle w) override {
        return run("isMinimised", w), m_inner.isMinimised(w);
    }
    QList<WindowHandle> topLevelWindows() override { return m_inner.topLevelWindows(); }
    QByteArray setTitle(WindowHandle w, const QString& t) override {
        run("setTitle", w);
        return m_inner.setTitle(w, t);
    }
    void restoreTitle(WindowHandle w, const QByteArray& bytes) override {
        run("restoreTitle", w);
        m_inner.restoreTitle(w, bytes);
    }
    void setIconName(WindowHandle w, const QString& name) override {
        run("setIconName", w);
        m_inner.setIconName(w, name);
    }

private:
    void run(const char* call, WindowHandle w) {
        if (hook)
            hook(call, w);
    }
    platform::WindowSystem& m_inner;
    platform::Services& m_services;
};

class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

class TstX11WindowSystem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void xcbErrorsAreCaught();
    void factoryChoosesX11();
    void titlesFromBothProperties();
    void putAndRemoveOnRealWindows();
    void putAndRemoveOnXterm();
    void titlesGivenBackByteForByte_data();
    void titlesGivenBackByteForByte();
    void markerLeftByAKilledRun_data();
    void markerLeftByAKilledRun();
    void xtermInUtf8Locale_data();
    void xtermInUtf8Locale();
    void activeWindowFollowsActivation();
    void minimisedWindow();
    void dialogPassesToOwner();
    void vanishedWindow();
    void topmostOnShownWindow();
    void topmostBeforeShown();
    void randomisedOnRealWindows();

private:
    bool netState(WId w, const char* state) {
        const auto atoms = m_other->property(xcb_window_t(w), "_NET_WM_STATE");
        if (!atoms)
            return false;
        const xcb_atom_t wanted = m_other->atom(state);
        const auto* a = reinterpret_cast<const xcb_atom_t*>(atoms->constData());
        for (qsizetype i = 0; i < atoms->size() / 4; ++i) {
            if (a[i] == wanted)
                return true;
        }
        return false;
    }
    // Starts an xterm titled `title` with `env`; its window, or 0 (the xterm stopped again).
    WindowHandle startXterm(const QString& title, const std::vector<std::string>& env,
                            const std::vector<std::string>& options, pid_t* pid) {
        std::vector<std::string> argv = {"xterm"};
        argv.insert(argv.end(), options.begin(), options.end());
        for (const char* a : {"-T", "", "-e", "sleep", "600"})
            argv.push_back(a);
        argv[argv.size() - 4] = title.toStdString();
        std::vector<std::string> environment = {"DISPLAY=" + g_server->display(),
                                                "HOME=" + g_server->home()};
        environment.insert(environment.end(), env.begin(), env.end());
        *pid = xtest::Spawn(argv, environment);
        WindowHandle w = 0;
        xtest::WaitUntil(
            [&] {
                for (const WindowHandle h : m_ws->topLevelWindows()) {
                    if (m_ws->title(h) == title)
                        w = h;
                }
                return w != 0;
            },
            10000);
        if (w == 0)
            xtest::StopProcess(*pid);
        return w;
    }
    // A window of another program, once the window manager has taken it on; `beforeMap`
    // stores what the program stores before it shows the window. A window the manager does
    // not take on fails the test here, not in a later check that would hide the reason.
    xcb_window_t managedWindow(const QString& title, bool netName,
                               xcb_window_t owner = XCB_WINDOW_NONE,
                               const std::function<void(xcb_window_t)>& beforeMap = {}) {
        const xcb_window_t w = m_other->createUnmapped(title, netName, owner);
        if (beforeMap)
            beforeMap(w);
        m_other->map(w);
        if (!xtest::WaitUntil([&] { return m_other->isManaged(w); }, kManageMs))
            QTest::qFail("the window manager did not take the window on", __FILE__, __LINE__);
        return w;
    }
    // How long the window manager may take to manage a new window on a loaded machine.
    static constexpr int kManageMs = 20000;

    std::unique_ptr<platform::X11WindowSystem> m_ws;
    std::unique_ptr<xtest::XClient> m_other;
    // The message as the main window's tick puts it (on the active window) and takes it off.
    void put(WindowHandle active, int style, const QString& phrase = QString()) {
        m_message->follow(active, true, widgets::TitleStyleOf(style), phrase);
    }
    void remove() { m_message->takeOff(); }

    std::unique_ptr<fakes::ScopedFakes> m_fakes;
    std::unique_ptr<widgets::TitleBarMessage> m_message;
    std::unique_ptr<platform::QtTopmost> m_topmost;
};

void TstX11WindowSystem::initTestCase() {
    if (!g_server)
        QSKIP(qPrintable(QStringLiteral("no X server of our own could be started: ") +
                         QString::fromStdString(g_whyNoServer)));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_ws = platform::X11WindowSystem::fromQt();
    QVERIFY(m_ws);
    m_topmost = std::make_unique<platform::QtTopmost>(m_ws.get());
    m_other = std::make_unique<xtest::XClient>(g_server->display());
    QVERIFY(m_other->ok());
    xtest::CollectXcbErrors();
}

void TstX11WindowSystem::init() {
    g_timePhrase.clear();
    m_fakes = std::make_unique<fakes::ScopedFakes>();
    m_fakes->clock.set(QDate(2026, 3, 4), QTime(16, 10, 0));
    m_fakes->services().windows = m_ws.get();
    m_fakes->services().topmost = m_topmost.get();
    m_message =
        std::make_unique<widgets::TitleBarMessage>(m_fakes->services(), widgets::TitleRecord());
    xtest::XcbErrors().clear();
}

void TstX11WindowSystem::cleanup() {
    m_message.reset();
    m_fakes.reset();
    QCoreApplication::processEvents();
    QVERIFY2(xtest::XcbErrors().isEmpty(), qPrintable(xtest::XcbErrors().join(QLatin1Char('\n'))));
}

// The check in cleanup() sees an X error that reaches Qt's event queue.
void TstX11WindowSystem::xcbErrorsAreCaught() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11 && x11->connection());
    const xcb_window_t gone = managedWindow(QStringLiteral("Gone"), true);
    m_other->destroy(gone);
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, gone, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 1, "x");
    xcb_flush(x11->connection());
    QVERIFY(xtest::WaitUntil([] { return !xtest::XcbErrors().isEmpty(); }, 5000,
                             [] { QCoreApplication::processEvents(); }));
    xtest::XcbErrors().clear();
}

void TstX11WindowSystem::factoryChoosesX11() {
    const std::unique_ptr<platform::WindowSystem> ws = platform::CreateWindowSystem();
    QVERIFY(dynamic_cast<platform::X11WindowSystem*>(ws.get()));
    QVERIFY(ws->capabilities().all());
}

void TstX11WindowSystem::titlesFromBothProperties() {
    const QString cafe = QStringLiteral("Café - LETTER.TXT");
    const xcb_window_t both = managedWindow(cafe, true);
    const xcb_window_t nameOnly = managedWindow(QStringLiteral("Terminal"), false);
    const xcb_window_t snowman = managedWindow(QStringLiteral("☃ – Überblick"), false);

    QCOMPARE(m_ws->title(both), cafe);
    QCOMPARE(m_ws->title(nameOnly), QStringLiteral("Terminal"));
    QCOMPARE(m_ws->title(snowman), QStringLiteral("☃ – Überblick"));
    // _NET_WM_NAME wins over WM_NAME.
    xcb_change_property(m_other->connection(), XCB_PROP_MODE_REPLACE, both, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 3, "old");
    m_other->sync();
    QCOMPARE(m_ws->title(both), cafe);

    const QList<WindowHandle> all = m_ws->topLevelWindows();
    QVERIFY(all.contains(both) && all.contains(nameOnly) && all.contains(snowman));
    for (xcb_window_t w : {both, nameOnly, snowman})
        m_other->destroy(w);
}

void TstX11WindowSystem::putAndRemoveOnRealWindows() {
    const QString cafe = QStringLiteral("Café - LETTER.TXT");
    const xcb_window_t a = managedWindow(cafe, true);
    const xcb_window_t b = managedWindow(QStringLiteral("a < b - Editor"), true);
    g_timePhrase = QStringLiteral("about ten past four.");
    const QString marked = cafe + QStringLiteral("  < It's about ten past four. >");

    const quint64 writes = m_ws->titleWrites();
    put(a, 0, g_timePhrase);
    QCOMPARE(Xprop(a, "_NET_WM_NAME").type, QStringLiteral("UTF8_STRING"));
    QCOMPARE(Xprop(a, "_NET_WM_NAME").text, marked);
    QCOMPARE(Xprop(a, "WM_NAME").type, QStringLiteral("STRING"));
    QCOMPARE(m_other->property(a, "WM_NAME").value(), marked.toLatin1());
    QCOMPARE(m_ws->title(a), marked);
    // The other window is untouched.
    QCOMPARE(Xprop(b, "_NET_WM_NAME").text, QStringLiteral("a < b - Editor"));

    // Every second the same: nothing written.
    for (int i = 0; i < 5; ++i)
        put(a, 0, g_timePhrase);
    QCOMPARE(m_ws->titleWrites(), writes + 1);

    remove();
    QCOMPARE(Xprop(a, "_NET_WM_NAME").text, cafe);
    QCOMPARE(m_other->property(a, "_NET_WM_NAME").value(), cafe.toUtf8());
    QCOMPARE(m_other->property(a, "WM_NAME").value(), cafe.toLatin1());

    // A title with a "<" of its own keeps it.
    put(b, 1, g_timePhrase);
    QCOMPARE(Xprop(b, "_NET_WM_NAME").text, QStringLiteral("a < b - Editor  < 04:10 pm >"));
    QCOMPARE(m_message->marked(), WindowHandle(b));
    remove();
    QCOMPARE(Xprop(b, "_NET_WM_NAME").text, QStringLiteral("a < b - Editor"));
    QCOMPARE(Xprop(b, "WM_NAME").text, QStringLiteral("a < b - Editor"));
    QCOMPARE(m_message->marked(), WindowHandle(0));

    m_other->destroy(a);
    m_other->destroy(b);
}

// xterm keeps WM_NAME alone: the message goes there, and no _NET_WM_NAME of ours is left to
// hide the titles xterm sets later.
void TstX11WindowSystem::putAndRemoveOnXterm() {
    if (QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty())
        QSKIP("xterm is not installed (scripts/setup installs it)");
    const QString title = QStringLiteral("vim a < b.txt");
    pid_t xterm = -1;
    const WindowHandle w = startXterm(title, {}, {}, &xterm);
    QVERIFY2(w != 0, "the xterm window did not appear");
    QCOMPARE(Xprop(xcb_window_t(w), "WM_NAME").text, title);
    QCOMPARE(Xprop(xcb_window_t(w), "_NET_WM_NAME").type, QString());

    // Listed by the window manager a moment before it maps the window.
    QVERIFY(xtest::WaitUntil([&] { return m_ws->isVisible(w); }));
    put(w, 1, g_timePhrase);
    QCOMPARE(Xprop(xcb_window_t(w), "WM_NAME").text, title + QStringLiteral("  < 04:10 pm >"));
    QCOMPARE(Xprop(xcb_window_t(w), "_NET_WM_NAME").type, QString());
    remove();
    QCOMPARE(Xprop(xcb_window_t(w), "WM_NAME").text, title);
    QCOMPARE(Xprop(xcb_window_t(w), "WM_NAME").type, QStringLiteral("STRING"));
    QCOMPARE(Xprop(xcb_window_t(w), "_NET_WM_NAME").type, QString());
    xtest::StopProcess(xterm);
}

// Every kind of title a program can store, on windows made through xcb: read as the right
// characters, marked in the property's own type, and after the removal both properties
// are again exactly what the program stored, type and bytes. A title too long to handle
// is left alone.
void TstX11WindowSystem::titlesGivenBackByteForByte_data() {
    QTest::addColumn<QByteArray>("nameType"); // empty: no WM_NAME
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("netType"); // empty: no _NET_WM_NAME
    QTest::addColumn<QByteArray>("net");
    QTest::addColumn<QString>("reads");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<QString>("markedNameType");

    const QByteArray string = "STRING";
    const QByteArray ct = "COMPOUND_TEXT";
    const QByteArray utf8 = "UTF8_STRING";
    const QByteArray none;
    QTest::newRow("STRING, Latin-1")
        << string << QByteArray("Caf\xe9 - LETTER.TXT") << none << none
        << QStringLiteral("Café - LETTER.TXT") << true << QStringLiteral("STRING");
    QTest::newRow("COMPOUND_TEXT, Cyrillic")
        << ct << QByteArray::fromHex("1b2d4cbfe0d8d2d5e220dcd8e0") << none << none
        << QStringLiteral("Привет мир") << true << QStringLiteral("COMPOUND_TEXT");
    QTest::newRow("COMPOUND_TEXT, Japanese")
        << ct << QByteArray::fromHex("1b242842467c4b5c386c1b2842201b242842433c4b76") << none << none
        << QStringLiteral("日本語 端末") << true << QStringLiteral("COMPOUND_TEXT");
    QTest::newRow("COMPOUND_TEXT, euro sign")
        << ct << QByteArray::fromHex("50726963652035201b2d62a4") << none << none
        << QStringLiteral("Price 5 €") << true << QStringLiteral("COMPOUND_TEXT");
    QTest::newRow("COMPOUND_TEXT, UTF-8 segments")
        << ct << QByteArray::fromHex("1b2547e298831b254020736e6f77201b2547f09f98801b2540") << none
        << none << QStringLiteral("☃ snow 😀") << true << QStringLiteral("COMPOUND_TEXT");
    QTest::newRow("UTF8_STRING in WM_NAME")
        << utf8 << QStringLiteral("☃ – Überblick").toUtf8() << none << none
        << QStringLiteral("☃ – Überblick") << true << QStringLiteral("UTF8_STRING");
    QTest::newRow("STRING that cannot hold the title")
        << string
        << QByteArray("? \xdc"
                      "berblick")
        << utf8 << QStringLiteral("☃ Überblick").toUtf8() << QStringLiteral("☃ Überblick") << true
        << QStringLiteral("COMPOUND_TEXT");
    QTest::newRow("invalid UTF-8")
        << string << QByteArray("ab c") << utf8 << QByteArray("ab\xff\xfe c")
        << QStringLiteral("ab\uFFFD\uFFFD c") << true << QStringLiteral("COMPOUND_TEXT");
    QTest::newRow("NUL in WM_NAME") << string << QByteArray("abc\0def", 7) << none << none
                                    << QStringLiteral("abc") << true << QStringLiteral("STRING");
    QTest::newRow("NUL in _NET_WM_NAME")
        << string << QByteArray("abc def") << utf8 << QByteArray("abc\0def", 7)
        << QStringLiteral("abc") << true << QStringLiteral("STRING");
    QTest::newRow("WM_NAME differs from _NET_WM_NAME")
        << string << QByteArray("Old title") << utf8 << QByteArray("New title")
        << QStringLiteral("New title") << true << QStringLiteral("STRING");
    QTest::newRow("_NET_WM_NAME alone")
        << none << none << utf8 << QByteArray("Only EWMH") << QStringLiteral("Only EWMH") << true
        << QStringLiteral("STRING");

    const int bound = platform::X11WindowSystem::kMaxTitleBytes;
    QTest::newRow("title over the bound")
        << string << QByteArray(bound + 1, 'x') << none << none << QString() << false << QString();
    QTest::newRow("marked title would be over the bound")
        << string << QByteArray(bound - 4, 'x') << none << none
        << QString(bound - 4, QLatin1Char('x')) << false << QString();
    const uint64_t limit = uint64_t(xcb_get_maximum_request_length(m_other->connection())) * 4;
    QTest::newRow("title above the request limit")
        << string << QByteArray(qsizetype(limit) + 1024 * 1024, 'y') << utf8
        << QByteArray(qsizetype(limit) + 1024 * 1024, 'z') << QString() << false << QString();
    QTest::newRow("marked title above the request limit")
        << string << QByteArray(qsizetype(limit), 'y') + "  < 04:10 pm >" << none << none
        << QString() << false << QString();
}

void TstX11WindowSystem::titlesGivenBackByteForByte() {
    QFETCH(QByteArray, nameType);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, netType);
    QFETCH(QByteArray, net);
    QFETCH(QString, reads);
    QFETCH(bool, marks);
    QFETCH(QString, markedNameType);

    // Stored before the window is shown: a title of many MiB written in pieces while the
    // window manager watches makes it read the whole property again after every piece, which
    // keeps it busy for seconds after the row, and the next test's window goes unmanaged.
    const xcb_window_t w =
        managedWindow(QStringLiteral("placeholder"), false, XCB_WINDOW_NONE, [&](xcb_window_t u) {
            m_other->setRawProperty(u, "WM_NAME",
                                    nameType.isEmpty() ? nullptr : nameType.constData(), name);
            m_other->setRawProperty(u, "_NET_WM_NAME",
                                    netType.isEmpty() ? nullptr : netType.constData(), net);
        });
    struct Raw {
        std::optional<QByteArray> name, net;
        QString nameType, netType;
    };
    auto raw = [&] {
        Raw r;
        r.name = m_other->property(w, "WM_NAME", &r.nameType);
        r.net = m_other->property(w, "_NET_WM_NAME", &r.netType);
        return r;
    };
    const Raw before = raw();
    QCOMPARE(before.name.has_value(), !nameType.isEmpty());
    QCOMPARE(before.net.has_value(), !netType.isEmpty());
    QCOMPARE(m_ws->title(w), reads);

    const quint64 writes = m_ws->titleWrites();
    put(w, 1);
    const QString marked = reads + QStringLiteral("  < 04:10 pm >");
    if (marks) {
        QCOMPARE(m_ws->title(w), marked);
        // As the window manager and every other program read it.
        QCOMPARE(Xprop(w, "WM_NAME").type, markedNameType);
        QCOMPARE(Xprop(w, "WM_NAME").text, marked);
        if (before.net) {
            QCOMPARE(Xprop(w, "_NET_WM_NAME").type, QString::fromLatin1(netType));
            QCOMPARE(Xprop(w, "_NET_WM_NAME").text, marked);
        } else {
            QVERIFY(!m_other->property(w, "_NET_WM_NAME"));
        }
        QCOMPARE(m_message->marked(), WindowHandle(w));
    } else {
        QCOMPARE(m_ws->titleWrites(), writes);
        QCOMPARE(m_message->marked(), WindowHandle(0));
    }

    remove();
    const Raw after = raw();
    QCOMPARE(after.nameType, before.nameType);
    QCOMPARE(after.netType, before.netType);
    QVERIFY(after.name == before.name);
    QVERIFY(after.net == before.net);
    QVERIFY(m_ws->isConnected());
    m_other->destroy(w);
}

// A run that was killed while windows carried its message: the next start gives each window
// the record names its title back, in its own type: byte for byte where it still carries
// exactly what was written, only the marker off where its program retitled it keeping the
// marker. A window titled like a marked one that the record does not name keeps every byte.
void TstX11WindowSystem::markerLeftByAKilledRun_data() {
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("clean");
    QTest::newRow("STRING") << QByteArray("STRING") << QByteArray("Caf\xe9 - LETTER.TXT");
    QTest::newRow("COMPOUND_TEXT")
        << QByteArray("COMPOUND_TEXT") << QByteArray::fromHex("1b2d4cbfe0d8d2d5e220dcd8e0");
    QTest::newRow("UTF8_STRING") << QByteArray("UTF8_STRING")
                                 << QStringLiteral("☃ – Überblick").toUtf8();
}

void TstX11WindowSystem::markerLeftByAKilledRun() {
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, clean);
    const QByteArray marker = "  < 04:10 pm >";
    auto window = [&](const QByteArray& name) {
        return managedWindow(
            QStringLiteral("placeholder"), false, XCB_WINDOW_NONE,
            [&](xcb_window_t u) { m_other->setRawProperty(u, "WM_NAME", type.constData(), name); });
    };
    const xcb_window_t asWritten = window(clean);
    const xcb_window_t retitled = window(clean);
    const xcb_window_t lookAlike = window(clean + marker);
    const QByteArray before = m_ws->storedTitle(asWritten).bytes;
    const QString text = m_ws->title(asWritten);

    // What the killed run left: two marked windows, and its record of them.
    QTemporaryDir dir;
    const widgets::TitleRecord record(dir.filePath(QStringLiteral("meridola.titles")));
    const QString marked = text + QString::fromLatin1(marker);
    QList<widgets::RecordedTitle> left;
    for (const xcb_window_t w : {asWritten, retitled}) {
        left.append({w, m_ws->storedTitle(w).bytes, {marked}, {QString::fromLatin1(marker)}});
        m_ws->setTitle(w, marked);
    }
    m_ws->setTitle(retitled, QStringLiteral("Other - ") + marked); // by its program
    QVERIFY(record.save(m_ws->displayName(), left));
    const QByteArray lookAlikeBytes = m_other->property(lookAlike, "WM_NAME").value_or("");

    widgets::TitleBarMessage restarted(m_fakes->services(), record);
    restarted.cleanUpAfterCrash();
    QString typeAfter;
    QCOMPARE(m_other->property(asWritten, "WM_NAME", &typeAfter).value_or("(none)"), clean);
    QCOMPARE(typeAfter, QString::fromLatin1(type));
    QCOMPARE(m_ws->storedTitle(asWritten).bytes, before);
    QCOMPARE(m_ws->title(retitled), QStringLiteral("Other - ") + text);
    QCOMPARE(m_other->property(lookAlike, "WM_NAME").value_or("(none)"), lookAlikeBytes);
    QVERIFY(!QFile::exists(record.path()));
    for (const xcb_window_t w : {asWritten, retitled, lookAlike})
        m_other->destroy(w);
}

// xterm in a UTF-8 locale keeps a title outside Latin-1 as COMPOUND_TEXT in WM_NAME.
void TstX11WindowSystem::xtermInUtf8Locale_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("Cyrillic") << QStringLiteral("Привет мир");
    QTest::newRow("Japanese") << QStringLiteral("日本語 端末");
    QTest::newRow("euro sign") << QStringLiteral("Price 5 €");
}

void TstX11WindowSystem::xtermInUtf8Locale() {
    QFETCH(QString, title);
    if (QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty())
        QSKIP("xterm is not installed (scripts/setup installs it)");
    pid_t xterm = -1;
    const WindowHandle w = startXterm(title, {"LC_ALL=C.UTF-8"}, {"-u8"}, &xterm);
    QVERIFY2(w != 0, "the xterm window did not appear with its title read right");
    QString typeBefore;
    const std::optional<QByteArray> before = m_other->property(w, "WM_NAME", &typeBefore);
    QCOMPARE(typeBefore, QStringLiteral("COMPOUND_TEXT"));
    QVERIFY(!m_other->property(w, "_NET_WM_NAME"));

    QVERIFY(xtest::WaitUntil([&] { return m_ws->isVisible(w); }));
    put(w, 1);
    QCOMPARE(Xprop(xcb_window_t(w), "WM_NAME").type, QStringLiteral("COMPOUND_TEXT"));
    QCOMPARE(Xprop(xcb_window_t(w), "WM_NAME").text, title + QStringLiteral("  < 04:10 pm >"));
    QVERIFY(!m_other->property(w, "_NET_WM_NAME"));

    remove();
    QString typeAfter;
    QVERIFY(m_other->property(w, "WM_NAME", &typeAfter) == before);
    QCOMPARE(typeAfter, typeBefore);
    QVERIFY(!m_other->property(w, "_NET_WM_NAME"));
    xtest::StopProcess(xterm);
}

void TstX11WindowSystem::activeWindowFollowsActivation() {
    const xcb_window_t a = managedWindow(QStringLiteral("First"), true);
    const xcb_window_t b = managedWindow(QStringLiteral("Second"), true);

    m_other->activate(a);
    QVERIFY(xtest::WaitUntil([&] { return m_ws->activeWindow() == a; }));
    QVERIFY(xtest::WaitUntil([&] {
        const QList<WindowHandle> order = m_ws->topLevelWindows();
        return order.indexOf(a) >= 0 && order.indexOf(a) < order.indexOf(b);
    })); // topmost first
    m_other->activate(b);
    QVERIFY(xtest::WaitUntil([&] { return m_ws->activeWindow() == b; }));
    QVERIFY(xtest::WaitUntil([&] {
        const QList<WindowHandle> order = m_ws->topLevelWindows();
        return order.indexOf(b) >= 0 && order.indexOf(b) < order.indexOf(a);
    }));
    m_other->destroy(a);
    m_other->destroy(b);
}

void TstX11WindowSystem::minimisedWindow() {
    const xcb_window_t a = managedWindow(QStringLiteral("Notepad - LETTER.TXT"), true);
    const xcb_window_t b = managedWindow(QStringLiteral("Other"), true);
    QVERIFY(!m_ws->isMinimised(a));
    QVERIFY(m_ws->isVisible(a));

    put(a, 1, g_timePhrase);
    m_other->iconify(a);
    QVERIFY(xtest::WaitUntil([&] { return m_ws->isMinimised(a); }));
    QVERIFY(xtest::Xprop(g_server->display(), a, "WM_STATE")
                .join(QLatin1Char('\n'))
                .contains(QLatin1String("Iconic")));
    QVERIFY(!m_ws->isMinimised(b));
    // Minimised is still shown (on the task bar): the message can be taken off it.
    QVERIFY(m_ws->isVisible(a));
    remove();
    QCOMPARE(Xprop(a, "_NET_WM_NAME").text, QStringLiteral("Notepad - LETTER.TXT"));

    // A window that was never mapped is not visible and keeps its title.
    const xcb_window_t hidden = xcb_generate_id(m_other->connection());
    xcb_create_window(m_other->connection(), XCB_COPY_FROM_PARENT, hidden, m_other->root(), 0, 0,
                      10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    m_other->setTitle(hidden, QStringLiteral("Hidden"), true);
    QVERIFY(!m_ws->isVisible(hidden));
    put(hidden, 1, g_timePhrase);
    QCOMPARE(m_ws->title(hidden), QStringLiteral("Hidden"));
    for (xcb_window_t w : {a, b, hidden})
        m_other->destroy(w);
}

void TstX11WindowSystem::dialogPassesToOwner() {
    const xcb_window_t owner = managedWindow(QStringLiteral("Notepad - LETTER.TXT"), true);
    const xcb_window_t dialog = managedWindow(QStringLiteral("Find"), true, owner);
    QCOMPARE(m_ws->parent(dialog), WindowHandle(owner));
    QCOMPARE(m_ws->parent(owner), WindowHandle(0));

    put(dialog, 1, g_timePhrase);
    QCOMPARE(Xprop(owner, "_NET_WM_NAME").text,
             QStringLiteral("Notepad - LETTER.TXT  < 04:10 pm >"));
    QCOMPARE(Xprop(dialog, "_NET_WM_NAME").text, QStringLiteral("Find"));
    remove();
    QCOMPARE(Xprop(owner, "_NET_WM_NAME").text, QStringLiteral("Notepad - LETTER.TXT"));
    m_other->destroy(dialog);
    m_other->destroy(owner);
}

void TstX11WindowSystem::vanishedWindow() {
    const xcb_window_t w = managedWindow(QStringLiteral("Short-lived"), true);
    m_other->destroy(w);
    QCOMPARE(m_ws->title(w), QString());
    QVERIFY(!m_ws->exists(w));
    QVERIFY(!m_ws->isVisible(w));
    QVERIFY(!m_ws->isMinimised(w));
    QCOMPARE(m_ws->parent(w), WindowHandle(0));
    m_ws->setTitle(w, QStringLiteral("nobody there"));
    put(w, 1, g_timePhrase);
    remove();
    // The window manager drops it from its client list a moment later.
    QVERIFY(xtest::WaitUntil([&] { return !m_ws->topLevelWindows().contains(w); }));
    // Handles that never were windows.
    QCOMPARE(m_ws->title(0), QString());
    QVERIFY(!m_ws->exists(0xFFFFFFFFFFull));

    // Vanishing between the title read and the write.
    const xcb_window_t v = managedWindow(QStringLiteral("Going"), true);
    HookedWindows hooked(*m_ws, m_fakes->services());
    hooked.hook = [&](const char* call, WindowHandle h) {
        if (h == v && qstrcmp(call, "setTitle") == 0)
            m_other->destroy(v);
    };
    put(v, 1, g_timePhrase);
    QVERIFY(!m_ws->exists(v));
    QVERIFY(m_ws->isConnected());
}

void TstX11WindowSystem::topmostOnShownWindow() {
    PaintCounter w;
    w.setWindowTitle(QStringLiteral("Meridola!"));
    w.resize(200, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const WId id = w.windowHandle()->winId();
    QVERIFY(xtest::WaitUntil([&] { return m_other->isManaged(xcb_window_t(id)); }));
    m_other->selectStructureEvents(xcb_window_t(id));
    m_other->drainEventTypes();

    m_topmost->setTopmost(&w, true);
    auto process = [] { QCoreApplication::processEvents(); };
    QVERIFY(xtest::WaitUntil([&] { return netState(id, "_NET_WM_STATE_ABOVE"); }, 5000, process));
    QVERIFY(xtest::Xprop(g_server->display(), xcb_window_t(id), "_NET_WM_STATE")
                .join(QLatin1Char('\n'))
                .contains(QLatin1String("_NET_WM_STATE_ABOVE")));
    QCOMPARE(w.windowHandle()->winId(), id);
    QVERIFY(w.isVisible());

    // Asked again and again (every resize and some repaints): nothing happens at all.
    QTest::qWait(100);
    const int paints = w.paints;
    for (int i = 0; i < 1000; ++i)
        m_topmost->setTopmost(&w, true);
    QTest::qWait(100);
    QCOMPARE(w.paints, paints);

    m_topmost->setTopmost(&w, false);
    QVERIFY(xtest::WaitUntil([&] { return !netState(id, "_NET_WM_STATE_ABOVE"); }, 5000, process));
    const std::vector<uint8_t> events = m_other->drainEventTypes();
    for (const uint8_t type : events) {
        QVERIFY2(type != XCB_UNMAP_NOTIFY, "the window was unmapped");
        QVERIFY2(type != XCB_DESTROY_NOTIFY, "the window was re-created");
    }
    QCOMPARE(w.windowHandle()->winId(), id);

    // Hidden, changed while hidden, and shown again (the options dialog does this): the same
    // X window, in the state asked for last, either way.
    for (const bool on : {true, false, true}) {
        w.hide();
        QVERIFY(
            xtest::WaitUntil([&] { return !m_other->isManaged(xcb_window_t(id)); }, 5000, process));
        m_topmost->setTopmost(&w, on);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowHandle()->winId(), id);
        QVERIFY(
            xtest::WaitUntil([&] { return m_other->isManaged(xcb_window_t(id)); }, 5000, process));
        QVERIFY(xtest::WaitUntil([&] { return netState(id, "_NET_WM_STATE_ABOVE") == on; }, 5000,
                                 process));
    }
    QVERIFY(!w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

// The main window's load sequence asks before the window is shown.
void TstX11WindowSystem::topmostBeforeShown() {
    QWidget w;
    w.setWindowTitle(QStringLiteral("Meridola!"));
    w.resize(200, 100);
    m_topmost->setTopmost(&w, true);
    QVERIFY(!w.isVisible());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto process = [] { QCoreApplication::processEvents(); };
    // In the state from its first map on, with no Qt flag for it.
    const WId id = w.winId();
    QVERIFY(xtest::WaitUntil([&] { return m_other->isManaged(xcb_window_t(id)); }, 5000, process));
    QVERIFY(netState(id, "_NET_WM_STATE_ABOVE"));
    QVERIFY(!w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

// Put and remove at random on real windows while their programs retitle them and windows
// vanish, some in the middle of a call. After every removal, a title whose program did not
// itself write something that looks like our marker is byte for byte what the program set.
void TstX11WindowSystem::randomisedOnRealWindows() {
    const quint32 seed = qEnvironmentVariableIsSet("MERIDOLA_SEED")
                             ? quint32(qEnvironmentVariableIntValue("MERIDOLA_SEED"))
                             : 4242u;
    qInfo("seed %u (set MERIDOLA_SEED to repeat another run)", seed);
    QRandomGenerator rng(seed);
    const QStringList pieces = {QStringLiteral("Notepad - LETTER.TXT"),
                                QStringLiteral("a < b"),
                                QStringLiteral("<"),
                                QStringLiteral(" >"),
                                QStringLiteral("  < "),
                                QStringLiteral("Café"),
                                QStringLiteral("☃"),
                                QStringLiteral("   "),
                                QString(70, QLatin1Char('w'))};
    auto randomTitle = [&] {
        QString t;
        for (int n = int(rng.bounded(4)); n > 0; --n)
            t += pieces[int(rng.bounded(pieces.size()))];
        return t;
    };

    struct Program {
        QString title;
        bool netName;
    };
    QHash<xcb_window_t, Program> programs;
    auto open = [&] {
        const Program p{randomTitle(), rng.bounded(2) == 0};
        programs.insert(m_other->create(p.title, p.netName), p);
    };
    for (int i = 0; i < 3; ++i)
        open();
    HookedWindows hooked(*m_ws, m_fakes->services());

    int checked = 0;
    for (int step = 0; step < 400; ++step) {
        const QList<xcb_window_t> live = programs.keys();
        const xcb_window_t w = live[int(rng.bounded(live.size()))];
        switch (rng.bounded(7)) {
        case 0: { // the program retitles its window
            Program& p = programs[w];
            p.title = randomTitle();
            m_other->setTitle(w, p.title, p.netName);
            break;
        }
        case 1: { // it closes, another opens; sometimes in the middle of a put
            bool gone = false;
            if (rng.bounded(2)) {
                hooked.hook = [&, w](const char* call, WindowHandle h) {
                    if (h == w && !gone && qstrcmp(call, "setTitle") == 0) {
                        m_other->destroy(w);
                        gone = true;
                    }
                };
                put(w, 0, g_timePhrase);
                hooked.hook = nullptr;
            }
            if (!gone)
                m_other->destroy(w);
            programs.remove(w);
            open();
            break;
        }
        case 2:
            m_fakes->clock.advance(int(rng.bounded(120)));
            g_timePhrase = rng.bounded(2) ? QStringLiteral("about ten past four.")
                                          : QStringLiteral("a bit after four.");
            break;
        case 3:
        case 4:
            put(w, int(rng.bounded(2)), g_timePhrase);
            break;
        default: {
            remove();
            const Program& p = programs[w];
            ++checked;
            QCOMPARE(m_other->property(w, "WM_NAME").value_or("(none)"), NameBytes(p.title));
            if (p.netName)
                QCOMPARE(m_other->property(w, "_NET_WM_NAME").value_or("(none)"), p.title.toUtf8());
            else
                QVERIFY(!m_other->property(w, "_NET_WM_NAME").has_value());
            break;
        }
        }
    }
    QVERIFY(checked > 50);
    for (const xcb_window_t w : programs.keys())
        m_other->destroy(w);
}

int main(int argc, char** argv) {
    // openbox manages the windows from the start.
    return xtest::RunOnOwnServer<TstX11WindowSystem>(argc, argv, true, g_server, g_whyNoServer);
}

#include "tst_x11windowsystem.moc"
