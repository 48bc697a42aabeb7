#pragma once
// The baselines a researcher builds from a station's own hourly record, beside the model: Parton
// & Logan with a, b and c fitted to its days, and its empirical month × hour curve
// (shapes/parton_logan_fit.h, shapes/empirical_curve.h), calibrated on the record's days and
// used by every front end through the same functions.

#include "daily_hours.h"
#include "shapes/calibration.h"

#include <functional>
#include <span>
#include <vector>

namespace station {

// The days of an hourly record (HourlyDay, NaN at missing hours, in date order) as the
// calibrations take them: every day with at least 18 full hours, its extremes those of its hours,
// its neighbours' those of the days before and after it where they have 18 hours (else its own),
// its sunrise and sunset from `sun` as the rebuilding takes them.
std::vector<model::CalibrationDay> CalibrationDays(std::span<const model::HourlyDay> record,
                                                   const model::DatedSun& sun);

// Parton & Logan's constants and the empirical curve calibrated on the record's days; what
// cannot be calibrated keeps its reason.
model::CalibratedShapes CalibrateShapes(std::span<const model::HourlyDay> record,
                                        const model::DatedSun& sun);

// What rebuilding hours with a method takes from the station's hourly record.
struct DailyCalibration {
    CourseMonths months;            // the model's (FitCourseMonths)
    model::CalibratedShapes shapes; // the calibrated shapes'
};

// The calibration that `method` needs, from the station's whole hourly record (its daily record
// is not read): the model's months for model, the calibrated shapes for parton-logan-fitted and
// empirical, nothing for the shapes with published constants. Without an hourly record, none
// (the model takes its defaults; the calibrated shapes refuse, saying so).
DailyCalibration StationCalibration(const StationFile& file, model::DailyMethod method,
                                    const std::function<void(double)>& progress = nullptr);

// HoursFromDaily (daily_hours.h) with the calibrated shapes as well.
std::vector<model::HourlyDay> HoursFromDaily(const StationFile& file,
                                             const model::DailyExtremes& days,
                                             model::DailyMethod method,
                                             const DailyCalibration& calibration);

} // namespace station
