#include "winsvc/FocusScrollBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace winsvc {

FocusScrollBar::FocusScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

QRect FocusScrollBar::focusMarkRect() const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
    // Inside the thumb's own bevel, one pixel clear of it; where a style makes the thumb too
    // small to hold a ring, round the inside of the whole bar.
    const QRect inThumb = thumb.adjusted(2, 2, -2, -2);
    const int least = 2 * kMarkWidth + 4;
    if (inThumb.width() >= least && inThumb.height() >= least)
        return inThumb;
    return rect().adjusted(1, 1, -1, -1);
}

void FocusScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    const QRect r = focusMarkRect();
    QPainter p(this);
    const QBrush ink = palette().color(QPalette::Active, QPalette::ButtonText);
    // Four filled strips rather than a stroked pen: crisp at any device pixel ratio.
    p.fillRect(QRect(r.left(), r.top(), r.width(), kMarkWidth), ink);
    p.fillRect(QRect(r.left(), r.bottom() - kMarkWidth + 1, r.width(), kMarkWidth), ink);
    p.fillRect(QRect(r.left(), r.top(), kMarkWidth, r.height()), ink);
    p.fillRect(QRect(r.right() - kMarkWidth + 1, r.top(), kMarkWidth, r.height()), ink);
}

} // namespace winsvc
