// The height of the sun over a station's place from Meeus' solar coordinates and sidereal time.
#include "place_sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace station {

namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kJ2000 = 2451545.0;

// Julian day of 00:00 of the station's clock on `date`.
double JulianDayAtClockZero(const StationFile& place, std::chrono::year_month_day date) {
    const double days = static_cast<double>(
        std::chrono::sys_days(date).time_since_epoch().count()); // since 1970-01-01
    return days + 2440587.5 - place.utc_offset / 24.0;
}

// The sun's apparent declination and its hour angle at Greenwich, degrees, at `julianDay` (UT,
// taken for dynamical time: the difference moves the sun by under a thousandth of a degree).
struct SunPlace {
    double declination;
    double greenwichHourAngle; // in [0, 360)
};

SunPlace SunAt(double julianDay) {
    const double T = (julianDay - kJ2000) / 36525; // Julian centuries since J2000.0
    // Meeus 25.2–25.4: the geometric mean longitude, the mean anomaly and the equation of the
    // centre give the true longitude referred to the mean equinox of the date.
    const double L0 = 280.46646 + T * (36000.76983 + T * 0.0003032);
    const double M = (357.52911 + T * (35999.05029 - T * 0.0001537)) * kRadians;
    const double C = (1.914602 - T * (0.004817 + T * 0.000014)) * std::sin(M) +
                     (0.019993 - T * 0.000101) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
    const double trueLongitude = L0 + C;
    // Nutation (Meeus 22, to 0.5″ in longitude and 0.1″ in obliquity) and aberration (−20.4898″
    // at the sun's mean distance, Meeus 25.10 with R from 25.5).
    const double omega = (125.04452 - T * 1934.136261) * kRadians;
    const double L = (280.4665 + T * 36000.7698) * kRadians;      // the sun's mean longitude
    const double Lmoon = (218.3165 + T * 481267.8813) * kRadians; // the moon's
    const double nutationLongitude = (-17.20 * std::sin(omega) - 1.32 * std::sin(2 * L) -
                                      0.23 * std::sin(2 * Lmoon) + 0.21 * std::sin(2 * omega)) /
                                     3600;
    const double nutationObliquity = (9.20 * std::cos(omega) + 0.57 * std::cos(2 * L) +
                                      0.10 * std::cos(2 * Lmoon) - 0.09 * std::cos(2 * omega)) /
                                     3600;
    const double e = 0.016708634 - T * (0.000042037 + T * 0.0000001267);
    const double nu = M + C * kRadians; // the true anomaly
    const double R = 1.000001018 * (1 - e * e) / (1 + e * std::cos(nu));
    const double aberration = -20.4898 / 3600 / R;
    const double lambda = (trueLongitude + nutationLongitude + aberration) * kRadians;
    // Meeus 22.2: the mean obliquity, and the true one with the nutation.
    const double meanObliquity =
        23.0 + 26.0 / 60 + (21.448 - T * (46.8150 + T * (0.00059 - T * 0.001813))) / 3600;
    const double epsilon = (meanObliquity + nutationObliquity) * kRadians;
    // Meeus 25.6–25.7: the apparent right ascension and declination.
    const double rightAscension =
        std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) / kRadians;
    const double declination = std::asin(std::sin(epsilon) * std::sin(lambda)) / kRadians;
    // Meeus 12.4: the mean sidereal time at Greenwich, and the apparent one with the equation of
    // the equinoxes (nutation in longitude times the cosine of the true obliquity).
    const double d = julianDay - kJ2000;
    const double meanSidereal =
        280.46061837 + 360.98564736629 * d + T * T * (0.000387933 - T / 38710000);
    const double apparentSidereal = meanSidereal + nutationLongitude * std::cos(epsilon);
    double hourAngle = std::fmod(apparentSidereal - rightAscension, 360.0);
    if (hourAngle < 0) hourAngle += 360;
    return {declination, hourAngle};
}

// Height in degrees of a sun of `declination` and local hour angle `hourAngle` (degrees) above
// the horizon of a place at the latitude of the sine and cosine given.
double Height(double declination, double hourAngle, double sinLatitude, double cosLatitude) {
    const double dec = declination * kRadians;
    const double sine =
        sinLatitude * std::sin(dec) + cosLatitude * std::cos(dec) * std::cos(hourAngle * kRadians);
    return std::asin(std::clamp(sine, -1.0, 1.0)) / kRadians;
}

double HeightAt(const StationFile& place, double julianDay) {
    const SunPlace sun = SunAt(julianDay);
    const double latitude = place.latitude * kRadians;
    return Height(sun.declination, sun.greenwichHourAngle + place.longitude, std::sin(latitude),
                  std::cos(latitude));
}

