#pragma once

#include "platform/SystemProfile.h"

namespace platform {

// The short date pattern of the LC_TIME locale, and the load line built from the XDG
// autostart entries.
class LocaleSystemProfile final : public SystemProfile {
public:
    QString shortDatePattern() const override;
    QString loadLine() const override;
};

} // namespace platform
