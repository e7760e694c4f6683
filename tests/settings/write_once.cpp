// A child of tst_settings: writes one setting into MERIDOLA.INI in <folder> and says so.
// Usage: settings_write_once <folder> <section> <key> <value>
#include "platform/Services.h"
#include "platform/SettingsDir.h"
#include "settings/Settings.h"

#include <cstdio>

namespace {

class FixedDir final : public platform::SettingsDir {
public:
    explicit FixedDir(QString path) : m_path(std::move(path)) {}
    QString windowsDir() const override { return m_path; }

private:
    QString m_path;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    FixedDir dir(QString::fromLocal8Bit(argv[1]));
    platform::services().settingsDir = &dir;
    settings::WriteIniText(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                           QString::fromLocal8Bit(argv[4]));
    std::puts("written");
    return 0;
}
