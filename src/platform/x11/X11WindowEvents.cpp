/*
 * Turns X events arriving on Qt's connection into signals about the active window and one watched
 * window. The constructor selects events, chooses what stands for the active window and installs
 * the object as an event filter; nativeEventFilter() then reports changes and calls refollow()
 * when the manager may have come or gone. An X event mask replaces this client's earlier one on
 * that window, so masks are built whole from m_rootMask, m_following, m_watched and m_renames.
 * Those fields must therefore be set before reselect() is called.
 */
#include "platform/x11/X11WindowEvents.h"

#include "platform/x11/X11TitleToken.h"
#include "platform/x11/XcbAtoms.h"
#include "platform/x11/XcbScreen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <xcb/xcb.h>

namespace platform {

namespace {

// Whether w is a window of this program's own (Qt selects its events on those itself).
bool IsOwnWindow(WindowHandle w) {
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        // winId() would create a native window where there is none yet, so handle() is asked
        // first.
        if (window->handle() && window->winId() == w)
            return true;
    }
    return false;
}

} // namespace

std::unique_ptr<X11WindowEvents> X11WindowEvents::fromQt() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || xcb_connection_has_error(x11->connection()))
        return nullptr;
    int screen = 0;
    int display = 0;
    char* host = nullptr;
    // A null name makes xcb read DISPLAY: ":0.1" gives screen 1 and ":0" gives 0. The host string
    // is allocated for the caller, hence the free below.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    return std::make_unique<X11WindowEvents>(x11->connection(), screen);
}

X11WindowEvents::X11WindowEvents(xcb_connection_t* connection, int screen) : m_c(connection) {
    m_root = RootOfScreen(m_c, &screen);

    // One batch: the root's present event mask (Qt's own selection, kept) and the atoms.
    const xcb_get_window_attributes_cookie_t attrs = xcb_get_window_attributes(m_c, m_root);
    x11::NetAtoms atoms;
    x11::InternAtoms(m_c, &atoms);
    m_activeAtom = atoms._NET_ACTIVE_WINDOW;
    m_netNameAtom = atoms._NET_WM_NAME;
    m_supportedAtom = atoms._NET_SUPPORTED;
    m_checkAtom = atoms._NET_SUPPORTING_WM_CHECK;
    m_wmStateAtom = atoms.WM_STATE;
    // Selecting replaces the whole mask this client has on the root, and Qt shares this client.
    // Without your_event_mask merged in below, Qt would lose its own root events.
    m_rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (xcb_get_window_attributes_reply_t* r =
            xcb_get_window_attributes_reply(m_c, attrs, nullptr)) {
        m_rootMask |= r->your_event_mask;
        std::free(r);
    }
    // Selected before whatToFollow() reads the root's properties, so a change made after that read
    // still arrives as an event.
    xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &m_rootMask);
    xcb_flush(m_c);

    follow(whatToFollow());
    m_token = std::make_unique<X11TitleToken>(screen);
    connect(m_token.get(), &X11TitleToken::changed, this, &WindowEvents::titleTokenChanged);
    // Installed last, when the atoms, the followed source and the token are all in place for the
    // first event.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WindowEvents::~X11WindowEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    if (m_watched != 0 && !xcb_connection_has_error(m_c)) {
        const WindowHandle watched = m_watched;
        // Cleared before reselect(), because maskOf() gives the watching bits to whichever window
        // equals m_watched. The window is then left with FocusChange or with nothing.
        m_watched = 0;
        reselect(watched);
        xcb_flush(m_c);
    }
}

