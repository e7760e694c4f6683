#pragma once

// Waits until the window manager of a test's own X server takes on windows. Plain xcb, no
// Qt: shared by the X11 fixture (X11Fixture.h) and by wm_ready, the same wait for the shell
// sessions of the program tests and the benchmarks.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <xcb/xcb.h>

namespace xtest {

// True once the window manager on `display` manages a window mapped now; false when none
// does within `limit` (or the display cannot be opened). openbox announces itself
// (_NET_SUPPORTING_WM_CHECK on the root) before its start-up is over, and a window mapped in
// between is never managed: a probe window is mapped again until it gets its WM_STATE, then
// destroyed.
inline bool WaitForWindowManager(const std::string& display, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    auto hasProperty = [c](xcb_window_t w, xcb_atom_t property) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
        const bool has = r && r->type != XCB_ATOM_NONE;
        std::free(r);
        return has;
    };
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t wmState = atom("WM_STATE");

    bool up = false;
    while (!up && std::chrono::steady_clock::now() < deadline) {
        up = hasProperty(root, check);
        if (!up)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    bool managed = false;
    while (up && !managed && std::chrono::steady_clock::now() < deadline) {
        xcb_unmap_window(c, probe);
        xcb_map_window(c, probe);
        for (int i = 0; i < 20 && !managed; ++i) {
            managed = hasProperty(probe, wmState);
            if (!managed)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    xcb_destroy_window(c, probe);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return managed;
}

} // namespace xtest
