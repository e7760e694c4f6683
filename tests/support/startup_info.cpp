// startup_info [seconds]: prints each start-up notification message sent on $DISPLAY (the
// _NET_STARTUP_INFO client messages to the root window that tell the desktop when a launched
// program is up), one per line, after a first line "ready" once it listens. Exits 0 after
// the first "remove:" message, 1 when none comes within `seconds` (10 by default) or the
// display cannot be opened, 2 on a wrong argument.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

} // namespace

int main(int argc, char** argv) {
    long seconds = 10;
    if (argc > 2 || (argc == 2 && (seconds = std::strtol(argv[1], nullptr, 10)) <= 0)) {
        std::fprintf(stderr, "usage: startup_info [seconds]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_info: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t begin = Atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(c, "_NET_STARTUP_INFO");
    // The messages are sent to the root with this mask.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);

    // A message comes in pieces of 20 bytes from one window, and ends at its first NUL.
    std::map<xcb_window_t, std::string> partial;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end && !xcb_connection_has_error(c)) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                if (m->format == 8 && (m->type == begin || m->type == more)) {
                    std::string& text = partial[m->window];
                    if (m->type == begin)
                        text.clear();
                    const char* data = reinterpret_cast<const char*>(m->data.data8);
                    const size_t n = strnlen(data, 20);
                    text.append(data, n);
                    if (n < 20) {
                        std::printf("%s\n", text.c_str());
                        std::fflush(stdout);
                        const bool removed = text.rfind("remove:", 0) == 0;
                        partial.erase(m->window);
                        if (removed) {
                            std::free(e);
                            xcb_disconnect(c);
                            return 0;
                        }
                    }
                }
            }
            std::free(e);
        }
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&p, 1, 100);
    }
    std::fprintf(stderr, "startup_info: no \"remove:\" message within %ld s\n", seconds);
    xcb_disconnect(c);
    return 1;
}
