// Hours rebuilt from a station's daily record with the coefficients fitted from its hourly one.
#include "daily_hours.h"

#include "message_text.h"
#include "place_sun.h"
#include "station_model.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <unordered_map>

namespace station {

namespace {

// Gathers hourly values into whole days, has the model's coefficients fitted to them by month, and
// rebuilds hours from daily extremes. The loaders call FullHours::Add for the values as they read,
// and Days is asked only once loading has ended. FitCourseMonths joins the station's monthly data
// with those days; its result goes into the settings of HoursFromDaily. DatedSunOf supplies the
// sun to the fitting of shares and to the rebuilding alike.
constexpr long long kDaySeconds = 86400;
constexpr long long kHourSeconds = 3600;

} // namespace

// Integer division cuts toward zero, so a time before 1970 is shifted by 3599 first to round down:
// -1801 gives -3600 / 3600 = -1, the hour at -3600, while -1800 lies halfway and gives 0.
void FullHours::Add(long long stationSeconds, double celsius) {
    // The nearest full hour, halfway going to the later one.
    const long long nearest =
        (stationSeconds >= 0 ? stationSeconds + kHourSeconds / 2
                             : stationSeconds + kHourSeconds / 2 - (kHourSeconds - 1)) /
        kHourSeconds * kHourSeconds;
    const long long distance = std::llabs(stationSeconds - nearest);
    // Rounded down again for days before 1970: -3600 gives day -1 and hour 23. The day is that of
    // the rounded hour, so 23:50 counts as hour 0 of the next day.
    const long long day =
        nearest >= 0 ? nearest / kDaySeconds : -((-nearest + kDaySeconds - 1) / kDaySeconds);
    const int hour = static_cast<int>((nearest - day * kDaySeconds) / kHourSeconds);
    Hour& slot = days_[day][static_cast<std::size_t>(hour)];
    // With reports at 11:50 and 12:10, both 600 seconds from noon, the one added first stays.
    if (slot.distance >= 0 && slot.distance <= distance) return;
    slot.distance = distance;
    slot.value = celsius;
}

std::vector<model::HourlyDay> FullHours::Days() const {
    std::vector<long long> order;
    order.reserve(days_.size());
    for (const auto& [day, hours] : days_)
        order.push_back(day);
    // The map has no order of its own, while the days are promised in date order.
    std::sort(order.begin(), order.end());
    std::vector<model::HourlyDay> days;
    days.reserve(order.size());
    for (const long long day : order) {
        model::HourlyDay out{
            std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}}, {}};
        const std::array<Hour, 24>& hours = days_.at(day);
        for (std::size_t h = 0; h < 24; ++h)
            out.T[h] =
                hours[h].distance >= 0 ? hours[h].value : std::numeric_limits<double>::quiet_NaN();
        days.push_back(out);
    }
    return days;
}

HourlyRecordDays LoadStationWithDays(const StationFile& file,
                                     const std::function<void(double)>& progress) {
    HourlyRecordDays loaded;
    FullHours hours;
    // The values are collected during the one reading that also fills the station.
    loaded.station = LoadStation(file, progress, [&](long long seconds, double celsius) {
        hours.Add(seconds, celsius);
        return true;
    });
    loaded.days = hours.Days();
    return loaded;
}

CourseMonths FitCourseMonths(const Station& station, std::span<const model::HourlyDay> days) {
    ModelMonths months;
    // Months are indexed from 1 to 12; entry 0 stays empty.
    for (int month = 1; month <= 12; ++month)
        if (station.record.months[static_cast<std::size_t>(month)].HasData())
            months[static_cast<std::size_t>(month)] = ModelMonth(station, month);
    CourseMonths fitted = model::FitCourseCoefficients(months, station.file.latitude);
    // The shares are written into the coefficients just fitted, so this step must come second.
    if (!days.empty()) model::FitCourseShares(days, DatedSunOf(station.file), fitted);
    return fitted;
}

CourseMonths StationCourseMonths(const StationFile& file,
                                 const std::function<void(double)>& progress) {
    if (file.observations.empty()) return {};
    StationFile hourly = file;
    hourly.daily.reset();
    // A record that covers no month leaves every month at the defaults.
    FullHours hours;
    const Station station =
        LoadStationAnyMonths(hourly, progress, [&](long long seconds, double celsius) {
            hours.Add(seconds, celsius);
            return true;
        });
    return FitCourseMonths(station, hours.Days());
}

model::Message CourseSourcesNote(const CourseMonths& months) {
    std::string list;
    for (int month = 1; month <= 12; ++month)
        list += (month > 1 ? ", " : "") + std::to_string(month) + " " +
                std::string(model::CoefficientSourceName(model::SourceOf(months, month)));
    return model::Message(kMessageContext,
                          QT_TRANSLATE_NOOP("Station", "Коэффициенты дня модели по месяцам: %1"),
                          list);
}

model::DatedSun DatedSunOf(const StationFile& file) {
    // Each day's sun made once, the first time the day is asked for.
    struct Suns {
        StationFile place;
        std::unordered_map<long long, DaySun> byDay;
    };
    // Copies of the returned function share this cache, and the function holds its own copy of the
    // station file, so it may outlive the argument. The cache changes during calls without a lock,
    // so the calls must not run at the same time.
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
