/*
 * Delays a callback until a window is exposed, through a one-shot event filter that the window
 * owns, or straight through a zero timer if it is exposed already.
 */
#include "widgets/FirstFrame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace widgets {

namespace {

class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWindow* window, std::function<void()> then)
        : QObject(window), m_then(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Expose events also come when a window stops being exposed, hence the second test.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // Removed at once, since deleteLater() acts only later and another expose could queue
            // m_then twice.
            watched->removeEventFilter(this);
            // Queued: this expose is painted first.
            QTimer::singleShot(0, watched, m_then);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

void AfterFirstFrame(QWindow* window, std::function<void()> then) {
    if (window->isExposed())
        QTimer::singleShot(0, window, std::move(then));
    else
        new FirstFrameWatch(window, std::move(then));
}

} // namespace widgets
