/*
 * Answers questions about X windows from the properties that a window manager and the clients
 * keep, falling back on plain X requests where no manager runs. A query sends its requests
 * together and only then takes the replies, so several answers cost one wait; m_roundTrips counts
 * these waits in the non-const queries. Replies are allocated by xcb and freed here after their
 * values are read. activeWindow() ties the helpers together: topLevelOf() climbs from the focus to
 * a client window, and isUsersWindow() decides whether it counts. Everything rests on the atoms
 * interned by the constructor, which isConnected() checks.
 */
#include "platform/x11/X11WindowSystem.h"

#include "platform/linux/PlatformChoice.h"
#include "platform/NoopWindowSystem.h"
#include "platform/x11/XcbScreen.h"

#include <QGuiApplication>

// After Qt's headers: Xlib's macros (None, Bool, Status, ...) would clash with them.
#include "platform/x11/X11Impl.h"

namespace platform {

// Qt's xcb plugin opens its connection through Xlib: its Display is the Xlib side of the
// very connection used here, so the text conversions need no second connection.
std::unique_ptr<X11WindowSystem> X11WindowSystem::fromQt() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !x11->display())
        return nullptr;
    auto ws = std::make_unique<X11WindowSystem>(x11->connection(), x11->display(),
                                                DefaultScreen(x11->display()));
    if (!ws->isConnected())
        return nullptr;
    return ws;
}

std::unique_ptr<X11WindowSystem> X11WindowSystem::open(const char* display) {
    Display* dpy = XOpenDisplay(display);
    if (!dpy)
        return nullptr;
    // Xlib owns the event queue by default. The owner has to be changed right after opening,
    // before other calls use the display, for xcb's event functions to work on it.
    XSetEventQueueOwner(dpy, XCBOwnsEventQueue);
    auto ws = std::make_unique<X11WindowSystem>(XGetXCBConnection(dpy), dpy, DefaultScreen(dpy));
    // Marked before the check below, so that an object discarded on failure already knows the
    // display was opened here. fromQt() does not set this, as that display belongs to Qt.
    ws->m_impl->owned = true;
    if (!ws->isConnected())
        return nullptr;
    return ws;
}

X11WindowSystem::X11WindowSystem(xcb_connection_t* connection, Display* display, int screen)
    : m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    d.c = connection;
    d.dpy = display;
    // Leaves the object constructed but unusable: isConnected() is then false, which both
    // factories turn into null.
    if (!d.c || !d.dpy || xcb_connection_has_error(d.c))
        return;

    // The screen goes in by pointer, and the value left in it is what is stored next.
    d.root = RootOfScreen(d.c, &screen);
    d.screen = screen;
    // In 4-byte units; with BIG-REQUESTS (which this call enables) about 16 MiB.
    d.maxRequestBytes = uint64_t(xcb_get_maximum_request_length(d.c)) * 4;

    ++m_roundTrips;
    d.ewmhReady = InternAtoms(d.c, &d.ewmh);
}

X11WindowSystem::~X11WindowSystem() = default;

QString X11WindowSystem::displayName() const {
    return m_impl->dpy ? QString::fromLocal8Bit(XDisplayString(m_impl->dpy)) : QString();
}

// Covers more than the socket: without the atoms or the root the queries would have nothing valid
// to ask for. An xcb connection error is lasting, so once it has broken this stays false.
bool X11WindowSystem::isConnected() const {
    return m_impl->c && m_impl->dpy && !xcb_connection_has_error(m_impl->c) && m_impl->ewmhReady &&
           m_impl->root != XCB_WINDOW_NONE;
}

