#include "widgets/Bevel.h"

#include "widgets/Colours.h"

#include "widgets/core/Twips.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <QWidget>

#include <cmath>

namespace widgets {

namespace {

constexpr qint32 kStep = 15; // twips: one pixel at 96 dpi

// Twip coordinates are edges between pixels. A line at a left or top edge lies on the
// device pixel just after it, a line at a right or bottom edge on the device pixel just
// before it: a ring 15 twips outside a control touches it on all four sides, and the
// outermost ring of a window lies on the window's own edge.
int StartPixel(qint32 twips, qreal dpr) {
    return static_cast<int>(std::floor(twips * dpr / kStep + 1e-9));
}
int EndPixel(qint32 twips, qreal dpr) {
    return static_cast<int>(std::ceil(twips * dpr / kStep - 1e-9)) - 1;
}

void VLine(QPainter& p, int x, int y1, int y2, const QColor& c) {
    if (y2 >= y1)
        p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), c);
}
void HLine(QPainter& p, int y, int x1, int x2, const QColor& c) {
    if (x2 >= x1)
        p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), c);
}

} // namespace

void DrawBevel(QWidget* w, QPainter& p, BevelRect& r) {
    Q_UNUSED(w);
    const qreal dpr = p.device() ? p.device()->devicePixelRatio() : 1.0;
    const QColor upper = FromBgr(r.UpperColour);
    const QColor lower = FromBgr(r.LowerColour);

    p.save();
    // Draw in device pixels, so that every line is one device pixel wide on any screen.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setWorldTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr), true);

    if (r.SideThickness < kStep)
        r.SideThickness = kStep;
    for (qint32 i = kStep; i <= r.SideThickness; i += kStep) {
        const int y1 = StartPixel(r.Top - i, dpr);
        const int y2 = EndPixel(r.Bottom + i, dpr);
        VLine(p, StartPixel(r.Left - i, dpr), y1, y2, upper);
        VLine(p, EndPixel(r.Right + i, dpr), y1, y2, lower);
    }
    if (r.EndThickness < kStep)
        r.EndThickness = kStep;
    for (qint32 i = kStep; i <= r.EndThickness; i += kStep) {
        const int x1 = StartPixel(r.Left - i, dpr);
        const int x2 = EndPixel(r.Right + i, dpr);
        HLine(p, StartPixel(r.Top - i, dpr), x1, x2, upper);
        HLine(p, EndPixel(r.Bottom + i, dpr), x1, x2, lower);
    }
    p.restore();
}

void DrawControlBevel(QWidget* w, QPainter& p, const QWidget* c) {
    if (!w || !c)
        return;
    const QPoint at = w->isAncestorOf(c) ? c->mapTo(w, QPoint(0, 0)) : c->pos();
    BevelRect r;
    r.UpperColour = kDarkGrey;
    r.LowerColour = kWhite;
    r.Left = PixelsToTwips(at.x());
    r.Top = PixelsToTwips(at.y());
    r.Right = r.Left + PixelsToTwips(c->width());
    r.Bottom = r.Top + PixelsToTwips(c->height());
    r.SideThickness = 20;
    r.EndThickness = 20;
    DrawBevel(w, p, r);
}

void DrawWindowBevel(QWidget* w, QPainter& p) {
    if (!w)
        return;
    BevelRect r;
    r.UpperColour = kWhite;
    r.LowerColour = kDarkGrey;
    r.Left = 45;
    r.Top = 45;
    r.Right = PixelsToTwips(w->width()) - 45;
    r.Bottom = PixelsToTwips(w->height()) - 45;
    r.SideThickness = 50;
    r.EndThickness = 50;
    DrawBevel(w, p, r);
}

} // namespace widgets
