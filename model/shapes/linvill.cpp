// The daily course of Linvill.
#include "shapes/linvill.h"

#include <cmath>
#include <numbers>

namespace model {

namespace {

// Computes the temperature at an hour from a daytime sine and a logarithmic night. The sine also
// supplies the sunset temperature from which each night falls, so day and night meet at sunset.
double DayPart(double tmin, double tmax, double hoursAfterSunrise, double dayLength) {
    return tmin + (tmax - tmin) * std::sin(std::numbers::pi * hoursAfterSunrise / (dayLength + 4));
}

} // namespace

double Linvill(const ShapeDay& day, double hour) {
    const double dayLength = day.sunset - day.sunrise;
    const double nightLog = std::log(1 + 24 - dayLength);
    if (hour >= day.sunrise && hour <= day.sunset)
        return DayPart(day.tmin, day.tmax, hour - day.sunrise, dayLength);
    if (hour > day.sunset) {
        const double sunsetT = DayPart(day.tmin, day.tmax, dayLength, dayLength);
        return sunsetT - (sunsetT - day.tminNext) * std::log(1 + hour - day.sunset) / nightLog;
    }
    // With sunrise 6 and sunset 20, hour 2 is six hours into the night: ln 7 / ln 11, about 0.81
    // of the fall.
    const double sunsetT = DayPart(day.tminPrev, day.tmaxPrev, dayLength, dayLength);
    return sunsetT - (sunsetT - day.tmin) * std::log(1 + hour + 24 - day.sunset) / nightLog;
}

} // namespace model
