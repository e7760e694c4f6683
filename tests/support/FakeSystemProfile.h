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
    mutable QString askedFor; // the executable of the last loadLine() call
    // A WIN.INI load line: the program's name is looked for in it.
    platform::LoadLine loadLine(const QString& executable) const override {
        askedFor = executable;
        return {load, std::nullopt};
    }
};

} // namespace fakes
