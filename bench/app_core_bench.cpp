// The month grid and the date facts over every month and every day of 100..9999.
#include "app/core/DateFacts.h"
#include "app/core/MonthGrid.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace {

// Times app::FillMonth and app::GridFacts, one full sweep of the year range per iteration, with
// this fixed date as today so that the work does not change with the day of the run.
const QDate kToday(2024, 5, 17);

void BM_FillEveryMonth(benchmark::State& state) {
    // Counts across all iterations: over the years 100..9999 each one adds 9900 * 12 = 118800.
    std::int64_t months = 0;
    for (auto _ : state) {
        for (int year = app::kMinYear; year <= app::kMaxYear; ++year) {
            for (int month = 1; month <= 12; ++month) {
                app::MonthFill fill = app::FillMonth(month, year, kToday);
                benchmark::DoNotOptimize(fill);
                ++months;
            }
        }
    }
    state.SetItemsProcessed(months);
}
BENCHMARK(BM_FillEveryMonth)->Unit(benchmark::kMillisecond);

void BM_FactsEveryDay(benchmark::State& state) {
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    // Indexed by the day itself, so slot 0 stays unused; filled before the timed loop to keep
    // number formatting out of the figure.
    std::array<QString, 32> cellTexts; // what the grid holds for day 1..31
    for (int d = 1; d <= 31; ++d)
        cellTexts[d] = QString::number(d);
    const QDate last(app::kMaxYear, 12, 31);
    std::int64_t days = 0;
    for (auto _ : state) {
        // Includes the last day: the step after it gives 1 January 10000, still a valid QDate,
        // which ends the loop.
        for (QDate d(app::kMinYear, 1, 1); d <= last; d = d.addDays(1)) {
            auto facts = app::GridFacts(cellTexts[d.day()], d.month(), d.year(), kToday, locale);
            benchmark::DoNotOptimize(facts);
            ++days;
        }
    }
    state.SetItemsProcessed(days);
}
BENCHMARK(BM_FactsEveryDay)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
