#pragma once

#include "platform/SystemProfile.h"

namespace platform {

// The locale of LC_TIME (from the environment at each call), its short date pattern
// (QLocale::system(), which reads the environment once per process), and the load line built
// from the XDG autostart entries.
class LocaleSystemProfile final : public SystemProfile {
public:
    QLocale timeLocale() const override;
    QString shortDatePattern() const override;
    LoadLine loadLine(const QString& executable) const override;
};

} // namespace platform
