/*
 * Holds a local time that stands still between calls until a test sets or advances it.
 */
#pragma once

#include "platform/Clock.h"

namespace fakes {

class FakeClock final : public platform::Clock {
public:
    QDateTime current = QDateTime(QDate(2026, 12, 22), QTime(10, 15, 0));
    QDateTime now() const override { return current; }
    void set(const QDate& d, const QTime& t) { current = QDateTime(d, t); }
    // Carries into the date: 50400 seconds from the starting 10:15:00 gives 00:15:00 the next day.
    void advance(qint64 seconds) { current = current.addSecs(seconds); }
    void advanceMs(qint64 ms) { current = current.addMSecs(ms); }
};

} // namespace fakes
