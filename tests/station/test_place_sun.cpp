// The sun of a station's place, against facts that need no table: the noon height at the
// equinoxes and the June solstice, polar night and midnight sun, and the time of the highest sun.

#include "place_sun.h"

#include <libnova/aberration.h>
#include <libnova/julian_day.h>
#include <libnova/nutation.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <QTest>
#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono;

station::StationFile Place(double latitude, double longitude = 0, double utcOffset = 0) {
    station::StationFile place;
    place.latitude = latitude;
    place.longitude = longitude;
    place.utc_offset = utcOffset;
    return place;
}

double Radians(double degrees) {
    return degrees * M_PI / 180;
}
double Degrees(double radians) {
    return radians * 180 / M_PI;
}

// NOAA's solar equations (the General Solar Position calculations of its solar calculator),
// written out here as an independent reference: the true height of the sun's centre in degrees
// at `clockHours` of UTC + utcOffset on `date`, without refraction.
double NoaaHeight(double latitude, double longitude, double utcOffset, year_month_day date,
                  double clockHours) {
    const double days = static_cast<double>(sys_days(date).time_since_epoch().count());
    const double julianDay = days + 2440587.5 + (clockHours - utcOffset) / 24;
    const double jc = (julianDay - 2451545) / 36525;
    const double meanLong = std::fmod(280.46646 + jc * (36000.76983 + jc * 0.0003032), 360);
    const double meanAnom = 357.52911 + jc * (35999.05029 - 0.0001537 * jc);
    const double ecc = 0.016708634 - jc * (0.000042037 + 0.0000001267 * jc);
    const double center =
        std::sin(Radians(meanAnom)) * (1.914602 - jc * (0.004817 + 0.000014 * jc)) +
        std::sin(Radians(2 * meanAnom)) * (0.019993 - 0.000101 * jc) +
        std::sin(Radians(3 * meanAnom)) * 0.000289;
    const double omega = 125.04 - 1934.136 * jc;
    const double apparentLong = meanLong + center - 0.00569 - 0.00478 * std::sin(Radians(omega));
    const double meanObliquity =
        23 + (26 + (21.448 - jc * (46.815 + jc * (0.00059 - jc * 0.001813))) / 60) / 60;
    const double obliquity = meanObliquity + 0.00256 * std::cos(Radians(omega));
    const double declination =
        Degrees(std::asin(std::sin(Radians(obliquity)) * std::sin(Radians(apparentLong))));
    const double y = std::pow(std::tan(Radians(obliquity / 2)), 2);
    const double L = Radians(meanLong), M = Radians(meanAnom);
    const double equationOfTime =
        4 * Degrees(y * std::sin(2 * L) - 2 * ecc * std::sin(M) +
                    4 * ecc * y * std::sin(M) * std::cos(2 * L) - 0.5 * y * y * std::sin(4 * L) -
                    1.25 * ecc * ecc * std::sin(2 * M));
    const double trueSolarMinutes = std::fmod(
        clockHours * 60 + equationOfTime + 4 * longitude - 60 * utcOffset + 1440 * 3, 1440);
    const double hourAngle =
        trueSolarMinutes / 4 < 0 ? trueSolarMinutes / 4 + 180 : trueSolarMinutes / 4 - 180;
    const double zenith =
        Degrees(std::acos(std::sin(Radians(latitude)) * std::sin(Radians(declination)) +
                          std::cos(Radians(latitude)) * std::cos(Radians(declination)) *
                              std::cos(Radians(hourAngle))));
    return 90 - zenith;
}

