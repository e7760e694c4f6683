#pragma once

// What a screen reader sees of the real program: a private X server (Xvfb -displayfd with
// openbox), a private session bus, the accessibility bus and registry of at-spi2-core on it,
// the program started there with its accessibility bridge on, and a reader of the accessible
// tree over D-Bus, as Orca reads it. Keys are sent with xdotool to the test's own server only.
// Header-only; nothing here touches any other display or bus.

#include "support/X11Fixture.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <semaphore.h>
#include <sys/mman.h>
#include <sys/wait.h>

namespace atspi {

// The program built beside the tests.
inline QString ProgramPath() {
    return qEnvironmentVariable("MERIDOLA_BINARY_DIR") + QStringLiteral("/meridola");
}

// AT-SPI state numbers (AtspiStateType) that the tests read.
enum State : int {
    Active = 1,
    Focusable = 11,
    Focused = 12,
    Showing = 25,
    Visible = 30,
};

// One accessible object on the bus.
struct Ref {
    QString service;
    QString path;
    bool isNull() const {
        return service.isEmpty() || path.isEmpty() || path == QLatin1String("/org/a11y/atspi/null");
    }
    bool operator==(const Ref& o) const { return service == o.service && path == o.path; }
};

// Reads the accessible tree over the accessibility bus.
class Reader {
public:
    explicit Reader(const QString& address)
        : m_c(QDBusConnection::connectToBus(address, QStringLiteral("meridola-atspi-reader"))) {}
    ~Reader() { QDBusConnection::disconnectFromBus(QStringLiteral("meridola-atspi-reader")); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool ok() const { return m_c.isConnected(); }

    static Ref desktop() {
        return {QStringLiteral("org.a11y.atspi.Registry"),
                QStringLiteral("/org/a11y/atspi/accessible/root")};
    }

    QList<Ref> children(const Ref& r) {
        QList<Ref> out;
        const QDBusMessage reply = call(r, "org.a11y.atspi.Accessible", "GetChildren");
        if (reply.arguments().isEmpty())
            return out;
        const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd())
            out << readRef(arg);
        arg.endArray();
        return out;
    }

    Ref parent(const Ref& r) {
        const QVariant v = property(r, "org.a11y.atspi.Accessible", "Parent");
        const QDBusArgument arg = v.value<QDBusArgument>();
        return readRef(arg);
    }

    QString roleName(const Ref& r) {
        return first(call(r, "org.a11y.atspi.Accessible", "GetRoleName")).toString();
    }
    QString name(const Ref& r) {
        return property(r, "org.a11y.atspi.Accessible", "Name").toString();
    }
    QString description(const Ref& r) {
        return property(r, "org.a11y.atspi.Accessible", "Description").toString();
    }
    // The whole text of an object with a text interface (a field, a spin button's shown value).
    QString text(const Ref& r) {
        QDBusMessage m = message(r, "org.a11y.atspi.Text", "GetText");
        m << 0 << -1;
        return first(m_c.call(m, QDBus::Block, kTimeoutMs)).toString();
    }
    // The relations of an object, as "type: role: name" of each target.
    QStringList relations(const Ref& r) {
        QStringList out;
        const QDBusMessage reply = call(r, "org.a11y.atspi.Accessible", "GetRelationSet");
        if (reply.arguments().isEmpty())
            return out;
        const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            uint type = 0;
            arg.beginStructure();
            arg >> type;
            arg.beginArray();
            while (!arg.atEnd())
                out << QString::number(type) + QStringLiteral(": ") + label(readRef(arg));
            arg.endArray();
            arg.endStructure();
        }
        arg.endArray();
        return out;
    }

    // Every object under `root` that reports the focused state, as "role: name".
    QStringList focusedNodes(const Ref& root) {
        QStringList out;
        for (const Ref& r : descendants(root)) {
            if (hasState(r, Focused))
                out << label(r);
        }
        return out;
    }

