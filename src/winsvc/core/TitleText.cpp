/*
 * Builds, recognises and strips the marker around a title-bar message by plain string work;
 * MarkedTitle keeps its output in the form that the other two look for.
 */
#include "winsvc/core/TitleText.h"

#include "phrase/TimeFormats.h"

namespace winsvc {

QString TitleMessageText(int style, const QTime& now, const QString& timePhrase) {
    if (style != 0)
        return phrase::DigitalTimeLower(now);
    return QStringLiteral("It's ") + timePhrase;
}

bool IsMarkedTitle(const QString& title) {
    if (!title.endsWith(kMarkerClose))
        return false;
    const qsizetype open = title.lastIndexOf(kMarkerOpen);
    // The two marks may not share a blank: in "a  < >" the opening ends at 5, past 6 - 2 = 4, so
    // the title is unmarked.
    return open >= 0 && open + kMarkerOpen.size() <= title.size() - kMarkerClose.size();
}

QString TitleBase(const QString& title) {
    if (!IsMarkedTitle(title))
        return title;
    return title.left(title.lastIndexOf(kMarkerOpen));
}

QString MarkedTitle(const QString& base, const QString& message) {
    // Looked at between the blank that ends "  < " and the blank that begins " >".
    QString framed = QLatin1Char(' ') + message + QLatin1Char(' ');
    // Three blanks before "<" become two in one pass, which is an opening again; each pass drops a
    // blank, so the loop ends.
    while (framed.contains(kMarkerOpen))
        framed.replace(kMarkerOpen, QStringLiteral(" < "));
    return base + kMarkerOpen + framed.mid(1, framed.size() - 2) + kMarkerClose;
}

} // namespace winsvc
