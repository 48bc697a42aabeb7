// The daily course of Parton & Logan.
#include "shapes/parton_logan.h"

#include <cmath>
#include <numbers>

namespace model {

namespace {

// Computes the temperature at an hour from a daytime sine and an exponential night. The sine,
// taken at sunset, gives the value from which the night decays, using the previous day's extremes
// for the hours before the minimum.
double DayPart(double tmin, double tmax, double m, double dayLength,
               const PartonLoganConstants& k) {
    return tmin + (tmax - tmin) * std::sin(std::numbers::pi * m / (dayLength + 2 * k.a));
}

} // namespace

double PartonLogan(const ShapeDay& day, double hour, const PartonLoganConstants& k) {
    const double dayLength = day.sunset - day.sunrise;
    const double nightLength = 24 - dayLength;
    const double start = day.sunrise + k.c;
    if (hour >= start && hour <= day.sunset)
        return DayPart(day.tmin, day.tmax, hour - start, dayLength, k);
    if (hour > day.sunset) {
        const double sunsetT = DayPart(day.tmin, day.tmax, day.sunset - start, dayLength, k);
        const double n = hour - day.sunset;
        return day.tminNext + (sunsetT - day.tminNext) * std::exp(-k.b * n / nightLength);
    }
    const double sunsetT = DayPart(day.tminPrev, day.tmaxPrev, day.sunset - start, dayLength, k);
    const double n = hour + 24 - day.sunset;
    // The decay approaches the minimum without reaching it: with b = 2.2 a full night length
    // leaves exp(-2.2), about 0.11 of the sunset excess.
    return day.tmin + (sunsetT - day.tmin) * std::exp(-k.b * n / nightLength);
}

} // namespace model