WindowHandle X11WindowSystem::activeWindow() {
    if (!isConnected())
        return 0;
    Impl& d = *m_impl;
    const auto activeCookie = d.ask(d.root, d.ewmh._NET_ACTIVE_WINDOW, XCB_ATOM_WINDOW, 1);
    const auto checkCookie = d.ask(d.root, d.ewmh._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1);
    ++m_roundTrips;
    xcb_get_property_reply_t* active = d.take(activeCookie);
    xcb_get_property_reply_t* check = d.take(checkCookie);
    xcb_window_t named = FirstValue(check, XCB_WINDOW_NONE);
    const xcb_window_t reported = FirstValue(active, XCB_WINDOW_NONE);
    // Separates a property that is missing from one that holds None. With a live manager, None
    // means that no window is active and the answer is 0; a missing property leads to the input
    // focus below.
    const bool published = active != nullptr;
    std::free(active);
    std::free(check);
    if (published && named != XCB_WINDOW_NONE) {
        bool alive = false;
        // Called even when reported is None, because it also finds out whether the manager is
        // alive.
        const bool users = isUsersWindow(reported, named, &alive);
        // A live manager's word is final: if its active window is not a user's window the answer
        // is 0, with no second try through the focus.
        if (alive)
            return users ? reported : 0;
        named = XCB_WINDOW_NONE; // a manager that crashed leaves the root's properties behind
    }

    // No window manager keeps _NET_ACTIVE_WINDOW: the input focus, up to its top level.
    const xcb_get_input_focus_cookie_t focusCookie = xcb_get_input_focus(d.c);
    ++m_roundTrips;
    xcb_generic_error_t* error = nullptr;
    xcb_get_input_focus_reply_t* focus =
        Impl::Checked(xcb_get_input_focus_reply(d.c, focusCookie, &error), error);
    if (!focus)
        return 0;
    const xcb_window_t w = focus->focus;
    std::free(focus);
    // None (0) and PointerRoot (1) are special focus values and not window ids, and the root is no
    // application window.
    if (w == XCB_WINDOW_NONE || w == XCB_INPUT_FOCUS_POINTER_ROOT || w == d.root)
        return 0;
    // Toolkits may put the focus on an inner window, so the client window around it has to be
    // found.
    const WindowHandle top = topLevelOf(w);
    if (top == 0)
        return 0;
    // Here named is still set if a manager publishes a check window but no active window; the
    // manager tests then apply. Otherwise it is None and they are skipped.
    return isUsersWindow(ToWindow(top), named) ? top : 0;
}

// Whether w is one of the user's application windows, which alone carry the message: not
// override-redirect, managed (WM_STATE) where a manager runs, of the type normal or dialog
// (or of none), and not a window of the manager's own (its check window, or a window of its
// process). `named` is the check window the root names; it is a running manager's when it
// names itself (`*alive`). One round trip.
bool X11WindowSystem::isUsersWindow(xcb_window_t w, xcb_window_t named, bool* alive) {
    Impl& d = *m_impl;
    // With no window to judge, the requests go to the check window instead of to None, which would
    // only bring errors. The result is still false, as w itself is tested below.
    const xcb_window_t probe = w == XCB_WINDOW_NONE ? named : w;
    const xcb_get_window_attributes_cookie_t attrCookie = xcb_get_window_attributes(d.c, probe);
    const auto typeCookie = d.ask(probe, d.ewmh._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, 64);
    const auto stateCookie = d.ask(probe, d.ewmh.WM_STATE, d.ewmh.WM_STATE, 1);
    const auto pidCookie = d.ask(probe, d.ewmh._NET_WM_PID, XCB_ATOM_CARDINAL, 1);
    const auto selfCookie = d.ask(named, d.ewmh._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1);
    const auto managerPidCookie = d.ask(named, d.ewmh._NET_WM_PID, XCB_ATOM_CARDINAL, 1);
    ++m_roundTrips;
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* attrs =
        Impl::Checked(xcb_get_window_attributes_reply(d.c, attrCookie, &error), error);
    xcb_get_property_reply_t* type = d.take(typeCookie);
    xcb_get_property_reply_t* state = d.take(stateCookie);
    xcb_get_property_reply_t* pid = d.take(pidCookie);
    xcb_get_property_reply_t* self = d.take(selfCookie);
    xcb_get_property_reply_t* managerPid = d.take(managerPidCookie);
    // Only a check window that names itself belongs to a running manager. If the root names
    // 0x400001 but that id is gone or holds something else, manager is None and the tests that
    // depend on it fall away.
    const xcb_window_t manager =
        named != XCB_WINDOW_NONE && FirstValue(self, XCB_WINDOW_NONE) == named
            ? named
            : xcb_window_t(XCB_WINDOW_NONE);
    if (alive)
        *alive = manager != XCB_WINDOW_NONE;
    // Null attributes mean that the window has gone since its id was read.
    bool users = w != XCB_WINDOW_NONE && w != manager && attrs && !attrs->override_redirect;
    // A manager puts WM_STATE on the windows it manages. Without a manager nobody does, so its
    // absence then says nothing.
    if (manager != XCB_WINDOW_NONE && !state)
        users = false;
    // The fallbacks differ on purpose: two replies without a value compare as 0 and 1, and so do
    // not pass for the same process.
    if (manager != XCB_WINDOW_NONE && pid && managerPid &&
        FirstValue(pid, 0) == FirstValue(managerPid, 1))
        users = false;
    // A window without a type, or with one that is not a list of 32-bit atoms, keeps the verdict
    // reached so far.
    if (users && type && type->format == 32)
        users = d.isApplicationType(type);
    for (void* reply :
         {static_cast<void*>(attrs), static_cast<void*>(type), static_cast<void*>(state),
          static_cast<void*>(pid), static_cast<void*>(self), static_cast<void*>(managerPid)})
        std::free(reply);
    return users;
}

