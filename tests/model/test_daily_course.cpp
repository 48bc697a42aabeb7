// Hourly temperatures from daily extremes: every method's day, the model's day reaching each
// day's Tmin and Tmax exactly, gaps and neighbours, refusals, and the shares fitted from a
// record.

#include "fits/extended_model.h"
#include "float_error.h"
#include "hours/daily_course.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace std::chrono;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The sun at 45° N on the station's clock, solar noon at 12: declination by day of year.
double Sun45(year_month_day date, double hours) {
    const double day = (sys_days{date} - sys_days{date.year() / January / 1}).count();
    const double declination = -23.44 * std::cos(2 * std::numbers::pi * (day + 10) / 365);
    const double rad = std::numbers::pi / 180;
    const double sine =
        std::sin(45 * rad) * std::sin(declination * rad) +
        std::cos(45 * rad) * std::cos(declination * rad) * std::cos((hours - 12) * 15 * rad);
    return std::asin(sine) / rad;
}

// A month's mean day at 45° N (the sun of its 15th) as the extended model makes it.
model::StationMonth MadeMonth(int month, const model::ExtendedParams& params) {
    model::StationMonth made;
    const year_month_day date{2021y / std::chrono::month(month) / 15};
    made.sun = [date](double x) {
        return std::max(0.0, Sun45(date, 24 * x) * std::numbers::pi / 180);
    };
    for (int h = 0; h < 24; ++h)
        made.hours.push_back(h);
    made.observed = model::ExtendedCourse(made.sun, params, made.hours);
    return made;
}

// Days of a changing weather: warm, a cold front, a missing day, recovery.
model::DailyExtremes Weather() {
    return {2021y / May / 30, {10, 12, 4, kNaN, 6, 8.5, 8.5}, {25, 26, 11, kNaN, 19, 22, 8.5}};
}

} // namespace

class TestDailyCourse : public QObject {
    Q_OBJECT

private slots:
    // Every method gives a day for every date with both extremes, in order; the model's hourly
    // values reach the day's Tmin and Tmax to 0.01 °C and stay between them.
    void everyMethodEveryDay_data() {
        QTest::addColumn<QString>("method");
        for (const model::DailyMethod method : model::DailyMethods())
            QTest::newRow(std::string(model::DailyMethodName(method)).c_str())
                << QString::fromStdString(std::string(model::DailyMethodName(method)));
    }
    void everyMethodEveryDay() {
        QFETCH(QString, method);
        model::DailyCourseSettings settings;
        settings.method = *model::ParseDailyMethod(method.toStdString());
        settings.latitude = 45;
        const model::DailyExtremes days = Weather();
        const std::vector<model::HourlyDay> hourly = model::HourlyFromDaily(days, Sun45, settings);
        QCOMPARE(hourly.size(), std::size_t(6));
        QCOMPARE(hourly[2].date, 2021y / June / 1);
        QCOMPARE(hourly[3].date, 2021y / June / 3); // June 2 has no extremes
        for (const model::HourlyDay& day : hourly)
            for (double t : day.T)
                QVERIFY(std::isfinite(t));
        if (settings.method != model::DailyMethod::Model) return;
        for (const model::HourlyDay& day : hourly) {
            const auto i = (sys_days{day.date} - sys_days{days.first}).count();
            const auto [low, high] = std::minmax_element(day.T.begin(), day.T.end());
            QVERIFY2(std::fabs(*low - days.tmin[i]) <= 0.01, qPrintable(QString::number(*low)));
            QVERIFY2(std::fabs(*high - days.tmax[i]) <= 0.01, qPrintable(QString::number(*high)));
        }
    }

