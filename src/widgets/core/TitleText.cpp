/*
 * Builds the message and its marker, and cuts a marker off again by length once the title's end
 * has matched it exactly.
 */
#include "widgets/core/TitleText.h"

#include "phrase/TimeFormats.h"

namespace widgets {

QString TitleMessageText(TitleStyle style, const QTime& now, const QString& timePhrase) {
    if (style == TitleStyle::Digital)
        return phrase::DigitalTimeLower(now);
    return QStringLiteral("It's ") + timePhrase;
}

QString TitleMarker(const QString& message) {
    return QStringLiteral("  < ") + message + QStringLiteral(" >");
}

QString WithoutMarker(const QString& title, const QString& marker) {
    if (marker.isEmpty() || !title.endsWith(marker))
        return title;
    // "Mail  < It's noon >" becomes "Mail".
    return title.chopped(marker.size());
}

} // namespace widgets
