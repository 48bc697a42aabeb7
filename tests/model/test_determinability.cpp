// Whether a fitted month is an answer: both fits judged by one rule, on days made by the model
// at ordinary places (every month an answer, as before) and at places where the sun cannot
// determine anything (polar night, the pole's flat sun, a nearly unrelaxed air).

#include "auto_fit.h"
#include "fits/determinability.h"
#include "fits/least_squares.h"
#include "float_error.h"
#include "month_day.h"
#include "place_sun.h"
#include "station_file.h"
#include "tables.h"

#include <QTest>

#include <cmath>
#include <numbers>
#include <string>

using model::FitStatus;
using model::UserError;

// Makes the enum usable as a test column: QTest stores each cell by its meta-type, so addColumn
// and QFETCH of a FitStatus need this declaration.
Q_DECLARE_METATYPE(model::FitStatus)

namespace {

// Time is counted in days here, so ten minutes are 10/1440 ≈ 0.00694.
constexpr double kTenMinutes = 10 / 1440.0;

// Returns a function of x in days: x = 0.5 asks for the height at 24 · 0.5 = 12 h. Degrees become
// radians, and a sun on or below the horizon gives exactly 0. The lambda holds its own copy of
// `sun`, because the local one is gone once this function returns.
model::SunHeight PlaceSun(double latitude, double longitude, double utcOffset, int month) {
    station::StationFile place;
    place.latitude = latitude;
    place.longitude = longitude;
    place.utc_offset = utcOffset;
    const station::MonthSun sun(place, month);
    return [sun](double x) {
        const double height = sun.HeightDegrees(24.0 * x);
        return height > 0 ? height * (std::numbers::pi / 180) : 0.0;
    };
}

// Hourly means of the month made by the model itself: kDay 60, TGround 2, kNight 3 at a 10-minute
// step, thirty days from 2 °C, the last day's samples. Where the sun never rises, a day of 2 °C.
model::StationMonth ModelMonth(double latitude, double longitude, double utcOffset, int month) {
    model::StationMonth input;
    for (int hour = 0; hour < 24; ++hour)
        input.hours.push_back(hour);
    input.observed.assign(24, 2.0);
    input.sun = PlaceSun(latitude, longitude, utcOffset, month);
    model::MonthDay day(input);
    // T starts at TGround, so without sun nothing moves it from 2. Ti needs its 24 slots
    // beforehand, one for each hour in `input.hours`.
    day.state = {.TGround = 2,
                 .kNight = 3,
                 .kDay = 60,
                 .dt = kTenMinutes,
                 .T = 2,
                 .Ti = std::vector<double>(24, 0.0)};
    // Each run goes on from the T and t the run before left in `day.state`. At kNight 3 a
    // deviation shrinks to about e⁻³ ≈ 0.05 of itself in a day, so after thirty days the start
    // value no longer shows in the samples.
    for (int i = 0; i < 30; ++i)
        model::RunOneDay(day.Context());
    input.observed = day.state.Ti;
    return input;
}

// An empty vector would give 0/0, not a number; the one caller passes 24 values.
double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values)
        sum += value;
    return sum / static_cast<double>(values.size());
}

} // namespace

