// ComposeTimePhrase for every minute of a day, as the main window's tick runs it, with the
// caption it sets after each.
#include "phrase/Phrase.h"

#include <QDateTime>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// The time of day the composer re-seeds from is stepped a minute at a time (in UTC, so that
// stepping it costs no time-zone look-up and the figure is the composer's own), or read from
// the system's clock at every call, as in the program.
void ComposeDay(benchmark::State& state, bool minimised, bool realClock) {
    QDateTime stepped(QDate(2026, 12, 22), QTime(0, 0, 0, 15), Qt::UTC);
    const phrase::MessageElements elements;
    std::int64_t composed = 0;
    for (auto _ : state) {
        for (int minute = 0; minute < 24 * 60; ++minute) {
            stepped = stepped.addSecs(60);
            const QTime now = realClock ? QDateTime::currentDateTime().time() : stepped.time();
            const phrase::ComposedPhrase p =
                phrase::ComposeTimePhrase(minute / 60, minute % 60, elements, now);
            benchmark::DoNotOptimize(p.sentence);
            benchmark::DoNotOptimize(phrase::MainCaption(minimised, now));
            ++composed;
        }
    }
    state.SetItemsProcessed(composed);
}

// With the window shown (caption "Meridola!") and minimised (the digital time).
void BM_ComposeEveryMinute(benchmark::State& state) {
    ComposeDay(state, false, false);
}
BENCHMARK(BM_ComposeEveryMinute)->Unit(benchmark::kMicrosecond);

void BM_ComposeEveryMinuteMinimised(benchmark::State& state) {
    ComposeDay(state, true, false);
}
BENCHMARK(BM_ComposeEveryMinuteMinimised)->Unit(benchmark::kMicrosecond);

// The same with the system's clock read at every call, as in the program.
void BM_ComposeEveryMinuteSystemClock(benchmark::State& state) {
    ComposeDay(state, true, true);
}
BENCHMARK(BM_ComposeEveryMinuteSystemClock)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