// Starts from the default capabilities and only ever takes minimise away, so a lost connection, no
// manager or a dead one all give the defaults. It takes two waits, as the second pair of requests
// needs the check window from the first; being const, it leaves m_roundTrips alone.
WindowCapabilities X11WindowSystem::capabilities() const {
    WindowCapabilities caps;
    Impl& d = *m_impl;
    if (!isConnected())
        return caps;
    const auto checkCookie = d.ask(d.root, d.ewmh._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1);
    const auto supportedCookie = d.ask(d.root, d.ewmh._NET_SUPPORTED, XCB_ATOM_ATOM);
    xcb_get_property_reply_t* check = d.take(checkCookie);
    xcb_get_property_reply_t* supported = d.take(supportedCookie);
    const xcb_window_t named = FirstValue(check, XCB_WINDOW_NONE);
    const bool hidden = HasValue(supported, d.ewmh._NET_WM_STATE_HIDDEN);
    std::free(check);
    std::free(supported);
    if (named == XCB_WINDOW_NONE)
        return caps; // no manager: the state is the program's own
    const auto selfCookie = d.ask(named, d.ewmh._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1);
    const auto nameCookie = d.ask(named, d.ewmh._NET_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 64);
    xcb_get_property_reply_t* self = d.take(selfCookie);
    xcb_get_property_reply_t* name = d.take(nameCookie);
    const bool alive = FirstValue(self, XCB_WINDOW_NONE) == named;
    // A property value has no terminating zero, so its length is passed along. QByteArray makes
    // its own copy, which outlives the reply freed below.
    const QByteArray managerName =
        name ? QByteArray(static_cast<const char*>(xcb_get_property_value(name)),
                          xcb_get_property_value_length(name))
             : QByteArray();
    std::free(self);
    std::free(name);
    // i3 lists _NET_WM_STATE_HIDDEN (for the windows of a tab not shown) but never iconifies.
    if (alive && (!hidden || managerName == "i3"))
        caps.minimise = false;
    return caps;
}

std::optional<QMargins> X11WindowSystem::frameExtents(WindowHandle w) {
    if (!isConnected() || ToWindow(w) == XCB_WINDOW_NONE)
        return std::nullopt;
    // A manager that did not answer once is not waited for again.
    Impl& d = *m_impl;
    const auto checkCookie = d.ask(d.root, d.ewmh._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1);
    ++m_roundTrips;
    xcb_get_property_reply_t* check = d.take(checkCookie);
    const quint32 manager = FirstValue(check, XCB_WINDOW_NONE);
    std::free(check);
    bool unanswered = false;
    // The check window's id stands for the manager. Once 0x400001 has left a request unanswered,
    // the comparison is false for as long as the root names it; a new manager with another id
    // makes it true again.
    const auto extents =
        d.own().frameExtents(ToWindow(w), manager != m_frameRequestsUnanswered, &unanswered);
    if (unanswered)
        m_frameRequestsUnanswered = manager;
    return extents;
}

void X11WindowSystem::offerNoResize(WindowHandle w, bool minimise) {
    if (isConnected() && ToWindow(w) != XCB_WINDOW_NONE)
        m_impl->own().offerNoResize(ToWindow(w), minimise);
}

