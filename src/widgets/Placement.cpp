#include "widgets/Placement.h"

#include "platform/Services.h"
#include "platform/WindowSystem.h"
#include "settings/Options.h"
#include "widgets/core/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace widgets {

namespace {

constexpr const char* kRecentring = "meridolaRecentring";

void CentreOnScreen(QWidget* w);

// The native window where it exists already (winId() would create it).
platform::WindowHandle NativeWindow(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    return handle && handle->handle() ? handle->winId() : 0;
}

// The outer size, caption and border included, as the window manager has framed it. QWidget
// keeps the frame it saw first; the native window knows the present one. A window about to
// be mapped has no frame yet: the manager is asked which one it will give it.
QSize OuterSize(const QWidget* w) {
    if (const QWindow* handle = w->windowHandle()) {
        const QMargins m = handle->frameMargins();
        if (m.isNull() && !handle->isVisible()) {
            if (const platform::WindowHandle native = NativeWindow(w)) {
                if (const auto extents = platform::services().windowSystem().frameExtents(native))
                    return w->size().grownBy(*extents);
            }
        }
        return w->size().grownBy(m);
    }
    return w->frameGeometry().size();
}

// A window manager frames a window only after it is shown, so a window centred before that
// was centred on its client area alone and sits half a caption too low. Qt learns the frame
// from a property the window manager sets later, without any event, so after the first show
// this looks for it briefly and centres the window again, once, when it is there.
class RecentreWhenFramed final : public QObject {
public:
    explicit RecentreWhenFramed(QWidget* w) : QObject(w), m_window(w) {
        w->installEventFilter(this);
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show && !m_timer.isActive()) {
            m_window->removeEventFilter(this);
            // The native window exists and is not mapped yet: centred on the frame to come.
            CentreOnScreen(m_window);
            m_timer.start();
        }
        return false;
    }
    // Already shown (a message box places itself in its own show event, after Qt's).
    void startNow() {
        m_window->removeEventFilter(this);
        m_timer.start();
    }

private:
    void check() {
        if (OuterSize(m_window) != m_window->size())
            CentreOnScreen(m_window);
        else if (++m_tries < 50) // a second at most; without a frame there is nothing to do
            return;
        m_timer.stop();
        m_window->setProperty(kRecentring, false);
        deleteLater();
    }

    QWidget* m_window;
    QTimer m_timer;
    int m_tries = 0;
};

void CentreOnScreen(QWidget* w) {
    QScreen* screen = w->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The outer size, caption and border included. Before the window is first shown the
    // window manager has not framed it yet, and the frame is the client area alone.
    const QRect area = screen->geometry();
    const QSize outer = OuterSize(w);
    w->move(area.x() + (area.width() - outer.width()) / 2,
            area.y() + (area.height() - outer.height()) / 2);
}

} // namespace

void CentreWindow(QWidget* w) {
    if (!w)
        return;
    CentreOnScreen(w);
    if (w->property(kRecentring).toBool())
        return;
    w->setProperty(kRecentring, true);
    auto* recentre = new RecentreWhenFramed(w);
    if (w->isVisible()) // in its show event already, or shown
        recentre->startNow();
}

namespace {

// The fixed size against window managers that offer or do resizing all the same.
class FixedSize final : public QObject {
public:
    explicit FixedSize(QWidget* w) : QObject(w), m_window(w), m_size(w->size()) {
        w->setFixedSize(m_size);
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window)
            return false;
        platform::WindowSystem& ws = platform::services().windowSystem();
        switch (event->type()) {
        case QEvent::Show:
            // Before each map: the native window exists; Qt has written its own hints.
            if (!event->spontaneous()) {
                if (const platform::WindowHandle native = NativeWindow(m_window))
                    ws.offerNoResize(
                        native, m_window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            }
            break;
        case QEvent::WindowStateChange:
            if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
                if (const platform::WindowHandle native = NativeWindow(m_window))
                    ws.takeOffMaximised(native);
                m_window->setWindowState(m_window->windowState() &
                                         ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            }
            break;
        case QEvent::Resize:
            // Resized by a manager that ignores the size hints: asked for the size back,
            // once the present event is over.
            if (m_window->size() != m_size && !m_resizing) {
                m_resizing = true;
                QTimer::singleShot(0, this, [this] {
                    m_resizing = false;
                    if (m_window->size() != m_size && !m_window->isMinimized())
                        m_window->resize(m_size);
                });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* m_window;
    QSize m_size;
    bool m_resizing = false;
};

} // namespace

void KeepFixedSize(QWidget* w) {
    if (w)
        new FixedSize(w);
}

void PlaceWindow(QWidget* w, const settings::Options& options) {
    if (!w)
        return;
    // Where the window system places windows itself (Wayland), it is left to it.
    if (!platform::services().windowSystem().capabilities().placement)
        return;
    namespace k = settings::keys;
    if (options.isOn(k::PositionCentre)) {
        CentreWindow(w);
        return;
    }
    // As read, with no check that the point is on a screen.
    w->move(TwipsToPixels(options.value(k::PositionLeft)),
            TwipsToPixels(options.value(k::PositionTop)));
}

void SetClientSize(QWidget* w, int widthTwips, int heightTwips) {
    if (!w)
        return;
    // QWidget::resize sets the client area and keeps the window's top-left corner.
    w->resize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

} // namespace widgets
