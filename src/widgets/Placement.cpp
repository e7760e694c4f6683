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

// The outer size, caption and border included, as the window manager has framed it. QWidget
// keeps the frame it saw first; the native window knows the present one.
QSize OuterSize(const QWidget* w) {
    if (const QWindow* handle = w->windowHandle()) {
        const QMargins m = handle->frameMargins();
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
            m_timer.start();
        }
        return false;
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
    if (!w->isVisible() && !w->property(kRecentring).toBool()) {
        w->setProperty(kRecentring, true);
        new RecentreWhenFramed(w);
    }
}

void PlaceWindow(QWidget* w, const settings::Options& options, platform::WindowCapabilities caps) {
    if (!w)
        return;
    // Where the window system places windows itself (Wayland), it is left to it.
    if (!caps.placement)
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
