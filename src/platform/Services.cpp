/*
 * Hands out installed adaptors after asserting that their pointers are set. The record must be
 * filled before the first call, since Q_ASSERT does nothing in builds defining QT_NO_DEBUG.
 */
#include "platform/Services.h"

#include "platform/Clock.h"
#include "platform/Topmost.h"
#include "platform/WakeSources.h"

namespace platform {

QDateTime Services::now() const {
    Q_ASSERT(clock);
    return clock->now();
}

Feedback& Services::ui() const {
    Q_ASSERT(feedback);
    return *feedback;
}

WindowSystem& Services::windowSystem() const {
    Q_ASSERT(windows);
    return *windows;
}

Topmost& Services::onTop() const {
    Q_ASSERT(topmost);
    return *topmost;
}

WakeSources& Services::wake() const {
    Q_ASSERT(wakeSources);
    return *wakeSources;
}

} // namespace platform
