#pragma once

#include <QString>

namespace platform {

// The folder that holds MERIDOLA.INI (the program's "Windows directory").
class SettingsDir {
public:
    virtual ~SettingsDir() = default;
    // Asked afresh on every read and write; never cached.
    virtual QString windowsDir() const = 0;
};

} // namespace platform
