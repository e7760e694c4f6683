#pragma once

// An X server of the test's own (Xvfb -displayfd, optionally with openbox) and "another
// program" on it: a plain xcb client that creates, titles, minimises, activates and
// destroys windows the way other programs and the user do. Header-only; used by the X11
// tests and the window-system benchmark. Nothing here touches any other display.

#include "support/WindowManagerReady.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace xtest {

// Ends a process this fixture started: SIGTERM, then SIGKILL after a grace period.
inline void StopProcess(pid_t& pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

// Starts `argv` with `env` added to this process's environment; stdout and stderr go to
// /dev/null; `keepFd` stays open in the child.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   int keepFd = -1) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& add : env) {
            if (entry.compare(0, add.find('=') + 1, add, 0, add.find('=') + 1) == 0)
                replaced = true;
        }
        if (!replaced)
            envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : envStrings)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Ends with the test, even when the test itself is killed or aborts.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != keepFd)
                ::close(fd);
        }
        ::execvpe(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// The command that runs `binary` without the right to set the clock, under its own pid, through
// the shell command `script` (which gets the binary as "$@"): root drops CAP_SYS_TIME from the
// bounding set (capsh, in /sbin, which the PATH of an ordinary user on Debian leaves out); an
// ordinary user, who may not change the bounding set, starts it with no capability and
// no_new_privs, so that no exec gains one. Either way a shell execs the program: started by
// setpriv directly, the program did not take the focus at start.
inline std::vector<std::string> WithoutClockRight(const std::string& binary,
                                                  const std::string& script = "exec \"$@\"") {
    if (::geteuid() != 0)
        return {"setpriv",
                "--no-new-privs",
                "--inh-caps=-all",
                "--ambient-caps=-all",
                "--",
                "/bin/sh",
                "-c",
                script,
                "meridola",
                binary};
    std::string capsh = "capsh";
    for (const char* dir : {"/usr/sbin", "/sbin"}) {
        if (std::filesystem::exists(std::string(dir) + "/capsh")) {
            capsh = std::string(dir) + "/capsh";
            break;
        }
    }
    return {capsh, "--drop=cap_sys_time", "--", "-c", script, "meridola", binary};
}

// A private X server: Xvfb picks a free display itself (-displayfd); openbox on request.
class XServer {
public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() { stop(); }

    // False, with the reason, when the server or the window manager cannot start. With
    // `resetsWhenEmpty` the server resets whenever its last client leaves, as X servers do by
    // default; else it never resets (-noreset).
    bool start(bool windowManager, std::string* why, bool resetsWhenEmpty = false) {
        // Inside the test's own temporary folder where there is one.
        const char* testRoot = std::getenv("MERIDOLA_TEST_ROOT");
        std::string tmpl =
            (testRoot && *testRoot ? std::string(testRoot)
                                   : std::filesystem::temp_directory_path().string()) +
            "/meridola-x11-XXXXXX";
        if (!::mkdtemp(tmpl.data())) {
            *why = "cannot create a temporary folder";
            return false;
        }
        m_home = tmpl;

        int fds[2];
        if (::pipe(fds) != 0) {
            *why = "cannot create a pipe";
            return false;
        }
        std::vector<std::string> argv = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                         "-screen",   "0",          "1024x768x24",
                                         "-nolisten", "tcp"};
        if (!resetsWhenEmpty)
            argv.push_back("-noreset");
        m_xvfb = Spawn(argv, {}, fds[1]);
        ::close(fds[1]);
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char c = 0;
            const ssize_t n = ::read(fds[0], &c, 1);
            if (n <= 0 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            *why = "Xvfb did not start (is the xvfb package installed?)";
            stop();
            return false;
        }
        m_display = ":" + number;

        if (windowManager) {
            m_wm = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + m_display, "HOME=" + m_home,
                                                       "XDG_CONFIG_HOME=" + m_home + "/config",
                                                       "XDG_CACHE_HOME=" + m_home + "/cache",
                                                       "XDG_DATA_HOME=" + m_home + "/data"});
            if (!WaitForWindowManager(m_display, std::chrono::seconds(20))) {
                *why = "openbox did not start (is the openbox package installed?)";
                stop();
                return false;
            }
        }
        return true;
    }

    void stop() {
        StopProcess(m_wm);
        StopProcess(m_xvfb);
        if (!m_home.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_home, ec);
            m_home.clear();
        }
    }

    const std::string& display() const { return m_display; }
    // A folder private to this server, removed with it.
    const std::string& home() const { return m_home; }

