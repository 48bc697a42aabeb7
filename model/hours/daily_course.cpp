// Hourly temperatures rebuilt from daily extremes.
#include "hours/daily_course.h"

#include "fits/extended_model.h"
#include "float_error.h"
#include "message.h"
#include "shapes/cesaraccio.h"
#include "shapes/linvill.h"
#include "shapes/parton_logan.h"
#include "shapes/wave.h"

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
    std::size_t lowestStep = 0;             // where the sun is lowest
    double sunrise = 6, sunset = 18;        // clock hours, kept within the bounds above
    bool anySun = false;
    bool crosses = false; // the sun rises and sets (no polar night, no midnight sun)
};

std::string DateText(year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// The sun's height through a day from its heights at the full hours 0..24: a cubic through the
// four nearest hours (Catmull-Rom), the day's path taken as repeating beyond its ends. Over an
// hour the height departs from a cubic by some 0.001°; the sun of a date is computed 25 times.
class HourlyHeights {
public:
    HourlyHeights(const DatedSun& sun, year_month_day date) {
        for (int h = 0; h <= 24; ++h)
            node_[h + 1] = sun(date, h);
        node_[0] = node_[24];
        node_[26] = node_[2];
    }
    double operator()(double hour) const {
        const int i = std::clamp(static_cast<int>(std::floor(hour)), 0, 23);
        const double t = hour - i;
        const double p0 = node_[i], p1 = node_[i + 1], p2 = node_[i + 2], p3 = node_[i + 3];
        return p1 +
               0.5 * t *
                   (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
    }

private:
    std::array<double, 27> node_{}; // hours −1 … 25
};

// The hour in [a, b] at which the height crosses 0, ha the height at a.
double Crossing(const HourlyHeights& height, double a, double b, double ha) {
    for (int i = 0; i < 30; ++i) {
        const double m = (a + b) / 2;
        const double hm = height(m);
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
    const HourlyHeights heights(sun, date);
    std::array<double, kSteps> height{};
    for (int j = 0; j < kSteps; ++j) {
        height[j] = heights(24.0 * (j + 0.5) / kSteps);
        day.sinHeight[j] = height[j] > 0 ? std::sin(height[j] * toRadians) : 0;
        day.anySun = day.anySun || height[j] > 0;
    }
    const int lowest =
        static_cast<int>(std::min_element(height.begin(), height.end()) - height.begin());
    const int highest =
        static_cast<int>(std::max_element(height.begin(), height.end()) - height.begin());
    day.lowestStep = static_cast<std::size_t>(lowest);
    // The crossings between the middles of neighbouring steps (of the day's first and last
    // half step, at most a few minutes of sun, nothing is made).
    double sunrise = std::numeric_limits<double>::quiet_NaN(), sunset = sunrise;
    for (int j = 0; j + 1 < kSteps; ++j) {
        const double a = 24.0 * (j + 0.5) / kSteps, b = 24.0 * (j + 1.5) / kSteps;
        if (height[j] <= 0 && height[j + 1] > 0 && std::isnan(sunrise))
            sunrise = Crossing(heights, a, b, height[j]);
        if (height[j] > 0 && height[j + 1] <= 0) sunset = Crossing(heights, a, b, height[j]);
    }
    const bool crosses = !std::isnan(sunrise) && !std::isnan(sunset) && sunset > sunrise;
    day.crosses = crosses;
    double length = crosses ? sunset - sunrise : (height[highest] > 0 ? 24.0 : 0.0);
    if (crosses && length >= kShortestDay && length <= kLongestDay) {
        day.sunrise = sunrise;
        day.sunset = sunset;
    } else {
        length = std::clamp(length, kShortestDay, kLongestDay);
        const double middle = crosses ? (sunrise + sunset) / 2 : 24.0 * (highest + 0.5) / kSteps;
        day.sunrise = std::clamp(middle - length / 2, 0.0, 24 - length);
        day.sunset = day.sunrise + length;
    }
    return day;
}

// The model's periodic course at the full hours for kDay = 1 and TGround = 0.
std::array<double, 24> PeriodicHours(const DaySun& sun, const CourseCoefficients& k) {
    static const std::array<double, 24> hours = [] {
        std::array<double, 24> h{};
        for (int i = 0; i < 24; ++i)
            h[i] = i;
        return h;
    }();
    const std::vector<double> p =
        ExtendedResponse(sun.sinHeight, sun.lowestStep, k.kNight, k.kMix, hours, k.lossRatio);
    std::array<double, 24> result{};
    std::copy(p.begin(), p.end(), result.begin());
    return result;
}

// The day's course from the model's shape S (0 at its lowest hour, 1 at its highest) mapped to
// floorShare + spanShare·S of the day's range: before the lowest hour the range from the day's
// Tmin to the previous day's Tmax, from the lowest to the highest hour the day's own, after the
// highest from the next day's Tmin to the day's Tmax; kept within the day's extremes, which the
// lowest and highest hours take.
std::array<double, 24> ScaledDay(const std::array<double, 24>& p, const ShapeDay& day,
                                 const CourseCoefficients& k) {
    const auto [low, high] = std::minmax_element(p.begin(), p.end());
    const int lowest = static_cast<int>(low - p.begin());
    const int highest = static_cast<int>(high - p.begin());
    const double spread = *high - *low;
    std::array<double, 24> T{};
    for (int h = 0; h < 24; ++h) {
        const double s = spread > 0 ? k.floorShare + k.spanShare * (p[h] - *low) / spread : 0;
        double floor = day.tmin, top = day.tmax;
        if (lowest < highest && h < lowest)
            top = day.tmaxPrev;
        else if (lowest < highest && h > highest)
            floor = day.tminNext;
        T[h] = std::clamp(floor + (top - floor) * s, day.tmin, day.tmax);
    }
    T[lowest] = day.tmin;
    if (spread > 0) T[highest] = day.tmax;
    return T;
}

std::array<double, 24> PolarNight(const ShapeDay& day) {
    std::array<double, 24> T{};
    for (int h = 0; h < 24; ++h)
        T[h] = std::clamp(Wave(day, h), day.tmin, day.tmax);
    *std::min_element(T.begin(), T.end()) = day.tmin;
    *std::max_element(T.begin(), T.end()) = day.tmax;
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

std::string_view CoefficientSourceName(CoefficientSource source) {
    switch (source) {
    case CoefficientSource::Fitted:
        return "fitted";
    case CoefficientSource::Constrained:
        return "constrained";
    case CoefficientSource::Default:
        break;
    }
    return "default";
}

std::optional<DailyMethod> ParseDailyMethod(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return kMethods[i];
    return std::nullopt;
}

CourseCoefficients DefaultCourseCoefficients(double latitude, int month) {
    const double band = std::fabs(latitude);
    const bool north = latitude >= 0;
    const bool warmHalf = (month >= 4 && month <= 9) == north;
    CourseCoefficients k;
    k.source = CoefficientSource::Default;
    if (band < 25)
        k.kNight = 4.5, k.kMix = 300;
    else if (band < 55)
        warmHalf ? (k.kNight = 2.5, k.kMix = 80) : (k.kNight = 3, k.kMix = 90);
    else
        warmHalf ? (k.kNight = 5, k.kMix = 500) : (k.kNight = 20, k.kMix = 1000);
    return k;
}

struct PlaceDays::Kept {
    DaySun sun;
    std::optional<std::array<double, 24>> shape; // the model's periodic hours, once made
};

PlaceDays::PlaceDays() = default;
PlaceDays::~PlaceDays() = default;
PlaceDays::PlaceDays(PlaceDays&&) noexcept = default;
PlaceDays& PlaceDays::operator=(PlaceDays&&) noexcept = default;

void PlaceDays::Reset(DatedSun sun, const DailyCourseSettings& settings) {
    sun_ = std::move(sun);
    settings_ = settings;
    kept_.clear();
    at_.fill(0);
}

std::array<double, 24> PlaceDays::Hours(year_month_day date, ShapeDay day) {
    const unsigned key =
        static_cast<unsigned>(date.month()) * 32 + static_cast<unsigned>(date.day());
    int& at = at_[key];
    if (at == 0) {
        kept_.push_back({MakeDaySun(sun_, date), std::nullopt});
        at = static_cast<int>(kept_.size());
    }
    Kept& kept = kept_[static_cast<std::size_t>(at - 1)];
    const DaySun& daySun = kept.sun;
    day.sunrise = daySun.sunrise;
    day.sunset = daySun.sunset;
    std::array<double, 24> T{};
    // The shapes are made of a day between sunrise and sunset and a night: without both (polar
    // night, midnight sun) they do not hold, as their fit refuses such days, and the day's hours
    // are left NaN.
    if (settings_.method != DailyMethod::Model && !daySun.crosses) {
        T.fill(std::numeric_limits<double>::quiet_NaN());
        return T;
    }
    switch (settings_.method) {
    case DailyMethod::Model: {
        const int month = MonthOf(date);
        const CourseCoefficients k =
            settings_.months[month].value_or(DefaultCourseCoefficients(settings_.latitude, month));
        if (daySun.anySun) {
            if (!kept.shape) kept.shape = PeriodicHours(daySun, k);
            T = ScaledDay(*kept.shape, day, k);
        } else { // polar night: no sun to shape the day; the cosine pieces join the extremes
            T = PolarNight(day);
        }
        break;
    }
    case DailyMethod::PartonLogan:
        for (int h = 0; h < 24; ++h)
            T[h] = PartonLogan(day, h);
        break;
    case DailyMethod::Linvill:
        for (int h = 0; h < 24; ++h)
            T[h] = Linvill(day, h);
        break;
    case DailyMethod::Wave:
        for (int h = 0; h < 24; ++h)
            T[h] = Wave(day, h);
        break;
    case DailyMethod::Cesaraccio:
        for (int h = 0; h < 24; ++h)
            T[h] = Cesaraccio(day, h);
        break;
    }
    return T;
}

double SumOfHours(const std::array<double, 24>& T, const HourSumSpec& sum) {
    double total = 0;
    for (const double t : T)
        switch (sum.kind) {
        case HourSum::HoursInRange:
            total += (t > sum.low && t <= sum.high) ? 1.0 : 0.0;
            break;
        case HourSum::DegreeHoursAbove:
            total += std::max(t - sum.base, 0.0);
            break;
        case HourSum::DegreeHoursBelow:
            total += std::max(sum.base - t, 0.0);
            break;
        }
    return total;
}

std::vector<HourlyDay> HourlyFromDaily(const DailyExtremes& days, const DatedSun& sun,
                                       const DailyCourseSettings& settings) {
    if (days.tmin.size() != days.tmax.size())
        throw UserError(Message(
            "DailyCourse",
            QT_TRANSLATE_NOOP("DailyCourse",
                              "Минимумов (%1) и максимумов (%2) суток должно быть поровну."),
            std::to_string(days.tmin.size()), std::to_string(days.tmax.size())));
    const std::chrono::sys_days first{days.first};
    for (std::size_t i = 0; i < days.tmin.size(); ++i) {
        const double tn = days.tmin[i], tx = days.tmax[i];
        if (std::isinf(tn) || std::isinf(tx) || (!std::isnan(tn) && !std::isnan(tx) && tn > tx))
            throw UserError(Message("DailyCourse",
                                    QT_TRANSLATE_NOOP("DailyCourse",
                                                      "%1: минимум суток (%2) выше максимума (%3) "
                                                      "или не число."),
                                    DateText(year_month_day{first + std::chrono::days(i)}),
                                    std::to_string(tn), std::to_string(tx)));
    }
    PlaceDays place;
    place.Reset(sun, settings);
    std::vector<HourlyDay> out;
    const std::size_t n = days.tmin.size();
    auto have = [&](std::size_t i) {
        return i < n && !std::isnan(days.tmin[i]) && !std::isnan(days.tmax[i]);
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!have(i)) continue;
        const year_month_day date{first + std::chrono::days(i)};
        ShapeDay day{days.tmin[i], days.tmax[i], days.tmin[i], days.tmax[i], days.tmin[i], 6, 18};
        if (i > 0 && have(i - 1)) {
            day.tminPrev = days.tmin[i - 1];
            day.tmaxPrev = days.tmax[i - 1];
        }
        if (have(i + 1)) day.tminNext = days.tmin[i + 1];
        out.push_back({date, place.Hours(date, day)});
    }
    return out;
}

namespace {

// The rates at which an ill-conditioned month's kNight is held, 1/day, log-spaced.
constexpr double kLeastHeldNight = 0.3, kMostHeldNight = 30;
constexpr int kHeldNights = 11;

} // namespace

std::array<std::optional<CourseCoefficients>, 13>
FitCourseCoefficients(std::span<const std::optional<StationMonth>, 13> months, double latitude,
                      bool nightLoss) {
    std::array<std::optional<CourseCoefficients>, 13> result{};
    std::array<bool, 13> again{};
    std::vector<double> nights; // the kNight of the months fitted freely
    for (int m = 1; m <= 12; ++m) {
        if (!months[m]) continue;
        try {
            const ExtendedFit fit = FitExtended(*months[m], kExtendedStep, nightLoss);
            if (!fit.determinability.Flagged() && !fit.rateAtEdge) {
                CourseCoefficients k;
                k.kNight = fit.kNight;
                k.kMix = fit.kMix;
                k.lossRatio = fit.kDay > 0 ? fit.kLoss / fit.kDay : 0;
                k.source = CoefficientSource::Fitted;
                result[m] = k;
                nights.push_back(fit.kNight);
            } else {
                again[m] = true;
            }
        } catch (const UserError&) {
        }
    }
    std::sort(nights.begin(), nights.end());
    const std::size_t n = nights.size();
    const double stationNight =
        n == 0 ? 0 : (n % 2 ? nights[n / 2] : std::sqrt(nights[n / 2 - 1] * nights[n / 2]));
    // A month to fit again: kNight held at the station's value, and at each of a few rates
    // across the range; of the fits that are determined, the closest.
    for (int m = 1; m <= 12; ++m) {
        if (!again[m]) continue;
        std::vector<double> held{n > 0 ? stationNight
                                       : DefaultCourseCoefficients(latitude, m).kNight};
        for (int i = 0; i < kHeldNights; ++i)
            held.push_back(kLeastHeldNight *
                           std::pow(kMostHeldNight / kLeastHeldNight, i / (kHeldNights - 1.0)));
        double best = std::numeric_limits<double>::infinity();
        for (const double kNight : held) {
            try {
                const ExtendedFit fit =
                    FitExtendedWithNight(*months[m], kNight, kExtendedStep, nightLoss);
                if (!fit.determinability.Flagged() && !fit.rateAtEdge && fit.Rms < best) {
                    best = fit.Rms;
                    CourseCoefficients k;
                    k.kNight = fit.kNight;
                    k.kMix = fit.kMix;
                    k.lossRatio = fit.kDay > 0 ? fit.kLoss / fit.kDay : 0;
                    k.source = CoefficientSource::Constrained;
                    result[m] = k;
                }
            } catch (const UserError&) {
            }
        }
    }
    // A month of the record without a determined fit keeps the default rates, its shares still
    // to be fitted from its days.
    for (int m = 1; m <= 12; ++m)
        if (months[m] && !result[m]) result[m] = DefaultCourseCoefficients(latitude, m);
    return result;
}

CoefficientSource SourceOf(const std::array<std::optional<CourseCoefficients>, 13>& months, int m) {
    return m >= 1 && m <= 12 && months[m] ? months[m]->source : CoefficientSource::Default;
}

namespace {

// The extremes of a record's day: of its values where it has at least 18 hours.
std::optional<std::pair<double, double>> Extremes(const HourlyDay& day) {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    int count = 0;
    for (double t : day.T)
        if (std::isfinite(t)) low = std::min(low, t), high = std::max(high, t), ++count;
    if (count < 18) return std::nullopt;
    return std::pair{low, high};
}

constexpr int kFewestShareDays = 10;

} // namespace

void FitCourseShares(std::span<const HourlyDay> record, const DatedSun& sun,
                     std::array<std::optional<CourseCoefficients>, 13>& months) {
    // Σ over the hours of x·xᵀ and x·y, x = (range, range·S), y = T − floor, by month.
    struct Sums {
        double xx11 = 0, xx12 = 0, xx22 = 0, xy1 = 0, xy2 = 0;
        int days = 0;
    };
    std::array<Sums, 13> sums{};
    std::map<unsigned, DaySun> suns;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const HourlyDay& today = record[i];
        const int month = MonthOf(today.date);
        if (!months[month]) continue;
        if (!std::all_of(today.T.begin(), today.T.end(), [](double t) { return std::isfinite(t); }))
            continue;
        const auto own = Extremes(today);
        if (!own) continue;
        // A neighbour without its extremes counts with the day's own, as the rebuilding does.
        const std::chrono::sys_days date{today.date};
        std::optional<std::pair<double, double>> before, after;
        if (i > 0 && std::chrono::sys_days{record[i - 1].date} == date - std::chrono::days(1))
            before = Extremes(record[i - 1]);
        if (i + 1 < record.size() &&
            std::chrono::sys_days{record[i + 1].date} == date + std::chrono::days(1))
            after = Extremes(record[i + 1]);
        if (!before) before = own;
        if (!after) after = own;
        const unsigned key = static_cast<unsigned>(today.date.month()) * 32 +
                             static_cast<unsigned>(today.date.day());
        auto found = suns.find(key);
        if (found == suns.end()) found = suns.emplace(key, MakeDaySun(sun, today.date)).first;
        if (!found->second.anySun) continue;
        const std::array<double, 24> p = PeriodicHours(found->second, *months[month]);
        const auto [low, high] = std::minmax_element(p.begin(), p.end());
        const int lowest = static_cast<int>(low - p.begin());
        const int highest = static_cast<int>(high - p.begin());
        if (!(*high > *low)) continue;
        Sums& sum = sums[month];
        for (int h = 0; h < 24; ++h) {
            if (h == lowest || h == highest) continue;
            double floor = own->first, top = own->second;
            if (lowest < highest && h < lowest)
                top = before->second;
            else if (lowest < highest && h > highest)
                floor = after->first;
            const double range = top - floor, s = (p[h] - *low) / (*high - *low);
            const double x1 = range, x2 = range * s, y = today.T[h] - floor;
            sum.xx11 += x1 * x1, sum.xx12 += x1 * x2, sum.xx22 += x2 * x2;
            sum.xy1 += x1 * y, sum.xy2 += x2 * y;
        }
        ++sum.days;
    }
    for (int m = 1; m <= 12; ++m) {
        const Sums& sum = sums[m];
        const double det = sum.xx11 * sum.xx22 - sum.xx12 * sum.xx12;
        if (!months[m] || sum.days < kFewestShareDays || !(det > 0)) continue;
        const double floorShare = (sum.xx22 * sum.xy1 - sum.xx12 * sum.xy2) / det;
        const double spanShare = (sum.xx11 * sum.xy2 - sum.xx12 * sum.xy1) / det;
        // Shares that put the course outside the day's extremes are no description of it.
        if (floorShare >= 0 && spanShare > 0 && floorShare + spanShare <= 1) {
            months[m]->floorShare = floorShare;
            months[m]->spanShare = spanShare;
        }
    }
}

} // namespace model