// The caller says whether the window is mapped; it is not looked up here. Under EWMH the state of
// a mapped window is the manager's, so a client has to request a change, while before mapping the
// client sets the property itself.
void X11WindowSystem::setAbove(WindowHandle w, bool mapped, bool on) {
    if (!isConnected() || ToWindow(w) == XCB_WINDOW_NONE)
        return;
    X11OwnWindows own = m_impl->own();
    if (mapped)
        own.requestAbove(ToWindow(w), on);
    else
        own.setAboveBeforeMap(ToWindow(w), on);
}

void X11WindowSystem::takeOffMaximised(WindowHandle w) {
    if (isConnected() && ToWindow(w) != XCB_WINDOW_NONE)
        m_impl->own().takeOffMaximised(ToWindow(w));
}

// The client window that holds w: the first ancestor with WM_STATE, or the child of the
// root.
WindowHandle X11WindowSystem::topLevelOf(WindowHandle handle) {
    Impl& d = *m_impl;
    xcb_window_t w = ToWindow(handle);
    // Climbs one level per pass, at one round trip each. The limit ends the walk if the tree keeps
    // changing underneath it. Started at the root, whose parent is None, it ends with 0.
    for (int depth = 0; w != XCB_WINDOW_NONE && depth < kMaxTreeDepth; ++depth) {
        const auto stateCookie = d.ask(w, d.ewmh.WM_STATE, d.ewmh.WM_STATE, 1);
        const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(d.c, w);
        ++m_roundTrips;
        xcb_get_property_reply_t* state = d.take(stateCookie);
        xcb_generic_error_t* error = nullptr;
        xcb_query_tree_reply_t* tree =
            Impl::Checked(xcb_query_tree_reply(d.c, treeCookie, &error), error);
        const bool managed = state != nullptr;
        std::free(state);
        // The window went away during the climb, so there is no path left to follow.
        if (!tree)
            return 0;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        // WM_STATE matters under a manager that reparents. For focus 0x30 inside client 0x20
        // inside frame 0x10, the walk stops at 0x20, which has WM_STATE; the parent test alone
        // would go on to the frame 0x10.
        if (managed || parent == d.root)
            return w;
        w = parent;
    }
    return 0;
}

WindowHandle X11WindowSystem::parent(WindowHandle handle) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return 0;
    Impl& d = *m_impl;
    const xcb_get_property_cookie_t cookie = xcb_icccm_get_wm_transient_for(d.c, w);
    ++m_roundTrips;
    xcb_window_t owner = XCB_WINDOW_NONE;
    xcb_generic_error_t* error = nullptr;
    // Zero is returned for a window without the property as well as for an error; both mean no
    // owner. An error object is the caller's to free.
    if (!xcb_icccm_get_wm_transient_for_reply(d.c, cookie, &owner, &error))
        owner = XCB_WINDOW_NONE;
    if (error)
        std::free(error);
    // Transient for the root means "for the whole group": no owner window.
    if (owner == d.root || owner == w)
        return 0;
    return owner;
}

bool X11WindowSystem::exists(WindowHandle handle) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return false;
    Impl& d = *m_impl;
    // Attributes can be read from an unmapped window as well, so a hidden window still exists by
    // this test.
    const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(d.c, w);
    ++m_roundTrips;
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* r =
        Impl::Checked(xcb_get_window_attributes_reply(d.c, cookie, &error), error);
    std::free(r);
    return r != nullptr;
}

// Shown, in the sense of the window's own wish: mapped, or minimised by the window manager
// (which unmaps an iconic window but keeps it on the task bar).
bool X11WindowSystem::isVisible(WindowHandle handle) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return false;
    Impl& d = *m_impl;
    const xcb_get_window_attributes_cookie_t attrCookie = xcb_get_window_attributes(d.c, w);
    const auto stateCookie = d.ask(w, d.ewmh.WM_STATE, d.ewmh.WM_STATE, 1);
    const auto netCookie = d.ask(w, d.ewmh._NET_WM_STATE, XCB_ATOM_ATOM);
    ++m_roundTrips;
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* attrs =
        Impl::Checked(xcb_get_window_attributes_reply(d.c, attrCookie, &error), error);
    xcb_get_property_reply_t* state = d.take(stateCookie);
    xcb_get_property_reply_t* net = d.take(netCookie);
    bool visible = false;
    // Without attributes the window is gone, and the answer stays false whatever the property
    // replies held.
    if (attrs) {
        // A window that is mapped inside an unmapped ancestor is "unviewable", not "unmapped", and
        // so counts as shown. An unmapped window counts only if WM_STATE says iconic or the
        // manager lists it as hidden; one with neither, such as a withdrawn window, does not.
        visible = attrs->map_state != XCB_MAP_STATE_UNMAPPED ||
                  FirstValue(state, 0) == kIconicState ||
                  HasValue(net, d.ewmh._NET_WM_STATE_HIDDEN);
    }
    std::free(attrs);
    std::free(state);
    std::free(net);
    return visible;
}

