#pragma once

#include <QtGlobal>

class QPainter;
class QWidget;

namespace widgets {

// One bevel, in twips of the window's client area; colours are 0x00BBGGRR.
struct BevelRect {
    qint32 Top = 0;
    qint32 Bottom = 0;
    qint32 Left = 0;
    qint32 SideThickness = 0;
    qint32 Right = 0;
    qint32 EndThickness = 0;
    qint32 UpperColour = 0;
    qint32 LowerColour = 0;
};

// Painted from the window's paintEvent with a painter on the window.
void DrawBevel(QWidget* w, QPainter& p, BevelRect& r);
void DrawControlBevel(QWidget* w, QPainter& p, const QWidget* c); // sunken, one ring outside c
void DrawWindowBevel(QWidget* w, QPainter& p);                    // raised, three rings

} // namespace widgets
