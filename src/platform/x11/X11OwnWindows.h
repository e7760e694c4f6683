#pragma once

#include "platform/x11/XcbAtoms.h"

#include <QMargins>
#include <QtGlobal>

#include <optional>

namespace platform {

// What the program asks of the window manager for its own windows, on X11 (EWMH and the
// Motif hints), through one connection, usually Qt's. Nothing here re-creates, unmaps or
// moves a window; every request to the manager is a client message to the root window, as
// EWMH has it, or a property written before the window is mapped.
class X11OwnWindows {
public:
    // The connection is not owned; `root` is that of the windows' screen, `atoms` interned
    // on the connection.
    X11OwnWindows(xcb_connection_t* connection, xcb_window_t root, const x11::NetAtoms& atoms);

    // _NET_WM_STATE_ABOVE: on a mapped window through the manager (add or remove), on a
    // window not mapped (yet, or any more) in its own _NET_WM_STATE property, which the
    // manager reads when it is mapped.
    void requestAbove(quint32 window, bool on);
    void setAboveBeforeMap(quint32 window, bool on);
    // A fixed size in the Motif hints too: the window may be moved, closed and, with
    // `minimise`, minimised, never resized nor maximised. Before the map.
    void offerNoResize(quint32 window, bool minimise);
    // Asks the manager to take a maximised or full-screen state off the mapped window again.
    void takeOffMaximised(quint32 window);
    // The frame the manager gives the window (left, top, right, bottom); before the map, with
    // `ask`, asked with _NET_REQUEST_FRAME_EXTENTS where the manager lists it and waited for
    // briefly (`*unanswered` set when it did not answer in time); nullopt where not known.
    std::optional<QMargins> frameExtents(quint32 window, bool ask, bool* unanswered = nullptr);

private:
    // Whether the running manager lists `atom` in _NET_SUPPORTED.
    bool supports(xcb_atom_t atom);
    void sendToRoot(quint32 window, quint32 type, const quint32 (&data)[5]);

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    x11::NetAtoms m_atoms;
};

} // namespace platform
