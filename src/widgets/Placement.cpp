#include "widgets/Placement.h"

#include "platform/WindowSystem.h"
#include "settings/Options.h"
#include "widgets/core/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace widgets {

namespace {

constexpr const char* kRecentring = "meridolaRecentring";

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

// A window manager frames a window only after it is shown, and Qt learns the frame from a
// property the manager sets later, without any event. This looks for it every 20 ms, a
// second at most (without a frame there is nothing to do): `act` is tried until it finds
// the frame (and returns true), and `end` runs after the last try.
class WhenFramed final : public QObject {
public:
    WhenFramed(QWidget* w, std::function<bool()> act, std::function<void()> end = {})
        : QObject(w), m_window(w), m_act(std::move(act)), m_end(std::move(end)) {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
    }
    // The tries start now (the window is shown already).
    void start() { m_timer.start(); }
    // The tries start at the window's next show, after `atShow`.
    void startAtShow(std::function<void()> atShow) {
        m_atShow = std::move(atShow);
        m_window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show && !m_timer.isActive()) {
            m_window->removeEventFilter(this);
            m_atShow();
            m_timer.start();
        }
        return false;
    }

private:
    void check() {
        if (!m_act() && ++m_tries < 50)
            return;
        m_timer.stop();
        if (m_end)
            m_end();
        deleteLater();
    }

    QWidget* m_window;
    std::function<bool()> m_act;
    std::function<void()> m_end;
    std::function<void()> m_atShow;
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
    // A window centred before the manager framed it was centred on its client area alone and
    // sits half a caption too low: centred again, once, when the frame is there.
    auto* recentre = new WhenFramed(
        w,
        [w, &windows] {
            if (OuterSize(w, windows) == w->size())
                return false;
            CentreOnScreen(w, windows);
            return true;
        },
        [w] { w->setProperty(kRecentring, false); });
    // Shown already, or in its show event (a message box places itself in its own show
    // event, after Qt's); else at the show, when the native window exists and is not mapped
    // yet, centred on the frame to come first.
    if (w->isVisible())
        recentre->start();
    else
        recentre->startAtShow([w, &windows] { CentreOnScreen(w, windows); });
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
    // Once the manager has framed the window shown again, its frame is moved to where it was
    // if the manager put it elsewhere (icewm gives a fixed-size window a thinner frame than
    // it announces, and places it by the frame it announced), by moving its client area by
    // the difference.
    auto* back = new WhenFramed(w, [w, framePosition, &windows] {
        QWindow* shown = w->windowHandle();
        if (!shown || !shown->isVisible() || shown->frameMargins().isNull())
            return false;
        const QPoint off = framePosition - FramePosition(w, windows);
        if (!off.isNull())
            shown->setPosition(shown->position() + off);
        return true;
    });
    back->start();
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
