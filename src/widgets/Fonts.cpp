/*
 * Makes fonts with every attribute fixed and shrinks them until a text fits a width. FitText()
 * measures through FitPointSize(), which knows nothing of fonts and sees only the widths its
 * callback returns.
 */
#include "widgets/Fonts.h"

namespace widgets {

QFont LayoutFont(const QString& family, QFont::StyleHint hint, qreal points) {
    QFont f(family);
    f.setStyleHint(hint);
    f.setPointSizeF(points);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    f.setStretch(QFont::Unstretched);
    // Nothing is left to be filled in from the application font.
    f.setResolveMask(QFont::AllPropertiesResolved);
    return f;
}

QFont DefaultFace(qreal points) {
    QFont f = LayoutFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, points);
    f.setStretch(QFont::SemiCondensed);
    return f;
}

qreal FitPointSize(qreal designPoints, qreal minPoints, int available,
                   const std::function<int(qreal points)>& widthAt) {
    // From 8 down to 6 this tries 8, 7.5, 7, 6.5 and 6; with a minimum of 6.2 it stops after 6.5
    // and returns 6.2 unmeasured.
    for (qreal points = designPoints; points >= minPoints; points -= 0.5) {
        if (widthAt(points) <= available)
            return points;
    }
    return minPoints;
}

FittedText FitText(const QFont& face, qreal minPoints, int available, const QString& text) {
    // A face sized in pixels reports -1 here, so the search ends at once with minPoints.
    const qreal designPoints = face.pointSizeF();
    const auto widthAt = [&](qreal points) {
        return QFontMetrics(AtPoints(face, points)).horizontalAdvance(text);
    };
    const qreal points = FitPointSize(designPoints, minPoints, available, widthAt);
    const QFont font = AtPoints(face, points);
    // Measured again because minPoints comes back whether or not the text fits at it.
    if (widthAt(points) <= available)
        return {font, text, false};
    return {font, QFontMetrics(font).elidedText(text, Qt::ElideRight, available), true};
}

QFont AtPoints(const QFont& font, qreal points) {
    QFont f = font;
    f.setPointSizeF(points);
    return f;
}

} // namespace widgets
