// The calibrated baselines of a station's hourly record.

#include "daily_baselines.h"

#include "float_error.h"
#include "shapes/empirical_curve.h"
#include "shapes/parton_logan_fit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace station {

namespace {

// Turns a station's hourly record into calibration days, has two shapes fitted to them, and passes
// the result on to the rebuilding of hours from daily extremes. CalibrateShapes builds the day
// list once through CalibrationDays and gives the same list to both fits. StationCalibration
// decides by the method whether the hourly record is read at all; its result has to exist before
// HoursFromDaily, which copies it into the settings. A day with fewer finite hours than this
// constant is no calibration day and lends no extremes to its neighbours.
constexpr int kFewestHours = 18;

// Only finite hours count: 17 of them give nothing, 18 give the pair of lowest and highest. The
// infinite starting values let the first finite hour set both ends.
std::optional<std::pair<double, double>> Extremes(const model::HourlyDay& day) {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    int count = 0;
    for (const double t : day.T)
        if (std::isfinite(t)) low = std::min(low, t), high = std::max(high, t), ++count;
    if (count < kFewestHours) return std::nullopt;
    return std::pair{low, high};
}

bool IsCalibrated(model::DailyMethod method) {
    return method == model::DailyMethod::PartonLoganFitted ||
           method == model::DailyMethod::Empirical;
}

} // namespace

std::vector<model::CalibrationDay> CalibrationDays(std::span<const model::HourlyDay> record,
                                                   const model::DatedSun& sun) {
    std::vector<model::CalibrationDay> result;
    std::map<unsigned, std::pair<double, double>> suns; // by month and day, as the rebuilding
    using std::chrono::days;
    using std::chrono::sys_days;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const auto own = Extremes(record[i]);
        if (!own) continue;
        const sys_days date{record[i].date};
        // The record may skip dates, so the entry at j is a neighbour only when its date is
        // exactly the expected one.
        const auto neighbour = [&](std::size_t j, sys_days expected) {
            return j < record.size() && sys_days{record[j].date} == expected ? Extremes(record[j])
                                                                             : std::nullopt;
        };
        const auto before = i > 0 ? neighbour(i - 1, date - days(1)) : std::nullopt;
        const auto after = neighbour(i + 1, date + days(1));
        // Days run to 31, so a factor of 32 keeps the keys apart: 29 February is 93, 1 March is
        // 97. The first year met gives the sun for that date in later years too.
        const unsigned key = static_cast<unsigned>(record[i].date.month()) * 32 +
                             static_cast<unsigned>(record[i].date.day());
        auto found = suns.find(key);
        if (found == suns.end())
            found = suns.emplace(key, model::ShapeSunriseSunset(sun, record[i].date)).first;
        model::CalibrationDay day;
        day.day = model::ShapeDay{before ? before->first : own->first,
                                  before ? before->second : own->second,
                                  own->first,
                                  own->second,
                                  after ? after->first : own->first,
                                  found->second.first,
                                  found->second.second};
        day.month = static_cast<int>(static_cast<unsigned>(record[i].date.month()));
        day.T = record[i].T;
        result.push_back(day);
    }
    return result;
}

model::CalibratedShapes CalibrateShapes(std::span<const model::HourlyDay> record,
                                        const model::DatedSun& sun) {
    const std::vector<model::CalibrationDay> days = CalibrationDays(record, sun);
    model::CalibratedShapes shapes;
    // A UserError of this fit becomes a stored reason, so the empirical curve below is still
    // fitted. An error of that second fit is not caught here.
    try {
        shapes.partonLogan = model::FitPartonLogan(days).constants;
    } catch (const model::UserError& error) {
        // The message with its own format is kept where there is one, so that it can still be
        // translated; otherwise the plain text is wrapped.
        shapes.partonLoganRefusal =
            error.Format() ? *error.Format() : model::Message("ShapeFit", "%1", error.what());
    }
    shapes.empirical = model::FitEmpiricalCurve(days);
    return shapes;
}

DailyCalibration StationCalibration(const StationFile& file, model::DailyMethod method,
                                    const std::function<void(double)>& progress) {
    DailyCalibration calibration;
    if (file.observations.empty()) return calibration;
    if (method == model::DailyMethod::Model) {
        calibration.months = StationCourseMonths(file, progress);
    } else if (IsCalibrated(method)) {
        // The daily key is dropped on a copy, because the caller's file is const.
        StationFile hourly = file;
        hourly.daily.reset();
        const HourlyRecordDays loaded = LoadStationWithDays(hourly, progress);
        calibration.shapes = CalibrateShapes(loaded.days, DatedSunOf(file));
    }
    return calibration;
}

std::vector<model::HourlyDay> HoursFromDaily(const StationFile& file,
                                             const model::DailyExtremes& days,
                                             model::DailyMethod method,
                                             const DailyCalibration& calibration) {
    model::DailyCourseSettings settings;
    settings.method = method;
    settings.latitude = file.latitude;
    settings.months = calibration.months;
    settings.calibrated = calibration.shapes;
    return model::HourlyFromDaily(days, DatedSunOf(file), settings);
}

} // namespace station
