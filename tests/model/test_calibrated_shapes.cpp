// The shapes calibrated to a station's own record: Parton & Logan's a, b and c fitted to its
// days, and its month × hour empirical curve, each on a small table of days worked by hand.

#include "float_error.h"
#include "hours/daily_course.h"
#include "shapes/empirical_curve.h"
#include "shapes/parton_logan_fit.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A day of `month` whose 24 hours are `base` but for the hours given, its extremes tmin, tmax.
model::CalibrationDay Day(int month, double tmin, double tmax, double base,
                          std::initializer_list<std::pair<int, double>> hours) {
    model::CalibrationDay day;
    day.month = month;
    day.day = model::PeriodicShapeDay(tmin, tmax, 6, 18);
    day.T.fill(base);
    for (const auto& [hour, value] : hours)
        day.T[static_cast<std::size_t>(hour)] = value;
    return day;
}

void Repeat(std::vector<model::CalibrationDay>& days, int times, const model::CalibrationDay& day) {
    for (int i = 0; i < times; ++i)
        days.push_back(day);
}

// The days of a run of 14 dates (sunrise 6, sunset 18) whose hours are Parton & Logan's course
// with `k`, each day's night falling toward the next day's minimum.
std::vector<model::CalibrationDay> PartonLoganDays(const model::PartonLoganConstants& k) {
    const double tmin[15] = {2, 4, 1, 6, 5, 3, 8, 7, 4, 2, 5, 9, 6, 3, 4};
    const double range[15] = {8, 12, 6, 10, 14, 9, 7, 11, 13, 5, 10, 8, 12, 9, 7};
    std::vector<model::CalibrationDay> days;
    for (int d = 1; d < 14; ++d) {
        model::CalibrationDay day;
        day.month = 7;
        day.day = {
            tmin[d - 1], tmin[d - 1] + range[d - 1], tmin[d], tmin[d] + range[d], tmin[d + 1], 6,
            18};
        for (int h = 0; h < 24; ++h)
            day.T[static_cast<std::size_t>(h)] = model::PartonLogan(day.day, h, k);
        days.push_back(day);
    }
    return days;
}

} // namespace

class TestCalibratedShapes : public QObject {
    Q_OBJECT

private slots:
    // Ten January days of equal range, their minimum and maximum an hour apart from one half to
    // the other: the mean shares are 0.25 at 5 and 6 h, 0.75 at 14 and 15 h, 0.5 elsewhere.
    // Stretched to 0…1 they would miss each day by a quarter of its range at two more hours
    // (per day 0.5·R² against 0.25·R²): the curve stays as averaged.
    void meanSharesOfEqualDays() {
        std::vector<model::CalibrationDay> days;
        Repeat(days, 5, Day(1, 0, 10, 5, {{5, 0}, {14, 10}}));
        Repeat(days, 5, Day(1, -4, 4, 0, {{6, -4}, {15, 4}}));
        const model::EmpiricalCurve curve = model::FitEmpiricalCurve(days);
        QVERIFY(curve.months[1].has_value());
        const model::EmpiricalMonth& january = *curve.months[1];
        QCOMPARE(january.days, 10);
        QVERIFY(!january.stretched);
        for (int h = 0; h < 24; ++h) {
            const double expected = h == 5 || h == 6 ? 0.25 : h == 14 || h == 15 ? 0.75 : 0.5;
            QCOMPARE(january.share[static_cast<std::size_t>(h)], expected);
        }
        // A day of −2…8 °C: 0.75 of its range above −2 at 14 h.
        QCOMPARE(model::EmpiricalHour(january, model::PeriodicShapeDay(-2, 8, 6, 18), 14), 5.5);
        for (int m = 2; m <= 12; ++m)
            QVERIFY(!curve.months[static_cast<std::size_t>(m)]);
    }

    // Five clear days of 0…20 °C that reach both extremes at 5 and 14 h, and five overcast ones
    // of 0…2 °C at 1 °C every hour: the mean shares are 0.25, 0.75 and 0.5. Stretched back to
    // 0…1 they fit the clear days exactly and miss the overcast ones by 1 °C at two hours
    // (10 °C² in all), where as averaged they miss the clear days by 5 °C (252.5 °C²).
    void stretchedWhereItFitsBetter() {
        std::vector<model::CalibrationDay> days;
        Repeat(days, 5, Day(3, 0, 20, 10, {{5, 0}, {14, 20}}));
        Repeat(days, 5, Day(3, 0, 2, 1, {}));
        const model::EmpiricalCurve curve = model::FitEmpiricalCurve(days);
        QVERIFY(curve.months[3].has_value());
        QVERIFY(curve.months[3]->stretched);
        QCOMPARE(curve.months[3]->share[5], 0.0);
        QCOMPARE(curve.months[3]->share[14], 1.0);
        QCOMPARE(curve.months[3]->share[0], 0.5);
    }

