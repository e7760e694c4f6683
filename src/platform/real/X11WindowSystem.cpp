#include "platform/real/X11WindowSystem.h"

#include "platform/real/core/PlatformChoice.h"
#include "platform/real/NoopWindowSystem.h"

#include <QGuiApplication>

#include <array>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

// After Qt's headers: Xlib's macros (None, Bool, Status, ...) would clash with them.
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {

constexpr uint32_t kWholeProperty = 0x1FFFFFFF; // in 32-bit units: a whole list of atoms or windows
constexpr uint32_t kIconicState = 3;            // WM_STATE: IconicState
constexpr int kMaxTreeDepth = 64;
constexpr uint32_t kChangePropertyHeader = 24; // bytes of a ChangeProperty before its data

xcb_window_t ToWindow(WindowHandle w) {
    return w > 0xFFFFFFFFu ? xcb_window_t(XCB_WINDOW_NONE) : static_cast<xcb_window_t>(w);
}

// One title property as stored.
struct Property {
    bool present = false;
    xcb_atom_t type = XCB_ATOM_NONE;
    uint8_t format = 8;
    QByteArray data;
};

// The title properties, in this order.
enum { kNetName, kName, kTitleProperties };
using TitleProperties = std::array<Property, kTitleProperties>;

template <typename T> void Append(QByteArray& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
template <typename T> bool Take(const QByteArray& in, qsizetype& at, T* value) {
    if (at + qsizetype(sizeof(T)) > in.size())
        return false;
    std::memcpy(value, in.constData() + at, sizeof(T));
    at += qsizetype(sizeof(T));
    return true;
}

QByteArray Serialize(const TitleProperties& properties) {
    QByteArray out;
    for (const Property& p : properties) {
        Append(out, quint8(p.present));
        if (!p.present)
            continue;
        Append(out, quint32(p.type));
        Append(out, quint8(p.format));
        Append(out, quint32(p.data.size()));
        out.append(p.data);
    }
    return out;
}

bool Deserialize(const QByteArray& in, TitleProperties* properties) {
    qsizetype at = 0;
    for (Property& p : *properties) {
        quint8 present = 0;
        if (!Take(in, at, &present))
            return false;
        p = Property{};
        if (!present)
            continue;
        quint32 type = 0;
        quint8 format = 0;
        quint32 size = 0;
        if (!Take(in, at, &type) || !Take(in, at, &format) || !Take(in, at, &size) ||
            at + qsizetype(size) > in.size() || (format != 8 && format != 16 && format != 32))
            return false;
        p.present = true;
        p.type = type;
        p.format = format;
        p.data = in.mid(at, qsizetype(size));
        at += qsizetype(size);
    }
    return at == in.size();
}

// Xlib's text list, freed with it.
struct TextList {
    char** list = nullptr;
    int count = 0;
    ~TextList() {
        if (list)
            XFreeStringList(list);
    }
};

} // namespace

struct X11WindowSystem::Impl {
    xcb_connection_t* c = nullptr;
    Display* dpy = nullptr;
    bool owned = false; // the display, and with it the connection
    int screen = 0;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    uint64_t maxRequestBytes = 0;

    ~Impl() {
        if (ewmhReady)
            xcb_ewmh_connection_wipe(&ewmh);
        if (owned && dpy)
            XCloseDisplay(dpy);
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

    // Both title properties, each up to kMaxTitleBytes (`withData` false: only whether
    // they are there, and their types). False when the window is gone; `tooLong` when a
    // property holds more than that.
    bool readTitle(xcb_window_t w, bool withData, TitleProperties* out, bool* tooLong) {
        const uint32_t longs = withData ? uint32_t(kMaxTitleBytes / 4) : 0;
        const xcb_atom_t names[kTitleProperties] = {ewmh._NET_WM_NAME, XCB_ATOM_WM_NAME};
        xcb_get_property_cookie_t cookies[kTitleProperties];
        for (int i = 0; i < kTitleProperties; ++i)
            cookies[i] = ask(w, names[i], XCB_GET_PROPERTY_TYPE_ANY, longs);
        bool ok = true;
        *tooLong = false;
        for (int i = 0; i < kTitleProperties; ++i) {
            xcb_generic_error_t* error = nullptr;
            xcb_get_property_reply_t* r =
                Checked(xcb_get_property_reply(c, cookies[i], &error), error);
            Property& p = (*out)[size_t(i)];
            p = Property{};
            if (!r) {
                ok = false;
                continue;
            }
            if (r->type != XCB_ATOM_NONE) {
                p.present = true;
                p.type = r->type;
                p.format = r->format;
                p.data = QByteArray(static_cast<const char*>(xcb_get_property_value(r)),
                                    xcb_get_property_value_length(r));
                if (withData && r->bytes_after > 0)
                    *tooLong = true;
            }
            std::free(r);
        }
        return ok;
    }

    // The text of one title property, up to its first NUL (Xlib: the first of its list).
    QString decode(const Property& p) const {
        if (!p.present || p.format != 8 || p.data.isEmpty())
            return {};
        if (p.type == ewmh.UTF8_STRING) {
            const qsizetype nul = p.data.indexOf('\0');
            return QString::fromUtf8(nul >= 0 ? p.data.left(nul) : p.data);
        }
        XTextProperty text{};
        text.value = reinterpret_cast<unsigned char*>(const_cast<char*>(p.data.constData()));
        text.encoding = p.type;
        text.format = 8;
        text.nitems = static_cast<unsigned long>(p.data.size());
        TextList list;
        if (Xutf8TextPropertyToTextList(dpy, &text, &list.list, &list.count) < 0 ||
            list.count < 1 || !list.list)
            return {};
        return QString::fromUtf8(list.list[0]);
    }

    // `title` as a property of type `type` (absent: WM_NAME's usual STRING): STRING where
    // Latin-1 holds it and COMPOUND_TEXT where not, COMPOUND_TEXT, UTF8_STRING, or the
    // locale's own encoding. Where the type cannot hold the text without loss, UTF-8.
    Property encode(const QString& title, xcb_atom_t type) const {
        Property p;
        p.present = true;
        p.format = 8;
        const QByteArray utf8 = title.toUtf8();
        p.type = ewmh.UTF8_STRING;
        p.data = utf8;
        if (type == ewmh.UTF8_STRING)
            return p;
        XICCEncodingStyle style = XStdICCTextStyle;
        if (type == compoundText())
            style = XCompoundTextStyle;
        else if (type != XCB_ATOM_STRING && type != XCB_ATOM_NONE)
            style = XTextStyle;
        char* list[] = {const_cast<char*>(utf8.constData())};
        XTextProperty text{};
        const int result = Xutf8TextListToTextProperty(dpy, list, 1, style, &text);
        if (result == Success && text.format == 8 &&
            (style != XTextStyle || text.encoding == type)) {
            p.type = static_cast<xcb_atom_t>(text.encoding);
            p.data = QByteArray(reinterpret_cast<const char*>(text.value),
                                static_cast<qsizetype>(text.nitems));
        }
        if (result >= 0 && text.value)
            XFree(text.value);
        return p;
    }

    xcb_atom_t compoundText() const {
        return static_cast<xcb_atom_t>(XInternAtom(dpy, "COMPOUND_TEXT", False));
    }

    // Whether one ChangeProperty with this data fits into a request.
    bool fits(const Property& p) const {
        const uint64_t padded = (uint64_t(p.data.size()) + 3) & ~uint64_t(3);
        return kChangePropertyHeader + padded <= maxRequestBytes;
    }

    void check(xcb_void_cookie_t cookie) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie))
            std::free(error);
    }

    // Replaces the title properties by `properties` (an absent one is deleted); false when
    // the window has vanished.
    bool writeTitle(xcb_window_t w, const TitleProperties& properties) {
        const xcb_atom_t names[kTitleProperties] = {ewmh._NET_WM_NAME, XCB_ATOM_WM_NAME};
        xcb_void_cookie_t cookies[kTitleProperties];
        for (int i = 0; i < kTitleProperties; ++i) {
            const Property& p = properties[size_t(i)];
            if (!p.present) {
                cookies[i] = xcb_delete_property_checked(c, w, names[i]);
                continue;
            }
            const auto units = static_cast<uint32_t>(p.data.size() / (p.format / 8));
            cookies[i] = xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, w, names[i], p.type,
                                                     p.format, units, p.data.constData());
        }
        bool ok = true;
        for (const xcb_void_cookie_t cookie : cookies) {
            if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
                std::free(error);
                ok = false;
            }
        }
        return ok;
    }
};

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
    XSetEventQueueOwner(dpy, XCBOwnsEventQueue);
    auto ws = std::make_unique<X11WindowSystem>(XGetXCBConnection(dpy), dpy, DefaultScreen(dpy));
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
    if (!d.c || !d.dpy || xcb_connection_has_error(d.c))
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
    // In 4-byte units; with BIG-REQUESTS (which this call enables) about 16 MiB.
    d.maxRequestBytes = uint64_t(xcb_get_maximum_request_length(d.c)) * 4;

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
    return m_impl->c && m_impl->dpy && !xcb_connection_has_error(m_impl->c) && m_impl->ewmhReady &&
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
    return storedTitle(handle).text;
}

