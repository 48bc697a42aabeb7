// Hours from daily extremes: the command "hourly" over a daily record of 100 years (36,525 days,
// 876,600 rows written), for a station with only the daily record (the default coefficients)
// and for one whose 10 years of hourly record give the fitted ones; and "validate" on those 10
// years of hourly values (the last year rebuilt with every method). Reports the days per second.

#include "daily/daily_skill.h"
#include "hourly_command.h"
#include "options.h"
#include "output.h"
#include "station_record.h"

#include <CLI/CLI.hpp>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

constexpr int kDailyYears = 100;
constexpr long long kHourlyRows = 10 * 8760;

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "daily_bench_XXXXXX");
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        path_ = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A daily record of `years` from 1921 on: a seasonal wave, a day-to-day change of the mean and
// of the range.
long long WriteDaily(const std::string& path, int years) {
    using namespace std::chrono;
    std::FILE* csv = std::fopen(path.c_str(), "wb");
    if (!csv) throw std::runtime_error("cannot write " + path);
    std::fputs("date,tmin,tmax\n", csv);
    const sys_days first{1921y / January / 1};
    const sys_days end{year{1921 + years} / January / 1};
    const double pi = std::acos(-1.0);
    long long count = 0;
    for (sys_days day = first; day < end; day += days(1), ++count) {
        const year_month_day date{day};
        const double i = static_cast<double>(count);
        const double mean = 5 - 15 * std::cos(2 * pi * i / 365.25) + 2 * std::sin(i * 1.3);
        const double half = 3 + 2 * std::abs(std::sin(i * 0.7));
        std::fprintf(csv, "%04d-%02u-%02u,%.1f,%.1f\n", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     mean - half, mean + half);
    }
    if (std::fclose(csv) != 0) throw std::runtime_error("cannot write " + path);
    return count;
}

// diurnal-temp-cli hourly --station STATION --daily DAILY --output OUT, as the command runs it.
void RunHourly(const std::string& station, const std::string& daily, const std::string& out) {
    CLI::App app;
    cli::Options options(app);
    cli::DeclareHourly(options);
    app.parse(std::vector<std::string>{out, "--output", daily, "--daily", station, "--station"});
    options.Check();
    cli::Output output;
    if (cli::HourlyCommand(options, output, std::cerr) != 0)
        throw std::runtime_error("hourly failed");
}

void Hourly(benchmark::State& state, bool fitted) {
    const TempDir dir;
    const long long days = WriteDaily(dir.Path() + "/daily.csv", kDailyYears);
    std::string station = dir.Path() + "/daily_only.json";
    if (fitted) {
        bench_station::WriteStation(dir.Path(), kHourlyRows);
        station = dir.Path() + "/station.json";
    } else {
        std::FILE* json = std::fopen(station.c_str(), "wb");
        std::fputs(R"({"name": "Bench", "latitude": 55.75, "longitude": 37.62, "utc_offset": 3,)"
                   R"( "daily": "daily.csv"})",
                   json);
        std::fclose(json);
    }
    for (auto _ : state)
        RunHourly(station, dir.Path() + "/daily.csv", dir.Path() + "/hours.csv");
    state.counters["days_per_s"] = benchmark::Counter(
        static_cast<double>(days * state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Hourly100YearsDefaults(benchmark::State& state) {
    Hourly(state, false);
}

void BM_Hourly100YearsFitted10YearsHourly(benchmark::State& state) {
    Hourly(state, true);
}

void BM_Validate10YearsHourly(benchmark::State& state) {
    const TempDir dir;
    bench_station::WriteStation(dir.Path(), kHourlyRows);
    const station::StationFile file = station::ReadStationFile(dir.Path() + "/station.json");
    long long tested = 0;
    for (auto _ : state) {
        const station::SkillReport report = station::ValidateStation(file, std::nullopt);
        tested = report.testDays;
        benchmark::DoNotOptimize(report.overall.data());
    }
    state.counters["test_days"] = static_cast<double>(tested);
}

} // namespace

BENCHMARK(BM_Hourly100YearsDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Hourly100YearsFitted10YearsHourly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Validate10YearsHourly)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
