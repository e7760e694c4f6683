#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// Tells when the system clock is set or the system resumes from sleep: a timerfd on the real-
// time clock, armed for a moment far ahead with TFD_TIMER_CANCEL_ON_SET, becomes readable at
// once when the kernel sees the wall clock jump against the monotonic one (both happen then).
// Nothing is polled.
class ClockChangeNotifier final : public QObject {
    Q_OBJECT

public:
    explicit ClockChangeNotifier(QObject* parent = nullptr);
    ~ClockChangeNotifier() override;
    ClockChangeNotifier(const ClockChangeNotifier&) = delete;
    ClockChangeNotifier& operator=(const ClockChangeNotifier&) = delete;

    // False where the kernel offers no such timer: then nothing is reported.
    bool isArmed() const { return m_armed; }
    int fileDescriptor() const { return m_fd; }

Q_SIGNALS:
    void clockChanged();

private:
    bool arm();
    void readable();

    int m_fd = -1;
    bool m_armed = false;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace platform
