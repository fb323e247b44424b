// The daily board's making on one core, for each weekday's size (Monday smallest, Sunday
// largest): the player waits this long behind the spinner.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "progression/daily/DailyPuzzle.h"

namespace {

using Hollowpine::Linkwell::DailyDate;
using Hollowpine::Linkwell::DailyPuzzle;

// Four weeks from a Monday, so each weekday's time is a median over several boards.
const std::int64_t kFirstMonday = DailyDate::Parse("2026-12-28")->DayNumber();
constexpr int kWeeks = 4;

void BM_DailyBoard(benchmark::State& state) {
    const int weekday = static_cast<int>(state.range(0));
    int week = 0;
    for (auto _ : state) {
        const DailyDate date =
            DailyDate::FromDayNumber(kFirstMonday + 7 * (week++ % kWeeks) + weekday);
        auto level = DailyPuzzle::Generate(date);
        if (!level) state.SkipWithError("no board");
        benchmark::DoNotOptimize(level);
    }
    const auto params = DailyPuzzle::ParamsFor(DailyDate::FromDayNumber(kFirstMonday + weekday));
    state.SetLabel(std::to_string(params.rows) + "x" + std::to_string(params.cols));
}

BENCHMARK(BM_DailyBoard)
    ->DenseRange(0, 6)
    ->ArgName("weekday")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kWeeks * 2)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
