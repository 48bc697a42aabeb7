#pragma once
// Hours rebuilt from a station's daily record: the sun of the station's place, its months'
// coefficients of the model's day fitted from its hourly record, and the record's days. The
// command line and the Python module share it.

#include "daily_record.h"
#include "hours/daily_course.h"
#include "message.h"
#include "station.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace station {

using CourseMonths = std::array<std::optional<model::CourseCoefficients>, 13>;

// The values of an hourly record at the full hours of its days: each value stands for the full
// hour nearest to it when it is within half an hour of it (of several, the nearest; the first
// of two as near), as an hourly record's reports at hh:50 or hh:00 do.
class FullHours {
public:
    // A value at `stationSeconds` since 1970-01-01 00:00 of the station's standard time, °C.
    void Add(long long stationSeconds, double celsius);
    // The days with at least one value, in date order; NaN at the hours without one.
    std::vector<model::HourlyDay> Days() const;

private:
    struct Hour {
        long long distance = -1; // seconds from the full hour; -1: no value yet
        double value = 0;
    };
    std::unordered_map<long long, std::array<Hour, 24>> days_; // by day since 1970
};

// Reads the station as LoadStation does, keeping the hourly record's values at the full hours of
// its days as well (none for a station with only a daily record).
struct HourlyRecordDays {
    Station station;
    std::vector<model::HourlyDay> days;
};
HourlyRecordDays LoadStationWithDays(const StationFile& file,
                                     const std::function<void(double)>& progress = nullptr);

// The model's coefficients of every month of the station's hourly record that has data, its
// month-hour means fitted by the extended model, and where `days` hold enough of the month's
// whole days, the shares of the day's extremes fitted on them; none for the other months, nor
// for a station with only a daily record (they take the defaults by latitude and season).
CourseMonths FitCourseMonths(const Station& station, std::span<const model::HourlyDay> days);

// FitCourseMonths of the station of `file`, its hourly record read (its daily record is not);
// none for a station without an hourly record.
CourseMonths StationCourseMonths(const StationFile& file,
                                 const std::function<void(double)>& progress = nullptr);

// Where each month's coefficients come from, for the user: "1 fitted, 2 constrained, …, 12
// default" (model::CoefficientSource).
model::Message CourseSourcesNote(const CourseMonths& months);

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
