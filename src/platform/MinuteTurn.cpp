/*
 * Does arithmetic on local date and time fields, to number minutes and to work out timer delays.
 */
#include "platform/MinuteTurn.h"

namespace platform {

qint64 MinuteNumber(const QDateTime& t) {
    const QTime time = t.time();
    return t.date().toJulianDay() * 1440 + time.hour() * 60 + time.minute();
}

// At 12:00:59.900 with afterMs 50 this gives 60000 - 59900 + 50 = 150.
int MsecsToNextMinute(const QDateTime& t, int afterMs) {
    const QTime time = t.time();
    return 60000 - (time.second() * 1000 + time.msec()) + afterMs;
}

int MsecsToNextSecond(const QDateTime& t, int afterMs) {
    return 1000 - t.time().msec() + afterMs;
}

} // namespace platform
