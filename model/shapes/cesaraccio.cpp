// The daily course of Cesaraccio et al. (2001).
#include "shapes/cesaraccio.h"

#include <cmath>
#include <numbers>

namespace model {

// Gives the temperature at one hour from the day's extremes and its neighbours', trying the pieces
// in clock order, so an hour that passes every test lies before sunrise.
double Cesaraccio(const ShapeDay& day, double hour, double c) {
    constexpr double halfPi = std::numbers::pi / 2;
    const double hn = day.sunrise, ho = day.sunset, hx = ho - 4, hp = hn + 24;
    if (hour >= hn && hour <= hx)
        return day.tmin + (day.tmax - day.tmin) * std::sin((hour - hn) / (hx - hn) * halfPi);
    const double to = day.tmax - c * (day.tmax - day.tminNext);
    if (hour > hx && hour <= ho)
        return to + (day.tmax - to) * std::sin(halfPi + (hour - hx) / 4 * halfPi);
    if (hour > ho) return to + (day.tminNext - to) * std::sqrt((hour - ho) / (hp - ho));
    // Sunrise 6 and sunset 20 put hour 2 six hours into a ten-hour night, a root of 0.6.
    const double toPrev = day.tmaxPrev - c * (day.tmaxPrev - day.tmin);
    return toPrev + (day.tmin - toPrev) * std::sqrt((hour + 24 - ho) / (hp - ho));
}

} // namespace model
