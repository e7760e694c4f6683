#pragma once

#include "platform/WindowSystem.h"

#include <memory>

struct xcb_connection_t;

namespace platform {

// Other programs' windows on X11, through xcb, xcb-ewmh and xcb-icccm.
//
// Handles are X window ids of client windows (the windows the programs create, not the
// window manager's frames). Titles are read from _NET_WM_NAME (UTF-8) and, where it is
// missing or empty, from WM_NAME. The top-level order is the stacking order, topmost
// first. A window that vanishes in the middle of a call, and any X error, is an ordinary
// outcome: the call answers 0, false or an empty text and changes nothing.
class X11WindowSystem final : public WindowSystem {
public:
    // Qt's own connection when the application runs on the xcb platform; null otherwise.
    static std::unique_ptr<X11WindowSystem> fromQt();
    // A connection of its own to `display` (null: $DISPLAY); null when it cannot connect.
    static std::unique_ptr<X11WindowSystem> open(const char* display = nullptr);

    // Not owned; `screen` chooses the root window.
    X11WindowSystem(xcb_connection_t* connection, int screen);
    ~X11WindowSystem() override;
    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    WindowCapabilities capabilities() const override { return {}; }
    WindowHandle activeWindow() override;
    QString title(WindowHandle w) override;
    WindowHandle parent(WindowHandle w) override;
    bool exists(WindowHandle w) override;
    bool isVisible(WindowHandle w) override;
    bool isMinimised(WindowHandle w) override;
    QList<WindowHandle> topLevelWindows() override;
    void setTitle(WindowHandle w, const QString& title) override;

    // Whether the connection works (false once the X server has gone).
    bool isConnected() const;
    // Times a call waited for the X server, and title writes made, since construction.
    quint64 roundTrips() const { return m_roundTrips; }
    quint64 titleWrites() const { return m_titleWrites; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    quint64 m_roundTrips = 0;
    quint64 m_titleWrites = 0;
    WindowHandle topLevelOf(WindowHandle w);
};

// The adaptor for this session: X11 on the xcb platform, a no-op one anywhere else.
std::unique_ptr<WindowSystem> CreateWindowSystem();

} // namespace platform
