#include "platform/real/X11WindowSystem.h"

#include "platform/real/core/PlatformChoice.h"
#include "platform/real/NoopWindowSystem.h"

#include <QGuiApplication>

#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

namespace platform {

namespace {

constexpr uint32_t kWholeProperty = 0x1FFFFFFF; // in 32-bit units: any title, whole
constexpr uint32_t kIconicState = 3;            // WM_STATE: IconicState
constexpr int kMaxTreeDepth = 64;

xcb_window_t ToWindow(WindowHandle w) {
    return w > 0xFFFFFFFFu ? xcb_window_t(XCB_WINDOW_NONE) : static_cast<xcb_window_t>(w);
}

// Text of WM_NAME in the encoding it was written in.
QString DecodeText(xcb_atom_t encoding, xcb_atom_t utf8, const char* data, uint32_t size) {
    QByteArray bytes(data, static_cast<qsizetype>(size));
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    if (encoding == utf8)
        return QString::fromUtf8(bytes);
    // STRING is Latin-1; COMPOUND_TEXT without escape sequences is too. Escapes to other
    // character sets are dropped rather than shown as noise.
    if (bytes.contains('\x1b')) {
        QByteArray plain;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\x1b') {
                plain += bytes[i];
                continue;
            }
            // ESC, intermediate bytes 0x20..0x2F, one final byte.
            ++i;
            while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F)
                ++i;
        }
        bytes = plain;
    }
    return QString::fromLatin1(bytes);
}

bool IsLatin1(const QString& s) {
    for (const QChar c : s) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

} // namespace

struct X11WindowSystem::Impl {
    xcb_connection_t* c = nullptr;
    bool owned = false;
    int screen = 0;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;
    xcb_atom_t wmState = XCB_ATOM_NONE;

    ~Impl() {
        if (ewmhReady)
            xcb_ewmh_connection_wipe(&ewmh);
        if (owned && c)
            xcb_disconnect(c);
    }

    // Every reply goes through here: an error (a vanished window) is freed and answered
    // with null, never left to end up in someone's event queue. The error is taken by
    // reference: the call that fills it is the other argument, and the order in which
    // arguments are evaluated is not fixed, so a copy could be taken before it is set.
    template <typename Reply> static Reply* Checked(Reply* reply, xcb_generic_error_t*& error) {
        if (error) {
            std::free(error);
            std::free(reply);
            return nullptr;
        }
        return reply;
    }

    xcb_get_property_cookie_t ask(xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                                  uint32_t length = kWholeProperty) {
        return xcb_get_property(c, 0, w, property, type, 0, length);
    }
    // The reply, or null when the window or the property is missing.
    xcb_get_property_reply_t* take(xcb_get_property_cookie_t cookie) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_property_reply_t* r = Checked(xcb_get_property_reply(c, cookie, &error), error);
        if (r && r->type == XCB_ATOM_NONE) {
            std::free(r);
            return nullptr;
        }
        return r;
    }
    // The first 32-bit value of a reply (WINDOW, CARDINAL, ...); `fallback` when none.
    static uint32_t firstValue(xcb_get_property_reply_t* r, uint32_t fallback) {
        if (!r || r->format != 32 || xcb_get_property_value_length(r) < 4)
            return fallback;
        return *static_cast<const uint32_t*>(xcb_get_property_value(r));
    }

    bool hasAtom(xcb_get_property_reply_t* r, xcb_atom_t atom) {
        if (!r || r->format != 32)
            return false;
        const int n = xcb_get_property_value_length(r) / 4;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        for (int i = 0; i < n; ++i) {
            if (atoms[i] == atom)
                return true;
        }
        return false;
    }

    void changeChecked(xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                       const QByteArray& bytes, xcb_void_cookie_t* cookie) {
        *cookie =
            xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, w, property, type, 8,
                                        static_cast<uint32_t>(bytes.size()), bytes.constData());
    }
    void check(xcb_void_cookie_t cookie) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie))
            std::free(error);
    }
};

std::unique_ptr<X11WindowSystem> X11WindowSystem::fromQt() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    int screen = 0;
    int display = 0;
    char* host = nullptr;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    auto ws = std::make_unique<X11WindowSystem>(x11->connection(), screen);
    if (!ws->isConnected())
        return nullptr;
    return ws;
}

