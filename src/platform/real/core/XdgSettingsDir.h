#pragma once

#include "platform/SettingsDir.h"

namespace platform {

// $XDG_CONFIG_HOME when set to an absolute path, else ~/.config.
class XdgSettingsDir final : public SettingsDir {
public:
    QString windowsDir() const override;
};

} // namespace platform
