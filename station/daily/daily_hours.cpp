#include "daily_hours.h"

#include "place_sun.h"
#include "station_model.h"

#include <memory>
#include <unordered_map>

namespace station {

CourseMonths FitCourseMonths(const Station& station) {
    ModelMonths months;
    for (int month = 1; month <= 12; ++month)
        if (station.record.months[static_cast<std::size_t>(month)].HasData())
            months[static_cast<std::size_t>(month)] = ModelMonth(station, month);
    return model::FitCourseCoefficients(months);
}

model::DatedSun DatedSunOf(const StationFile& file) {
    // Each day's sun made once, the first time the day is asked for.
    struct Suns {
        StationFile place;
        std::unordered_map<long long, DaySun> byDay;
    };
    auto suns = std::make_shared<Suns>();
    suns->place = file;
    return [suns](std::chrono::year_month_day date, double clockHours) {
        const long long day = std::chrono::sys_days{date}.time_since_epoch().count();
        auto found = suns->byDay.find(day);
        if (found == suns->byDay.end())
            found = suns->byDay.try_emplace(day, suns->place, date).first;
        return found->second.HeightDegrees(clockHours);
    };
}

model::DailyExtremes ExtremesOf(const DailyRecord& record) {
    return {std::chrono::year_month_day{record.first}, record.tmin, record.tmax};
}

std::vector<model::HourlyDay> HoursFromDaily(const StationFile& file,
                                             const model::DailyExtremes& days,
                                             model::DailyMethod method,
                                             const CourseMonths& months) {
    model::DailyCourseSettings settings;
    settings.method = method;
    settings.latitude = file.latitude;
    settings.months = months;
    return model::HourlyFromDaily(days, DatedSunOf(file), settings);
}

} // namespace station
