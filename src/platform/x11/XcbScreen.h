#pragma once

#include <xcb/xcb.h>

namespace platform {

// The root window of screen `*screen` of the connection; where the display has no such
// screen, the first one's, and `*screen` becomes 0.
inline xcb_window_t RootOfScreen(xcb_connection_t* c, int* screen) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem && i < *screen; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        it = xcb_setup_roots_iterator(xcb_get_setup(c));
        *screen = 0;
    }
    return it.data->root;
}

} // namespace platform
