#pragma once

#include <QColor>
#include <QtGlobal>

class QWidget;

// The windows' colours, as 0x00BBGGRR values, and the one conversion to QColor.
namespace winsvc {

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

// Text on its background, through the widget's palette (the background filled).
void SetColours(QWidget* w, qint32 text, qint32 background);
// The text colour alone.
void SetTextColour(QWidget* w, qint32 text);

} // namespace winsvc
