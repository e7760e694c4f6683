#pragma once

#include <QDateTime>

namespace platform {

// The current local date and time. No widget asks the system itself.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

} // namespace platform
