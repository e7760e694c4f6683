#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

class QWidget;

// The windows' colours, as 0x00BBGGRR values, and the one conversion to QColor.
namespace widgets {

inline constexpr qint32 kLightGrey = 0x00C0C0C0;
inline constexpr qint32 kDarkGrey = 0x00808080;
inline constexpr qint32 kBlue = 0x00FF0000;
inline constexpr qint32 kWhite = 0x00FFFFFF;
inline constexpr qint32 kBlack = 0x00000000;

inline QColor FromBgr(qint32 c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The digital clock's text: black when "DIGITAL" "Shade" is nonzero, dark grey for 0.
inline constexpr qint32 DigitalClockColour(int shade) {
    return shade != 0 ? kBlack : kDarkGrey;
}

// A complete palette from the five colours of the layout: every role of the active, inactive
// and disabled groups is set, so a window given it looks the same under any desktop theme
// (light grey faces, black text, white fields, blue selection; dark grey for what is disabled).
QPalette ClassicPalette();

// Gives the window and every control in it without colours of its own the classic palette.
// Call it once the controls are built: under a style sheet a control takes its colours from
// the application, not from its window, unless it has a palette of its own.
void UseClassicPalette(QWidget* window);

// Text on its background, through the widget's palette (the background filled).
void SetColours(QWidget* w, qint32 text, qint32 background);
// The text colour alone.
void SetTextColour(QWidget* w, qint32 text);

// Relative luminance of an sRGB colour (0 black .. 1 white), as WCAG 2 defines it.
double RelativeLuminance(const QColor& c);
// The contrast ratio of two colours, 1 (equal) .. 21 (black on white), as WCAG 2 defines it.
double ContrastRatio(const QColor& a, const QColor& b);

} // namespace widgets