// The sun as the program computed it with libnova before its own solar coordinates (VSOP87 for
// the sun, then precession to the date, aberration, nutation and the apparent sidereal time):
// the reference that the program's sun must keep to within 0.01 degrees. libnova reuses the
// nutation it computed last, so a position far from the dates here is computed first.
double LibnovaHeight(double latitude, double longitude, double utcOffset, year_month_day date,
                     double clockHours) {
    ln_date utc{};
    utc.years = static_cast<int>(date.year());
    utc.months = static_cast<int>(static_cast<unsigned>(date.month()));
    utc.days = static_cast<int>(static_cast<unsigned>(date.day()));
    const double julianDay = ln_get_julian_day(&utc) - utcOffset / 24.0 + clockHours / 24.0;
    ln_nutation forget{};
    ln_get_nutation(2415020.5, &forget);
    ln_equ_posn j2000{}, mean{}, aberrated{};
    ln_get_solar_equ_coords(julianDay, &j2000);
    ln_get_equ_prec2(&j2000, JD2000, julianDay, &mean);
    ln_get_equ_aber(&mean, julianDay, &aberrated);
    ln_nutation nutation{};
    ln_get_nutation(julianDay, &nutation);
    const double ra = Radians(aberrated.ra), dec = Radians(aberrated.dec);
    const double obliquity = Radians(nutation.ecliptic);
    ln_equ_posn apparent = aberrated;
    apparent.ra += (std::cos(obliquity) + std::sin(obliquity) * std::sin(ra) * std::tan(dec)) *
                       nutation.longitude -
                   std::cos(ra) * std::tan(dec) * nutation.obliquity;
    apparent.dec +=
        std::sin(obliquity) * std::cos(ra) * nutation.longitude + std::sin(ra) * nutation.obliquity;
    double equinoxes =
        ln_get_apparent_sidereal_time(julianDay) - ln_get_mean_sidereal_time(julianDay);
    equinoxes -= 24 * std::round(equinoxes / 24);
    apparent.ra -= 15 * equinoxes;
    ln_lnlat_posn observer{};
    observer.lng = longitude;
    observer.lat = latitude;
    ln_hrz_posn horizontal{};
    ln_get_hrz_from_equ(&apparent, &observer, julianDay, &horizontal);
    return horizontal.alt;
}

struct Highest {
    double hours = 0;
    double degrees = -90;
};

// The highest sun of the day: every 10 minutes, then every 5 seconds around the best.
Highest HighestSun(const station::StationFile& place, year_month_day date) {
    Highest best;
    auto consider = [&](double hours) {
        const double height = station::SunHeightDegreesOn(place, date, hours);
        if (height > best.degrees) best = {hours, height};
    };
    for (int minute = 0; minute < 1440; minute += 10)
        consider(minute / 60.0);
    const double coarse = best.hours;
    for (int second = -600; second <= 600; second += 5)
        consider(coarse + second / 3600.0);
    return best;
}

constexpr year_month_day kMarchEquinox{2005y / March / 20};
constexpr year_month_day kSeptemberEquinox{2005y / September / 22};
constexpr year_month_day kJuneSolstice{2005y / June / 21};

} // namespace

class TestPlaceSun : public QObject {
    Q_OBJECT
private slots:
    void equinoxNoon_data();
    void equinoxNoon();
    void juneSolstice_data();
    void juneSolstice();
    void polarNightAndMidnightSun_data();
    void polarNightAndMidnightSun();
    void highestSunMovesWithLongitude_data();
    void highestSunMovesWithLongitude();
    void monthMeansTheFifteenth();
    void monthSunAgreesWithTheFullComputation_data();
    void monthSunAgreesWithTheFullComputation();
    void agreesWithNoaaSolarEquations_data();
    void agreesWithNoaaSolarEquations();
    void keepsToLibnovasSun_data();
    void keepsToLibnovasSun();
    void monthSunOnAnyDate();
};

void TestPlaceSun::equinoxNoon_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    for (double latitude : {0.0, 30.0, 55.75, -40.0, -70.0})
        QTest::addRow("%g° %s", latitude, "Greenwich") << latitude << 0.0;
    QTest::newRow("Moscow") << 55.75 << 37.62;
    QTest::newRow("Santiago") << -33.45 << -70.67;
}

void TestPlaceSun::equinoxNoon() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    for (const year_month_day date : {kMarchEquinox, kSeptemberEquinox}) {
        const double noon = HighestSun(Place(latitude, longitude), date).degrees;
        QVERIFY2(std::fabs(noon - (90 - std::fabs(latitude))) < 0.5,
                 qPrintable(QString::number(noon)));
    }
}

void TestPlaceSun::juneSolstice_data() {
    QTest::addColumn<double>("latitude");
    for (double latitude : {23.44, 40.0, 55.75, 66.0})
        QTest::addRow("%g°", latitude) << latitude;
}

// North of the tropic the noon sun stands 23.44° higher at the June solstice than at the
// equinoxes.
void TestPlaceSun::juneSolstice() {
    QFETCH(double, latitude);
    const double equinox = HighestSun(Place(latitude), kMarchEquinox).degrees;
    const double solstice = HighestSun(Place(latitude), kJuneSolstice).degrees;
    QVERIFY2(std::fabs(solstice - (90 - latitude + 23.44)) < 0.5,
             qPrintable(QString::number(solstice)));
    QVERIFY2(std::fabs(solstice - equinox - 23.44) < 0.5,
             qPrintable(QString::number(solstice - equinox)));
}

void TestPlaceSun::polarNightAndMidnightSun_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("sunUp"); // all day, or not at all
    QTest::newRow("north, December") << 80.0 << 12 << false;
    QTest::newRow("north, June") << 80.0 << 6 << true;
    QTest::newRow("south, June") << -75.0 << 6 << false;
    QTest::newRow("south, December") << -75.0 << 12 << true;
    QTest::newRow("pole, January") << 90.0 << 1 << false;
}

