#include "platform/linux/ClockChangeNotifier.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

namespace {

// Far enough ahead never to come due by itself (should it, the clock was set past it, and
// that is reported the same way).
constexpr time_t kYearsAhead = 100;

} // namespace

ClockChangeNotifier::ClockChangeNotifier(QObject* parent) : QObject(parent) {
    m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_armed = arm();
    if (!m_armed)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ClockChangeNotifier::readable);
}

ClockChangeNotifier::~ClockChangeNotifier() {
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ClockChangeNotifier::arm() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    itimerspec deadline{};
    deadline.it_value.tv_sec = now.tv_sec + kYearsAhead * 366 * 24 * 3600;
    return ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &deadline,
                             nullptr) == 0;
}

void ClockChangeNotifier::readable() {
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
    // ECANCELED: the clock was set (or the system resumed) and the timer is cancelled; a whole
    // count: it came due, the clock having been set past it. Either way, arm it anew.
    if (n == sizeof expirations || (n < 0 && errno == ECANCELED)) {
        m_armed = arm();
        if (!m_armed)
            m_notifier->setEnabled(false);
        Q_EMIT clockChanged();
    }
}

} // namespace platform