private:
    pid_t m_xvfb = -1;
    pid_t m_wm = -1;
    std::string m_display;
    std::string m_home;
};

// Another program on the test's server, with an xcb connection of its own.
class XClient {
public:
    explicit XClient(const std::string& display) {
        m_c = xcb_connect(display.c_str(), nullptr);
        if (!ok())
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~XClient() {
        if (m_c)
            xcb_disconnect(m_c);
    }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool ok() const { return m_c && !xcb_connection_has_error(m_c); }
    xcb_connection_t* connection() const { return m_c; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    // A top-level window titled as a program does: WM_NAME always, _NET_WM_NAME when
    // `netName`. Mapped at once.
    xcb_window_t create(const QString& title, bool netName = true,
                        xcb_window_t transientFor = XCB_WINDOW_NONE) {
        const xcb_window_t w = createUnmapped(title, netName, transientFor);
        map(w);
        return w;
    }

    // As create(), but not yet mapped: the program may store more before it asks for the
    // window to be shown, and the window manager reads what it finds then only once.
    xcb_window_t createUnmapped(const QString& title, bool netName = true,
                                xcb_window_t transientFor = XCB_WINDOW_NONE) {
        const xcb_window_t w = xcb_generate_id(m_c);
        const uint32_t values[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                   XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, m_root, 10, 10, 300, 120, 1,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          values);
        if (transientFor != XCB_WINDOW_NONE)
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR,
                                XCB_ATOM_WINDOW, 32, 1, &transientFor);
        setTitle(w, title, netName);
        return w;
    }

    void map(xcb_window_t w) {
        xcb_map_window(m_c, w);
        sync();
    }

    // As the program would: WM_NAME as STRING (UTF8_STRING when Latin-1 cannot hold the
    // text), and _NET_WM_NAME when it keeps one.
    void setTitle(xcb_window_t w, const QString& title, bool netName) {
        const bool latin1 =
            std::all_of(title.begin(), title.end(), [](QChar c) { return c.unicode() <= 0xFF; });
        const QByteArray name = latin1 ? title.toLatin1() : title.toUtf8();
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME,
                            latin1 ? xcb_atom_t(XCB_ATOM_STRING) : atom("UTF8_STRING"), 8,
                            static_cast<uint32_t>(name.size()), name.constData());
        if (netName) {
            const QByteArray utf8 = title.toUtf8();
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_NAME"),
                                atom("UTF8_STRING"), 8, static_cast<uint32_t>(utf8.size()),
                                utf8.constData());
        }
        sync();
    }

    // Stores `bytes` in property `name` of type `type` exactly, in pieces small enough for
    // any request however long the value (an absent type: the property is deleted).
    void setRawProperty(xcb_window_t w, const char* name, const char* type,
                        const QByteArray& bytes) {
        const xcb_atom_t property = atom(name);
        if (!type) {
            xcb_delete_property(m_c, w, property);
            sync();
            return;
        }
        constexpr qsizetype kPiece = 256 * 1024;
        qsizetype at = 0;
        do {
            const QByteArray piece = bytes.mid(at, kPiece);
            xcb_change_property(m_c, at == 0 ? XCB_PROP_MODE_REPLACE : XCB_PROP_MODE_APPEND, w,
                                property, atom(type), 8, static_cast<uint32_t>(piece.size()),
                                piece.constData());
            at += kPiece;
            sync();
        } while (at < bytes.size());
    }

    // 32-bit values (ATOM, WINDOW, CARDINAL) in property `name` of type `type`; atoms by name.
    void setValues(xcb_window_t w, const char* name, xcb_atom_t type,
                   const std::vector<uint32_t>& values) {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom(name), type, 32,
                            static_cast<uint32_t>(values.size()), values.data());
        sync();
    }
    void setAtoms(xcb_window_t w, const char* name, const std::vector<const char*>& atoms) {
        std::vector<uint32_t> values;
        for (const char* a : atoms)
            values.push_back(atom(a));
        setValues(w, name, XCB_ATOM_ATOM, values);
    }
    void deleteProperty(xcb_window_t w, const char* name) {
        xcb_delete_property(m_c, w, atom(name));
        sync();
    }
    // A top-level window that says what it is: override-redirect (a menu or a tooltip of a
    // program's own) or not, and mapped.
    xcb_window_t createOverrideRedirect() {
        const xcb_window_t w = xcb_generate_id(m_c);
        const uint32_t values[] = {1};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, m_root, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT, values);
        map(w);
        return w;
    }
    // The X input focus to w, as a program that moves it itself does (XSetInputFocus).
    void focus(xcb_window_t w) {
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        sync();
    }

    void destroy(xcb_window_t w) {
        xcb_destroy_window(m_c, w);
        sync();
    }

    // What the user does with the window manager.
    void iconify(xcb_window_t w) { sendToRoot(w, atom("WM_CHANGE_STATE"), {3, 0, 0, 0, 0}); }
    void activate(xcb_window_t w) {
        sendToRoot(w, atom("_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0, 0, 0});
    }

    // The raw bytes of a property (up to 64 MiB), with its type's name; nullopt when it is
    // missing.
    std::optional<QByteArray> property(xcb_window_t w, const char* name,
                                       QString* typeName = nullptr) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, w, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
            nullptr);
        if (!r || r->type == XCB_ATOM_NONE) {
            std::free(r);
            return std::nullopt;
        }
        QByteArray bytes(static_cast<const char*>(xcb_get_property_value(r)),
                         xcb_get_property_value_length(r));
        if (typeName) {
            xcb_get_atom_name_reply_t* n =
                xcb_get_atom_name_reply(m_c, xcb_get_atom_name(m_c, r->type), nullptr);
            *typeName =
                n ? QString::fromLatin1(xcb_get_atom_name_name(n), xcb_get_atom_name_name_length(n))
                  : QString();
            std::free(n);
        }
        std::free(r);
        return bytes;
    }

    bool isManaged(xcb_window_t w) { return property(w, "WM_STATE").has_value(); }

    // Round trip, so that everything sent so far has reached the server.
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    // Events of this client that arrived since the last call (for StructureNotify checks).
    std::vector<uint8_t> drainEventTypes() {
        sync();
        std::vector<uint8_t> types;
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
            types.push_back(e->response_type & 0x7F);
            std::free(e);
        }
        return types;
    }

    void selectStructureEvents(xcb_window_t w) {
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, w, XCB_CW_EVENT_MASK, &mask);
        sync();
    }

private:
    void sendToRoot(xcb_window_t w, xcb_atom_t type, std::vector<uint32_t> data) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = type;
        for (size_t i = 0; i < data.size() && i < 5; ++i)
            e.data.data32[i] = data[i];
        xcb_send_event(m_c, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
        sync();
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

// Polls `done` for up to `ms` milliseconds; `between` runs between the tries (e.g. to let
// Qt process its events).
inline bool WaitUntil(const std::function<bool()>& done, int ms = 5000,
                      const std::function<void()>& between = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (between)
            between();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// `xprop -id w props...` on the test's display, in a UTF-8 locale; the output lines.
inline QStringList Xprop(const std::string& display, xcb_window_t w, const std::string& props) {
    const std::string command = "DISPLAY=" + display + " LC_ALL=C.UTF-8 xprop -id " +
                                std::to_string(w) + " " + props + " 2>&1";
    QByteArray out;
    if (FILE* f = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, static_cast<qsizetype>(n));
        ::pclose(f);
    }
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace xtest
