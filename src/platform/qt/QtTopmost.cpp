#include "platform/qt/QtTopmost.h"

#include "platform/WindowSystem.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

constexpr const char* kTracked = "meridolaTopmostTracked";

// The native window, where it exists already (winId() would create it).
WindowHandle NativeWindow(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    return handle && handle->handle() ? handle->winId() : 0;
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
    const WindowHandle native = NativeWindow(window);
    if (native && m_windows) // else written when it is first shown
        m_windows->setAbove(native, window->windowHandle()->isVisible(), on);
}

bool QtTopmost::eventFilter(QObject* watched, QEvent* event) {
    // Shown by the program (not restored by the user): the native window exists and is about
    // to be mapped, and the manager reads the state when it is.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType() &&
        m_windows) {
        auto* window = static_cast<QWidget*>(watched);
        const WindowHandle native = NativeWindow(window);
        if (native && !window->windowHandle()->isVisible())
            m_windows->setAbove(native, false, isTopmost(window));
    }
    return false;
}

} // namespace platform
