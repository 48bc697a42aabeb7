// The WAVE daily course.
#include "shapes/wave.h"

#include <cmath>
#include <numbers>

namespace model {

double Wave(const ShapeDay& day, double hour, double maxHour) {
    constexpr double pi = std::numbers::pi;
    const double fall = 24 + day.sunrise - maxHour; // hours from the maximum to the next sunrise
    if (hour >= day.sunrise && hour <= maxHour)
        return day.tmin + (day.tmax - day.tmin) *
                              (1 - std::cos(pi * (hour - day.sunrise) / (maxHour - day.sunrise))) /
                              2;
    if (hour > maxHour)
        return day.tminNext +
               (day.tmax - day.tminNext) * (1 + std::cos(pi * (hour - maxHour) / fall)) / 2;
    // Adding 24 counts the hour from yesterday's maximum, with today's sunrise ending the fall.
    // With sunrise at 6 h, 2 h is 12 h into 16 h, leaving 0.146 of the drop; at sunrise both
    // branches give tmin.
    return day.tmin +
           (day.tmaxPrev - day.tmin) * (1 + std::cos(pi * (hour + 24 - maxHour) / fall)) / 2;
}

} // namespace model
