#pragma once
// Hours rebuilt from a station's daily record: the sun of the station's place, its months'
// coefficients of the model's day fitted from its hourly record, and the record's days. The
// command line and the Python module share it.

#include "daily_course.h"
#include "daily_record.h"
#include "station.h"

#include <array>
#include <optional>
#include <vector>

namespace station {

using CourseMonths = std::array<std::optional<model::CourseCoefficients>, 13>;

// The model's coefficients of every month of the station's hourly record that has data; none
// for the other months, nor for a station with only a daily record (they take the defaults by
// latitude and season).
CourseMonths FitCourseMonths(const Station& station);

// The sun of the station's place on any date, at the hours of its standard time.
model::DatedSun DatedSunOf(const StationFile& file);

// The record's days as the rebuilding takes them.
model::DailyExtremes ExtremesOf(const DailyRecord& record);

// One day of 24 hours for every day of `days` with both extremes, with `method`; `months` are
// the model's coefficients (FitCourseMonths). Throws a UserError for days it cannot take.
std::vector<model::HourlyDay> HoursFromDaily(const StationFile& file,
                                             const model::DailyExtremes& days,
                                             model::DailyMethod method, const CourseMonths& months);

} // namespace station
