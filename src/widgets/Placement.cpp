#include "widgets/Placement.h"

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

void CentreOnScreen(QWidget* w, platform::WindowSystem& windows);

// The native window where it exists already (winId() would create it).
platform::WindowHandle NativeWindow(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    return handle && handle->handle() ? handle->winId() : 0;
}

// The frame around w, caption and border, as the window manager has framed it: QWidget keeps
// the frame it saw first, the native window knows the present one. A window about to be
// mapped has no frame yet: the manager is asked which one it will give it (`promised`).
QMargins Frame(const QWidget* w, platform::WindowSystem& windows, bool* promised = nullptr) {
    const QWindow* handle = w->windowHandle();
    if (!handle)
        return {};
    const QMargins m = handle->frameMargins();
    if (m.isNull() && !handle->isVisible()) {
        if (const platform::WindowHandle native = NativeWindow(w)) {
            if (const auto extents = windows.frameExtents(native)) {
                if (promised)
                    *promised = true;
                return *extents;
            }
        }
    }
    return m;
}

// The outer size, caption and border included; `frame` and `promised` get the frame as
// Frame() has it.
QSize OuterSize(const QWidget* w, platform::WindowSystem& windows, QMargins* frame = nullptr,
                bool* promised = nullptr) {
    const QMargins m = Frame(w, windows, promised);
    if (frame)
        *frame = m;
    return w->windowHandle() ? w->size().grownBy(m) : w->frameGeometry().size();
}

// A window manager frames a window only after it is shown, so a window centred before that
// was centred on its client area alone and sits half a caption too low. Qt learns the frame
// from a property the window manager sets later, without any event, so after the first show
// this looks for it briefly and centres the window again, once, when it is there.
class RecentreWhenFramed final : public QObject {
public:
    RecentreWhenFramed(QWidget* w, platform::WindowSystem& windows)
        : QObject(w), m_window(w), m_windows(windows) {
        w->installEventFilter(this);
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show && !m_timer.isActive()) {
            m_window->removeEventFilter(this);
            // The native window exists and is not mapped yet: centred on the frame to come.
            CentreOnScreen(m_window, m_windows);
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
        if (OuterSize(m_window, m_windows) != m_window->size())
            CentreOnScreen(m_window, m_windows);
        else if (++m_tries < 50) // a second at most; without a frame there is nothing to do
            return;
        m_timer.stop();
        m_window->setProperty(kRecentring, false);
        deleteLater();
    }

    QWidget* m_window;
    platform::WindowSystem& m_windows;
    QTimer m_timer;
    int m_tries = 0;
};

void CentreOnScreen(QWidget* w, platform::WindowSystem& windows) {
    QScreen* screen = w->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The outer size, caption and border included. Before the window is first shown the
    // window manager has not framed it yet, and without its word the frame is the client
    // area alone.
    const QRect area = screen->geometry();
    bool promised = false;
    QMargins frame;
    const QSize outer = OuterSize(w, windows, &frame, &promised);
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2,
                        area.y() + (area.height() - outer.height()) / 2);
    // A native window that Qt knows no frame of takes the point for its client area's; a
    // framed one is moved by its frame through its QWindow, which knows the frame before
    // QWidget does (under fluxbox QWidget never learns it).
    QWindow* handle = w->windowHandle();
    if (promised)
        w->move(corner + QPoint(frame.left(), frame.top()));
    else if (handle && handle->isVisible() && !frame.isNull())
        handle->setFramePosition(corner);
    else
        w->move(corner);
}

} // namespace

void CentreWindow(QWidget* w, platform::WindowSystem& windows) {
    if (!w)
        return;
    CentreOnScreen(w, windows);
    if (w->property(kRecentring).toBool())
        return;
    w->setProperty(kRecentring, true);
    auto* recentre = new RecentreWhenFramed(w, windows);
    if (w->isVisible()) // in its show event already, or shown
        recentre->startNow();
}

namespace {

// The fixed size against window managers that offer or do resizing all the same.
class FixedSize final : public QObject {
public:
    FixedSize(QWidget* w, platform::WindowSystem& windows)
        : QObject(w), m_window(w), m_windows(windows), m_size(w->size()) {
        w->setFixedSize(m_size);
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Before each map: the native window exists; Qt has written its own hints.
            if (!event->spontaneous()) {
                if (const platform::WindowHandle native = NativeWindow(m_window))
                    m_windows.offerNoResize(
                        native, m_window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            }
            break;
        case QEvent::WindowStateChange:
            if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
                if (const platform::WindowHandle native = NativeWindow(m_window))
                    m_windows.takeOffMaximised(native);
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
    platform::WindowSystem& m_windows;
    QSize m_size;
    bool m_resizing = false;
};

} // namespace

QPoint FramePosition(const QWidget* w, platform::WindowSystem& windows) {
    const QWindow* handle = w->windowHandle();
    if (!handle)
        return w->pos();
    // The frame as the manager reports it: Qt's own idea of it goes stale once the window
    // has been withdrawn and mapped again (icewm).
    QMargins frame = handle->frameMargins();
    if (const platform::WindowHandle native = NativeWindow(w)) {
        if (const auto extents = windows.frameExtents(native))
            frame = *extents;
    }
    return handle->position() - QPoint(frame.left(), frame.top());
}

namespace {

// Once the manager has framed the window shown again, its frame is moved to where it was if
// the manager put it elsewhere (icewm gives a fixed-size window a thinner frame than it
// announces, and places it by the frame it announced), by moving its client area by the
// difference.
class ReturnWhenFramed final : public QObject {
public:
    ReturnWhenFramed(QWidget* w, const QPoint& target, platform::WindowSystem& windows)
        : QObject(w), m_window(w), m_windows(windows), m_target(target) {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
        m_timer.start();
    }

private:
    void check() {
        QWindow* handle = m_window->windowHandle();
        if (handle && handle->isVisible() && !handle->frameMargins().isNull()) {
            const QPoint off = m_target - FramePosition(m_window, m_windows);
            if (!off.isNull())
                handle->setPosition(handle->position() + off);
        } else if (++m_tries < 50) { // a second at most
            return;
        }
        m_timer.stop();
        deleteLater();
    }

    QWidget* m_window;
    platform::WindowSystem& m_windows;
    QPoint m_target;
    QTimer m_timer;
    int m_tries = 0;
};

} // namespace

void ShowAgainAt(QWidget* w, const QPoint& framePosition, platform::WindowSystem& windows) {
    if (!w)
        return;
    QWindow* handle = w->windowHandle();
    if (!handle || w->isVisible()) {
        w->show();
        return;
    }
    handle->setFramePosition(framePosition);
    w->show();
    new ReturnWhenFramed(w, framePosition, windows);
}

void KeepFixedSize(QWidget* w, platform::WindowSystem& windows) {
    if (w)
        new FixedSize(w, windows);
}

void PlaceWindow(QWidget* w, const settings::Options& options, platform::WindowSystem& windows) {
    if (!w)
        return;
    // Where the window system places windows itself (Wayland), it is left to it.
    if (!windows.capabilities().placement)
        return;
    namespace k = settings::keys;
    if (options.isOn(k::PositionCentre)) {
        CentreWindow(w, windows);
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
