#include "platform/real/QtTopmost.h"

#include <QWidget>
#include <QWindow>

namespace platform {

void QtTopmost::setTopmost(QWidget* window, bool on) {
    if (!window)
        return;
    QWidget* top = window->window();
    QWindow* handle = top->windowHandle();
    if (!handle) {
        // Not created yet (the load sequence asks before the window is shown): create the
        // native window now, so that the flag is there when it is mapped.
        top->winId();
        handle = top->windowHandle();
        if (!handle)
            return;
    }
    // Called on every resize and on repaints: nothing to do when the state is right.
    if (handle->flags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    handle->setFlag(Qt::WindowStaysOnTopHint, on);
}

} // namespace platform
