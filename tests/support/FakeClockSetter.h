#pragma once

#include "platform/ClockSetter.h"

#include <QList>

namespace fakes {

// Records every request; refuses when told to. Never touches the real clock.
class FakeClockSetter final : public platform::ClockSetter {
public:
    QList<QDateTime> requests;
    bool refuse = false;
    bool setLocalDateTime(const QDateTime& local, QString* error = nullptr) override {
        requests.append(local);
        if (refuse && error)
            *error = QStringLiteral("refused");
        return !refuse;
    }
};

} // namespace fakes
