#include "platform/x11/X11TitleToken.h"

#include "platform/x11/XcbScreen.h"

#include <QByteArray>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

namespace platform {

namespace {

// Tries at the token before the answer stands: each try can lose a race with another copy
// that takes the token, or lets it go, between two requests.
constexpr int kTries = 5;

} // namespace

X11TitleToken::X11TitleToken(int screen, QObject* parent) : QObject(parent), m_screen(screen) {}

X11TitleToken::~X11TitleToken() {
    close();
}

void X11TitleToken::seek(bool on) {
    if (on == m_seeking)
        return;
    m_seeking = on;
    if (!on) {
        close(); // the owner window goes with the connection: a waiting copy is told
        setHolds(false);
        return;
    }
    if (!open()) {
        // No connection for the token (the server's client limit, say): nothing can tell
        // this copy from another, as where there is no token at all.
        setHolds(true);
        return;
    }
    tryTake();
    // What arrived while the replies were read waits in the connection's queue, where the
    // socket notifier cannot see it.
    QMetaObject::invokeMethod(this, &X11TitleToken::readEvents, Qt::QueuedConnection);
}

bool X11TitleToken::open() {
    m_c = xcb_connect(nullptr, nullptr);
    if (!m_c || xcb_connection_has_error(m_c)) {
        close();
        return false;
    }
    int screen = m_screen;
    m_root = RootOfScreen(m_c, &screen);
    const QByteArray name = "_MERIDOLA_TITLES_S" + QByteArray::number(m_screen);
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        m_c, xcb_intern_atom(m_c, 0, uint16_t(name.size()), name.constData()), nullptr);
    m_atom = r ? r->atom : 0;
    std::free(r);
    if (m_atom == 0) {
        close();
        return false;
    }
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11TitleToken::readEvents);
    return true;
}

void X11TitleToken::close() {
    delete m_notifier;
    m_notifier = nullptr;
    if (m_c)
        xcb_disconnect(m_c);
    m_c = nullptr;
    m_window = 0;
    m_owner = 0;
}

// Takes the token when nobody holds it; else watches the copy that does.
void X11TitleToken::tryTake() {
    for (int i = 0; i < kTries && m_c && !xcb_connection_has_error(m_c); ++i) {
        xcb_get_selection_owner_reply_t* r =
            xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, m_atom), nullptr);
        const uint32_t owner = r ? r->owner : 0;
        std::free(r);
        if (owner == XCB_WINDOW_NONE) {
            if (take()) {
                setHolds(true);
                return;
            }
        } else if (watchOwner(owner)) {
            if (!m_told) {
                m_told = true;
                std::fputs("meridola: another copy of Meridola on this display puts the title-bar "
                           "message; this one leaves other programs' titles alone while it "
                           "does\n",
                           stderr);
            }
            setHolds(false);
            return;
        }
    }
    setHolds(false);
}

// The time stamp of a change to our own window: the server's time now, which a selection
// owner must name (ICCCM), never CurrentTime.
uint32_t X11TitleToken::serverTime() {
    xcb_change_property(m_c, XCB_PROP_MODE_APPEND, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    xcb_flush(m_c);
    while (xcb_generic_event_t* e = xcb_wait_for_event(m_c)) {
        uint32_t time = 0;
        if ((e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
            if (p->window == m_window)
                time = p->time;
        }
        std::free(e);
        if (time != 0)
            return time;
    }
    return XCB_CURRENT_TIME;
}

bool X11TitleToken::take() {
    m_window = xcb_generate_id(m_c);
    const uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE}; // override-redirect, events
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, m_root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_set_selection_owner(m_c, m_window, m_atom, serverTime());
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, m_atom), nullptr);
    const bool ours = r && r->owner == m_window;
    std::free(r);
    if (!ours) {
        xcb_destroy_window(m_c, m_window);
        xcb_flush(m_c);
        m_window = 0;
    }
    return ours;
}

// False when the owner went in the meantime.
bool X11TitleToken::watchOwner(uint32_t owner) {
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(m_c, owner, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(m_c, cookie)) {
        std::free(error);
        return false;
    }
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, m_atom), nullptr);
    const bool still = r && r->owner == owner;
    std::free(r);
    m_owner = still ? owner : 0;
    return still;
}

void X11TitleToken::readEvents() {
    bool again = false;
    while (m_c) {
        xcb_generic_event_t* e = xcb_poll_for_event(m_c);
        if (!e)
            break;
        const uint8_t type = e->response_type & 0x7F;
        if (type == XCB_SELECTION_CLEAR) {
            const auto* clear = reinterpret_cast<xcb_selection_clear_event_t*>(e);
            if (clear->selection == m_atom && clear->owner == m_window && m_window != 0) {
                xcb_destroy_window(m_c, m_window);
                m_window = 0;
                again = true; // another copy took it: watch that one
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto* destroy = reinterpret_cast<xcb_destroy_notify_event_t*>(e);
            if (destroy->window == m_owner && m_owner != 0) {
                m_owner = 0;
                again = true;
            }
        }
        std::free(e);
    }
    if (m_c && xcb_connection_has_error(m_c)) {
        close();
        setHolds(false);
        return;
    }
    if (again && m_seeking)
        tryTake();
}

void X11TitleToken::setHolds(bool holds) {
    if (holds == m_holds)
        return;
    m_holds = holds;
    Q_EMIT changed();
}

} // namespace platform
