#include "platform/qt/QtTopmost.h"

#include <QWidget>
#include <QWindow>

namespace platform {

void QtTopmost::setTopmost(QWidget* window, bool on) {
    if (!window)
        return;
    QWidget* top = window->window();
    QWindow* handle = top->windowHandle();
    if (!handle) {
        // Not created yet (the load sequence asks before the window is shown): keep the state
        // in the widget's flags, which the native window takes when it is created. Creating
        // it here instead would fix its placement rule before PlaceWindow runs: a native
        // window made before its first move is placed by its client area, not its frame.
        const Qt::WindowFlags flags = top->windowFlags();
        if (flags.testFlag(Qt::WindowStaysOnTopHint) != on)
            top->overrideWindowFlags(flags ^ Qt::WindowStaysOnTopHint);
        return;
    }
    // Called on every resize and on repaints: nothing to do when the state is right.
    if (handle->flags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    handle->setFlag(Qt::WindowStaysOnTopHint, on);
}

} // namespace platform
