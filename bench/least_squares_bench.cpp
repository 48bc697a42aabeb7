// Cost of the least-squares fit with a free kNight at a 10-minute step: all twelve months of the
// built-in station, one fit after another, as a station network would be fitted.
//
// Reports the time of one month's fit ("per_month_us", the goal is at most 500) and what that
// makes for a network of 10,000 stations × 12 months fitted on two cores at once
// ("network_10000x12_2cores_s"), and the periodic days the minimiser evaluates per month. The
// same in processor time ("per_month_cpu_us", "network_cpu_s") is what a machine to itself
// would take, where the wall time also counts what else runs.

#include "fits/least_squares.h"
#include "month_setup.h"
#include "param_fields.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kStations = 10000;
constexpr double kMonths = 12;
constexpr double kCores = 2;

// The month's selection changes only MonthNo, CurDate and the sun coefficients, as a station
// loop would; the tables are built once.
void SelectMonth(int month) {
    model::MonthNo = month;
    model::CurDate = model::Date15[month];
    model::Refresh_abd(month);
}

void BM_LeastSquaresAllMonths_FreeKNight_Step10(benchmark::State& state) {
    model::HeadlessFields fields;
    cli::FieldOptions values;
    values.step = "10";
    cli::SelectMonthInFields(1, values, fields);
    const double dt = model::dt;

    double seconds = 0;
    double evaluations = 0;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int month = 1; month <= 12; ++month) {
            SelectMonth(month);
            const model::LeastSquaresFit fit = model::FitLeastSquares(model::kNight, dt, true);
            evaluations += fit.evaluations;
            benchmark::DoNotOptimize(fit.kNight);
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double months = kMonths * static_cast<double>(state.iterations());
    const double perMonth = seconds / months;
    const double perMonthCpu = cpuSeconds / months;
    state.counters["per_month_us"] = perMonth * 1e6;
    state.counters["network_10000x12_2cores_s"] = perMonth * kStations * kMonths / kCores;
    state.counters["per_month_cpu_us"] = perMonthCpu * 1e6;
    state.counters["network_cpu_s"] = perMonthCpu * kStations * kMonths / kCores;
    state.counters["days_per_month"] = evaluations / months;
}

} // namespace

BENCHMARK(BM_LeastSquaresAllMonths_FreeKNight_Step10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
