#pragma once

#include "platform/SystemProfile.h"

namespace platform {

// The short date pattern of the LC_TIME locale (QLocale::system(), which reads the
// environment once per process), and the load line built from the XDG autostart entries.
class LocaleSystemProfile final : public SystemProfile {
public:
    QString shortDatePattern() const override;
    QString loadLine(const QString& program) const override;
};

} // namespace platform
