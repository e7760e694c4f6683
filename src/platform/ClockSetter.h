#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

// Sets the system date and time in one request.
class ClockSetter {
public:
    virtual ~ClockSetter() = default;
    // `local` is a local date and time. Returns false on any failure (no right, the user
    // refusing authorisation, automatic synchronisation on, a time that does not exist).
    virtual bool setLocalDateTime(const QDateTime& local, QString* error = nullptr) = 0;
};

} // namespace platform