std::chrono::year_month_day Fifteenth(int month) {
    using namespace std::chrono;
    return year_month_day{2005y, std::chrono::month{static_cast<unsigned>(month)}, 15d};
}

} // namespace

double SunHeightDegreesOn(const StationFile& place, std::chrono::year_month_day date,
                          double clockHours) {
    return HeightAt(place, JulianDayAtClockZero(place, date) + clockHours / 24.0);
}

double SunHeightDegrees(const StationFile& place, int month, double clockHours) {
    return SunHeightDegreesOn(place, Fifteenth(month), clockHours);
}

MonthSun::MonthSun(const StationFile& place, int month) : MonthSun(place, Fifteenth(month)) {}

MonthSun::MonthSun(const StationFile& place, std::chrono::year_month_day date)
    : longitude_(place.longitude), sinLatitude_(std::sin(place.latitude * kRadians)),
      cosLatitude_(std::cos(place.latitude * kRadians)), utcOffset_(place.utc_offset),
      julianDayAtUtcZero_(JulianDayAtClockZero(StationFile{}, date)) {
    for (int i = 0; i < kNodes; ++i) {
        const SunPlace sun = SunAt(julianDayAtUtcZero_ + (kFirstHour + i) / 24.0);
        declination_[i] = sun.declination;
        greenwichHourAngle_[i] = sun.greenwichHourAngle;
        // The hour angle grows by about 15 degrees an hour and wraps at 360.
        while (i > 0 && greenwichHourAngle_[i] < greenwichHourAngle_[i - 1])
            greenwichHourAngle_[i] += 360;
    }
}

double MonthSun::HeightDegrees(double clockHours) const {
    const double utcHours = clockHours - utcOffset_;
    const double node = utcHours - kFirstHour;
    if (!(node >= 0 && node <= kNodes - 1)) {
        const SunPlace sun = SunAt(julianDayAtUtcZero_ + utcHours / 24.0);
        return Height(sun.declination, sun.greenwichHourAngle + longitude_, sinLatitude_,
                      cosLatitude_);
    }
    const int i = std::min(static_cast<int>(node), kNodes - 2);
    const double f = node - i;
    const double declination = declination_[i] + (declination_[i + 1] - declination_[i]) * f;
    const double hourAngle =
        greenwichHourAngle_[i] + (greenwichHourAngle_[i + 1] - greenwichHourAngle_[i]) * f;
    return Height(declination, hourAngle + longitude_, sinLatitude_, cosLatitude_);
}

MonthSun MonthSun::SeenFrom(double latitude, double longitude) const {
    return SeenFrom(latitude, longitude, utcOffset_);
}

MonthSun MonthSun::SeenFrom(double latitude, double longitude, double utcOffset) const {
    MonthSun there = *this;
    there.sinLatitude_ = std::sin(latitude * kRadians);
    there.cosLatitude_ = std::cos(latitude * kRadians);
    there.longitude_ = longitude;
    there.utcOffset_ = utcOffset;
    return there;
}

DaySun::DaySun(const StationFile& place, std::chrono::year_month_day date)
    : longitude_(place.longitude), latitude_(place.latitude),
      julianDayAtClockZero_(JulianDayAtClockZero(place, date)) {
    for (int i = 0; i < 2; ++i) {
        const SunPlace sun =
            SunAt(julianDayAtClockZero_ + (i == 0 ? kFirstHour : kLastHour) / 24.0);
        greenwichHourAngle_[i] = sun.greenwichHourAngle;
        declination_[i] = sun.declination;
    }
    // The hour angle grows by some 15.04 degrees an hour: 391 degrees over the 26 hours.
    while (greenwichHourAngle_[1] - greenwichHourAngle_[0] < 300)
        greenwichHourAngle_[1] += 360;
}

DaySun DaySun::SeenFrom(double latitude, double longitude) const {
    DaySun seen = *this;
    seen.latitude_ = latitude;
    seen.longitude_ = longitude;
    return seen;
}

double DaySun::HeightDegrees(double clockHours) const {
    const double julianDay = julianDayAtClockZero_ + clockHours / 24.0;
    const double latitude = latitude_ * kRadians;
    if (!(clockHours >= kFirstHour && clockHours <= kLastHour)) {
        const SunPlace sun = SunAt(julianDay);
        return Height(sun.declination, sun.greenwichHourAngle + longitude_, std::sin(latitude),
                      std::cos(latitude));
    }
    const double f = (clockHours - kFirstHour) / (kLastHour - kFirstHour);
    const double declination = declination_[0] + (declination_[1] - declination_[0]) * f;
    const double hourAngle =
        greenwichHourAngle_[0] + (greenwichHourAngle_[1] - greenwichHourAngle_[0]) * f;
    return Height(declination, hourAngle + longitude_, std::sin(latitude), std::cos(latitude));
}

} // namespace station
