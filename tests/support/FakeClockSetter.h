#pragma once

#include "platform/ClockSetter.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <utility>

namespace fakes {

// Records every request and answers it from the event loop as the real one does: at once
// (at the next turn of the loop), or only when answer() is called while `hold` is set.
// Refuses with `reason` when told to. Never touches the real clock.
class FakeClockSetter final : public platform::ClockSetter {
public:
    QList<QDateTime> requests;
    bool refuse = false;
    QString reason = QStringLiteral("refused by the fake");
    bool hold = false; // keep the answers until answer()

    void setLocalDateTime(const QDateTime& local, QObject* context, Done done) override {
        requests.append(local);
        m_pending.append({QPointer<QObject>(context), std::move(done), !refuse, reason});
        // Queued on an object of the fake's own: the context may outlive the fake.
        if (!hold)
            QMetaObject::invokeMethod(
                &m_alive, [this] { answer(); }, Qt::QueuedConnection);
    }
    int pending() const { return int(m_pending.size()); }
    // Answers every request waiting so far.
    void answer() {
        const QList<Pending> now = std::exchange(m_pending, {});
        for (const Pending& p : now) {
            if (p.context)
                p.done(p.ok, p.ok ? QString() : p.reason);
        }
    }

private:
    struct Pending {
        QPointer<QObject> context;
        Done done;
        bool ok;
        QString reason;
    };
    QList<Pending> m_pending;
    QObject m_alive;
};

} // namespace fakes