bool X11WindowSystem::isMinimised(WindowHandle handle) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return false;
    Impl& d = *m_impl;
    const auto stateCookie = d.ask(w, d.ewmh.WM_STATE, d.ewmh.WM_STATE, 1);
    const auto netCookie = d.ask(w, d.ewmh._NET_WM_STATE, XCB_ATOM_ATOM);
    ++m_roundTrips;
    xcb_get_property_reply_t* state = d.take(stateCookie);
    xcb_get_property_reply_t* net = d.take(netCookie);
    // Either sign is enough, as managers differ in which they set. A missing WM_STATE reads as 0,
    // which is not the iconic state, so a window without both properties is not minimised.
    const bool minimised =
        FirstValue(state, 0) == kIconicState || HasValue(net, d.ewmh._NET_WM_STATE_HIDDEN);
    std::free(state);
    std::free(net);
    return minimised;
}

QList<WindowHandle> X11WindowSystem::topLevelWindows() {
    if (!isConnected())
        return {};
    Impl& d = *m_impl;
    const auto stackingCookie = d.ask(d.root, d.ewmh._NET_CLIENT_LIST_STACKING, XCB_ATOM_WINDOW);
    const auto listCookie = d.ask(d.root, d.ewmh._NET_CLIENT_LIST, XCB_ATOM_WINDOW);
    ++m_roundTrips;
    xcb_get_property_reply_t* stacking = d.take(stackingCookie);
    xcb_get_property_reply_t* list = d.take(listCookie);

    QList<WindowHandle> result;
    // With topFirst the index runs backwards: for n = 3 it reads 2, 1, 0, so {A, B, C} on the wire
    // becomes {C, B, A}.
    auto append = [&result](const xcb_window_t* windows, int n, bool topFirst) {
        result.reserve(n);
        for (int i = 0; i < n; ++i)
            result.append(windows[topFirst ? n - 1 - i : i]);
    };
    // The stacking list is preferred because it gives the order on screen. Lengths are in bytes
    // and an id takes 4, so 12 bytes make 3 windows.
    if (stacking && stacking->format == 32) {
        // Bottom to top on the wire; the topmost first here.
        append(static_cast<const xcb_window_t*>(xcb_get_property_value(stacking)),
               xcb_get_property_value_length(stacking) / 4, true);
    } else if (list && list->format == 32) {
        // This list is in the order the windows were first mapped, not stacked, so there is no
        // topmost to put first and it is kept as it is.
        append(static_cast<const xcb_window_t*>(xcb_get_property_value(list)),
               xcb_get_property_value_length(list) / 4, false);
    }
    std::free(stacking);
    std::free(list);
    // An empty list goes on to the tree just as a missing one does.
    if (!result.isEmpty())
        return result;

    // No window manager: the root's children, which are the clients themselves.
    const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(d.c, d.root);
    ++m_roundTrips;
    xcb_generic_error_t* error = nullptr;
    if (xcb_query_tree_reply_t* tree =
            Impl::Checked(xcb_query_tree_reply(d.c, treeCookie, &error), error)) {
        // QueryTree also lists children from bottom to top, hence the same reversal. No filter is
        // applied here, so override-redirect and unmapped children are included.
        append(xcb_query_tree_children(tree), xcb_query_tree_children_length(tree), true);
        std::free(tree);
    }
    return result;
}

// Callers get an object in either case. The fallback serves other platforms, and also xcb when
// fromQt() finds the connection or its atoms unusable.
std::unique_ptr<WindowSystem> CreateWindowSystem() {
    if (auto x11 = X11WindowSystem::fromQt())
        return x11;
    return std::make_unique<NoopWindowSystem>(
        CapabilitiesOf(QGuiApplication::platformName(), false));
}

} // namespace platform
