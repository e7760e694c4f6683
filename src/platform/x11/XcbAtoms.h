#pragma once

// What the X11 adaptors share below Xlib: the atoms they use, interned in one batch, and the
// reading of 32-bit property values (ATOM, WINDOW, CARDINAL lists).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace platform::x11 {

// The atoms the adaptors use: EWMH's (named as xcb-ewmh names them, whose whole table of
// some 80 atoms and library the adaptors do without), ICCCM's WM_STATE and the Motif hints.
#define MERIDOLA_NET_ATOMS(X)                                                                      \
    X(_NET_WM_NAME)                                                                                \
    X(UTF8_STRING)                                                                                 \
    X(_NET_ACTIVE_WINDOW)                                                                          \
    X(_NET_SUPPORTED)                                                                              \
    X(_NET_SUPPORTING_WM_CHECK)                                                                    \
    X(_NET_WM_PID)                                                                                 \
    X(_NET_WM_STATE)                                                                               \
    X(_NET_WM_STATE_HIDDEN)                                                                        \
    X(_NET_WM_STATE_ABOVE)                                                                         \
    X(_NET_WM_STATE_MAXIMIZED_VERT)                                                                \
    X(_NET_WM_STATE_MAXIMIZED_HORZ)                                                                \
    X(_NET_WM_STATE_FULLSCREEN)                                                                    \
    X(_NET_FRAME_EXTENTS)                                                                          \
    X(_NET_REQUEST_FRAME_EXTENTS)                                                                  \
    X(_NET_CLIENT_LIST_STACKING)                                                                   \
    X(_NET_CLIENT_LIST)                                                                            \
    X(_NET_WM_WINDOW_TYPE)                                                                         \
    X(_NET_WM_WINDOW_TYPE_COMBO)                                                                   \
    X(_NET_WM_WINDOW_TYPE_DESKTOP)                                                                 \
    X(_NET_WM_WINDOW_TYPE_DIALOG)                                                                  \
    X(_NET_WM_WINDOW_TYPE_DND)                                                                     \
    X(_NET_WM_WINDOW_TYPE_DOCK)                                                                    \
    X(_NET_WM_WINDOW_TYPE_DROPDOWN_MENU)                                                           \
    X(_NET_WM_WINDOW_TYPE_MENU)                                                                    \
    X(_NET_WM_WINDOW_TYPE_NORMAL)                                                                  \
    X(_NET_WM_WINDOW_TYPE_NOTIFICATION)                                                            \
    X(_NET_WM_WINDOW_TYPE_POPUP_MENU)                                                              \
    X(_NET_WM_WINDOW_TYPE_SPLASH)                                                                  \
    X(_NET_WM_WINDOW_TYPE_TOOLBAR)                                                                 \
    X(_NET_WM_WINDOW_TYPE_TOOLTIP)                                                                 \
    X(_NET_WM_WINDOW_TYPE_UTILITY)                                                                 \
    X(WM_STATE)                                                                                    \
    X(_MOTIF_WM_HINTS)

struct NetAtoms {
#define MERIDOLA_NET_ATOM_MEMBER(name) xcb_atom_t name = XCB_ATOM_NONE;
    MERIDOLA_NET_ATOMS(MERIDOLA_NET_ATOM_MEMBER)
#undef MERIDOLA_NET_ATOM_MEMBER
};

// Interns every atom of NetAtoms in one round trip (all requests sent, then the replies
// taken); false when one of them was not answered. Requests sent before it are answered
// within the same round trip.
inline bool InternAtoms(xcb_connection_t* c, NetAtoms* atoms) {
    const std::pair<xcb_atom_t*, const char*> names[] = {
#define MERIDOLA_NET_ATOM_ENTRY(name) {&atoms->name, #name},
        MERIDOLA_NET_ATOMS(MERIDOLA_NET_ATOM_ENTRY)
#undef MERIDOLA_NET_ATOM_ENTRY
    };
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i].second)), names[i].second);
    bool all = true;
    for (size_t i = 0; i < std::size(names); ++i) {
        xcb_generic_error_t* error = nullptr;
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookies[i], &error);
        if (r && !error)
            *names[i].first = r->atom;
        else
            all = false;
        std::free(error);
        std::free(r);
    }
    return all;
}

constexpr uint32_t kWholeProperty = 0x1FFFFFFF; // in 32-bit units: a whole list of atoms or windows

// The reply to a GetProperty, or null when the window or the property is missing (an error
// is freed, never left to end up in someone's event queue).
inline xcb_get_property_reply_t* TakeProperty(xcb_connection_t* c,
                                              xcb_get_property_cookie_t cookie) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, &error);
    if (error || (r && r->type == XCB_ATOM_NONE)) {
        std::free(error);
        std::free(r);
        return nullptr;
    }
    return r;
}

// The 32-bit values of a reply; empty when there is none or it is not of format 32.
inline std::vector<uint32_t> Values(const xcb_get_property_reply_t* r) {
    if (!r || r->format != 32)
        return {};
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
    return std::vector<uint32_t>(v, v + xcb_get_property_value_length(r) / 4);
}

// The first 32-bit value of a reply (WINDOW, CARDINAL, ...); `fallback` when none.
inline uint32_t FirstValue(const xcb_get_property_reply_t* r, uint32_t fallback) {
    const std::vector<uint32_t> v = Values(r);
    return v.empty() ? fallback : v.front();
}

// Whether a reply of format 32 lists `value`.
inline bool HasValue(const xcb_get_property_reply_t* r, uint32_t value) {
    for (const uint32_t v : Values(r)) {
        if (v == value)
            return true;
    }
    return false;
}

// The 32-bit values of a property of w: one round trip; empty when it is missing.
inline std::vector<uint32_t> ReadValues(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                        xcb_atom_t type, uint32_t length = kWholeProperty) {
    xcb_get_property_reply_t* r =
        TakeProperty(c, xcb_get_property(c, 0, w, property, type, 0, length));
    std::vector<uint32_t> values = Values(r);
    std::free(r);
    return values;
}

} // namespace platform::x11
