// The child of tst_settingskill: writes settings into MERIDOLA.INI in <folder> without end,
// starting with write number <first>, and prints the number of every write that has returned.
// Write n sets key "k<n % KeyCount>" of section "KILL" to KillValue(n).
#include "kill_writer.h"

#include "platform/Services.h"
#include "settings/Settings.h"
#include "support/FixedSettingsDir.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    fakes::FixedSettingsDir dir(QString::fromLocal8Bit(argv[1]));
    settings::UseSettingsDir(&dir);
    for (long long n = std::atoll(argv[2]);; ++n) {
        settings::WriteIniText(QStringLiteral("KILL"), killtest::KillKey(n),
                               killtest::KillValue(n));
        char line[32];
        const int len = std::snprintf(line, sizeof line, "%lld\n", n);
        if (::write(STDOUT_FILENO, line, size_t(len)) != len)
            return 1;
    }
}
