// Hours of many cells rebuilt from daily extremes on C++ threads: the sun of each date made once
// for the clock and seen from every cell's place.

#include "grid_hours.h"

#include "cell_threads.h"

#include "place_sun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <numbers>
#include <thread>
#include <unordered_map>

namespace grid {

namespace {

// Rebuilds the hours of many grid cells from daily extremes, and fits the monthly coefficients
// that such a rebuilding can use. Both entry points build the suns of their dates before
// ForEachCell starts, and the threads then share them without a lock because they only read them.
// Each cell writes to its own part of the output, which needs no lock either. Coefficients are
// laid out as four doubles per month and twelve months per cell, with NaN in the first of the four
// marking a month without any. When stop is set both functions return normally, so the caller has
// to look at the flag itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equal extremes count as a day; inverted ones, such as 5 and 3, are treated like missing ones.
bool Have(double tmin, double tmax) {
    return !std::isnan(tmin) && !std::isnan(tmax) && tmin <= tmax;
}

} // namespace

void RebuildCells(const DailyCells& cells, const std::optional<model::HourSumSpec>& sum,
                  double* out, int threads, const std::atomic<bool>& stop) {
    // Each cell's row has one extra day at either end. Days 0 and days+1 serve as neighbours and
    // get no output of their own, so day d of cell c is read at c * width + d.
    const std::size_t width = cells.days + 2;
    const std::size_t perDay = sum ? 1 : 24;
    // The sun of each date on the clock, seen from (0°, 0°): read-only once made.
    std::unordered_map<long long, station::DaySun> suns;
    station::StationFile clock;
    clock.latitude = 0;
    clock.longitude = 0;
    clock.utc_offset = cells.utcOffset;
    for (std::size_t d = 1; d <= cells.days; ++d) {
        const long long date = cells.sunDates[d];
        // A date may occur more than once in sunDates; its sun is made once.
        if (!suns.contains(date))
            suns.try_emplace(
                date, clock,
                std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{date}}});
    }

    const auto rebuildCell = [&](std::size_t c, model::PlaceDays& place) {
        const double* lows = cells.tmin + c * width;
        const double* highs = cells.tmax + c * width;
        // Value i of day d (1..days) of the cell.
        const auto at = [&](std::size_t d, std::size_t i) -> double& {
            // With 10 cells, 4 days and 24 values per day, value 5 of day 2 in cell 3 goes to (24
            // + 5) * 10 + 3 = 293 with time first, and to (12 + 1) * 24 + 5 = 317 with cells
            // first.
            return cells.timeFirst ? out[((d - 1) * perDay + i) * cells.cells + c]
                                   : out[(c * cells.days + d - 1) * perDay + i];
        };
        const auto missing = [&](std::size_t d) {
            for (std::size_t i = 0; i < perDay; ++i)
                at(d, i) = kNaN;
        };
        // A cell without a single usable day is filled with NaN and skips the setup of its place.
        // The extra days at the ends don't count here.
        bool any = false;
        for (std::size_t d = 1; d <= cells.days && !any; ++d)
            any = Have(lows[d], highs[d]);
        if (!any) {
            for (std::size_t d = 1; d <= cells.days; ++d)
                missing(d);
            return;
        }
        const double latitude = cells.latitude[c], longitude = cells.longitude[c];
        model::DailyCourseSettings settings;
        settings.method = cells.method;
        settings.latitude = latitude;
        if (cells.coefficients)
            for (int m = 1; m <= 12; ++m) {
                const double* k =
                    cells.coefficients + (c * 12 + static_cast<std::size_t>(m - 1)) * 4;
                // The first coefficient alone decides; such a month keeps what the settings hold
                // by default.
                if (std::isnan(k[0])) continue;
                settings.months[static_cast<std::size_t>(m)] =
                    model::CourseCoefficients{k[0], k[1], k[2], k[3]};
            }
        // The place is the thread's own and is reused from cell to cell, so it must be reset
        // before Hours is called. It outlives this call, hence latitude and longitude are captured
        // by value.
        place.Reset(
            [&suns, latitude, longitude](std::chrono::year_month_day date, double hours) {
                const long long day = std::chrono::sys_days{date}.time_since_epoch().count();
                return suns.at(day).SeenFrom(latitude, longitude).HeightDegrees(hours);
            },
            settings);
        for (std::size_t d = 1; d <= cells.days; ++d) {
            if (!Have(lows[d], highs[d])) {
                missing(d);
                continue;
            }
            // The day's own extremes stand in for its neighbours until a usable neighbour replaces
            // them, so a gap in the record does not spread NaN into the days beside it.
            model::ShapeDay shape{lows[d], highs[d], lows[d], highs[d], lows[d], 6, 18};
            if (Have(lows[d - 1], highs[d - 1])) {
                shape.tminPrev = lows[d - 1];
                shape.tmaxPrev = highs[d - 1];
            }
            if (Have(lows[d + 1], highs[d + 1])) shape.tminNext = lows[d + 1];
            const std::array<double, 24> T =
                place.Hours(std::chrono::year_month_day{std::chrono::sys_days{
                                std::chrono::days{cells.sunDates[d]}}},
                            shape);
            if (sum)
                at(d, 0) = model::SumOfHours(T, *sum);
            else
                for (std::size_t h = 0; h < 24; ++h)
                    at(d, h) = T[h];
        }
    };
    // A cell that has been started is finished even after stop is set; the cells not yet taken
    // leave their part of out untouched.
    ForEachCell(
        cells.cells, threads, stop, [] { return model::PlaceDays{}; },
        [&](std::size_t c, model::PlaceDays& place) { rebuildCell(c, place); });
}

