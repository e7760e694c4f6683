#pragma once

#include "platform/linux/SystemWakeSources.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace platform {

class Clock;
class X11TitleToken;

// Changes of other programs' windows on X11, read from Qt's own xcb connection through a
// native event filter (no connection, no thread and no polling of our own): PropertyNotify
// of _NET_ACTIVE_WINDOW on the root window; on the one watched window, PropertyNotify of
// WM_NAME and _NET_WM_NAME (renamed) and of WM_STATE deleted (withdrawn), UnmapNotify
// (hidden) and DestroyNotify. PropertyChangeMask is added to what Qt selects on the root; on
// a watched window of another program PropertyChangeMask and StructureNotifyMask are
// selected while the window is watched and deselected after. Changes of the active window
// are reported while a window manager keeps _NET_ACTIVE_WINDOW; where no manager runs (no
// _NET_SUPPORTING_WM_CHECK naming a live window), the X input focus is followed instead:
// FocusIn on the root and on every top-level window (FocusChangeMask on each, and
// SubstructureNotifyMask on the root for the windows created later), as X reports a focus
// that moves between two top-level windows to those windows alone. A manager that starts or
// stops later is noticed from the root's properties, and the one or the other is followed
// from then on. The display's title token is an X11TitleToken, on a connection of its own.
class X11WindowEvents final : public WindowEvents, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // On Qt's xcb connection; null on any other platform.
    static std::unique_ptr<X11WindowEvents> fromQt();

    // Not owned; installs itself as a native event filter of the application.
    X11WindowEvents(xcb_connection_t* connection, int screen);
    ~X11WindowEvents() override;
    X11WindowEvents(const X11WindowEvents&) = delete;
    X11WindowEvents& operator=(const X11WindowEvents&) = delete;

    bool reportsChanges() const override { return m_following != Following::Nothing; }
    void watchTitle(WindowHandle w) override;
    void watchRenames(bool on) override;
    WindowHandle watched() const { return m_watched; }
    void seekTitleToken(bool on) override;
    bool holdsTitleToken() const override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // What is followed: the manager's active window, the input focus, or nothing (a manager
    // that keeps no _NET_ACTIVE_WINDOW).
    enum class Following { ActiveWindow, InputFocus, Nothing };
    Following following() const { return m_following; }

private:
    Following whatToFollow();
    void follow(Following what);
    void refollow();
    // Selects on w (not one of our own windows) what maskOf(w) says.
    void reselect(WindowHandle w);
    uint32_t maskOf(WindowHandle w) const;

    xcb_connection_t* m_c = nullptr;
    quint32 m_root = 0;
    quint32 m_activeAtom = 0;
    quint32 m_netNameAtom = 0;
    quint32 m_supportedAtom = 0;
    quint32 m_checkAtom = 0;
    quint32 m_wmStateAtom = 0;
    WindowHandle m_watched = 0;
    bool m_renames = true; // PropertyChangeMask on the watched window
    Following m_following = Following::Nothing;
    uint32_t m_rootMask = 0;     // what is selected on the root besides the focus events
    quint32 m_managerWindow = 0; // the manager's check window, watched for its end (a crash)
    std::unique_ptr<X11TitleToken> m_token;
};

// The wake sources of this session: with X11 window events on the xcb platform, without
// them anywhere else.
std::unique_ptr<WakeSources> CreateWakeSources(const Clock& clock);

} // namespace platform
