#pragma once

#include "platform/SettingsDir.h"

namespace platform {

// $XDG_CONFIG_HOME when set to an absolute path, else ~/.config (a relative path is invalid
// under the XDG base directories and is ignored). The settings folder and the user's autostart
// entries both live there.
QString XdgConfigHome();

// The settings folder: XdgConfigHome().
class XdgSettingsDir final : public SettingsDir {
public:
    QString windowsDir() const override;
};

} // namespace platform
