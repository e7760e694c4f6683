/*
 * Talks to the window manager about the program's own windows in two ways: client messages sent to
 * the root window, and properties written on the window itself. The message methods build five
 * data words and share one sender, while the property methods replace the whole value and flush.
 * Nothing here checks whether a request was honoured. Only the frame query waits for a result, by
 * polling the property that the manager fills in.
 */
#include "platform/x11/X11OwnWindows.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

constexpr quint32 kRemove = 0;
constexpr quint32 kAdd = 1;
constexpr quint32 kFromApplication = 1; // source indication of a client message

// The Motif hints: flags, functions, decorations, input mode, status.
constexpr quint32 kHintsFunctions = 1;
constexpr quint32 kHintsDecorations = 2;
constexpr quint32 kFunctionMove = 4;
constexpr quint32 kFunctionMinimise = 8;
constexpr quint32 kFunctionClose = 32;
constexpr quint32 kDecorBorder = 2;
constexpr quint32 kDecorTitle = 8;
constexpr quint32 kDecorMenu = 16;
constexpr quint32 kDecorMinimise = 32;

} // namespace

X11OwnWindows::X11OwnWindows(xcb_connection_t* connection, xcb_window_t root,
                             const x11::NetAtoms& atoms)
    : m_c(connection), m_root(root), m_atoms(atoms) {}

// The event names the window concerned but is delivered to the root, where the substructure mask
// selects the manager's connection. Without the flush it could stay in xcb's output buffer.
void X11OwnWindows::sendToRoot(quint32 window, quint32 type, const quint32 (&data)[5]) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = type;
    std::memcpy(e.data.data32, data, sizeof data);
    xcb_send_event(m_c, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(m_c);
}

bool X11OwnWindows::supports(xcb_atom_t atom) {
    xcb_get_property_reply_t* supported =
        x11::TakeProperty(m_c, xcb_get_property(m_c, 0, m_root, m_atoms._NET_SUPPORTED,
                                                XCB_ATOM_ATOM, 0, x11::kWholeProperty));
    const bool listed = x11::HasValue(supported, atom);
    std::free(supported);
    return listed;
}

void X11OwnWindows::requestAbove(quint32 window, bool on) {
    sendToRoot(window, m_atoms._NET_WM_STATE,
               {on ? kAdd : kRemove, m_atoms._NET_WM_STATE_ABOVE, 0, kFromApplication, 0});
}

void X11OwnWindows::setAboveBeforeMap(quint32 window, bool on) {
    const xcb_atom_t state = m_atoms._NET_WM_STATE;
    const xcb_atom_t above = m_atoms._NET_WM_STATE_ABOVE;
    std::vector<uint32_t> atoms = x11::ReadValues(m_c, window, state, XCB_ATOM_ATOM);
    std::vector<uint32_t> kept;
    for (const quint32 a : atoms) {
        // Every copy of the atom is dropped before at most one is appended, so the other states
        // survive and no duplicate arises. With `on`, {above, x} becomes {x, above} and is
        // rewritten, while {x, above} compares equal and nothing is sent.
        if (a != above)
            kept.push_back(a);
    }
    if (on)
        kept.push_back(above);
    if (kept == atoms)
        return;
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(kept.size()), kept.data());
    xcb_flush(m_c);
}

void X11OwnWindows::offerNoResize(quint32 window, bool minimise) {
    // With `minimise` the functions are 4|32|8 = 44 and the decorations 2|8|16|32 = 58; without
    // it, 36 and 26. No bit for resizing or maximising is set, which is what withholds them.
    const quint32 hints[5] = {
        kHintsFunctions | kHintsDecorations,
        kFunctionMove | kFunctionClose | (minimise ? kFunctionMinimise : 0),
        kDecorBorder | kDecorTitle | kDecorMenu | (minimise ? kDecorMinimise : 0), 0, 0};
    const xcb_atom_t motif = m_atoms._MOTIF_WM_HINTS;
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
    xcb_flush(m_c);
}

void X11OwnWindows::takeOffMaximised(quint32 window) {
    const quint32 type = m_atoms._NET_WM_STATE;
    // One state message carries at most two atoms, so both maximised directions go together and
    // full screen needs a second message.
    sendToRoot(window, type,
               {kRemove, m_atoms._NET_WM_STATE_MAXIMIZED_VERT, m_atoms._NET_WM_STATE_MAXIMIZED_HORZ,
                kFromApplication, 0});
    sendToRoot(window, type, {kRemove, m_atoms._NET_WM_STATE_FULLSCREEN, 0, kFromApplication, 0});
}

std::optional<QMargins> X11OwnWindows::frameExtents(quint32 window, bool ask, bool* unanswered) {
    const xcb_atom_t extents = m_atoms._NET_FRAME_EXTENTS;
    auto read = [&]() -> std::optional<QMargins> {
        const std::vector<uint32_t> v = x11::ReadValues(m_c, window, extents, XCB_ATOM_CARDINAL);
        if (v.size() < 4)
            return std::nullopt;
        // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
        // bottom: {1, 2, 30, 4} becomes (1, 30, 2, 4).
        return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    };
    if (const auto known = read())
        return known;
    // Returning here leaves `*unanswered` untouched, as success does, so the caller must
    // initialise it.
    if (!ask || !supports(m_atoms._NET_REQUEST_FRAME_EXTENTS))
        return std::nullopt;
    sendToRoot(window, m_atoms._NET_REQUEST_FRAME_EXTENTS, {0, 0, 0, 0, 0});
    // A manager that answers does so at once (openbox, xfwm4, icewm, mutter: within 5 ms,
    // seldom before the first read), so the reads are close together; fluxbox lists the
    // request and does not answer before the map, and is given up on after 100 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    // This blocks the calling thread, with a round trip to the server on each pass.
    do {
        if (const auto answer = read())
            return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    if (unanswered)
        *unanswered = true;
    return std::nullopt;
}

} // namespace platform