StoredTitle X11WindowSystem::storedTitle(WindowHandle handle) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return {};
    Impl& d = *m_impl;
    TitleProperties properties;
    bool tooLong = false;
    ++m_roundTrips;
    if (!d.readTitle(w, true, &properties, &tooLong) || tooLong)
        return {};
    QString text = d.decode(properties[kNetName]);
    if (text.isEmpty())
        text = d.decode(properties[kName]);
    if (text.isEmpty())
        return {};
    return {text, Serialize(properties)};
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
// changes behind a stale title for good. Each property keeps its type where it can hold
// the text (a STRING that cannot becomes COMPOUND_TEXT, as Xlib's own programs do).
QByteArray X11WindowSystem::setTitle(WindowHandle handle, const QString& title) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return {};
    Impl& d = *m_impl;
    TitleProperties properties;
    bool tooLong = false;
    ++m_roundTrips;
    if (!d.readTitle(w, false, &properties, &tooLong))
        return {};
    if (properties[kNetName].present)
        properties[kNetName] = d.encode(title, properties[kNetName].type);
    properties[kName] = d.encode(title, properties[kName].type);
    for (const Property& p : properties) {
        if (p.present && (p.data.size() > kMaxTitleBytes || !d.fits(p)))
            return {};
    }
    ++m_titleWrites;
    ++m_roundTrips;
    if (!d.writeTitle(w, properties))
        return {};
    return Serialize(properties);
}

