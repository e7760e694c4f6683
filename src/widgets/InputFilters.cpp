/*
 * These filters are built on one pattern: the constructor makes the filter a child of the watched
 * widget, which then owns and deletes it, and installs it there. Qt then passes the widget's
 * events to eventFilter first. Returning true ends the event there, so the widget never sees it;
 * whatever a filter does not handle goes on to QObject::eventFilter, which lets it through.
 */
#include "widgets/InputFilters.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWidget>

namespace widgets {

DoubleClicks::DoubleClicks(QWidget* watched) : QObject(watched) {
    watched->installEventFilter(this);
}

bool DoubleClicks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    emit doubleClicked();
    return true;
}

EnterKey::EnterKey(QWidget* watched) : QObject(watched) {
    watched->installEventFilter(this);
}

bool EnterKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt::Key_Return is the main key and Qt::Key_Enter the keypad's. Modifiers are not looked
        // at, so Shift+Return counts too.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit pressed();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

ScrollBarKeys::ScrollBarKeys(QScrollBar* bar) : QObject(bar) {
    bar->installEventFilter(this);
}

namespace {

// SliderNoAction doubles as the answer for a key that is not handled here, which the caller leaves
// to the bar.
QAbstractSlider::SliderAction ActionOfKey(int key) {
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_PageDown:
        return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_PageUp:
        return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_Home:
        return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End:
        return QAbstractSlider::SliderToMaximum;
    default:
        return QAbstractSlider::SliderNoAction;
    }
}

} // namespace

bool ScrollBarKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto action = ActionOfKey(static_cast<QKeyEvent*>(event)->key());
        if (action != QAbstractSlider::SliderNoAction) {
            // The cast holds because the constructor accepts only a QScrollBar. The bar keeps the
            // result in its range, so at the maximum Key_Down changes nothing, yet the key is
            // still consumed.
            static_cast<QScrollBar*>(watched)->triggerAction(action);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

LazyToolTip::LazyToolTip(QWidget* watched, std::function<QString()> text)
    : QObject(watched), m_text(std::move(text)) {
    watched->installEventFilter(this);
}

bool LazyToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    // The text is computed anew for each request; an empty one makes QToolTip hide the tip.
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_text(),
                       static_cast<QWidget*>(watched));
    return true;
}

} // namespace widgets
