// The station's empirical curve by month and hour, and a day rebuilt from it.

#include "shapes/empirical_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace model {

namespace {

// Averages a station's days into one normalised curve per month, and rebuilds a day by scaling
// such a curve to its extremes. The fit sorts the usable days by month, then takes each month
// through two count checks, the mean and a trial stretch. Each month ends with either a curve or a
// refusal.
constexpr int kFewestHours = 18; // of a day that counts

// Σ over the month's days and hours of (Tmin + range·share − T)².
double Squares(std::span<const CalibrationDay* const> days, const std::array<double, 24>& share) {
    double sum = 0;
    for (const CalibrationDay* day : days)
        for (std::size_t h = 0; h < 24; ++h)
            if (std::isfinite(day->T[h])) {
                const double e =
                    day->day.tmin + (day->day.tmax - day->day.tmin) * share[h] - day->T[h];
                sum += e * e;
            }
    return sum;
}

} // namespace

EmpiricalCurve FitEmpiricalCurve(std::span<const CalibrationDay> days) {
    std::array<std::vector<const CalibrationDay*>, 13> byMonth;
    for (const CalibrationDay& day : days) {
        const auto hours =
            std::count_if(day.T.begin(), day.T.end(), [](double t) { return std::isfinite(t); });
        // The range test also keeps the division by tmax - tmin below from dividing by zero, and
        // the month test keeps the index within the 13 entries.
        if (hours >= kFewestHours && day.day.tmax > day.day.tmin && day.month >= 1 &&
            day.month <= 12)
            byMonth[static_cast<std::size_t>(day.month)].push_back(&day);
    }
    EmpiricalCurve curve;
    for (int m = 1; m <= 12; ++m) {
        const auto& monthDays = byMonth[static_cast<std::size_t>(m)];
        const int count = static_cast<int>(monthDays.size());
        if (count < kFewestCalibrationDays) {
            curve.refusals[static_cast<std::size_t>(m)] = Message(
                "ShapeFit",
                QT_TRANSLATE_NOOP("ShapeFit", "Эмпирическая кривая станции: в месяце %1 "
                                              "обучающих суток (хотя бы 18 часов) %2, а нужно не "
                                              "меньше %3."),
                std::to_string(m), std::to_string(count), std::to_string(kFewestCalibrationDays));
            continue;
        }
        std::array<double, 24> sum{};
        std::array<int, 24> values{};
        for (const CalibrationDay* day : monthDays)
            for (std::size_t h = 0; h < 24; ++h)
                if (std::isfinite(day->T[h])) {
                    sum[h] += (day->T[h] - day->day.tmin) / (day->day.tmax - day->day.tmin);
                    ++values[h];
                }
        // Enough days do not mean enough values at each hour, as a counted day may lack up to six.
        // On a tie min_element gives the first hour, and its offset in the array is the hour the
        // refusal names.
        const auto fewest = std::min_element(values.begin(), values.end());
        if (*fewest < kFewestCalibrationDays) {
            curve.refusals[static_cast<std::size_t>(m)] = Message(
                "ShapeFit",
                QT_TRANSLATE_NOOP("ShapeFit", "Эмпирическая кривая станции: в месяце %1 в %2 ч "
                                              "значений обучающих суток %3, а нужно не меньше "
                                              "%4."),
                std::to_string(m), std::to_string(fewest - values.begin()), std::to_string(*fewest),
                std::to_string(kFewestCalibrationDays));
            continue;
        }
        EmpiricalMonth month;
        month.days = count;
        for (std::size_t h = 0; h < 24; ++h)
            month.share[h] = sum[h] / values[h];
        const auto [low, high] = std::minmax_element(month.share.begin(), month.share.end());
        // A flat curve has no spread to divide by and stays as it is.
        if (*high > *low) {
            // A separate array is needed because low and high point into month.share, and writing
            // there would change them during the loop. With shares from 0.1 to 0.9, a share of 0.3
            // becomes 0.2 / 0.8 = 0.25.
            std::array<double, 24> stretched{};
            for (std::size_t h = 0; h < 24; ++h)
                stretched[h] = (month.share[h] - *low) / (*high - *low);
            // Only a strictly smaller sum takes the stretched curve; a tie keeps the plain mean.
            if (Squares(monthDays, stretched) < Squares(monthDays, month.share)) {
                month.share = stretched;
                month.stretched = true;
            }
        }
        curve.months[static_cast<std::size_t>(m)] = month;
    }
    return curve;
}

double EmpiricalHour(const EmpiricalMonth& month, const ShapeDay& day, int hour) {
    // A share of 0.25 between 10 and 20 °C gives 12.5 °C.
    return day.tmin + (day.tmax - day.tmin) * month.share[static_cast<std::size_t>(hour)];
}

} // namespace model
