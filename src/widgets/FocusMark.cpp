#include "widgets/FocusMark.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace widgets {

FocusMark::FocusMark(QScrollBar* bar) : QObject(bar) {
    bar->installEventFilter(this);
}

QRect FocusMarkRect(const QScrollBar* bar) {
    // The option the bar paints itself with (QScrollBar keeps its own making of it protected).
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_None;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->orientation() == Qt::Horizontal
                         ? bar->invertedAppearance() != (bar->layoutDirection() == Qt::RightToLeft)
                         : !bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    const QRect thumb =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    // Inside the thumb's own bevel, one pixel clear of it.
    const QRect inThumb = thumb.adjusted(2, 2, -2, -2);
    const int least = 2 * FocusMark::kWidth + 4;
    if (inThumb.width() >= least && inThumb.height() >= least)
        return inThumb;
    return bar->rect().adjusted(1, 1, -1, -1);
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    auto* bar = static_cast<QScrollBar*>(watched);
    // The bar paints itself (its own handler, past the filters), then the ring goes over it.
    static_cast<QObject*>(bar)->event(event);
    if (!bar->hasFocus())
        return true;
    const QRect r = FocusMarkRect(bar);
    QPainter p(bar);
    const QBrush ink = bar->palette().color(QPalette::Active, QPalette::ButtonText);
    // Four filled strips rather than a stroked pen: crisp at any device pixel ratio.
    p.fillRect(QRect(r.left(), r.top(), r.width(), kWidth), ink);
    p.fillRect(QRect(r.left(), r.bottom() - kWidth + 1, r.width(), kWidth), ink);
    p.fillRect(QRect(r.left(), r.top(), kWidth, r.height()), ink);
    p.fillRect(QRect(r.right() - kWidth + 1, r.top(), kWidth, r.height()), ink);
    return true;
}

} // namespace widgets