    // Asks the registry to pass on the events of `kind` ("object:", "focus:") to listeners
    // of this bus, as a screen reader asks; the program sends only events someone asked for.
    void registerEvents(const QString& kind) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        m << kind << QStringList() << QString(); // from every application
        m_c.call(m, QDBus::Block, kTimeoutMs);
    }
    QDBusConnection& connection() { return m_c; }

    bool hasState(const Ref& r, int state) {
        const QDBusMessage reply = call(r, "org.a11y.atspi.Accessible", "GetState");
        if (reply.arguments().isEmpty())
            return false;
        const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
        QList<uint> words;
        arg.beginArray();
        while (!arg.atEnd()) {
            uint w = 0;
            arg >> w;
            words << w;
        }
        arg.endArray();
        const int word = state / 32;
        return word < words.size() && (words[word] & (1u << (state % 32))) != 0;
    }

    // On-screen extents (ATSPI_COORD_TYPE_SCREEN).
    QRect extents(const Ref& r) {
        QDBusMessage m = message(r, "org.a11y.atspi.Component", "GetExtents");
        m << uint(0);
        const QDBusMessage reply = m_c.call(m, QDBus::Block, kTimeoutMs);
        if (reply.arguments().isEmpty())
            return {};
        const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
        int x = 0, y = 0, w = 0, h = 0;
        arg.beginStructure();
        arg >> x >> y >> w >> h;
        arg.endStructure();
        return {x, y, w, h};
    }

    // The actions: name, description and key binding of each.
    struct Action {
        QString name;
        QString description;
        QString keyBinding;
    };
    QList<Action> actions(const Ref& r) {
        QList<Action> out;
        const QDBusMessage reply = call(r, "org.a11y.atspi.Action", "GetActions");
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return out;
        const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            Action a;
            arg.beginStructure();
            arg >> a.name >> a.description >> a.keyBinding;
            arg.endStructure();
            out << a;
        }
        arg.endArray();
        return out;
    }

    bool doAction(const Ref& r, int index) {
        QDBusMessage m = message(r, "org.a11y.atspi.Action", "DoAction");
        m << index;
        return first(m_c.call(m, QDBus::Block, kTimeoutMs)).toBool();
    }

    // Every object under `root` (itself included), depth first, in the order a screen reader
    // walks them.
    QList<Ref> descendants(const Ref& root) {
        QList<Ref> out{root};
        for (const Ref& c : children(root))
            out << descendants(c);
        return out;
    }

    // The first object under `root`, depth first, with this role (and name, when given).
    std::optional<Ref> find(const Ref& root, const QString& role,
                            const std::optional<QString>& name = std::nullopt) {
        if (roleName(root) == role && (!name || this->name(root) == *name))
            return root;
        for (const Ref& c : children(root)) {
            if (auto hit = find(c, role, name))
                return hit;
        }
        return std::nullopt;
    }

    // The application the program registered under this name (its binary's name).
    std::optional<Ref> application(const QString& appName) {
        for (const Ref& a : children(desktop())) {
            if (name(a) == appName)
                return a;
        }
        return std::nullopt;
    }

    // "role: name" of the focused object in the active window of `app`, or an empty text.
    QString focused(const Ref& app) {
        for (const Ref& w : children(app)) {
            if (hasState(w, Active))
                return focusedBelow(w);
        }
        return {};
    }

    // The same below any object. The current cell of a table and the current item of a list
    // carry the focused state whether or not their view has the focus, so they are not asked:
    // the view stands for them.
    QString focusedBelow(const Ref& root) {
        if (hasState(root, Focused))
            return label(root);
        const QString role = roleName(root);
        if (role == QLatin1String("table") || role == QLatin1String("list"))
            return {};
        for (const Ref& c : children(root)) {
            const QString f = focusedBelow(c);
            if (!f.isEmpty())
                return f;
        }
        return {};
    }

    QString label(const Ref& r) { return roleName(r) + QStringLiteral(": ") + name(r); }

    // The tree as indented "role: name" lines, for failure messages and for a look by hand.
    QString dump(const Ref& r, int depth = 0) {
        QString line = QString(depth * 2, u' ') + label(r);
        const QString d = description(r);
        if (!d.isEmpty())
            line += QStringLiteral("  [") + d + u']';
        if (hasState(r, Focused))
            line += QStringLiteral("  (focused)");
        line += u'\n';
        for (const Ref& c : children(r))
            line += dump(c, depth + 1);
        return line;
    }

private:
    static constexpr int kTimeoutMs = 5000;

    static Ref readRef(const QDBusArgument& arg) {
        Ref r;
        QDBusObjectPath p;
        arg.beginStructure();
        arg >> r.service >> p;
        arg.endStructure();
        r.path = p.path();
        return r;
    }

    static QDBusMessage message(const Ref& r, const char* iface, const char* method) {
        return QDBusMessage::createMethodCall(r.service, r.path, QString::fromLatin1(iface),
                                              QString::fromLatin1(method));
    }
    QDBusMessage call(const Ref& r, const char* iface, const char* method) {
        return m_c.call(message(r, iface, method), QDBus::Block, kTimeoutMs);
    }
    QVariant property(const Ref& r, const char* iface, const char* prop) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            r.service, r.path, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        m << QString::fromLatin1(iface) << QString::fromLatin1(prop);
        return first(m_c.call(m, QDBus::Block, kTimeoutMs)).value<QDBusVariant>().variant();
    }
    static QVariant first(const QDBusMessage& reply) {
        return reply.arguments().isEmpty() ? QVariant() : reply.arguments().at(0);
    }

    QDBusConnection m_c;
};

