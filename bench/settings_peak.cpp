// The memory one reading and one write of a large MERIDOLA.INI take: the reads of the start
// (one reading, every key of the table) and one changed setting written, as the peak of
// resident memory (VmHWM) above what the program held before, against the file's size.
// Usage: bench_settings_peak <folder that holds MERIDOLA.INI>...
#include "settings/Options.h"
#include "settings/Settings.h"
#include "support/FakeFeedback.h"
#include "support/FixedSettingsDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
long StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Lowers the high-water mark to what is resident now.
void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        fakes::FixedSettingsDir dir(QString::fromLocal8Bit(argv[i]));
        settings::UseSettingsDir(&dir);
        const qint64 size = QFileInfo(settings::IniPath()).size();
        fakes::FakeFeedback feedback; // the write's result is printed, not shown
        settings::Options options(feedback);
        ResetPeak();
        const long own = StatusKb("VmRSS");
        QElapsedTimer clock;
        clock.start();
        {
            const settings::SnapshotScope oneReading;
            options.load();
        }
        const double readMs = double(clock.nsecsElapsed()) / 1e6;
        const bool written = options.setValue(settings::keys::DigitalShow,
                                              options.isOn(settings::keys::DigitalShow) ? 0 : 1);
        const long peak = StatusKb("VmHWM") - own;
        std::printf("read (%.1f ms) and one write of a %5.1f MB file (%s): peak %6.1f MB above "
                    "the program's own, x%.2f of the file (goal <= x2)%s\n",
                    readMs, double(size) / 1048576.0, argv[i], double(peak) / 1024.0,
                    double(peak) * 1024.0 / double(size > 0 ? size : 1),
                    written ? "" : "; the write failed");
    }
    return 0;
}
