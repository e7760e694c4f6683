#include "winsvc/Placement.h"

#include "settings/Settings.h"
#include "winsvc/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace winsvc {

Placement& PlacementState() {
    static Placement s;
    return s;
}

void ReadPlacement() {
    Placement& s = PlacementState();
    settings::ReadIniInt(QStringLiteral("POSITION"), QStringLiteral("Centre"), s.Centre);
    settings::ReadIniInt(QStringLiteral("POSITION"), QStringLiteral("Left"), s.PosLeft);
    settings::ReadIniInt(QStringLiteral("POSITION"), QStringLiteral("Top"), s.PosTop);
}

void CentreWindow(QWidget* w) {
    if (!w)
        return;
    QScreen* screen = w->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The outer size, caption and border included. Before the window is first shown the
    // window manager has not framed it yet, and the frame is the client area alone.
    const QRect area = screen->geometry();
    const QSize outer = w->frameGeometry().size();
    w->move(area.x() + (area.width() - outer.width()) / 2,
            area.y() + (area.height() - outer.height()) / 2);
}

void PlaceWindow(QWidget* w) {
    if (!w)
        return;
    const Placement& s = PlacementState();
    if (s.Centre != 0) {
        CentreWindow(w);
        return;
    }
    // As read, with no check that the point is on a screen.
    w->move(TwipsToPixels(s.PosLeft), TwipsToPixels(s.PosTop));
}

void SetClientSize(QWidget* w, int widthTwips, int heightTwips) {
    if (!w)
        return;
    // QWidget::resize sets the client area and keeps the window's top-left corner.
    w->resize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

} // namespace winsvc
