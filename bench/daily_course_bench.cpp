// Hours from daily extremes over a century of days (36,525) with each method, under the sun of
// a place from libnova (station::SunHeightDegreesOn) as a daily record's station has it.

#include "hours/daily_course.h"
#include "place_sun.h"
#include "station_file.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

model::DailyExtremes Century() {
    using namespace std::chrono;
    model::DailyExtremes days{1925y / January / 1, {}, {}};
    for (int i = 0; i < 36525; ++i) {
        const double season = 10 * std::cos(2 * 3.141592653589793 * (i - 200) / 365.25);
        const double weather = 3 * std::sin(i * 0.7) + 2 * std::sin(i * 1.9);
        days.tmin.push_back(5 + season + weather);
        days.tmax.push_back(15 + season + weather + 2 * std::cos(i * 1.3));
    }
    return days;
}

void HourlyFromDaily(benchmark::State& state) {
    station::StationFile place;
    place.latitude = 48.8;
    place.longitude = 2.3;
    place.utc_offset = 1;
    const model::DatedSun sun = [&](std::chrono::year_month_day date, double hours) {
        return station::SunHeightDegreesOn(place, date, hours);
    };
    const model::DailyExtremes days = Century();
    model::DailyCourseSettings settings;
    settings.method = model::DailyMethods()[static_cast<std::size_t>(state.range(0))];
    settings.latitude = place.latitude;
    for (auto _ : state)
        benchmark::DoNotOptimize(model::HourlyFromDaily(days, sun, settings));
    state.SetLabel(std::string(model::DailyMethodName(settings.method)));
}
BENCHMARK(HourlyFromDaily)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
