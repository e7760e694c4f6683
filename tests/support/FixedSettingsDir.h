#pragma once

#include "platform/SettingsDir.h"

#include <QString>

#include <utility>

namespace fakes {

// The settings folder at a path the caller gives and owns (FakeSettingsDir makes a fresh
// temporary one instead): for child processes that may be killed, which must leave no folder
// of their own behind, and for tests that point several writers at one folder.
class FixedSettingsDir final : public platform::SettingsDir {
public:
    explicit FixedSettingsDir(QString path) : m_path(std::move(path)) {}
    QString windowsDir() const override { return m_path; }

private:
    QString m_path;
};

} // namespace fakes
