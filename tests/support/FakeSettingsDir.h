#pragma once

#include "platform/SettingsDir.h"

#include <QByteArray>
#include <QFile>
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

    // The settings file's bytes: written whole (false when it cannot be), read back whole
    // (empty when it is not there).
    bool writeIni(const QByteArray& text) const {
        QFile file(iniPath());
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    QByteArray readIni() const {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace fakes