// A window manager is there when the root names a check window that names itself, and it
// keeps the active window when it lists _NET_ACTIVE_WINDOW as supported; without a manager
// the input focus is followed.
X11WindowEvents::Following X11WindowEvents::whatToFollow() {
    // Both requests go out before either reply is awaited, which costs one wait instead of two.
    // The check window can only be asked in a second step, once its id is known.
    const auto checkCookie = xcb_get_property(m_c, 0, m_root, m_checkAtom, XCB_ATOM_WINDOW, 0, 1);
    const auto supportedCookie =
        xcb_get_property(m_c, 0, m_root, m_supportedAtom, XCB_ATOM_ATOM, 0, x11::kWholeProperty);
    xcb_get_property_reply_t* check = x11::TakeProperty(m_c, checkCookie);
    xcb_get_property_reply_t* supported = x11::TakeProperty(m_c, supportedCookie);
    const xcb_window_t checkWindow = x11::FirstValue(check, XCB_NONE);
    const bool active = x11::HasValue(supported, m_activeAtom);
    std::free(check);
    std::free(supported);
    bool manager = false;
    // If the root names 0x200001, that window's own property must read exactly {0x200001}. Any
    // other result, an empty list included, counts as no manager.
    if (checkWindow != XCB_NONE)
        manager = x11::ReadValues(m_c, checkWindow, m_checkAtom, XCB_ATOM_WINDOW, 1) ==
                  std::vector<uint32_t>{checkWindow};
    if (manager && checkWindow != m_managerWindow) {
        // A manager that crashes leaves the root's properties behind; its check window goes.
        m_managerWindow = checkWindow;
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        // The window may vanish between the read and this request. A checked request with its
        // reply discarded keeps that error out of the event queue Qt reads.
        const xcb_void_cookie_t cookie =
            xcb_change_window_attributes_checked(m_c, checkWindow, XCB_CW_EVENT_MASK, &mask);
        xcb_discard_reply(m_c, cookie.sequence);
    }
    if (!manager)
        return Following::InputFocus;
    return active ? Following::ActiveWindow : Following::Nothing;
}

// Focus events on the root and on every top-level window while the focus is followed, and
// on none of them otherwise.
void X11WindowEvents::follow(Following what) {
    const bool before = m_following == Following::InputFocus;
    // Set before the loop below, since maskOf() reads it for each window.
    m_following = what;
    const bool focus = what == Following::InputFocus;
    // ActiveWindow and Nothing need the same masks, so a move between them sends no requests.
    if (!focus && !before)
        return;
    uint32_t rootMask = m_rootMask;
    if (focus)
        rootMask |= XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The root is selected before the tree is asked for: a window created earlier is in the tree,
    // and one created later brings a CreateNotify. The other order would leave a gap between the
    // two.
    xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &rootMask);
    const xcb_query_tree_cookie_t cookie = xcb_query_tree(m_c, m_root);
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, cookie, nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            reselect(children[i]);
        std::free(tree);
    }
    xcb_flush(m_c);
}

// What to follow asked again (after a change of the root's properties or the manager's
// end); a change is followed and reported.
void X11WindowEvents::refollow() {
    // Waits for replies from the server, even when called from the event filter.
    const Following now = whatToFollow();
    if (now == m_following)
        return;
    follow(now);
    Q_EMIT reportingChanged();
}

// The complete mask for w, from the current state. A watched window with renames on, while the
// focus is followed, gets 0x20000 | 0x400000 | 0x200000 = 0x620000; an unwatched one gets 0x200000
// or 0. The test for 0 matters because m_watched is 0 when nothing is watched.
uint32_t X11WindowEvents::maskOf(WindowHandle w) const {
    uint32_t mask = XCB_EVENT_MASK_NO_EVENT;
    if (w != 0 && w == m_watched)
        mask |= XCB_EVENT_MASK_STRUCTURE_NOTIFY | (m_renames ? XCB_EVENT_MASK_PROPERTY_CHANGE : 0);
    if (m_following == Following::InputFocus)
        mask |= XCB_EVENT_MASK_FOCUS_CHANGE;
    return mask;
}

void X11WindowEvents::reselect(WindowHandle w) {
    // Our own windows keep the selection Qt made for them.
    if (w == 0 || w > 0xFFFFFFFFu || IsOwnWindow(w))
        return;
    const uint32_t mask = maskOf(w);
    // Checked, and its error discarded: the window may be gone already.
    const xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(
        m_c, static_cast<xcb_window_t>(w), XCB_CW_EVENT_MASK, &mask);
    xcb_discard_reply(m_c, cookie.sequence);
}

