#pragma once
// The sun of a station's place: the true (geometric, no refraction) height of the sun's centre.
//
// The sun's apparent position is computed with the solar coordinates of Meeus, Astronomical
// Algorithms (2nd ed.), chapter 25 (the same as NOAA's solar calculator), and the apparent
// sidereal time of chapter 12 with the nutation of chapter 22: within a few thousandths of a
// degree of the full theory for the years 1900–2100. Every function here is pure: no state is
// kept between calls, so any number of threads compute suns at once.

#include "station_file.h"

#include <array>
#include <chrono>

namespace station {

// Height of the sun's centre in degrees, negative below the horizon, at the place on the 15th of
// `month` (1..12) of the non-leap year 2005, at `clockHours` (0..24, beyond allowed) of the
// station's clock, UTC + utc_offset.
double SunHeightDegrees(const StationFile& place, int month, double clockHours);

// The same on any day: `clockHours` of the station's clock on `date`.
double SunHeightDegreesOn(const StationFile& place, std::chrono::year_month_day date,
                          double clockHours);

// SunHeightDegrees for one month, fast enough to be called at every step of a day's run. The
// sun's declination and hour angle at Greenwich are computed at every whole hour of UTC from the
// day before to the day after, enough for any clock of the day (UTC−14 to UTC+14), and
// interpolated linearly between; over an hour they depart from a straight line by less than
// 1e-5 degrees. The horizon transformation is exact at every call.
class MonthSun {
public:
    MonthSun(const StationFile& place, int month);
    // The same on any date.
    MonthSun(const StationFile& place, std::chrono::year_month_day date);
    double HeightDegrees(double clockHours) const;
    // The same date seen from another place, on the same clock or on the clock UTC + utcOffset:
    // the sun's declination and Greenwich hour angle depend only on the time, so a grid of places
    // shares them whatever their clocks.
    MonthSun SeenFrom(double latitude, double longitude) const;
    MonthSun SeenFrom(double latitude, double longitude, double utcOffset) const;

private:
    // UTC hours of the date: a clock's day (with a step beyond either end) lies in -16..40 h for
    // every offset from -14 to 14 hours.
    static constexpr int kFirstHour = -16;
    static constexpr int kNodes = 57;
    double longitude_;
    double sinLatitude_;
    double cosLatitude_;
    double utcOffset_;                              // hours
    double julianDayAtUtcZero_;                     // 00:00 UTC of the date
    std::array<double, kNodes> greenwichHourAngle_; // degrees, unwrapped: no jump at 360
    std::array<double, kNodes> declination_;        // degrees
};

// The sun of one day at any hour of it, for long runs of days where a MonthSun for each would
// cost too much: the sun's declination and Greenwich hour angle computed at -1 h and 25 h of the
// station's clock and interpolated linearly between (over a day they depart from a straight line
// by about a thousandth of a degree), the horizon transformation exact.
class DaySun {
public:
    DaySun(const StationFile& place, std::chrono::year_month_day date);
    double HeightDegrees(double clockHours) const;
    // The same date and clock seen from another place: the same heights as a DaySun made there
    // (the sun's declination and Greenwich hour angle depend only on the time).
    DaySun SeenFrom(double latitude, double longitude) const;

private:
    static constexpr double kFirstHour = -1;
    static constexpr double kLastHour = 25;
    double longitude_;
    double latitude_;
    double julianDayAtClockZero_;
    double greenwichHourAngle_[2]; // degrees, the second unwrapped: no jump at 360
    double declination_[2];        // degrees
};

} // namespace station