class TestDeterminability : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { model::BuildTables(); }

    // The row's kNight is the one given to the fits; the month itself is made with kNight 3 in
    // every row. The values of a row must follow the order of the columns.
    void judgesBothFitsAlike_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("utcOffset");
        QTest::addColumn<int>("month");
        QTest::addColumn<double>("kNight");
        QTest::addColumn<FitStatus>("status");
        const FitStatus ok = FitStatus::Determined;
        QTest::newRow("45° N, July") << 45.0 << 10.0 << 1.0 << 7 << 3.0 << ok;
        QTest::newRow("45° N, January") << 45.0 << 10.0 << 1.0 << 1 << 3.0 << ok;
        QTest::newRow("60° N, December") << 60.0 << 30.0 << 2.0 << 12 << 3.0 << ok;
        QTest::newRow("60° N, June") << 60.0 << 30.0 << 2.0 << 6 << 3.0 << ok;
        QTest::newRow("10° N, March") << 10.0 << -70.0 << -4.0 << 3 << 3.0 << ok;
        QTest::newRow("35° S, June") << -35.0 << 150.0 << 10.0 << 6 << 3.0 << ok;
        QTest::newRow("35° S, December") << -35.0 << 150.0 << 10.0 << 12 << 3.0 << ok;
        QTest::newRow("78° N, January: polar night")
            << 78.0 << 15.0 << 1.0 << 1 << 3.0 << FitStatus::NoSun;
        QTest::newRow("78° N, November: polar night")
            << 78.0 << 15.0 << 1.0 << 11 << 3.0 << FitStatus::NoSun;
        // This close to the pole the sun's height hardly changes within a day, so its warming is
        // nearly a constant, which a shift of TGround imitates.
        QTest::newRow("South Pole, December: a flat sun")
            << -89.997 << 0.0 << 0.0 << 12 << 3.0 << FitStatus::FlatResponse;
        QTest::newRow("North Pole, August: a flat sun")
            << 90.0 << 0.0 << 0.0 << 8 << 3.0 << FitStatus::FlatResponse;
        // At 0.01 the air loses about 1 % of its excess a day: the response's mean, the mean sun
        // divided by kNight, dwarfs its daily swing, and again it looks like a constant.
        QTest::newRow("45° N, July, kNight 0.01")
            << 45.0 << 10.0 << 1.0 << 7 << 0.01 << FitStatus::FlatResponse;
    }
    void judgesBothFitsAlike() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, utcOffset);
        QFETCH(int, month);
        QFETCH(double, kNight);
        QFETCH(FitStatus, status);
        const model::StationMonth input = ModelMonth(latitude, longitude, utcOffset, month);
        const double mean = Mean(input.observed);
        const model::FieldTexts start = model::StartTexts(mean, mean, kNight, 50, "10");
        // Without sun both fits throw instead of returning a status, so there is nothing to
        // compare, and going on would call them again outside the checks that expect the
        // exception.
        if (status == FitStatus::NoSun) {
            QVERIFY_THROWS_EXCEPTION(UserError,
                                     model::FitLeastSquares(input, kNight, kTenMinutes, false));
            QVERIFY_THROWS_EXCEPTION(UserError, model::AutoFit(input, start));
            return;
        }
        const model::LeastSquaresFit fixed =
            model::FitLeastSquares(input, kNight, kTenMinutes, false);
        QCOMPARE(fixed.determinability.status, status);
        const model::AutoFitResult automatic = model::AutoFit(input, start);
        QCOMPARE(automatic.determinability.status, status);
        // The third fit is made only where the row's kNight is the one that made the month. A fit
        // free to leave 0.01 would not have to share the flat response expected at that value.
        if (kNight == 3) {
            const model::LeastSquaresFit free =
                model::FitLeastSquares(input, kNight, kTenMinutes, true);
            QCOMPARE(free.determinability.status, status);
        }
        // Flagged rows stop at the status: their kDay is not an answer to compare. For the others
        // 0.6 allows 1 % of 60.
        if (status == FitStatus::Determined) {
            QVERIFY(fixed.determinability.conditionNumber < model::kMaxConditionNumber);
            // The model's own kDay is found again, within the difference of the window's day and
            // the fit's day.
            QVERIFY2(std::fabs(fixed.kDay - 60) < 0.6, qPrintable(QString::number(fixed.kDay)));
        }
    }

    // The rule itself: each flag at its boundary.
    void judge_data() {
        QTest::addColumn<double>("condition");
        QTest::addColumn<double>("kDay");
        QTest::addColumn<double>("TGround");
        QTest::addColumn<FitStatus>("status");
        // Observed 0 … 10 °C: TGround may lie in −10 … 20 °C.
        QTest::newRow("an answer") << 3.0 << 50.0 << 1.0 << FitStatus::Determined;
        QTest::newRow("κ at the threshold")
            << model::kMaxConditionNumber << 50.0 << 1.0 << FitStatus::Determined;
        // Just past the limit: together with the row before, it fixes that the threshold itself
        // still counts as determined.
        QTest::newRow("κ above") << model::kMaxConditionNumber * 1.0001 << 50.0 << 1.0
                                 << FitStatus::FlatResponse;
        QTest::newRow("κ infinite") << HUGE_VAL << 50.0 << 1.0 << FitStatus::FlatResponse;
        // Any ordering comparison with a NaN is false, so a rule written only as "κ > limit" would
        // let this row through as determined.
        QTest::newRow("κ not a number") << std::nan("") << 50.0 << 1.0 << FitStatus::FlatResponse;
        QTest::newRow("kDay 0") << 3.0 << 0.0 << 1.0 << FitStatus::NonPositiveKDay;
        QTest::newRow("kDay negative") << 3.0 << -272.0 << 1.0 << FitStatus::NonPositiveKDay;
        // The range is the observed one widened by its own span on both sides: 0 − 10 = −10 and 10
        // + 10 = 20. Both ends belong to it, and 0.01 beyond either is flagged.
        QTest::newRow("TGround at the low end") << 3.0 << 50.0 << -10.0 << FitStatus::Determined;
        QTest::newRow("TGround below") << 3.0 << 50.0 << -10.01 << FitStatus::GroundOutOfRange;
        QTest::newRow("TGround at the high end") << 3.0 << 50.0 << 20.0 << FitStatus::Determined;
        QTest::newRow("TGround above") << 3.0 << 50.0 << 20.01 << FitStatus::GroundOutOfRange;
        QTest::newRow("TGround -669") << 3.0 << 50.0 << -669.0 << FitStatus::GroundOutOfRange;
    }
    void judge() {
        QFETCH(double, condition);
        QFETCH(double, kDay);
        QFETCH(double, TGround);
        QFETCH(FitStatus, status);
        // The lowest value is 0 and the highest 10, the latter not at the end, so the range has to
        // come from the extremes and not from the first and last values.
        const double observed[] = {0, 4, 10, 6};
        QCOMPARE(model::Judge(condition, kDay, TGround, observed).status, status);
    }
};

QTEST_GUILESS_MAIN(TestDeterminability)
#include "test_determinability.moc"
