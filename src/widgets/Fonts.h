#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <functional>

// The faces of the windows. Every text has the face and size its layout gives, or the default
// face where the layout names none, with every attribute fixed: the desktop's application font
// changes nothing. A face the desktop lacks falls back through fontconfig to one of its kind.
namespace widgets {

QFont LayoutFont(const QString& family, QFont::StyleHint hint, qreal points);

// The face for every text whose font the layout leaves open: "MS Sans Serif" 8 pt, narrowed a
// little (the usual fallbacks are wider than the face the layout was drawn for).
inline constexpr qreal kDefaultPoints = 8;
QFont DefaultFace(qreal points = kDefaultPoints);

// The largest size from designPoints down, in steps of half a point, at which widthAt(size)
// is at most `available`; minPoints when even that size is too wide. widthAt gives the width
// in pixels of the widest text at a size.
qreal FitPointSize(qreal designPoints, qreal minPoints, int available,
                   const std::function<int(qreal points)>& widthAt);

// The smallest size a text is drawn at: 6 pt (8 pixels at 96 dpi, 9 between lines). A text too
// wide for that is cut short rather than drawn smaller.
inline constexpr qreal kSmallestReadablePoints = 6;

// One text fitted to `available` pixels on its own: `face` at the largest size from its own
// down to minPoints, in half points, at which the text fits; where even minPoints is too wide,
// the text at minPoints cut short at its end with an ellipsis ("…"), so that it fits.
struct FittedText {
    QFont font;
    QString text;
    bool elided = false;
};
FittedText FitText(const QFont& face, qreal minPoints, int available, const QString& text);

// A copy of `font` at `points`.
QFont AtPoints(const QFont& font, qreal points);

} // namespace widgets
