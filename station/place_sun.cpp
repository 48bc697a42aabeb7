#include "place_sun.h"

#include <libnova/julian_day.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <algorithm>

namespace station {

namespace {

// Julian day of 00:00 of the station's clock on `date`.
double JulianDayAtClockZero(const StationFile& place, std::chrono::year_month_day date) {
    ln_date utc{};
    utc.years = static_cast<int>(date.year());
    utc.months = static_cast<int>(static_cast<unsigned>(date.month()));
    utc.days = static_cast<int>(static_cast<unsigned>(date.day()));
    return ln_get_julian_day(&utc) - place.utc_offset / 24.0;
}

// libnova's observer: longitude east positive, as the station file has it.
ln_lnlat_posn Observer(const StationFile& place) {
    ln_lnlat_posn observer{};
    observer.lng = place.longitude;
    observer.lat = place.latitude;
    return observer;
}

double Altitude(ln_equ_posn sun, ln_lnlat_posn observer, double julianDay) {
    // ln_get_hrz_from_equ applies no refraction: its altitude is the geometric one.
    ln_hrz_posn horizontal{};
    ln_get_hrz_from_equ(&sun, &observer, julianDay, &horizontal);
    return horizontal.alt;
}

double HeightAt(ln_lnlat_posn observer, double julianDay) {
    ln_equ_posn sun{};
    ln_get_solar_equ_coords(julianDay, &sun);
    return Altitude(sun, observer, julianDay);
}

std::chrono::year_month_day Fifteenth(int month) {
    using namespace std::chrono;
    return year_month_day{2005y, std::chrono::month{static_cast<unsigned>(month)}, 15d};
}

} // namespace

double SunHeightDegreesOn(const StationFile& place, std::chrono::year_month_day date,
                          double clockHours) {
    return HeightAt(Observer(place), JulianDayAtClockZero(place, date) + clockHours / 24.0);
}

double SunHeightDegrees(const StationFile& place, int month, double clockHours) {
    return SunHeightDegreesOn(place, Fifteenth(month), clockHours);
}

MonthSun::MonthSun(const StationFile& place, int month)
    : longitude_(place.longitude), latitude_(place.latitude),
      julianDayAtClockZero_(JulianDayAtClockZero(place, Fifteenth(month))) {
    for (int i = 0; i < kNodes; ++i) {
        ln_equ_posn sun{};
        ln_get_solar_equ_coords(julianDayAtClockZero_ + (kFirstHour + i) / 24.0, &sun);
        rightAscension_[i] = sun.ra;
        declination_[i] = sun.dec;
        // The right ascension grows by about a degree a day and wraps at 360.
        if (i > 0 && rightAscension_[i] < rightAscension_[i - 1] - 180) rightAscension_[i] += 360;
    }
}

double MonthSun::HeightDegrees(double clockHours) const {
    const double node = clockHours - kFirstHour;
    ln_lnlat_posn observer{};
    observer.lng = longitude_;
    observer.lat = latitude_;
    const double julianDay = julianDayAtClockZero_ + clockHours / 24.0;
    if (!(node >= 0 && node <= kNodes - 1)) return HeightAt(observer, julianDay);
    const int i = std::min(static_cast<int>(node), kNodes - 2);
    const double f = node - i;
    ln_equ_posn sun{};
    sun.ra = rightAscension_[i] + (rightAscension_[i + 1] - rightAscension_[i]) * f;
    sun.dec = declination_[i] + (declination_[i + 1] - declination_[i]) * f;
    return Altitude(sun, observer, julianDay);
}

MonthSun MonthSun::SeenFrom(double latitude, double longitude) const {
    MonthSun there = *this;
    there.latitude_ = latitude;
    there.longitude_ = longitude;
    return there;
}

} // namespace station
