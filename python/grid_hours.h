#pragma once
// Hours rebuilt from daily extremes for many cells of a grid at once, each cell as a station at
// its place rebuilds its days (model::PlaceDays), the cells shared out among C++ threads. No
// Python here.

#include "hours/daily_course.h"

#include <atomic>
#include <cstddef>
#include <optional>
#include <vector>

namespace grid {

// The days of a block of cells: `days` days rebuilt, with one more day before and after them
// (the halo: the neighbours of the first and last day, NaN where there is none).
struct DailyCells {
    const double* tmin = nullptr; // °C, cells × (days + 2), NaN where missing
    const double* tmax = nullptr; // °C, as tmin
    std::size_t cells = 0;
    std::size_t days = 0;
    // Of each of the days + 2 days: the date whose sun and month the day takes, days since
    // 1970-01-01 (for the same month and day always the same date: see model::PlaceDays).
    std::vector<long long> sunDates;
    std::vector<double> latitude;  // degrees north, a value a cell
    std::vector<double> longitude; // degrees east, −180…180, a value a cell
    double utcOffset = 0;          // hours: the clock of the hours, UTC + utcOffset
    // The model's coefficients of each cell and month: cells × 12 × (kNight, kMix, floorShare,
    // spanShare); a month whose kNight is NaN takes the defaults by latitude and season. Null:
    // every month the defaults.
    const double* coefficients = nullptr;
    model::DailyMethod method = model::DailyMethod::Model;
    // The layout of the result: days (× 24 hours) × cells instead of cells × days (× 24).
    bool timeFirst = false;
};

// Rebuilds every cell's days into `out`: cells × days × 24 values (°C at the full hours of the
// clock) or, with `sum`, cells × days sums of each day's hours (with timeFirst, the days first). A
// day with a missing extreme, or whose Tmin is above its Tmax, gets NaN and is no neighbour of the
// days beside it. `threads` (at least 1) threads rebuild side by side; once `stop` is set, the work
// ends after a cell.
void RebuildCells(const DailyCells& cells, const std::optional<model::HourSumSpec>& sum,
                  double* out, int threads, const std::atomic<bool>& stop);

// The hourly record of a block of cells that the model's month coefficients are fitted to.
struct HourlyCells {
    // °C, cells × 12 × hours.size(): month × hour means, NaN where a bin has no value. Null:
    // the means of `days` at the hours 0..23, summed in date order as a station's record is,
    // a bin with fewer than minCount values none.
    const double* means = nullptr;
    long long minCount = 1;
    std::size_t cells = 0;
    std::vector<double> hours; // clock hours of the bins, ascending in [0, 24)
    // Optionally the record's days at the full hours 0..23 of the clock: cells × dates.size() ×
    // 24, NaN where missing; dates in days since 1970-01-01, ascending.
    const double* days = nullptr;
    std::vector<long long> dates;
    std::vector<double> latitude;  // degrees north, a value a cell
    std::vector<double> longitude; // degrees east, −180…180, a value a cell
    double utcOffset = 0;          // hours: the clock of the hours, UTC + utcOffset
};

// Each cell's coefficients as a station's hourly record gives them
// (model::FitCourseCoefficients of its months with three bins or more, the sun of the month's
// 15th at the cell's place; with days, model::FitCourseShares): cells × 12 × (kNight, kMix,
// floorShare, spanShare), NaN where a month has none.
std::vector<double> FitCourseCells(const HourlyCells& cells, int threads,
                                   const std::atomic<bool>& stop);

} // namespace grid
