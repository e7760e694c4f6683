#pragma once

#include "platform/SettingsDir.h"

#include <QTemporaryDir>

namespace fakes {

// A fresh temporary folder per instance; `path` may be pointed elsewhere (e.g. a missing
// folder) by a test.
class FakeSettingsDir final : public platform::SettingsDir {
public:
    QTemporaryDir dir;
    QString path = dir.path();
    QString windowsDir() const override { return path; }
    QString iniPath() const { return path + QStringLiteral("/MERIDOLA.INI"); }
};

} // namespace fakes
