#pragma once

#include <QDateTime>

namespace platform {

// The minute of the local wall clock that t falls in, counted across days: two times compare
// equal exactly when the clock shows the same date, hour and minute for both.
qint64 MinuteNumber(const QDateTime& t);

// Milliseconds from t until `afterMs` past the next turn of the minute. At a whole minute
// (second 0, millisecond 0) the next turn is a full minute away.
int MsecsToNextMinute(const QDateTime& t, int afterMs);

// Milliseconds from t until `afterMs` past the next turn of the second.
int MsecsToNextSecond(const QDateTime& t, int afterMs);

} // namespace platform
