// validate on ten years of hourly values: the record read, the model and the calibrated shapes
// fitted on the first years, the last one (or five) rebuilt with every method, and the model's ratio to each with
// its bootstrap interval per month and overall (ValidateStation, what the command and the
// overview run). The figure to watch: under 5 s.

#include "daily/daily_skill.h"
#include "station_file.h"
#include "station_record.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void ValidateTenYears(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "diurnal_validate_bench";
    std::filesystem::create_directories(dir);
    bench_station::WriteStation(dir.string(), 3652LL * 24); // 1901–1910, hour by hour
    const station::StationFile file = station::ReadStationFile((dir / "station.json").string());
    long long days = 0;
    for (auto _ : state) {
        const station::SkillReport report = station::ValidateStation(
            file, station::TestYears{1911 - static_cast<int>(state.range(0)), 1910});
        days = report.testDays;
        benchmark::DoNotOptimize(report.rows.data());
    }
    state.counters["test_days"] = static_cast<double>(days);
    state.counters["rows"] = static_cast<double>(3652LL * 24);
    std::filesystem::remove_all(dir);
}
// The argument: how many of the last years are tested (the rest are fitted on).
BENCHMARK(ValidateTenYears)->Arg(1)->Arg(5)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
