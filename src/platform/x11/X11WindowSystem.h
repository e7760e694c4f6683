#pragma once

#include "platform/WindowSystem.h"

#include <memory>

struct xcb_connection_t;
typedef struct _XDisplay Display;

namespace platform {

// Other programs' windows on X11, through xcb and xcb-icccm.
//
// Handles are X window ids of client windows (the windows the programs create, not the
// window manager's frames). Titles are read from _NET_WM_NAME and, where it is missing or
// empty, from WM_NAME, each in the type it is stored in (STRING, UTF8_STRING,
// COMPOUND_TEXT, or whatever else Xlib can convert), and written back in that same type.
// The top-level order is the stacking order, topmost first. A window that vanishes in the
// middle of a call, and any X error, is an ordinary outcome: the call answers 0, false or
// an empty text and changes nothing.
//
// Xlib is used for the text conversions alone (they need a Display for atoms and the
// locale); every request goes through xcb. A title property longer than kMaxTitleBytes
// counts as no title, and nothing longer is ever written, so every title written here can
// be read, and cleaned, again; no request is larger than the server accepts.
class X11WindowSystem final : public WindowSystem {
public:
    // Qt's own connection when the application runs on the xcb platform; null otherwise.
    static std::unique_ptr<X11WindowSystem> fromQt();
    // A connection of its own to `display` (null: $DISPLAY); null when it cannot connect.
    static std::unique_ptr<X11WindowSystem> open(const char* display = nullptr);

    static constexpr int kMaxTitleBytes = 64 * 1024; // of one title property

    // Neither is owned; `display` is the Xlib side of `connection`, `screen` chooses the
    // root window.
    X11WindowSystem(xcb_connection_t* connection, Display* display, int screen);
    ~X11WindowSystem() override;
    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    // Everything, except a minimised state where the window manager has none (it lists no
    // _NET_WM_STATE_HIDDEN, or it is a tiling manager that never iconifies: i3).
    WindowCapabilities capabilities() const override;
    QString displayName() const override;
    WindowHandle activeWindow() override;
    QString title(WindowHandle w) override;
    StoredTitle storedTitle(WindowHandle w) override;
    WindowHandle parent(WindowHandle w) override;
    bool exists(WindowHandle w) override;
    bool isVisible(WindowHandle w) override;
    bool isMinimised(WindowHandle w) override;
    QList<WindowHandle> topLevelWindows() override;
    QByteArray setTitle(WindowHandle w, const QString& title) override;
    void restoreTitle(WindowHandle w, const QByteArray& bytes) override;
    void setIconName(WindowHandle w, const QString& name) override;
    std::optional<QMargins> frameExtents(WindowHandle w) override;
    void offerNoResize(WindowHandle w, bool minimise) override;
    void takeOffMaximised(WindowHandle w) override;
    void setAbove(WindowHandle w, bool mapped, bool on) override;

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
    quint32 m_frameRequestsUnanswered = 0; // the manager's check window, once it did not answer
    WindowHandle topLevelOf(WindowHandle w);
    bool isUsersWindow(quint32 w, quint32 named, bool* alive = nullptr);
};

// The adaptor for this session: X11 on the xcb platform, a no-op one anywhere else.
std::unique_ptr<WindowSystem> CreateWindowSystem();

} // namespace platform
