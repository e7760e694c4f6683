#pragma once

// The private half of the X11 adaptor, shared by its two files: the connection's state and
// the reading and writing of title properties. Include it after every Qt header: Xlib's macros
// (None, Bool, Status, ...) would clash with them.

#include "platform/x11/X11OwnWindows.h"
#include "platform/x11/X11WindowSystem.h"
#include "platform/x11/XcbAtoms.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform::x11 {

constexpr uint32_t kIconicState = 3; // WM_STATE: IconicState
constexpr int kMaxTreeDepth = 64;
constexpr uint32_t kChangePropertyHeader = 24; // bytes of a ChangeProperty before its data

inline xcb_window_t ToWindow(WindowHandle w) {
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

// The title properties as one byte string (what storedTitle() hands out and restoreTitle()
// takes back), and back.
QByteArray Serialize(const TitleProperties& properties);
bool Deserialize(const QByteArray& in, TitleProperties* properties);

} // namespace platform::x11

namespace platform {

using namespace x11;

struct X11WindowSystem::Impl {
    xcb_connection_t* c = nullptr;
    Display* dpy = nullptr;
    bool owned = false; // the display, and with it the connection
    int screen = 0;
    xcb_window_t root = XCB_WINDOW_NONE;
    NetAtoms ewmh;
    bool ewmhReady = false;
    uint64_t maxRequestBytes = 0;

    ~Impl() {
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
        return TakeProperty(c, cookie);
    }
    // What is asked of the manager for the program's own windows, on this screen.
    X11OwnWindows own() const { return X11OwnWindows(c, root, ewmh); }

    // Whether the first window type of `types` that EWMH defines is normal or dialog (true
    // when none is).
    bool isApplicationType(xcb_get_property_reply_t* types) {
        const int n = xcb_get_property_value_length(types) / 4;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(types));
        const xcb_atom_t others[] = {
            ewmh._NET_WM_WINDOW_TYPE_DESKTOP,       ewmh._NET_WM_WINDOW_TYPE_DOCK,
            ewmh._NET_WM_WINDOW_TYPE_TOOLBAR,       ewmh._NET_WM_WINDOW_TYPE_MENU,
            ewmh._NET_WM_WINDOW_TYPE_UTILITY,       ewmh._NET_WM_WINDOW_TYPE_SPLASH,
            ewmh._NET_WM_WINDOW_TYPE_DROPDOWN_MENU, ewmh._NET_WM_WINDOW_TYPE_POPUP_MENU,
            ewmh._NET_WM_WINDOW_TYPE_TOOLTIP,       ewmh._NET_WM_WINDOW_TYPE_NOTIFICATION,
            ewmh._NET_WM_WINDOW_TYPE_COMBO,         ewmh._NET_WM_WINDOW_TYPE_DND};
        for (int i = 0; i < n; ++i) {
            if (atoms[i] == ewmh._NET_WM_WINDOW_TYPE_NORMAL ||
                atoms[i] == ewmh._NET_WM_WINDOW_TYPE_DIALOG)
                return true;
            for (const xcb_atom_t other : others) {
                if (atoms[i] == other)
                    return false;
            }
        }
        return true;
    }

    // Both title properties, each up to kMaxTitleBytes (`withData` false: only whether
    // they are there, and their types). False when the window is gone; `tooLong` when a
    // property holds more than that.
    bool readTitle(xcb_window_t w, bool withData, TitleProperties* out, bool* tooLong);

    // The text of one title property, up to its first NUL (Xlib: the first of its list).
    QString decode(const Property& p) const;

    // `title` as a property of type `type` (absent: WM_NAME's usual STRING): STRING where
    // Latin-1 holds it and COMPOUND_TEXT where not, COMPOUND_TEXT, UTF8_STRING, or the
    // locale's own encoding. Where the type cannot hold the text without loss, UTF-8.
    Property encode(const QString& title, xcb_atom_t type) const;

    xcb_atom_t compoundText() const;

    // Whether the data is within kMaxTitleBytes and one ChangeProperty with it fits into a
    // request.
    bool fits(const Property& p) const;

    void check(xcb_void_cookie_t cookie) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie))
            std::free(error);
    }

    // Replaces the title properties by `properties` (an absent one is deleted), counting the
    // write in `writes` and its round trip in `roundTrips`; false, and nothing written, when
    // a present one does not fit, and false when the window has vanished.
    bool writeTitle(xcb_window_t w, const TitleProperties& properties, quint64& writes,
                    quint64& roundTrips);
};

} // namespace platform
