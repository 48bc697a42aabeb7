#include "place_sun.h"

#include <libnova/aberration.h>
#include <libnova/julian_day.h>
#include <libnova/nutation.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace station {

namespace {

// libnova keeps the nutation it computed last and reuses it for any time close enough to it, in
// variables shared by the whole process: two suns computed at once would overwrite each other's,
// and a sun's last digits depend on the sun computed before it. Every call into libnova's solar
// position holds this lock.
std::mutex& LibnovaMutex() {
    static std::mutex mutex;
    return mutex;
}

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

// The sun's right ascension and declination referred to the equinox of `julianDay`. libnova's
// solar position is referred to the J2000 equinox, while its horizon transformation uses the
// sidereal time of the date: without the precession between them the sun is off by up to a
// tenth of a degree, and more as the years go by.
ln_equ_posn SunOfDate(double julianDay) {
    ln_equ_posn j2000{};
    ln_get_solar_equ_coords(julianDay, &j2000);
    ln_equ_posn mean{};
    ln_get_equ_prec2(&j2000, JD2000, julianDay, &mean);
    ln_equ_posn aberrated{};
    ln_get_equ_aber(&mean, julianDay, &aberrated);
    // Nutation, which libnova gives only as angles: their effect on right ascension and
    // declination (Meeus, Astronomical Algorithms, 23.1).
    ln_nutation nutation{};
    ln_get_nutation(julianDay, &nutation);
    const double toRadians = std::numbers::pi / 180;
    const double ra = aberrated.ra * toRadians, dec = aberrated.dec * toRadians;
    const double obliquity = nutation.ecliptic * toRadians;
    ln_equ_posn apparent = aberrated;
    apparent.ra += (std::cos(obliquity) + std::sin(obliquity) * std::sin(ra) * std::tan(dec)) *
                       nutation.longitude -
                   std::cos(ra) * std::tan(dec) * nutation.obliquity;
    apparent.dec +=
        std::sin(obliquity) * std::cos(ra) * nutation.longitude + std::sin(ra) * nutation.obliquity;
    // The horizon transformation takes the mean sidereal time; the apparent position goes with
    // the apparent one, which differs by the equation of the equinoxes (under a second of time,
    // and the same for every call of a day, so it is taken here once per position).
    double equinoxes =
        ln_get_apparent_sidereal_time(julianDay) - ln_get_mean_sidereal_time(julianDay);
    equinoxes -= 24 * std::round(equinoxes / 24);
    apparent.ra -= 15 * equinoxes;
    return apparent;
}

double HeightAt(ln_lnlat_posn observer, double julianDay) {
    const std::lock_guard lock(LibnovaMutex());
    return Altitude(SunOfDate(julianDay), observer, julianDay);
}

// A solar position for a date far from any station's (1900), so that the next one is computed
// afresh, whatever was computed before it: a month's sun then has the same digits in whatever
// order, and on whatever thread, the months and stations are loaded. Called under the lock.
void ForgetEarlierSun() {
    SunOfDate(2415020.5);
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
    const std::lock_guard lock(LibnovaMutex());
    ForgetEarlierSun();
    for (int i = 0; i < kNodes; ++i) {
        const ln_equ_posn sun = SunOfDate(julianDayAtClockZero_ + (kFirstHour + i) / 24.0);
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

DaySun::DaySun(const StationFile& place, std::chrono::year_month_day date)
    : longitude_(place.longitude), latitude_(place.latitude),
      julianDayAtClockZero_(JulianDayAtClockZero(place, date)) {
    const std::lock_guard lock(LibnovaMutex());
    ForgetEarlierSun();
    for (int i = 0; i < 2; ++i) {
        const ln_equ_posn sun =
            SunOfDate(julianDayAtClockZero_ + (i == 0 ? kFirstHour : kLastHour) / 24.0);
        rightAscension_[i] = sun.ra;
        declination_[i] = sun.dec;
    }
    if (rightAscension_[1] < rightAscension_[0] - 180) rightAscension_[1] += 360;
}

double DaySun::HeightDegrees(double clockHours) const {
    ln_lnlat_posn observer{};
    observer.lng = longitude_;
    observer.lat = latitude_;
    const double julianDay = julianDayAtClockZero_ + clockHours / 24.0;
    if (!(clockHours >= kFirstHour && clockHours <= kLastHour))
        return HeightAt(observer, julianDay);
    const double f = (clockHours - kFirstHour) / (kLastHour - kFirstHour);
    ln_equ_posn sun{};
    sun.ra = rightAscension_[0] + (rightAscension_[1] - rightAscension_[0]) * f;
    sun.dec = declination_[0] + (declination_[1] - declination_[0]) * f;
    return Altitude(sun, observer, julianDay);
}

} // namespace station
