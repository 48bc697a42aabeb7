#pragma once
// The sun of a station's place: the true (geometric, no refraction) height of the sun's centre,
// from libnova.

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
// sun's right ascension and declination are computed by libnova at every whole hour of the day
// and interpolated linearly between; over an hour they depart from a straight line by less than
// 1e-5 degrees. The horizon transformation is libnova's, exact at every call.
class MonthSun {
public:
    MonthSun(const StationFile& place, int month);
    double HeightDegrees(double clockHours) const;
    // The same month and clock seen from another place: the sun's right ascension and
    // declination depend only on the time, so a grid of places with one clock shares them.
    MonthSun SeenFrom(double latitude, double longitude) const;

private:
    static constexpr int kFirstHour = -1; // a step may start a little before 0 or end after 24
    static constexpr int kNodes = 27;     // -1..25 h
    double longitude_;
    double latitude_;
    double julianDayAtClockZero_;
    std::array<double, kNodes> rightAscension_; // degrees, unwrapped: no jump at 360
    std::array<double, kNodes> declination_;
};

// The sun of one day at any hour of it, for long runs of days where a MonthSun for each would
// cost too much: the sun's right ascension and declination computed by libnova at -1 h and 25 h
// of the station's clock and interpolated linearly between (over a day they depart from a
// straight line by about a thousandth of a degree), the horizon transformation exact.
class DaySun {
public:
    DaySun(const StationFile& place, std::chrono::year_month_day date);
    double HeightDegrees(double clockHours) const;

private:
    static constexpr double kFirstHour = -1;
    static constexpr double kLastHour = 25;
    double longitude_;
    double latitude_;
    double julianDayAtClockZero_;
    double rightAscension_[2]; // degrees, the second unwrapped: no jump at 360
    double declination_[2];
};

} // namespace station
