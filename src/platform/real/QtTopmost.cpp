#include "platform/real/QtTopmost.h"

#include <cstdio>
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
        // native window now, so that the flag is there when it is mapped. (Not winId(): it
        // marks the widget as a native window, which Qt replaces at its next show.)
        top->winId();
        top->setAttribute(Qt::WA_NativeWindow, false);
        handle = top->windowHandle();
        if (!handle)
            return;
    }
    // Called on every resize and on repaints: nothing to do when the state is right.
    if (handle->flags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    fprintf(stderr, "topmost %s on=%d visible=%d\n", qPrintable(top->objectName()), on,
            top->isVisible());
    handle->setFlag(Qt::WindowStaysOnTopHint, on);
    // Keep the widget's own copy of the flags the same, without telling the window system
    // again: a later show() applies the widget's flags to its native window, and a change
    // there while the window is hidden makes Qt replace the X window.
    Qt::WindowFlags flags = top->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    top->overrideWindowFlags(flags);
}

} // namespace platform
