#pragma once

#include "platform/Topmost.h"

#include <QObject>

namespace platform {

// Always on top on X11 through the window manager, on the one X window that each of the
// program's windows keeps from its creation to its end: on a mapped window with the EWMH
// client message that adds or removes _NET_WM_STATE_ABOVE, on one not mapped in its own
// _NET_WM_STATE, which is also written just before each map (QEvent::Show comes after the
// native window exists and before it is mapped). Qt's window flags are never touched: a
// change of Qt::WindowStaysOnTopHint makes Qt map the window as a new X window at its next
// show, which the window manager then places by its own rules. Elsewhere it does nothing.
class QtTopmost final : public QObject, public Topmost {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void apply(QWidget* window, bool on) override;
    QWidget* windowOf(QWidget* widget) const override;
    void track(QWidget* window) override;
};

} // namespace platform