std::vector<double> FitCourseCells(const HourlyCells& cells, int threads,
                                   const std::atomic<bool>& stop) {
    // Without cells.means the means are made here in rows of 24, so cells.hours must then hold the
    // 24 clock hours, and cells.days must be given.
    const std::size_t bins = cells.hours.size();
    // Months that get no coefficients, and cells not taken before a stop, keep this NaN.
    std::vector<double> out(cells.cells * 12 * 4, kNaN);
    std::array<std::optional<station::MonthSun>, 13> monthSuns;
    for (int m = 1; m <= 12; ++m)
        monthSuns[static_cast<std::size_t>(m)].emplace(station::StationFile{}, m);
    std::unordered_map<long long, station::DaySun> suns;
    station::StationFile clock;
    clock.utc_offset = cells.utcOffset;
    if (cells.days)
        for (const long long date : cells.dates)
            suns.try_emplace(
                date, clock,
                std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{date}}});

    const auto fitCell = [&](std::size_t c) {
        const double latitude = cells.latitude[c], longitude = cells.longitude[c];
        std::array<std::optional<model::StationMonth>, 13> months{};
        std::vector<double> ownMeans;
        if (!cells.means) {
            // The station's bins: a sum in date order over the month's values at each hour.
            std::vector<double> sums(12 * 24, 0.0);
            std::vector<long long> counts(12 * 24, 0);
            const double* values = cells.days + c * cells.dates.size() * 24;
            for (std::size_t d = 0; d < cells.dates.size(); ++d) {
                const std::chrono::year_month_day date{
                    std::chrono::sys_days{std::chrono::days{cells.dates[d]}}};
                // Months are pooled over all years of the record. The index is zero-based: March
                // at hour 5 is 2 * 24 + 5 = 53.
                const std::size_t m = static_cast<unsigned>(date.month()) - 1;
                for (std::size_t h = 0; h < 24; ++h)
                    if (const double value = values[d * 24 + h]; !std::isnan(value)) {
                        sums[m * 24 + h] += value;
                        ++counts[m * 24 + h];
                    }
            }
            ownMeans.assign(12 * 24, kNaN);
            for (std::size_t i = 0; i < ownMeans.size(); ++i)
                if (counts[i] >= cells.minCount && counts[i] > 0)
                    ownMeans[i] = sums[i] / static_cast<double>(counts[i]);
        }
        for (int m = 1; m <= 12; ++m) {
            const double* values =
                cells.means ? cells.means + (c * 12 + static_cast<std::size_t>(m - 1)) * bins
                            : ownMeans.data() + static_cast<std::size_t>(m - 1) * 24;
            std::vector<double> at, means;
            for (std::size_t b = 0; b < bins; ++b)
                if (std::isfinite(values[b])) {
                    at.push_back(cells.hours[b]);
                    means.push_back(values[b]);
                }
            // Fewer than three hours are too few for a fit, so the month is handed on empty.
            if (means.size() < 3) continue;
            const station::MonthSun sun = monthSuns[static_cast<std::size_t>(m)]->SeenFrom(
                latitude, longitude, cells.utcOffset);
            months[static_cast<std::size_t>(m)] =
                model::StationMonth{at, means, [sun](double x) {
                                        // The sun is captured by value because the month is used
                                        // after this loop pass has ended. x is a fraction of the
                                        // day, so 0.5 asks for 12 h; a height of 30 degrees comes
                                        // back as about 0.524 radians, and a sun below the horizon
                                        // as 0.
                                        const double height = sun.HeightDegrees(24.0 * x);
                                        return height > 0 ? height * (std::numbers::pi / 180) : 0.0;
                                    }};
        }
        std::array<std::optional<model::CourseCoefficients>, 13> fitted =
            model::FitCourseCoefficients(months, latitude);
        // The shares need the single days, not their means, and are fitted on top of the
        // coefficients found above, so this step has to come second.
        if (cells.days) {
            std::vector<model::HourlyDay> record;
            const double* values = cells.days + c * cells.dates.size() * 24;
            for (std::size_t d = 0; d < cells.dates.size(); ++d) {
                model::HourlyDay day{std::chrono::year_month_day{
                                         std::chrono::sys_days{std::chrono::days{cells.dates[d]}}},
                                     {}};
                bool any = false;
                for (std::size_t h = 0; h < 24; ++h) {
                    day.T[h] = values[d * 24 + h];
                    any = any || !std::isnan(day.T[h]);
                }
                // A day with some hours missing is kept with its NaN hours; a day with none is
                // dropped.
                if (any) record.push_back(day);
            }
            model::FitCourseShares(
                record,
                [&suns, latitude, longitude](std::chrono::year_month_day date, double hours) {
                    const long long day = std::chrono::sys_days{date}.time_since_epoch().count();
                    return suns.at(day).SeenFrom(latitude, longitude).HeightDegrees(hours);
                },
                fitted);
        }
        for (int m = 1; m <= 12; ++m) {
            const auto& k = fitted[static_cast<std::size_t>(m)];
            if (!k) continue;
            // Month 3 of cell 2 starts at (2 * 12 + 2) * 4 = 104. The order of the four values
            // must match the one RebuildCells reads.
            double* into = out.data() + (c * 12 + static_cast<std::size_t>(m - 1)) * 4;
            into[0] = k->kNight;
            into[1] = k->kMix;
            into[2] = k->floorShare;
            into[3] = k->spanShare;
        }
    };
    ForEachCell(
        cells.cells, threads, stop, [] { return 0; }, [&](std::size_t c, int) { fitCell(c); });
    return out;
}

} // namespace grid
