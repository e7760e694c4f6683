/*
 * Recolours a widget through a changed copy of its palette, leaving the other roles alone.
 */
#include "winsvc/Colours.h"

#include <QWidget>

namespace winsvc {

void SetColours(QWidget* w, qint32 text, qint32 background) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, FromBgr(text));
    p.setColor(QPalette::Window, FromBgr(background));
    w->setPalette(p);
    // Without this a child widget's background stays unpainted.
    w->setAutoFillBackground(true);
}

void SetTextColour(QWidget* w, qint32 text) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, FromBgr(text));
    w->setPalette(p);
}

} // namespace winsvc
