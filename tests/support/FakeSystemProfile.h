#pragma once

#include "platform/SystemProfile.h"

namespace fakes {

class FakeSystemProfile final : public platform::SystemProfile {
public:
    QString pattern = QStringLiteral("M/d/yy");
    QString load;
    QString shortDatePattern() const override { return pattern; }
    QString loadLine() const override { return load; }
};

} // namespace fakes