    // The model's night joins the next day: after the cold front the evening of May 31 comes down
    // toward June 1's minimum of 4 °C, but not below its own 12.
    void nightsJoinTheirNeighbours() {
        model::DailyCourseSettings settings;
        settings.latitude = 45;
        const auto hourly = model::HourlyFromDaily(Weather(), Sun45, settings);
        const model::HourlyDay& may31 = hourly[1];
        QVERIFY(may31.T[23] < may31.T[20]);
        QVERIFY(*std::min_element(may31.T.begin(), may31.T.end()) >= 12);
        // June 1's early hours go on falling from there to its minimum of 4 °C.
        const std::array<double, 24>& june1 = hourly[2].T;
        const auto lowest = std::min_element(june1.begin(), june1.end()) - june1.begin();
        QVERIFY(june1[0] <= may31.T[23]);
        for (auto h = 1; h <= lowest; ++h)
            QVERIFY(june1[h] <= june1[h - 1]);
        // A day with Tmin = Tmax is that temperature all day.
        for (double t : hourly.back().T)
            QCOMPARE(t, 8.5);
    }

    // With shares 0 and 1 the course of the model's periodic day is scaled onto the extremes:
    // the hours keep their order by the fitted shape, and a month's own coefficients are used.
    void monthCoefficientsUsed() {
        model::DailyCourseSettings settings;
        settings.latitude = 45;
        model::CourseCoefficients k;
        k.kNight = 3;
        k.kMix = 100;
        k.floorShare = 0;
        k.spanShare = 1;
        settings.months[6] = k;
        const model::DailyExtremes one{2021y / June / 10, {10, 10, 10}, {20, 20, 20}};
        const auto fitted = model::HourlyFromDaily(one, Sun45, settings);
        settings.months[6]->kMix = 0;
        const auto heatBalance = model::HourlyFromDaily(one, Sun45, settings);
        // The deepening layer ends the warming sooner: warmer in the late morning than the same
        // day with one rate.
        QVERIFY(fitted[1].T[10] > heatBalance[1].T[10] + 0.1);
    }

    // A run rebuilt a day at a time by two places that each see half of it (as a grid's chunks
    // are; each month and day met once, so each piece's own dates give the sun) equals
    // HourlyFromDaily over the whole run, for every method; and a day's sums are those of its
    // hours.
    void placeDaysInPiecesAndSums() {
        const model::DailyExtremes days{2021y / December / 28,
                                        {-3, -1, 2, 0.5, -4, -6, kNaN, -2, 1, 3},
                                        {4, 6, 9, 7.5, 2, 1, kNaN, 5, 8, 10}};
        const std::size_t n = days.tmin.size();
        for (const model::DailyMethod method : model::DailyMethods()) {
            model::DailyCourseSettings settings;
            settings.method = method;
            settings.latitude = 45;
            const auto whole = model::HourlyFromDaily(days, Sun45, settings);
            std::vector<std::array<double, 24>> pieces;
            model::PlaceDays place;
            for (std::size_t i = 0; i < n; ++i) {
                if (i == 0 || i == n / 2) place.Reset(Sun45, settings);
                if (std::isnan(days.tmin[i])) continue;
                const auto have = [&](std::size_t j) { return j < n && !std::isnan(days.tmin[j]); };
                model::ShapeDay day{
                    days.tmin[i], days.tmax[i], days.tmin[i], days.tmax[i], days.tmin[i], 6, 18};
                if (i > 0 && have(i - 1))
                    day.tminPrev = days.tmin[i - 1], day.tmaxPrev = days.tmax[i - 1];
                if (have(i + 1)) day.tminNext = days.tmin[i + 1];
                pieces.push_back(
                    place.Hours(year_month_day{sys_days{days.first} + std::chrono::days(i)}, day));
            }
            QCOMPARE(pieces.size(), whole.size());
            for (std::size_t d = 0; d < whole.size(); ++d)
                QVERIFY(pieces[d] == whole[d].T);
        }
        std::array<double, 24> T{};
        for (int h = 0; h < 24; ++h)
            T[h] = h - 4.0; // -4 … 19 °C
        using model::HourSum;
        QCOMPARE(model::SumOfHours(T, {HourSum::HoursInRange, -1e300, 7.2, 0}), 12.0); // ≤ 7.2
        QCOMPARE(model::SumOfHours(T, {HourSum::HoursInRange, 0, 7.2, 0}), 7.0);       // 1 … 7
        QCOMPARE(model::SumOfHours(T, {HourSum::DegreeHoursAbove, 0, 0, 10}), 45.0);   // 1 … 9
        QCOMPARE(model::SumOfHours(T, {HourSum::DegreeHoursBelow, 0, 0, -2}), 3.0);    // 2 + 1
    }

