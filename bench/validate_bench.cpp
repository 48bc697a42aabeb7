// validate on ten years of hourly values: the record read, the model and the calibrated shapes
// fitted on nine years, the tenth rebuilt with every method, and the model's ratio to each with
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
    bench_station::WriteStation(dir.string(), 10LL * 8766); // ten years of hours
    const station::StationFile file = station::ReadStationFile((dir / "station.json").string());
    long long days = 0;
    for (auto _ : state) {
        const station::SkillReport report = station::ValidateStation(file, std::nullopt);
        days = report.testDays;
        benchmark::DoNotOptimize(report.rows.data());
    }
    state.counters["test_days"] = static_cast<double>(days);
    state.counters["rows"] = static_cast<double>(10LL * 8766);
    std::filesystem::remove_all(dir);
}
BENCHMARK(ValidateTenYears)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