void TestPlaceSun::polarNightAndMidnightSun() {
    QFETCH(double, latitude);
    QFETCH(int, month);
    QFETCH(bool, sunUp);
    for (const double longitude : {-150.0, 0.0, 100.0}) {
        const station::StationFile place = Place(latitude, longitude, longitude / 15);
        for (int minute = 0; minute <= 1440; minute += 5) {
            const double height = station::SunHeightDegrees(place, month, minute / 60.0);
            QVERIFY2(sunUp ? height > 0 : height <= 0,
                     qPrintable(QString("%1 at %2 min").arg(height).arg(minute)));
        }
    }
}

void TestPlaceSun::highestSunMovesWithLongitude_data() {
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("utcOffset");
    QTest::addColumn<double>("minutesLater"); // than at Greenwich with the same clock
    QTest::newRow("30° east") << 30.0 << 0.0 << -120.0;
    QTest::newRow("45° west") << -45.0 << 0.0 << 180.0;
    QTest::newRow("one degree east") << 1.0 << 0.0 << -4.0;
    QTest::newRow("45° east, UTC+3") << 45.0 << 3.0 << 0.0;
    QTest::newRow("Moscow, UTC+3") << 37.62 << 3.0 << 180 - 4 * 37.62;
}

void TestPlaceSun::highestSunMovesWithLongitude() {
    QFETCH(double, longitude);
    QFETCH(double, utcOffset);
    QFETCH(double, minutesLater);
    for (const year_month_day date : {kMarchEquinox, kJuneSolstice}) {
        const double greenwich = HighestSun(Place(50), date).hours;
        const double here = HighestSun(Place(50, longitude, utcOffset), date).hours;
        const double later = (here - greenwich) * 60;
        // The sun's own motion over the hours between the two noons moves it by seconds.
        QVERIFY2(std::fabs(later - minutesLater) < 0.5, qPrintable(QString::number(later)));
    }
}

void TestPlaceSun::monthMeansTheFifteenth() {
    const station::StationFile place = Place(55.75, 37.62, 3);
    for (int month = 1; month <= 12; ++month)
        for (double hours : {0.0, 9.25, 12.0, 24.0})
            QCOMPARE(
                station::SunHeightDegrees(place, month, hours),
                station::SunHeightDegreesOn(
                    place, 2005y / std::chrono::month(static_cast<unsigned>(month)) / 15, hours));
    // The equinox is on the 20th: on the 15th of March the noon sun is still below 90° − φ.
    const double noon = station::SunHeightDegrees(Place(0), 3, 12.1);
    QVERIFY2(noon < 88.5 && noon > 86.5, qPrintable(QString::number(noon)));
}

void TestPlaceSun::monthSunAgreesWithTheFullComputation_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("utcOffset");
    QTest::addColumn<int>("month");
    QTest::newRow("Moscow, January") << 55.75 << 37.62 << 3.0 << 1;
    QTest::newRow("date line, March") << -10.0 << 179.5 << 12.0 << 3;
    QTest::newRow("Alaska, June") << 64.8 << -147.7 << -9.0 << 6;
    QTest::newRow("far ahead, December") << -45.0 << -179.0 << 14.0 << 12;
}

void TestPlaceSun::monthSunAgreesWithTheFullComputation() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, utcOffset);
    QFETCH(int, month);
    const station::StationFile place = Place(latitude, longitude, utcOffset);
    const station::MonthSun sun(place, month);
    for (int minute = -30; minute <= 1470; minute += 7) {
        const double hours = minute / 60.0;
        const double full = station::SunHeightDegrees(place, month, hours);
        QVERIFY2(
            std::fabs(sun.HeightDegrees(hours) - full) < 1e-5,
            qPrintable(
                QString("%1 h: %2 against %3").arg(hours).arg(sun.HeightDegrees(hours)).arg(full)));
    }
}

void TestPlaceSun::agreesWithNoaaSolarEquations_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("utcOffset");
    QTest::addColumn<int>("year");
    QTest::newRow("Moscow 2010") << 55.75 << 37.62 << 3.0 << 2010;
    QTest::newRow("Sydney 2025") << -33.87 << 151.21 << 10.0 << 2025;
    QTest::newRow("Denver 2005") << 39.74 << -104.99 << -7.0 << 2005;
    QTest::newRow("Singapore 1990") << 1.35 << 103.82 << 8.0 << 1990;
}

