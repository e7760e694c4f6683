// A child of the settings tests: writes one setting into MERIDOLA.INI in <folder> and says
// whether it was written ("written", or "not written: <file>: <reason>"), then gives the
// file's bytes as they are afterwards, in hex, on a line of their own.
// Usage: settings_write_once <folder> <section> <key> <value>
#include "platform/Services.h"
#include "settings/Settings.h"
#include "support/FixedSettingsDir.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    fakes::FixedSettingsDir dir(QString::fromLocal8Bit(argv[1]));
    settings::UseSettingsDir(&dir);
    const settings::WriteResult result =
        settings::WriteIniText(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                               QString::fromLocal8Bit(argv[4]));
    if (result.ok)
        std::puts("written");
    else
        std::printf("not written: %s: %s\n", qUtf8Printable(result.path),
                    qUtf8Printable(result.reason));
    QFile file(settings::IniPath());
    std::printf("%s\n", file.open(QIODevice::ReadOnly) ? file.readAll().toHex().constData() : "-");
    return 0;
}
