// Cost of the window's progress callback in a day's run: the same day with nobody listening and
// with ui::LongWork listening, at the usual 10-minute step and at steps small enough that the
// callback is called. Compare the times per step ("steps_per_second") of each pair.

#include "day_run.h"
#include "long_work.h"
#include "month_setup.h"
#include "param_fields.h"
#include "state.h"
#include "tables.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

void DayRun(benchmark::State& state, bool listening) {
    model::ResetState();
    model::BuildTables();
    model::HeadlessFields fields;
    cli::FieldOptions values;
    values.step = std::to_string(state.range(0) / 1000.0); // minutes
    cli::SelectMonthInFields(1, values, fields);
    std::optional<ui::LongWork> work;
    if (listening) work.emplace(nullptr, "bench");
    double steps = 0;
    for (auto _ : state) {
        model::t = 0;
        model::RunOneDay();
        steps += model::t / model::dt;
    }
    state.counters["steps_per_second"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}

// The step in thousandths of a minute: 10 min, 0.1 min, 0.01 min.
void BM_DayNobodyListening(benchmark::State& state) {
    DayRun(state, false);
}
void BM_DayLongWorkListening(benchmark::State& state) {
    DayRun(state, true);
}
BENCHMARK(BM_DayNobodyListening)->Arg(10000)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayLongWorkListening)->Arg(10000)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The callback processes events once the work has run long enough; it needs an application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