    void refusals() {
        model::DailyCourseSettings settings;
        const model::DailyExtremes inverted{2021y / January / 1, {5, 12}, {10, 11}};
        try {
            model::HourlyFromDaily(inverted, Sun45, settings);
            QFAIL("a Tmin above its Tmax was taken");
        } catch (const model::UserError& error) {
            QVERIFY(QString(error.what()).contains("2021-01-02"));
        }
        const model::DailyExtremes uneven{2021y / January / 1, {5, 6}, {10}};
        QVERIFY_THROWS_EXCEPTION(model::UserError, model::HourlyFromDaily(uneven, Sun45, settings));
        const model::DailyExtremes infinite{2021y / January / 1, {5}, {INFINITY}};
        QVERIFY_THROWS_EXCEPTION(model::UserError,
                                 model::HourlyFromDaily(infinite, Sun45, settings));
        QVERIFY(!model::ParseDailyMethod("harmonic"));
    }

    // A polar night: no sun at all (70° N in December on this sun), and still the extremes.
    void polarNight() {
        const auto arctic = [](year_month_day, double) { return -10.0; };
        model::DailyCourseSettings settings;
        settings.latitude = 75;
        const model::DailyExtremes days{2021y / December / 20, {-30, -25}, {-20, -18}};
        const auto hourly = model::HourlyFromDaily(days, arctic, settings);
        QCOMPARE(*std::min_element(hourly[0].T.begin(), hourly[0].T.end()), -30.0);
        QCOMPARE(*std::max_element(hourly[0].T.begin(), hourly[0].T.end()), -20.0);
    }

    // Shares fitted from a record the model made with known shares come back.
    void sharesFromARecord() {
        model::DailyCourseSettings settings;
        model::CourseCoefficients k;
        k.kNight = 3;
        k.kMix = 100;
        k.floorShare = 0.15;
        k.spanShare = 0.7;
        settings.months[7] = k;
        model::DailyExtremes days{2021y / July / 1, {}, {}};
        for (int i = 0; i < 31; ++i) {
            days.tmin.push_back(14);
            days.tmax.push_back(27);
        }
        const std::vector<model::HourlyDay> record = model::HourlyFromDaily(days, Sun45, settings);
        std::array<std::optional<model::CourseCoefficients>, 13> months{};
        months[7] = k;
        months[7]->floorShare = 0.1;
        months[7]->spanShare = 0.8;
        model::FitCourseShares(record, Sun45, months);
        QVERIFY2(std::fabs(months[7]->floorShare - 0.15) < 1e-3,
                 qPrintable(QString::number(months[7]->floorShare)));
        QVERIFY(std::fabs(months[7]->spanShare - 0.7) < 1e-3);
        // Too few days keep the shares as they were.
        std::array<std::optional<model::CourseCoefficients>, 13> few{};
        few[7] = months[7];
        few[7]->floorShare = 0.3;
        model::FitCourseShares(std::span(record).first(5), Sun45, few);
        QCOMPARE(few[7]->floorShare, 0.3);
        // Every other day without values, as a record split into days to fit on and days to
        // test on has them: the neighbours without extremes count with the day's own.
        std::vector<model::HourlyDay> halved = record;
        for (std::size_t i = 1; i < halved.size(); i += 2)
            halved[i].T.fill(kNaN);
        std::array<std::optional<model::CourseCoefficients>, 13> alternate{};
        alternate[7] = few[7];
        model::FitCourseShares(halved, Sun45, alternate);
        QVERIFY2(std::fabs(alternate[7]->floorShare - 0.15) < 1e-3,
                 qPrintable(QString::number(alternate[7]->floorShare)));
    }

