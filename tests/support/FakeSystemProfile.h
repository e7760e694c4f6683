#pragma once

#include "platform/SystemProfile.h"

namespace fakes {

class FakeSystemProfile final : public platform::SystemProfile {
public:
    QLocale time{QLocale::English, QLocale::UnitedStates};
    QString pattern = QStringLiteral("M/d/yy");
    QString load;
    QLocale timeLocale() const override { return time; }
    QString shortDatePattern() const override { return pattern; }
    mutable QString askedFor; // the program of the last loadLine() call
    QString loadLine(const QString& program) const override {
        askedFor = program;
        return load;
    }
};

} // namespace fakes
