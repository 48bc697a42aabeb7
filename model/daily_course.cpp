#include "daily_course.h"

#include "cesaraccio.h"
#include "float_error.h"
#include "least_squares.h"
#include "linvill.h"
#include "message.h"
#include "parton_logan.h"
#include "wave.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>

namespace model {

namespace {

using std::chrono::year_month_day;

constexpr std::array kMethods{DailyMethod::Model, DailyMethod::PartonLogan, DailyMethod::Linvill,
                              DailyMethod::Wave, DailyMethod::Cesaraccio};
constexpr std::array<std::string_view, 5> kNames{"model", "parton-logan", "linvill", "wave",
                                                 "cesaraccio"};

// The model's day: steps of 10 minutes, the sun taken at each step's middle.
constexpr int kSteps = 144;
constexpr int kStepsPerHour = kSteps / 24;

// The empirical shapes need a day and a night: at the poles' midnight sun and polar night, and
// near them, the day length is kept within these bounds around the sun's highest hour.
constexpr double kShortestDay = 5, kLongestDay = 21; // hours

struct DaySun {
    std::array<double, kSteps> sinHeight{}; // sin(height) at each step's middle, 0 while down
    double sunrise = 6, sunset = 18;        // clock hours, kept within the bounds above
    bool anySun = false;
};

std::string DateText(year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// The hour in [a, b] at which the sun's height crosses 0, heights ha and hb at the ends.
double Crossing(const DatedSun& sun, year_month_day date, double a, double b, double ha) {
    for (int i = 0; i < 30; ++i) {
        const double m = (a + b) / 2;
        const double hm = sun(date, m);
        if ((hm > 0) == (ha > 0))
            a = m, ha = hm;
        else
            b = m;
    }
    return (a + b) / 2;
}

DaySun MakeDaySun(const DatedSun& sun, year_month_day date) {
    DaySun day;
    constexpr double toRadians = std::numbers::pi / 180;
    std::array<double, kSteps + 1> edge{};
    for (int j = 0; j <= kSteps; ++j)
        edge[j] = sun(date, 24.0 * j / kSteps);
    int highest = 0;
    for (int j = 0; j < kSteps; ++j) {
        const double height = sun(date, 24.0 * (j + 0.5) / kSteps);
        day.sinHeight[j] = height > 0 ? std::sin(height * toRadians) : 0;
        day.anySun = day.anySun || height > 0;
        if (edge[j] > edge[highest]) highest = j;
    }
    double sunrise = std::numeric_limits<double>::quiet_NaN(), sunset = sunrise;
    for (int j = 0; j < kSteps; ++j) {
        const double a = 24.0 * j / kSteps, b = 24.0 * (j + 1) / kSteps;
        if (edge[j] <= 0 && edge[j + 1] > 0 && std::isnan(sunrise))
            sunrise = Crossing(sun, date, a, b, edge[j]);
        if (edge[j] > 0 && edge[j + 1] <= 0) sunset = Crossing(sun, date, a, b, edge[j]);
    }
    const double noon = 24.0 * highest / kSteps;
    double length = std::isnan(sunrise) || std::isnan(sunset) || sunset <= sunrise
                        ? (edge[highest] > 0 ? 24.0 : 0.0)
                        : sunset - sunrise;
    if (!std::isnan(sunrise) && !std::isnan(sunset) && sunset > sunrise && length >= kShortestDay &&
        length <= kLongestDay) {
        day.sunrise = sunrise;
        day.sunset = sunset;
    } else {
        length = std::clamp(length, kShortestDay, kLongestDay);
        const double middle = std::isnan(sunrise) || std::isnan(sunset) || sunset <= sunrise
                                  ? noon
                                  : (sunrise + sunset) / 2;
        day.sunrise = std::clamp(middle - length / 2, 0.0, 24 - length);
        day.sunset = day.sunrise + length;
    }
    return day;
}

// The model's periodic course at the full hours for kDay = 1 and TGround = 0:
// dP/dt = s(t) − (kNight + kSun·s(t))·P, s = sin(sun height) ≥ 0, t in days; each step exact for
// the sun of its middle.
std::array<double, 24> PeriodicHours(const DaySun& sun, const CourseCoefficients& k) {
    constexpr double dt = 1.0 / kSteps;
    std::array<double, kSteps> decay{}, gain{};
    double product = 1, p = 0;
    for (int j = 0; j < kSteps; ++j) {
        const double s = sun.sinHeight[j];
        const double rate = k.kNight + k.kSun * s;
        decay[j] = std::exp(-rate * dt);
        gain[j] = rate > 0 ? s * (1 - decay[j]) / rate : s * dt;
        p = decay[j] * p + gain[j];
        product *= decay[j];
    }
    p = product < 1 ? p / (1 - product) : 0; // the periodic start
    std::array<double, 24> hours{};
    for (int j = 0; j < kSteps; ++j) {
        if (j % kStepsPerHour == 0) hours[j / kStepsPerHour] = p;
        p = decay[j] * p + gain[j];
    }
    return hours;
}

// The day's course from the model's shape S (0 at its lowest hour, 1 at its highest), scaled to
// the day's extremes: before the lowest hour between the day's Tmin and the previous day's Tmax,
// from the lowest to the highest between the day's own, after the highest between the next
// day's Tmin and the day's Tmax; kept within the day's extremes.
std::array<double, 24> ScaledDay(const std::array<double, 24>& p, const ShapeDay& day) {
    const auto [low, high] = std::minmax_element(p.begin(), p.end());
    const int lowest = static_cast<int>(low - p.begin());
    const int highest = static_cast<int>(high - p.begin());
    const double spread = *high - *low;
    std::array<double, 24> T{};
    for (int h = 0; h < 24; ++h) {
        const double s = spread > 0 ? (p[h] - *low) / spread : 0;
        double floor = day.tmin, top = day.tmax;
        if (lowest < highest && h < lowest)
            top = day.tmaxPrev;
        else if (lowest < highest && h > highest)
            floor = day.tminNext;
        T[h] = std::clamp(floor + (top - floor) * s, day.tmin, day.tmax);
    }
    if (spread > 0) { // exactly the day's extremes at their hours
        T[lowest] = day.tmin;
        T[highest] = day.tmax;
    }
    return T;
}

int MonthOf(year_month_day date) {
    return static_cast<int>(static_cast<unsigned>(date.month()));
}

} // namespace

std::span<const DailyMethod> DailyMethods() {
    return kMethods;
}

std::string_view DailyMethodName(DailyMethod method) {
    return kNames[static_cast<std::size_t>(method)];
}

std::optional<DailyMethod> ParseDailyMethod(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return kMethods[i];
    return std::nullopt;
}

CourseCoefficients DefaultCourseCoefficients(double latitude, int month) {
    (void)latitude;
    (void)month;
    return {8.0, 0.0};
}

std::vector<HourlyDay> HourlyFromDaily(const DailyExtremes& days, const DatedSun& sun,
                                       const DailyCourseSettings& settings) {
    if (days.tmin.size() != days.tmax.size())
        throw UserError(
            Message("DailyCourse", "Минимумов (%1) и максимумов (%2) суток должно быть поровну.",
                    std::to_string(days.tmin.size()), std::to_string(days.tmax.size())));
    const std::chrono::sys_days first{days.first};
    for (std::size_t i = 0; i < days.tmin.size(); ++i) {
        const double tn = days.tmin[i], tx = days.tmax[i];
        if (std::isinf(tn) || std::isinf(tx) || (!std::isnan(tn) && !std::isnan(tx) && tn > tx))
            throw UserError(Message("DailyCourse",
                                    "%1: минимум суток (%2) выше максимума (%3) или не число.",
                                    DateText(year_month_day{first + std::chrono::days(i)}),
                                    std::to_string(tn), std::to_string(tx)));
    }
    std::map<unsigned, DaySun> suns; // by month and day
    std::map<std::pair<unsigned, unsigned>, std::array<double, 24>> shapes;
    std::vector<HourlyDay> out;
    const std::size_t n = days.tmin.size();
    auto have = [&](std::size_t i) {
        return i < n && !std::isnan(days.tmin[i]) && !std::isnan(days.tmax[i]);
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!have(i)) continue;
        const year_month_day date{first + std::chrono::days(i)};
        const unsigned key =
            static_cast<unsigned>(date.month()) * 32 + static_cast<unsigned>(date.day());
        auto found = suns.find(key);
        if (found == suns.end()) found = suns.emplace(key, MakeDaySun(sun, date)).first;
        const DaySun& daySun = found->second;
        ShapeDay day{days.tmin[i], days.tmax[i],   days.tmin[i], days.tmax[i],
                     days.tmin[i], daySun.sunrise, daySun.sunset};
        if (i > 0 && have(i - 1)) {
            day.tminPrev = days.tmin[i - 1];
            day.tmaxPrev = days.tmax[i - 1];
        }
        if (have(i + 1)) day.tminNext = days.tmin[i + 1];
        HourlyDay result{date, {}};
        switch (settings.method) {
        case DailyMethod::Model: {
            const int month = MonthOf(date);
            const CourseCoefficients k = settings.months[month].value_or(
                DefaultCourseCoefficients(settings.latitude, month));
            const auto shapeKey = std::make_pair(key, static_cast<unsigned>(month));
            auto shape = shapes.find(shapeKey);
            if (shape == shapes.end())
                shape = shapes.emplace(shapeKey, PeriodicHours(daySun, k)).first;
            if (daySun.anySun)
                result.T = ScaledDay(shape->second, day);
            else // polar night: no sun to shape the day; the cosine pieces join the extremes
                for (int h = 0; h < 24; ++h)
                    result.T[h] = std::clamp(Wave(day, h), day.tmin, day.tmax);
            break;
        }
        case DailyMethod::PartonLogan:
            for (int h = 0; h < 24; ++h)
                result.T[h] = PartonLogan(day, h);
            break;
        case DailyMethod::Linvill:
            for (int h = 0; h < 24; ++h)
                result.T[h] = Linvill(day, h);
            break;
        case DailyMethod::Wave:
            for (int h = 0; h < 24; ++h)
                result.T[h] = Wave(day, h);
            break;
        case DailyMethod::Cesaraccio:
            for (int h = 0; h < 24; ++h)
                result.T[h] = Cesaraccio(day, h);
            break;
        }
        out.push_back(result);
    }
    return out;
}

std::array<std::optional<CourseCoefficients>, 13>
FitCourseCoefficients(std::span<const std::optional<StationMonth>, 13> months) {
    std::array<std::optional<CourseCoefficients>, 13> result{};
    for (int m = 1; m <= 12; ++m) {
        if (!months[m]) continue;
        try {
            const LeastSquaresFit fit = FitLeastSquares(*months[m], 3, 10.0 / 1440, true);
            if (!fit.determinability.Flagged() && !fit.kNightAtEdge)
                result[m] = CourseCoefficients{fit.kNight, 0.0};
        } catch (const UserError&) {
        }
    }
    return result;
}

} // namespace model
