// One idle tick of the real main window (no minute change), offscreen, with the fakes: the
// cost the program pays every second.
#include "app/MainWindow.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

void IdleTick(benchmark::State& state, const char* ini, bool minimised) {
    fakes::ScopedFakes f;
    QFile file(f.settingsDir.iniPath());
    if (file.open(QIODevice::WriteOnly))
        file.write(ini);
    file.close();
    f.clock.set(QDate(2026, 12, 22), QTime(10, 15, 0));
    const auto other = f.windows.add(QStringLiteral("Notepad - LETTER.TXT"));
    f.windows.active = other;
    settings::Options options(f.feedback);
    options.load();
    app::MainWindow w(f.services(), options);
    w.show();
    if (minimised)
        w.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    w.TickStep(); // the message is on the other window now
    for (auto _ : state) {
        f.clock.advanceMs(1); // stays within the minute for the whole run
        w.TickStep();
    }
    state.counters["title writes"] = f.windows.titleWrites;
}

void BM_IdleTickNormal(benchmark::State& state) {
    IdleTick(state, "[DIGITAL]\nShow=1\n", false);
}
void BM_IdleTickMinimisedWithTitleBar(benchmark::State& state) {
    IdleTick(state, "[TITLEBAR]\nOn=1\n", true);
}

} // namespace

BENCHMARK(BM_IdleTickNormal);
BENCHMARK(BM_IdleTickMinimisedWithTitleBar);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
