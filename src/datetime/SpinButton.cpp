/*
 * Stacks two auto-repeating tool buttons in one widget and passes their clicks on as the up and
 * down signals. An event filter on the enclosing window lets go of a held arrow as soon as a modal
 * window blocks that window. The filter follows the widget: it is checked again on every show and
 * change of parent.
 */
#include "datetime/SpinButton.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace datetime {

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name,
                       const QString& accessibleName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(SpinButton::kRepeatDelayMs);
    button->setAutoRepeatInterval(SpinButton::kRepeatIntervalMs);
    button->setAccessibleName(accessibleName);
    // With the size hints ignored, the layout can squeeze both arrows into a very small widget and
    // share its height between them.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

} // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), m_up(MakeArrow(this, Qt::UpArrow, QStringLiteral("up"), tr("Up"))),
      m_down(MakeArrow(this, Qt::DownArrow, QStringLiteral("down"), tr("Down"))) {
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    // With auto-repeat, clicked() comes once per click and once per repeat while held.
    connect(m_up, &QToolButton::clicked, this, &SpinButton::up);
    connect(m_down, &QToolButton::clicked, this, &SpinButton::down);
    watchWindow();
}

bool SpinButton::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
        watchWindow();
        break;
    case QEvent::WindowBlocked: // a window of its own
        releaseArrows();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::WindowBlocked)
        releaseArrows();
    // The event is only observed here, so the window still handles its own blocking.
    return QWidget::eventFilter(watched, event);
}

void SpinButton::watchWindow() {
    QWidget* w = window();
    // Without an enclosing window there is nothing to filter: the widget then gets WindowBlocked
    // itself, in event().
    if (w == m_window || w == this)
        return;
    // The pointer is null before the first window and after a watched window has been destroyed.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = w;
    w->installEventFilter(this);
}

void SpinButton::releaseArrows() {
    // Up without a click, and the repeat stops.
    m_up->setDown(false);
    m_down->setDown(false);
}

} // namespace datetime
