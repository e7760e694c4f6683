/*
 * Reads the system clock through Qt, as local date and time.
 */
#pragma once

#include "platform/Clock.h"

namespace platform {

class QtClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace platform
