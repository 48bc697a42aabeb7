#pragma once
// How well each method rebuilds a station's hours from daily extremes: the model's coefficients
// fitted on some years of the station's hourly record, and each day of the other years rebuilt
// from its own lowest and highest value and compared with the values observed that day.

#include "daily_hours.h"
#include "hours/daily_course.h"
#include "station_file.h"

#include <functional>
#include <optional>
#include <vector>

namespace station {

// The years held back to test on, from `first` to `last` (both included).
struct TestYears {
    int first = 0;
    int last = 0;
};

// The skill of one method in one month (0: all months).
struct SkillRow {
    int month = 0;
    model::DailyMethod method = model::DailyMethod::Model;
    long long days = 0;         // test days rebuilt
    long long values = 0;       // observed values compared
    double rmse = 0;            // °C, over every value compared
    double bias = 0;            // °C, mean of rebuilt minus observed
    double medianDayRmse = 0;   // °C, the median of the days' own RMSE
    double maxTimeError = 0;    // hours, mean of the rebuilt minus the observed time of the maximum
    double maxTimeAbsError = 0; // hours, the mean of its absolute value
};

struct SkillReport {
    TestYears test;
    std::vector<int> fitYears;     // the years with values that the fit was made on
    long long testDays = 0;        // days of the test years rebuilt
    long long daysLeftOut = 0;     // days of the test years with values too few to test on
    std::vector<SkillRow> rows;    // by month, then in the order of model::DailyMethods()
    std::vector<SkillRow> overall; // month 0, one per method
    CourseMonths fitted;           // the model's coefficients fitted on fitYears
};

// A day is tested when its values cover it: its first value at most this many hours after
// midnight, its last at most this many before the next, and no gap between two values longer.
inline constexpr double kLongestGapHours = 3;

// Reads the station's hourly record, fits the model's coefficients on every year but the test
// years (by default the last year with values), rebuilds every test day that its values cover
// from their lowest and highest with every method, and compares the rebuilt course, interpolated
// linearly between the full hours, with each value of the day. Throws StationError for a record
// that cannot be read, model::UserError when no year is left to fit on or the test years hold no
// day to test. `progress` gets the fraction of the work done (it may throw to cancel).
SkillReport ValidateStation(const StationFile& file, std::optional<TestYears> years,
                            const std::function<void(double)>& progress = nullptr);

} // namespace station
