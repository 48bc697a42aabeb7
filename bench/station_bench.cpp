// Reading a station's record: 1,000,000 hourly rows (about 114 years) into month-hour means.
// Reports rows per second and megabytes per second. bench/station_vs_awk.sh compares the same
// record with awk. Also the sun of a place: libnova's full computation for every height, and
// MonthSun, which a day's run calls at every step.

#include "place_sun.h"
#include "station.h"
#include "station_record.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr long long kRows = 1'000'000;

// Ties a fresh directory to a scope: the destructor removes it with everything inside, so the
// generated files do not outlive the benchmark function.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six trailing X in place, so it needs the string's own writable
        // buffer, and path_ is taken only after it has succeeded.
        std::string pattern = (std::filesystem::temp_directory_path() / "station_bench_XXXXXX");
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        path_ = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

void BM_ReadMillionHourlyRows(benchmark::State& state) {
    const TempDir dir;
    // Written before the loop, so generating the record is not timed; each iteration then loads it
    // afresh.
    bench_station::WriteStation(dir.Path(), kRows);
    const std::string stationPath = dir.Path() + "/station.json";
    const double bytes =
        static_cast<double>(std::filesystem::file_size(dir.Path() + "/hourly.csv"));
    long long rows = 0;
    for (auto _ : state) {
        const station::Station loaded = station::LoadStation(stationPath);
        rows = loaded.record.rows;
        benchmark::DoNotOptimize(loaded.record.months[7].means.data());
    }
    if (rows != kRows) state.SkipWithError("not every row was read");
    const double iterations = static_cast<double>(state.iterations());
    // kIsRate divides by the elapsed time of the whole run, so the counter gets the total over all
    // iterations, not the rows of one load.
    state.counters["rows_per_s"] =
        benchmark::Counter(static_cast<double>(rows) * iterations, benchmark::Counter::kIsRate);
    state.counters["MB_per_s"] =
        benchmark::Counter(bytes * iterations / 1e6, benchmark::Counter::kIsRate);
}

station::StationFile Moscow() {
    station::StationFile place;
    place.latitude = 55.75;
    place.longitude = 37.62;
    place.utc_offset = 3;
    return place;
}

// One day of 10-minute steps.
void BM_SunHeightDegrees(benchmark::State& state) {
    const station::StationFile place = Moscow();
    for (auto _ : state)
        for (int step = 0; step <= 144; ++step)
            benchmark::DoNotOptimize(station::SunHeightDegrees(place, 6, step / 6.0));
    // Steps 0 to 144 inclusive make 145 heights, from 0 h to 24 h.
    state.counters["heights_per_s"] = benchmark::Counter(
        145.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MonthSun(benchmark::State& state) {
    // Built once outside the timed loop, so only HeightDegrees is measured; the arguments and
    // hours match BM_SunHeightDegrees, so the two rates compare directly.
    const station::MonthSun sun(Moscow(), 6);
    for (auto _ : state)
        for (int step = 0; step <= 144; ++step)
            benchmark::DoNotOptimize(sun.HeightDegrees(step / 6.0));
    state.counters["heights_per_s"] = benchmark::Counter(
        145.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// Real time bases the rates on the wall clock, including waits for the file that processor time
// would leave out.
BENCHMARK(BM_ReadMillionHourlyRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SunHeightDegrees)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthSun)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
