// A child of tst_settings: writes one setting into MERIDOLA.INI in <folder> and says so.
// Usage: settings_write_once <folder> <section> <key> <value>
#include "platform/Services.h"
#include "settings/Settings.h"
#include "support/FixedSettingsDir.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    fakes::FixedSettingsDir dir(QString::fromLocal8Bit(argv[1]));
    settings::UseSettingsDir(&dir);
    settings::WriteIniText(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                           QString::fromLocal8Bit(argv[4]));
    std::puts("written");
    return 0;
}
