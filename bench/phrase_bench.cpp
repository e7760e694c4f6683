// ComposeTimePhrase for every minute of a day, as the main window's tick runs it.
#include "phrase/Phrase.h"
#include "platform/Clock.h"
#include "platform/Services.h"

#include <QDateTime>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// The time of day the composer re-seeds from, stepped a minute at a time (in UTC, so that
// stepping it costs no time-zone look-up and the figure is the composer's own).
class SteppedClock final : public platform::Clock {
public:
    QDateTime current = QDateTime(QDate(2026, 12, 22), QTime(0, 0, 0, 15), Qt::UTC);
    QDateTime now() const override { return current; }
};

// Where the sentence and the caption go; keeps them like the window's label would.
class Sink final : public phrase::CaptionTarget {
public:
    QString sentence;
    QString caption;
    bool minimised = false;
    void setPhraseText(const QString& s) override { sentence = s; }
    bool isMinimised() const override { return minimised; }
    void setCaption(const QString& c) override { caption = c; }
};

void ComposeDay(benchmark::State& state, bool minimised, bool realClock) {
    SteppedClock stepped;
    platform::Clock* const saved = platform::services().clock;
    platform::services().clock = realClock ? nullptr : &stepped;
    Sink sink;
    sink.minimised = minimised;
    phrase::State() = {};
    phrase::SetCaptionTarget(&sink);

    std::int64_t composed = 0;
    for (auto _ : state) {
        for (int minute = 0; minute < 24 * 60; ++minute) {
            stepped.current = stepped.current.addSecs(60);
            int hour = minute / 60;
            phrase::ComposeTimePhrase(hour, minute % 60);
            benchmark::DoNotOptimize(sink.sentence);
            ++composed;
        }
    }
    state.SetItemsProcessed(composed);

    phrase::SetCaptionTarget(nullptr);
    platform::services().clock = saved;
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