void X11WindowSystem::restoreTitle(WindowHandle handle, const QByteArray& bytes) {
    const xcb_window_t w = ToWindow(handle);
    TitleProperties properties;
    if (w == XCB_WINDOW_NONE || !isConnected() || !Deserialize(bytes, &properties))
        return;
    Impl& d = *m_impl;
    for (const Property& p : properties) {
        if (p.present && !d.fits(p))
            return;
    }
    ++m_titleWrites;
    ++m_roundTrips;
    d.writeTitle(w, properties);
}

void X11WindowSystem::setIconName(WindowHandle handle, const QString& name) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return;
    Impl& d = *m_impl;
    const Property p = d.encode(name, XCB_ATOM_STRING);
    if (p.data.size() > kMaxTitleBytes || !d.fits(p))
        return;
    ++m_roundTrips;
    d.check(xcb_change_property_checked(d.c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_ICON_NAME,
                                        p.type, p.format, static_cast<uint32_t>(p.data.size()),
                                        p.data.constData()));
}

std::unique_ptr<WindowSystem> CreateWindowSystem() {
    if (auto x11 = X11WindowSystem::fromQt())
        return x11;
    return std::make_unique<NoopWindowSystem>(
        CapabilitiesOf(QGuiApplication::platformName(), false));
}

} // namespace platform
