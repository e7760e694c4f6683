#pragma once

#include "platform/SystemProfile.h"

namespace platform {

// The locale of LC_TIME and its short date pattern, and the load line built from the XDG
// autostart entries.
class LocaleSystemProfile final : public SystemProfile {
public:
    QLocale timeLocale() const override;
    QString shortDatePattern() const override;
    QString loadLine() const override;
};

} // namespace platform