    // A month with too few days, or with an hour that too few days have, has no curve and a
    // reason naming it; a day with fewer than 18 hours does not count.
    void tooFewDaysRefusedByName() {
        std::vector<model::CalibrationDay> days;
        Repeat(days, 9, Day(2, 0, 10, 5, {{5, 0}, {14, 10}}));
        // 17 hours: not counted.
        Repeat(days, 3,
               Day(2, 0, 10, 5,
                   {{5, 0},
                    {14, 10},
                    {0, kNaN},
                    {1, kNaN},
                    {2, kNaN},
                    {3, kNaN},
                    {20, kNaN},
                    {21, kNaN},
                    {22, kNaN}}));
        // Ten days of 22 hours, two of them without 7 h and 8 h.
        Repeat(days, 8, Day(4, 0, 10, 5, {{5, 0}, {14, 10}, {7, kNaN}, {8, kNaN}}));
        Repeat(days, 2, Day(4, 0, 10, 5, {{5, 0}, {14, 10}}));
        const model::EmpiricalCurve curve = model::FitEmpiricalCurve(days);
        QVERIFY(!curve.months[2] && !curve.months[4]);
        QCOMPARE(QString::fromStdString(model::Text(*curve.refusals[2])),
                 QString("Эмпирическая кривая станции: в месяце 2 обучающих суток (хотя бы 18 "
                         "часов) 9, а нужно не меньше 10."));
        QCOMPARE(QString::fromStdString(model::Text(*curve.refusals[4])),
                 QString("Эмпирическая кривая станции: в месяце 4 в 7 ч значений обучающих суток "
                         "2, а нужно не меньше 10."));
    }

    // Thirteen days of Parton & Logan's course with a = 2.5 h, b = 3.5, c = 0.75 h give those
    // constants back; the published ones (1.86, 2.2, −0.17) start the search.
    void partonLoganConstantsRecovered() {
        const model::PartonLoganConstants truth{2.5, 3.5, 0.75};
        const model::PartonLoganFit fit = model::FitPartonLogan(PartonLoganDays(truth));
        QCOMPARE(fit.days, 13);
        QVERIFY2(std::fabs(fit.constants.a - truth.a) < 1e-5,
                 qPrintable(QString::number(fit.constants.a)));
        QVERIFY2(std::fabs(fit.constants.b - truth.b) < 1e-5,
                 qPrintable(QString::number(fit.constants.b)));
        QVERIFY2(std::fabs(fit.constants.c - truth.c) < 1e-5,
                 qPrintable(QString::number(fit.constants.c)));
        QVERIFY(fit.rms < 1e-6);
    }

    // Fewer than ten whole days (a day missing an hour is not whole): refused, with the count.
    void partonLoganTooFewWholeDays() {
        std::vector<model::CalibrationDay> days = PartonLoganDays({2, 3, 1});
        for (std::size_t i = 0; i < 4; ++i)
            days[i].T[3] = kNaN;
        try {
            model::FitPartonLogan(days);
            QFAIL("refused");
        } catch (const model::UserError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains("9 целых суток"), error.what());
        }
    }

    // The rebuilding takes the calibration it is given: Parton & Logan with a = 2 h, b = 3,
    // c = 1 h, at noon of a day of 10…20 °C with sunrise at 6 h and sunset at 18 h is
    // 10 + 10·sin(π·5/16) = 18.314696 °C (by the equator's sun near the equinox); without a
    // calibration, both shapes refuse.
    void rebuiltWithTheirCalibration() {
        const model::DatedSun equator = [](std::chrono::year_month_day, double hour) {
            return 90 - std::fabs(hour - 12) * 15;
        };
        model::DailyExtremes extremes{std::chrono::year_month_day{std::chrono::year{2020},
                                                                  std::chrono::month{3},
                                                                  std::chrono::day{20}},
                                      {10, 10, 10},
                                      {20, 20, 20}};
        model::DailyCourseSettings settings;
        settings.method = model::DailyMethod::PartonLoganFitted;
        for (const model::DailyMethod method :
             {model::DailyMethod::PartonLoganFitted, model::DailyMethod::Empirical}) {
            settings.method = method;
            QVERIFY_THROWS_EXCEPTION(model::UserError,
                                     model::HourlyFromDaily(extremes, equator, settings));
        }
        settings.method = model::DailyMethod::PartonLoganFitted;
        settings.calibrated.partonLogan = model::PartonLoganConstants{2, 3, 1};
        const auto days = model::HourlyFromDaily(extremes, equator, settings);
        QCOMPARE(days.size(), std::size_t{3});
        QVERIFY(std::fabs(days[1].T[12] - 18.314696) < 1e-5);
        settings.method = model::DailyMethod::Empirical;
        model::EmpiricalMonth march;
        march.share.fill(0.5);
        march.share[14] = 1;
        settings.calibrated.empirical.months[3] = march;
        const auto empirical = model::HourlyFromDaily(extremes, equator, settings);
        QCOMPARE(empirical[0].T[14], 20.0);
        QCOMPARE(empirical[0].T[3], 15.0);
    }
};

QTEST_GUILESS_MAIN(TestCalibratedShapes)
#include "test_calibrated_shapes.moc"