    // A month whose free fit trades kNight against TGround (a slow relaxation toward a ground far
    // below any temperature of the month: the night cools almost linearly) is rebuilt from the
    // record, not from the defaults: kNight held, kMix fitted to the month's own day; a month
    // without a fitted day, or whose day the sun cannot make (the warmest hour before dawn),
    // takes the defaults.
    void illConditionedMonthFromTheRecord() {
        std::array<std::optional<model::StationMonth>, 13> months{};
        months[5] = MadeMonth(5, {40, 12, 2, 100});
        months[6] = MadeMonth(6, {40, 14, 4, 100});
        months[8] = MadeMonth(8, {40, 15, 3, 100});
        months[7] = MadeMonth(7, {100, -310, 0.03, 400});
        months[9] = MadeMonth(9, {40, 15, 3, 100});
        for (double& t : months[9]->observed)
            t = -t; // cooled by the sun
        const model::ExtendedFit free = model::FitExtended(*months[7]);
        QVERIFY(free.determinability.Flagged() || free.rateAtEdge);

        const auto fitted = model::FitCourseCoefficients(months, 45);
        struct Case {
            int month;
            model::CoefficientSource source;
        };
        for (const Case c :
             {Case{5, model::CoefficientSource::Fitted}, Case{6, model::CoefficientSource::Fitted},
              Case{7, model::CoefficientSource::Constrained},
              Case{9, model::CoefficientSource::Default},
              Case{10, model::CoefficientSource::Default}})
            QVERIFY2(
                model::SourceOf(fitted, c.month) == c.source,
                qPrintable(QString("month %1: %2")
                               .arg(c.month)
                               .arg(model::CoefficientSourceName(model::SourceOf(fitted, c.month))
                                        .data())));
        QCOMPARE(model::CoefficientSourceName(model::CoefficientSource::Constrained),
                 std::string_view("constrained"));
        // The month the fits cannot take keeps the default rates, for its shares to be fitted.
        QVERIFY(fitted[9] && !fitted[10]);
        QCOMPARE(fitted[9]->kNight, model::DefaultCourseCoefficients(45, 9).kNight);
        // A determined fit with kNight held, close to the month's day.
        QVERIFY(fitted[7]->kMix > 0);
        const model::ExtendedFit held = model::FitExtendedWithNight(*months[7], fitted[7]->kNight);
        QVERIFY2(held.Rms < 0.3, qPrintable(QString::number(held.Rms)));
        QVERIFY(!held.determinability.Flagged());

        // Rebuilt from its own coefficients, a day of the month follows the month's course more
        // closely than with the defaults by latitude.
        const auto [low, high] =
            std::minmax_element(months[7]->observed.begin(), months[7]->observed.end());
        const model::DailyExtremes days{
            2021y / July / 14, {*low, *low, *low}, {*high, *high, *high}};
        model::DailyCourseSettings settings;
        settings.latitude = 45;
        settings.months[7] = model::DefaultCourseCoefficients(45, 7);
        settings.months[7]->floorShare = 0, settings.months[7]->spanShare = 1;
        const auto byDefault = model::HourlyFromDaily(days, Sun45, settings);
        settings.months = fitted;
        settings.months[7]->floorShare = 0, settings.months[7]->spanShare = 1;
        const auto fromRecord = model::HourlyFromDaily(days, Sun45, settings);
        double own = 0, defaults = 0;
        for (int h = 0; h < 24; ++h) {
            own += std::pow(fromRecord[1].T[h] - months[7]->observed[h], 2);
            defaults += std::pow(byDefault[1].T[h] - months[7]->observed[h], 2);
        }
        QVERIFY2(own < defaults / 2, qPrintable(QString("%1 against %2").arg(own).arg(defaults)));
    }

    void defaultsByLatitudeAndSeason() {
        QCOMPARE(model::DefaultCourseCoefficients(-3, 1).kNight, 4.5);
        QCOMPARE(model::DefaultCourseCoefficients(45, 7).kMix, 80.0);
        QCOMPARE(model::DefaultCourseCoefficients(-45, 1).kMix, 80.0); // the south's summer
        QCOMPARE(model::DefaultCourseCoefficients(65, 12).kNight, 20.0);
    }
};

QTEST_APPLESS_MAIN(TestDailyCourse)
#include "test_daily_course.moc"
