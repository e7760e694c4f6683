#pragma once

#include <QObject>

#include <cstdint>

struct xcb_connection_t;
class QSocketNotifier;

namespace platform {

// The display-wide token that lets one copy of the program, of any user, put the title-bar
// message on other programs' windows: the selection _MERIDOLA_TITLES_S<screen>, owned as
// ICCCM manager selections are, by a window of a connection of its own (so that its
// events never mix with the toolkit's, and the token goes with the process however it ends).
//
// While sought, the token is taken when nobody owns it; when another copy owns it, that
// copy's owner window is watched, and the token is taken when that window is destroyed (its
// copy ended or let the token go). A copy that loses the token (SelectionClear) does not
// take it back while the new owner lives. Letting go closes the connection, which destroys
// the owner window and so tells a waiting copy.
class X11TitleToken final : public QObject {
    Q_OBJECT

public:
    // On $DISPLAY, the screen `screen`; nothing is connected before the token is sought.
    explicit X11TitleToken(int screen, QObject* parent = nullptr);
    ~X11TitleToken() override;
    X11TitleToken(const X11TitleToken&) = delete;
    X11TitleToken& operator=(const X11TitleToken&) = delete;

    void seek(bool on);
    bool holds() const { return m_holds; }

Q_SIGNALS:
    void changed(); // holds() answers differently now

private:
    bool open();
    void close();
    void tryTake();
    bool take();
    bool watchOwner(uint32_t owner);
    void readEvents();
    void setHolds(bool holds);
    uint32_t serverTime();

    int m_screen = 0;
    xcb_connection_t* m_c = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    uint32_t m_root = 0;
    uint32_t m_atom = 0;
    uint32_t m_window = 0; // ours, while we hold the token
    uint32_t m_owner = 0;  // another copy's owner window, watched while we wait
    bool m_seeking = false;
    bool m_holds = false;
    bool m_told = false; // the word on standard error, once a process
};

} // namespace platform