void X11WindowEvents::watchTitle(WindowHandle w) {
    if (w == m_watched || xcb_connection_has_error(m_c))
        return;
    const WindowHandle before = m_watched;
    // Changed before both calls, so the old window loses the watching bits and the new one gains
    // them. A w of 0 just ends the watch, as reselect() ignores 0.
    m_watched = w;
    m_renames = true;
    reselect(before);
    reselect(m_watched);
    xcb_flush(m_c);
}

// Switching renames off drops PropertyChange from the watched window, and with it the notice of a
// deleted WM_STATE; unmapping and destruction are still reported through StructureNotify.
void X11WindowEvents::watchRenames(bool on) {
    if (m_watched == 0 || on == m_renames || xcb_connection_has_error(m_c))
        return;
    m_renames = on;
    reselect(m_watched);
    xcb_flush(m_c);
}

void X11WindowEvents::seekTitleToken(bool on) {
    m_token->seek(on);
}

bool X11WindowEvents::holdsTitleToken() const {
    return m_token->holds();
}

bool X11WindowEvents::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client with SendEvent; without it they compare like
    // the server's own.
    const uint8_t type = event->response_type & 0x7F;
    if (m_watched != 0 && type == XCB_UNMAP_NOTIFY) {
        const auto* unmap = static_cast<const xcb_unmap_notify_event_t*>(message);
        // With SubstructureNotify on the root the same unmapping also arrives with the root as
        // event. Requiring both fields to match reports it once.
        if (unmap->event == m_watched && unmap->window == m_watched)
            Q_EMIT watchedWindowChanged(m_watched, WakeSources::WatchedChange::Hidden);
        return false;
    }
    if (type == XCB_DESTROY_NOTIFY && m_managerWindow != 0 &&
        static_cast<const xcb_destroy_notify_event_t*>(message)->window == m_managerWindow) {
        // Cleared first, so that whatToFollow() selects on whatever check window it finds next,
        // even one with the same id.
        m_managerWindow = 0;
        refollow();
        return false;
    }
    if (m_watched != 0 && type == XCB_DESTROY_NOTIFY) {
        const auto* destroy = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (destroy->event == m_watched && destroy->window == m_watched) {
            const WindowHandle gone = m_watched;
            // Also cleared before the signal, so a slot that calls watchTitle() starts from no
            // watched window; the handle survives in gone.
            m_watched = 0; // nothing left to deselect
            Q_EMIT watchedWindowChanged(gone, WakeSources::WatchedChange::Destroyed);
        }
        return false;
    }
    if (m_following == Following::InputFocus && type == XCB_FOCUS_IN) {
        Q_EMIT activeWindowChanged();
        return false;
    }
    if (m_following == Following::InputFocus && type == XCB_CREATE_NOTIFY) {
        const auto* create = static_cast<const xcb_create_notify_event_t*>(message);
        // Override-redirect windows, such as menus and tooltips, are left out. The flush sends the
        // selection at once rather than with the next request that happens to follow.
        if (create->parent == m_root && !create->override_redirect) {
            reselect(create->window);
            xcb_flush(m_c);
        }
        return false;
    }
    if (type != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->window == m_root) {
        if (property->atom == m_activeAtom) {
            // The property may change while something else is followed, and is then not reported.
            if (m_following == Following::ActiveWindow)
                Q_EMIT activeWindowChanged();
        } else if (property->atom == m_supportedAtom || property->atom == m_checkAtom) {
            refollow();
        }
    } else if (m_watched != 0 && property->window == m_watched) {
        // A program that sets both name properties causes two Renamed reports. WM_STATE counts
        // only when deleted, which is how a manager marks a window as withdrawn; a new value there
        // is passed over.
        if (property->atom == XCB_ATOM_WM_NAME || property->atom == m_netNameAtom)
            Q_EMIT watchedWindowChanged(m_watched, WakeSources::WatchedChange::Renamed);
        else if (property->atom == m_wmStateAtom && property->state == XCB_PROPERTY_DELETE)
            Q_EMIT watchedWindowChanged(m_watched, WakeSources::WatchedChange::Hidden);
    }
    return false; // Qt sees every event as before
}

std::unique_ptr<WakeSources> CreateWakeSources(const Clock& clock) {
    return std::make_unique<SystemWakeSources>(clock, X11WindowEvents::fromQt());
}

} // namespace platform
