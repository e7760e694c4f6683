#pragma once

// "Another program" whose window keeps its own title in one of the ways everyday programs do,
// on a connection and a thread of its own: one that puts its own title back whenever it is
// changed (several terminals and kiosk-style programs), or one that retitles itself many
// times a second (a progress display). It counts the title writes of others it sees: each
// PropertyNotify of its two title properties that it did not cause itself. Header-only; used
// by the program tests and by title_peer, the benchmarks' copy of it.

#include "support/X11Fixture.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <poll.h>

namespace xtest {

class TitlePeer {
public:
    enum class Mode {
        PutsItsTitleBack, // rewrites its own title on every change by someone else
        Retitles,         // a new title of its own every period
    };

    // The window is made and mapped at once, titled `title` in WM_NAME (STRING) and
    // _NET_WM_NAME (UTF8_STRING).
    TitlePeer(const std::string& display, Mode mode, const QString& title,
              std::chrono::milliseconds period = std::chrono::milliseconds(20))
        : m_client(display), m_mode(mode), m_title(title), m_period(period) {
        if (!m_client.ok())
            return;
        m_window = m_client.create(title, true);
        m_name = m_client.atom("WM_NAME");
        m_netName = m_client.atom("_NET_WM_NAME");
    }
    ~TitlePeer() { stop(); }
    TitlePeer(const TitlePeer&) = delete;
    TitlePeer& operator=(const TitlePeer&) = delete;

    bool ok() const { return m_window != XCB_WINDOW_NONE; }
    xcb_window_t window() const { return m_window; }

    void start() {
        m_running = true;
        m_thread = std::thread([this] { run(); });
    }
    // Stops, and leaves the window as it is; the title the peer last set is title().
    void stop() {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }
    QString title() const { return m_title; } // after stop()
    // Title writes by others: changes of its title properties, each counted once however
    // many of the two it changed.
    int othersWrites() const { return (m_notifies.load() - m_ownNotifies.load() + 1) / 2; }
    int ownWrites() const { return m_ownWrites.load(); }

private:
    void setOwn(const QString& title) {
        m_title = title;
        m_client.setTitle(m_window, title, true);
        ++m_ownWrites;
        m_ownNotifies += 2;
    }

    void run() {
        xcb_connection_t* c = m_client.connection();
        auto next = std::chrono::steady_clock::now() + m_period;
        int n = 0;
        QByteArray ownName = m_title.toLatin1();
        while (m_running && !xcb_connection_has_error(c)) {
            bool changed = false;
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                if ((e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                    const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
                    if (p->window == m_window && (p->atom == m_name || p->atom == m_netName)) {
                        ++m_notifies;
                        changed = true;
                    }
                }
                std::free(e);
            }
            if (m_mode == Mode::PutsItsTitleBack) {
                if (changed &&
                    m_client.property(m_window, "WM_NAME").value_or(QByteArray()) != ownName)
                    setOwn(m_title);
                pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
                ::poll(&pfd, 1, 5);
                continue;
            }
            if (std::chrono::steady_clock::now() >= next) {
                next += m_period;
                setOwn(QStringLiteral("Progress %1").arg(++n));
                ownName = m_title.toLatin1();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    XClient m_client;
    Mode m_mode;
    QString m_title;
    std::chrono::milliseconds m_period;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_name = XCB_ATOM_NONE;
    xcb_atom_t m_netName = XCB_ATOM_NONE;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_notifies{0};
    std::atomic<int> m_ownNotifies{0};
    std::atomic<int> m_ownWrites{0};
};

} // namespace xtest