std::unique_ptr<X11WindowSystem> X11WindowSystem::open(const char* display) {
    int screen = 0;
    xcb_connection_t* c = xcb_connect(display, &screen);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return nullptr;
    }
    auto ws = std::make_unique<X11WindowSystem>(c, screen);
    ws->m_impl->owned = true;
    if (!ws->isConnected())
        return nullptr;
    return ws;
}

X11WindowSystem::X11WindowSystem(xcb_connection_t* connection, int screen)
    : m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    d.c = connection;
    if (!d.c || xcb_connection_has_error(d.c))
        return;

    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d.c));
    for (int i = 0; it.rem && i < screen; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        it = xcb_setup_roots_iterator(xcb_get_setup(d.c));
        screen = 0;
    }
    d.screen = screen;
    d.root = it.data->root;

    // One batch: the EWMH atoms and WM_STATE.
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(d.c, &d.ewmh);
    const xcb_intern_atom_cookie_t stateCookie = xcb_intern_atom(d.c, 0, 8, "WM_STATE");
    ++m_roundTrips;
    d.ewmhReady = cookies && xcb_ewmh_init_atoms_replies(&d.ewmh, cookies, nullptr);
    xcb_generic_error_t* error = nullptr;
    if (xcb_intern_atom_reply_t* r =
            Impl::Checked(xcb_intern_atom_reply(d.c, stateCookie, &error), error)) {
        d.wmState = r->atom;
        std::free(r);
    }
}

X11WindowSystem::~X11WindowSystem() = default;

bool X11WindowSystem::isConnected() const {
    return m_impl->c && !xcb_connection_has_error(m_impl->c) && m_impl->ewmhReady &&
           m_impl->root != XCB_WINDOW_NONE;
}

