/*
 * Builds the calendar grid's spoken names from the locale's standalone month and day names and
 * from the cell text itself.
 */
#include "app/core/AccessibleNames.h"

namespace app {

QString MonthGridName(int month, int year, const QLocale& locale) {
    return locale.standaloneMonthName(month) + u' ' + QString::number(year);
}

QStringList DayHeaderNames(const QLocale& locale) {
    QStringList names;
    names << locale.standaloneDayName(Qt::Sunday, QLocale::LongFormat);
    for (int d = Qt::Monday; d <= Qt::Saturday; ++d)
        names << locale.standaloneDayName(d, QLocale::LongFormat);
    return names;
}

QString DayCellName(const QString& cellText) {
    // Only text between both marks changes; a bare "<>" or an empty cell comes back as it is.
    if (cellText.size() > 2 && cellText.startsWith(u'<') && cellText.endsWith(u'>'))
        return cellText.mid(1, cellText.size() - 2) + QStringLiteral(", today");
    return cellText;
}

} // namespace app