// Every hour of the 15th of every month: the sun within 0.01 degrees of NOAA's equations.
void TestPlaceSun::agreesWithNoaaSolarEquations() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, utcOffset);
    QFETCH(int, year);
    const station::StationFile place = Place(latitude, longitude, utcOffset);
    double worst = 0;
    for (unsigned month = 1; month <= 12; ++month)
        for (int hour = 0; hour < 24; ++hour) {
            const year_month_day date{std::chrono::year{year}, std::chrono::month{month}, 15d};
            const double ours = station::SunHeightDegreesOn(place, date, hour);
            const double noaa = NoaaHeight(latitude, longitude, utcOffset, date, hour);
            worst = std::max(worst, std::fabs(ours - noaa));
        }
    QVERIFY2(worst < 0.01, qPrintable(QString("%1 degrees from NOAA's sun").arg(worst)));
}

void TestPlaceSun::keepsToLibnovasSun_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("utcOffset");
    QTest::addColumn<int>("year");
    QTest::newRow("Moscow 2005") << 55.75 << 37.62 << 3.0 << 2005;
    QTest::newRow("Equator, Greenwich 1950") << 0.0 << 0.0 << 0.0 << 1950;
    QTest::newRow("Svalbard 1990") << 78.22 << 15.65 << 1.0 << 1990;
    QTest::newRow("Sydney 2025") << -33.87 << 151.21 << 10.0 << 2025;
    QTest::newRow("Date line 2050") << -10.0 << 179.5 << 12.0 << 2050;
    QTest::newRow("Alaska 2045") << 64.8 << -147.7 << -9.0 << 2045;
    QTest::newRow("Far ahead, 1955") << -45.0 << -179.0 << 14.0 << 1955;
    QTest::newRow("South Pole 2012") << -90.0 << 0.0 << 0.0 << 2012;
}

// Every 20 minutes of the 1st and the 15th of every month: the sun within 0.01 degrees of the
// sun libnova gave, both the full computation and a month's interpolated sun, for the years of
// records (1950–2050). Further from 2000 the two part slowly: libnova's solar position, referred
// to the ecliptic of J2000, is turned into right ascension and declination with the obliquity of
// the date and then precessed, which tilts it by the obliquity's change, 0.013° a century; the
// program's sun keeps to NOAA's equations (above) in every year.
void TestPlaceSun::keepsToLibnovasSun() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, utcOffset);
    QFETCH(int, year);
    const station::StationFile place = Place(latitude, longitude, utcOffset);
    double worst = 0;
    for (unsigned month = 1; month <= 12; ++month)
        for (const unsigned day : {1u, 15u}) {
            const year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                      std::chrono::day{day}};
            const station::MonthSun sun(place, date);
            for (int minute = 0; minute <= 1440; minute += 20) {
                const double hours = minute / 60.0;
                const double libnova = LibnovaHeight(latitude, longitude, utcOffset, date, hours);
                worst = std::max(
                    {worst, std::fabs(station::SunHeightDegreesOn(place, date, hours) - libnova),
                     std::fabs(sun.HeightDegrees(hours) - libnova)});
            }
        }
    qInfo("%s: %.2g degrees at most from libnova's sun", QTest::currentDataTag(), worst);
    QVERIFY2(worst < 0.01, qPrintable(QString("%1 degrees from libnova's sun").arg(worst)));
}

void TestPlaceSun::monthSunOnAnyDate() {
    const station::StationFile place = Place(48.2, 16.37, 1);
    const station::MonthSun fifteenth(place, 4);
    const station::MonthSun sameDay(place, 2005y / April / 15);
    const station::MonthSun later(place, 2005y / April / 30);
    for (double hours : {0.0, 6.5, 12.0, 18.25}) {
        QCOMPARE(fifteenth.HeightDegrees(hours), sameDay.HeightDegrees(hours));
        // A fortnight after the 15th of April the noon sun stands higher.
        if (hours == 12.0) QVERIFY(later.HeightDegrees(hours) > fifteenth.HeightDegrees(hours) + 3);
    }
    // A place on another clock sees the same sun: one month's sun serves every clock of a grid.
    for (const double utcOffset : {-14.0, -3.5, 0.0, 5.75, 14.0}) {
        const station::MonthSun own(Place(-33.9, 18.4, utcOffset), 4);
        const station::MonthSun seen = fifteenth.SeenFrom(-33.9, 18.4, utcOffset);
        for (int minute = -30; minute <= 1470; minute += 13)
            QCOMPARE(seen.HeightDegrees(minute / 60.0), own.HeightDegrees(minute / 60.0));
    }
}

QTEST_APPLESS_MAIN(TestPlaceSun)
#include "test_place_sun.moc"