WindowHandle X11WindowSystem::activeWindow() {
    if (!isConnected())
        return 0;
    Impl& d = *m_impl;
    const auto cookie = d.ask(d.root, d.ewmh._NET_ACTIVE_WINDOW, XCB_ATOM_WINDOW, 1);
    ++m_roundTrips;
    if (xcb_get_property_reply_t* r = d.take(cookie)) {
        const uint32_t w = Impl::firstValue(r, XCB_WINDOW_NONE);
        std::free(r);
        return w;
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
    if (w == XCB_WINDOW_NONE || w == XCB_INPUT_FOCUS_POINTER_ROOT || w == d.root)
        return 0;
    return topLevelOf(w);
}

// The client window that holds w: the first ancestor with WM_STATE, or the child of the
// root.
WindowHandle X11WindowSystem::topLevelOf(WindowHandle handle) {
    Impl& d = *m_impl;
    xcb_window_t w = ToWindow(handle);
    for (int depth = 0; w != XCB_WINDOW_NONE && depth < kMaxTreeDepth; ++depth) {
        const auto stateCookie = d.ask(w, d.wmState, d.wmState, 1);
        const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(d.c, w);
        ++m_roundTrips;
        xcb_get_property_reply_t* state = d.take(stateCookie);
        xcb_generic_error_t* error = nullptr;
        xcb_query_tree_reply_t* tree =
            Impl::Checked(xcb_query_tree_reply(d.c, treeCookie, &error), error);
        const bool managed = state != nullptr;
        std::free(state);
        if (!tree)
            return 0;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (managed || parent == d.root)
            return w;
        w = parent;
    }
    return 0;
}

QString X11WindowSystem::title(WindowHandle handle) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return {};
    Impl& d = *m_impl;
    const xcb_get_property_cookie_t netCookie = xcb_ewmh_get_wm_name(&d.ewmh, w);
    const xcb_get_property_cookie_t nameCookie = xcb_icccm_get_wm_name(d.c, w);
    ++m_roundTrips;

    QString result;
    xcb_ewmh_get_utf8_strings_reply_t net{};
    xcb_generic_error_t* error = nullptr;
    if (xcb_ewmh_get_wm_name_reply(&d.ewmh, netCookie, &net, &error)) {
        QByteArray bytes(net.strings, static_cast<qsizetype>(net.strings_len));
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        result = QString::fromUtf8(bytes);
        xcb_ewmh_get_utf8_strings_reply_wipe(&net);
    }
    if (error) {
        std::free(error);
        error = nullptr;
    }

    xcb_icccm_get_text_property_reply_t name{};
    if (xcb_icccm_get_wm_name_reply(d.c, nameCookie, &name, &error)) {
        if (result.isEmpty() && name.format == 8)
            result = DecodeText(name.encoding, d.ewmh.UTF8_STRING, name.name, name.name_len);
        xcb_icccm_get_text_property_reply_wipe(&name);
    }
    if (error)
        std::free(error);
    return result;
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
    const auto stateCookie = d.ask(w, d.wmState, d.wmState, 1);
    const auto netCookie = d.ask(w, d.ewmh._NET_WM_STATE, XCB_ATOM_ATOM);
    ++m_roundTrips;
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* attrs =
        Impl::Checked(xcb_get_window_attributes_reply(d.c, attrCookie, &error), error);
    xcb_get_property_reply_t* state = d.take(stateCookie);
    xcb_get_property_reply_t* net = d.take(netCookie);
    bool visible = false;
    if (attrs) {
        visible = attrs->map_state != XCB_MAP_STATE_UNMAPPED ||
                  Impl::firstValue(state, 0) == kIconicState ||
                  d.hasAtom(net, d.ewmh._NET_WM_STATE_HIDDEN);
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
    const auto stateCookie = d.ask(w, d.wmState, d.wmState, 1);
    const auto netCookie = d.ask(w, d.ewmh._NET_WM_STATE, XCB_ATOM_ATOM);
    ++m_roundTrips;
    xcb_get_property_reply_t* state = d.take(stateCookie);
    xcb_get_property_reply_t* net = d.take(netCookie);
    const bool minimised =
        Impl::firstValue(state, 0) == kIconicState || d.hasAtom(net, d.ewmh._NET_WM_STATE_HIDDEN);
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
    auto append = [&result](const xcb_window_t* windows, int n, bool topFirst) {
        result.reserve(n);
        for (int i = 0; i < n; ++i)
            result.append(windows[topFirst ? n - 1 - i : i]);
    };
    if (stacking && stacking->format == 32) {
        // Bottom to top on the wire; the topmost first here.
        append(static_cast<const xcb_window_t*>(xcb_get_property_value(stacking)),
               xcb_get_property_value_length(stacking) / 4, true);
    } else if (list && list->format == 32) {
        append(static_cast<const xcb_window_t*>(xcb_get_property_value(list)),
               xcb_get_property_value_length(list) / 4, false);
    }
    std::free(stacking);
    std::free(list);
    if (!result.isEmpty())
        return result;

    // No window manager: the root's children, which are the clients themselves.
    const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(d.c, d.root);
    ++m_roundTrips;
    xcb_generic_error_t* error = nullptr;
    if (xcb_query_tree_reply_t* tree =
            Impl::Checked(xcb_query_tree_reply(d.c, treeCookie, &error), error)) {
        append(xcb_query_tree_children(tree), xcb_query_tree_children_length(tree), true);
        std::free(tree);
    }
    return result;
}

// _NET_WM_NAME is written only on a window that has one. A program that keeps only WM_NAME
// (xterm) goes on changing WM_NAME alone, and a _NET_WM_NAME of ours would hide its
// changes behind a stale title for good. WM_NAME is written as Latin-1 STRING, or as
// UTF8_STRING when Latin-1 cannot hold the text.
void X11WindowSystem::setTitle(WindowHandle handle, const QString& title) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return;
    Impl& d = *m_impl;
    const auto netCookie = d.ask(w, d.ewmh._NET_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0);
    ++m_roundTrips;
    xcb_get_property_reply_t* net = d.take(netCookie);
    const bool hasNetName = net != nullptr;
    std::free(net);

    xcb_void_cookie_t netWrite{};
    xcb_void_cookie_t nameWrite{};
    const QByteArray utf8 = title.toUtf8();
    if (hasNetName)
        d.changeChecked(w, d.ewmh._NET_WM_NAME, d.ewmh.UTF8_STRING, utf8, &netWrite);
    if (IsLatin1(title))
        d.changeChecked(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title.toLatin1(), &nameWrite);
    else
        d.changeChecked(w, XCB_ATOM_WM_NAME, d.ewmh.UTF8_STRING, utf8, &nameWrite);
    ++m_titleWrites;
    ++m_roundTrips;
    if (hasNetName)
        d.check(netWrite);
    d.check(nameWrite);
}

std::unique_ptr<WindowSystem> CreateWindowSystem() {
    if (auto x11 = X11WindowSystem::fromQt())
        return x11;
    return std::make_unique<NoopWindowSystem>(
        CapabilitiesOf(QGuiApplication::platformName(), false));
}

} // namespace platform
