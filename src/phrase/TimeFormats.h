#pragma once

#include <QString>
#include <QTime>

namespace phrase {

// "HH:MM AM/PM": 15:07 -> "03:07 PM", 00:05 -> "12:05 AM".
QString DigitalTime(const QTime& t);
// "hh:mm am/pm": 16:10 -> "04:10 pm".
QString DigitalTimeLower(const QTime& t);

} // namespace phrase