// The X server, the buses and the program. Everything started here is ended here, by id.
class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() { stop(); }

    // False, with the reason, when a part cannot start (a missing package).
    bool start(std::string* why) {
        if (!m_x.start(true, why))
            return false;
        m_runtime = m_x.home() + "/runtime";
        m_config = m_x.home() + "/config-program";
        std::filesystem::create_directories(m_runtime);
        std::filesystem::permissions(m_runtime, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        std::filesystem::create_directories(m_config);

        // The session bus, with its address written to a pipe.
        int fds[2];
        if (::pipe(fds) != 0) {
            *why = "cannot create a pipe";
            return false;
        }
        m_bus = xtest::Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                              "--print-address=" + std::to_string(fds[1])},
                             baseEnv(), fds[1]);
        ::close(fds[1]);
        m_busAddress = readLine(fds[0]);
        ::close(fds[0]);
        if (m_busAddress.empty()) {
            *why = "dbus-daemon did not start (is the dbus-daemon package installed?)";
            return false;
        }

        // The accessibility bus launcher of at-spi2-core; it starts the accessibility bus when
        // first asked for its address, and the registry is activated on that bus.
        const char* launcher = "/usr/libexec/at-spi-bus-launcher";
        if (!std::filesystem::exists(launcher)) {
            *why = "at-spi-bus-launcher is missing (is the at-spi2-core package installed?)";
            return false;
        }
        m_launcher = xtest::Spawn({launcher}, sessionEnv());
        QDBusConnection session = QDBusConnection::connectToBus(
            QString::fromStdString(m_busAddress), QStringLiteral("meridola-atspi-session"));
        QString a11y;
        xtest::WaitUntil(
            [&] {
                const QDBusMessage reply =
                    session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                                                                QStringLiteral("/org/a11y/bus"),
                                                                QStringLiteral("org.a11y.Bus"),
                                                                QStringLiteral("GetAddress")),
                                 QDBus::Block, 2000);
                if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                    a11y = reply.arguments().at(0).toString();
                return !a11y.isEmpty();
            },
            10000);
        session = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("meridola-atspi-session"));
        if (a11y.isEmpty()) {
            *why = "the accessibility bus did not start";
            return false;
        }
        m_reader.emplace(a11y);
        if (!m_reader->ok()) {
            *why = "cannot connect to the accessibility bus";
            return false;
        }
        // The registry, activated by this first call: its id, to end it when the session ends.
        m_reader->children(Reader::desktop());
        m_registry = pidOf(a11y, QStringLiteral("org.a11y.atspi.Registry"));
        return true;
    }

    void stop() {
        stopProgram();
        m_reader.reset();
        // The registry was activated by the accessibility bus (a child of the launcher) and
        // lives on until its X server goes: ended by its id. The launcher ends its bus.
        if (m_registry > 0) {
            ::kill(m_registry, SIGTERM);
            m_registry = -1;
        }
        xtest::StopProcess(m_launcher);
        xtest::StopProcess(m_bus);
        m_x.stop();
    }

    // The settings folder of the program (its XDG_CONFIG_HOME).
    const std::string& configDir() const { return m_config; }

    // Starts the program with its accessibility bridge on, the clock of the process starting at
    // `fakeTime` ("@2026-12-24 10:14:35", libfaketime; empty: the real clock), without the right
    // to set the clock; `extraEnv` ("NAME=value") is added to its environment.
    bool startProgram(const std::string& binary, const std::string& fakeTime, std::string* why,
                      const std::vector<std::string>& extraEnv = {}) {
        stopProgram();
        std::vector<std::string> env = sessionEnv();
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        env.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
        env.push_back("QT_QPA_PLATFORM=xcb");
        env.push_back("LC_ALL=C.UTF-8"); // day and month names, long dates: the same everywhere
        env.push_back("XDG_CONFIG_HOME=" + m_config);
        if (!fakeTime.empty()) {
            const std::string lib = fakeTimeLibrary();
            if (lib.empty()) {
                *why = "libfaketime is missing (is the faketime package installed?)";
                return false;
            }
            env.push_back("LD_PRELOAD=" + lib);
            env.push_back("FAKETIME=" + fakeTime);
            env.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
            env.push_back("NO_FAKE_STAT=1");
            // A sanitizer build would refuse a library loaded before its runtime.
            const char* asan = std::getenv("ASAN_OPTIONS");
            env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                          "verify_asan_link_order=0");
        }
        m_program = xtest::Spawn(xtest::WithoutClockRight(binary), env);
        // Up when the registry lists it with a window that shows.
        const bool up = xtest::WaitUntil(
            [&] {
                const auto app = m_reader->application(QStringLiteral("meridola"));
                if (!app)
                    return false;
                for (const Ref& w : m_reader->children(*app)) {
                    if (m_reader->hasState(w, Showing))
                        return true;
                }
                return false;
            },
            20000);
        if (!up) {
            *why = "the program did not show a window on the accessibility bus";
            return false;
        }
        return true;
    }

    void stopProgram() {
        const pid_t pid = m_program;
        xtest::StopProcess(m_program);
        // libfaketime gives each process a shared memory segment and a semaphore named by its
        // pid, and removes them only when the process runs its exit handlers, which the exec
        // chain (capsh and its shell, or setpriv) skips: remove what it left of ours.
        if (pid > 0) {
            const std::string name = std::to_string(pid);
            ::shm_unlink(("/faketime_shm_" + name).c_str());
            ::sem_unlink(("/faketime_sem_" + name).c_str());
        }
    }
    bool programRunning() { return m_program > 0 && ::waitpid(m_program, nullptr, WNOHANG) == 0; }
    pid_t programPid() const { return m_program; }

    Reader& reader() { return *m_reader; }
    Ref application() {
        const auto app = m_reader->application(QStringLiteral("meridola"));
        return app ? *app : Ref{};
    }

    // Keys as the user types them ("Tab", "shift+Tab", "Return", "y"): xdotool on this
    // session's own X server, to the window that has the keyboard.
    bool keys(const std::vector<std::string>& names) {
        std::vector<std::string> argv{"xdotool", "key", "--delay", "30"};
        argv.insert(argv.end(), names.begin(), names.end());
        pid_t p = xtest::Spawn(argv, {"DISPLAY=" + m_x.display()});
        int status = 0;
        ::waitpid(p, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    const std::string& display() const { return m_x.display(); }

private:
    std::vector<std::string> baseEnv() const {
        return {"DISPLAY=" + m_x.display(),
                "HOME=" + m_x.home(),
                "XDG_RUNTIME_DIR=" + m_runtime,
                "XDG_CONFIG_HOME=" + m_x.home() + "/config",
                "XDG_CACHE_HOME=" + m_x.home() + "/cache",
                "XDG_DATA_HOME=" + m_x.home() + "/data",
                "GSETTINGS_BACKEND=memory"};
    }
    std::vector<std::string> sessionEnv() const {
        std::vector<std::string> env = baseEnv();
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_busAddress);
        return env;
    }

    static std::string readLine(int fd) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char c = 0;
            if (::read(fd, &c, 1) <= 0 || c == '\n')
                break;
            line += c;
        }
        return line;
    }

    static pid_t pidOf(const QString& address, const QString& busName) {
        QDBusConnection c =
            QDBusConnection::connectToBus(address, QStringLiteral("meridola-atspi-pid"));
        QDBusMessage m = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
        m << busName;
        const QDBusMessage reply = c.call(m, QDBus::Block, 2000);
        c = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("meridola-atspi-pid"));
        return reply.arguments().isEmpty() ? -1
                                           : static_cast<pid_t>(reply.arguments().at(0).toUInt());
    }

    static std::string fakeTimeLibrary() {
        for (const char* dir : {"/usr/lib/x86_64-linux-gnu/faketime",
                                "/usr/lib/aarch64-linux-gnu/faketime", "/usr/lib/faketime"}) {
            const std::string lib = std::string(dir) + "/libfaketime.so.1";
            if (std::filesystem::exists(lib))
                return lib;
        }
        return {};
    }

    xtest::XServer m_x;
    std::string m_runtime;
    std::string m_config;
    std::string m_busAddress;
    pid_t m_bus = -1;
    pid_t m_launcher = -1;
    pid_t m_registry = -1;
    pid_t m_program = -1;
    std::optional<Reader> m_reader;
};

} // namespace atspi
