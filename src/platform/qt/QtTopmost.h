#pragma once

#include "platform/Topmost.h"

#include <QObject>

namespace platform {

class WindowSystem;

// Always on top through the window system (on X11 the window manager), on the one native
// window that each of the program's windows keeps from its creation to its end: on a mapped
// window the request goes to the manager (on X11 the EWMH client message that adds or
// removes _NET_WM_STATE_ABOVE), on one not mapped it is written where the manager reads it
// at the map (its _NET_WM_STATE), and again just before each map (QEvent::Show comes after
// the native window exists and before it is mapped). Qt's window flags are never touched: a
// change of Qt::WindowStaysOnTopHint makes Qt map the window as a new X window at its next
// show, which the window manager then places by its own rules.
class QtTopmost final : public QObject, public Topmost {
public:
    // Not owned; null: the state is kept and nothing is asked of any window system.
    explicit QtTopmost(WindowSystem* windows) : m_windows(windows) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void apply(QWidget* window, bool on) override;
    QWidget* windowOf(QWidget* widget) const override;
    void track(QWidget* window) override;

private:
    WindowSystem* m_windows;
};

} // namespace platform
