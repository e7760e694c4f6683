#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QObject;

namespace platform {

// Sets the system date and time in one request, without blocking: the system may take long
// to answer (polkit asking the user for authorisation, a hung service), and the event loop
// runs on meanwhile.
class ClockSetter {
public:
    // `ok`, or the reason the system gave for not setting the clock (automatic time
    // synchronisation on, authorisation refused, a time that does not exist, no answer).
    using Done = std::function<void(bool ok, const QString& reason)>;

    virtual ~ClockSetter() = default;
    // Asks for the clock to be set to `local`, a local date and time. `done` runs once, from
    // the event loop, never inside this call; it does not run when `context` is destroyed
    // before the answer comes.
    virtual void setLocalDateTime(const QDateTime& local, QObject* context, Done done) = 0;
};

} // namespace platform
