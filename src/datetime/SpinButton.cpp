#include "datetime/SpinButton.h"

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
}

} // namespace datetime
