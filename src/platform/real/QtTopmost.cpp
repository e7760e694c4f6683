#include "platform/real/QtTopmost.h"

#include "platform/real/X11OwnWindows.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

constexpr const char* kTracked = "meridolaTopmostTracked";

// The X window, where it exists already (winId() would create it).
quint32 NativeWindow(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    return handle && handle->handle() ? static_cast<quint32>(handle->winId()) : 0;
}

} // namespace

QWidget* QtTopmost::windowOf(QWidget* widget) const {
    return widget->window();
}

void QtTopmost::track(QWidget* window) {
    if (window->property(kTracked).toBool())
        return;
    window->setProperty(kTracked, true);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this,
            [this](QObject* gone) { forget(static_cast<QWidget*>(gone)); });
}

void QtTopmost::apply(QWidget* window, bool on) {
    const quint32 native = NativeWindow(window);
    if (!native)
        return; // written when it is first shown
    auto x11 = X11OwnWindows::fromQt();
    if (!x11)
        return;
    if (window->windowHandle()->isVisible())
        x11->requestAbove(native, on);
    else
        x11->setAboveBeforeMap(native, on);
}

bool QtTopmost::eventFilter(QObject* watched, QEvent* event) {
    // Shown by the program (not restored by the user): the native window exists and is about
    // to be mapped, and the manager reads the state when it is.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        const quint32 native = NativeWindow(window);
        if (native && !window->windowHandle()->isVisible()) {
            if (auto x11 = X11OwnWindows::fromQt())
                x11->setAboveBeforeMap(native, isTopmost(window));
        }
    }
    return false;
}

} // namespace platform
