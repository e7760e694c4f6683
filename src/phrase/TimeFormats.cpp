/*
 * Writes a time of day as twelve-hour text, where hours 0 and 12 both leave remainder 0 and so
 * read 12.
 */
#include "phrase/TimeFormats.h"

namespace phrase {

QString DigitalTime(const QTime& t) {
    int h = t.hour() % 12;
    if (h == 0)
        h = 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString DigitalTimeLower(const QTime& t) {
    return DigitalTime(t).toLower();
}

} // namespace phrase
