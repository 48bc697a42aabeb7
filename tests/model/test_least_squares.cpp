// The least-squares fit of kDay, TGround and kNight: recovery of the parameters from records the
// model made itself, agreement with the automatic fit on the built-in station, the guards, the
// values it puts into the fields and its command line's JSON line.

#include "auto_fit.h"
#include "day_run.h"
#include "fits/least_squares.h"
#include "float_error.h"
#include "least_squares_command.h"
#include "month_setup.h"
#include "number_text.h"
#include "observed_day.h"
#include "param_fields.h"
#include "progress.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

using model::Field;

namespace {

// A place's sun as a user's station brings it: a half sine between sunrise and sunset (days
// after the day's start), `top` radians high at its middle.
model::SunHeight HalfSineSun(double sunrise, double sunset, double top) {
    // At the middle of the day the sine is 1 and the height is top: with 0.3, 0.7 and 0.6 that is
    // 0.6 at x = 0.5. The limits are captured by value, so the returned function can outlive this
    // call.
    return [=](double x) {
        // Without this cut the sine would go negative after sunset and cool the model; a height of
        // 0 makes sin(height) 0, so the night brings no heating.
        if (x <= sunrise || x >= sunset) return 0.0;
        return top * std::sin(std::numbers::pi * (x - sunrise) / (sunset - sunrise));
    };
}

void SelectBuiltInMonth(int month) {
    model::ResetState();
    model::SelectBuiltInStation();
    model::BuildTables();
    model::MonthNo = month;
    model::CurDate = model::Date15[month];
    model::Refresh_abd(month);
}

// The fit's day made the plain way: days of round(1/dt) Euler steps at the times j·dt, repeated
// until a day ends where it began, sampled where a step starts less than half a step from the
// sample hour. Reads the sun of the selected station and month.
std::vector<double> PeriodicSamples(double kDay, double TGround, double kNight, double dt,
                                    const std::vector<double>& hours) {
    // The day is a whole number of steps, so it need not last exactly 24 hours: at 7 min 1440/7 =
    // 205.7 gives 206 steps or 1442 min, at 9.9 min 145.45 gives 145 steps or 1435.5 min.
    const long steps = std::lround(1.0 / dt);
    std::vector<double> samples(hours.size());
    // The start value affects how many days are needed, not the course reached: a day multiplies
    // the distance from the periodic course by (1 − kNight·dt)^steps, which for kNight 0.8 at 30
    // min is about 0.45.
    double T = TGround;
    for (int day = 0; day < 100000; ++day) {
        const double start = T;
        // Runs to j = steps inclusive, because an hour late in the day can belong to the day's
        // end: 23.9 h is 1434 min, at 15 min steps 9 min from step 95 and 6 min from step 96.
        for (long j = 0; j <= steps; ++j) {
            const double x = static_cast<double>(j) * dt;
            for (std::size_t i = 0; i < hours.size(); ++i)
                if (std::fabs(x - hours[i] / 24.0) < dt / 2) samples[i] = T;
            if (j == steps) break;
            // Sun and cooling are both taken at the step's start, from the old T. The fit is
            // checked against this same explicit recurrence, so another integration scheme here
            // would no longer match it to 1e-6.
            T = T + dt * (kDay * std::sin(model::Fi(x)) - kNight * (T - TGround));
        }
        // The day has closed on itself to a few roundings; the + 1 keeps the limit above zero for
        // temperatures near 0. Later days overwrite earlier ones in samples, so what is returned
        // is the last, periodic day.
        if (std::fabs(T - start) <= 1e-15 * (std::fabs(T) + 1)) return samples;
    }
    qFatal("the generated day did not become periodic");
    return {};
}

// The relative difference, against the larger of |expected| and 1 for values near 0.
double RelativeError(double value, double expected) {
    // An expected TGround of -0.566 is divided by 1, so its error counts as absolute, while for a
    // kDay of 57.2 an error of 5.72e-5 counts as 1e-6.
    return std::fabs(value - expected) / std::max(std::fabs(expected), 1.0);
}

// Runs the action and returns the message of a UserError, or a null string if nothing was thrown,
// so comparing with an expected message also catches a missing refusal. Exceptions of other types
// pass through to the test.
QString ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const model::UserError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// A user's station of `hours` whose observed course is the limit of the periodic course as
// kNight·dt goes to 0: the sun's running sum less its share of the day's sum, so that the Rms
// keeps falling towards the lower end of the stable range.
void SelectSlowestCourseStation(double dt) {
    const std::vector<double> hours{0, 4, 8, 12, 16, 20};
    const model::SunHeight sun = HalfSineSun(0.3, 0.7, 0.6);
    const long steps = std::lround(1.0 / dt);
    std::vector<double> runningSum(static_cast<std::size_t>(steps) + 1, 0.0);
    for (long j = 0; j < steps; ++j)
        runningSum[static_cast<std::size_t>(j) + 1] =
            runningSum[static_cast<std::size_t>(j)] + dt * std::sin(sun(j * dt));
    std::vector<double> observed;
    for (double hour : hours) {
        const long j = std::lround(hour / 24.0 / dt);
        // With kNight near 0 the loss is nearly the same in each step, so it is the day's sum
        // spread evenly: at 4 h with 10 min steps j is 24 and the share 24/144. The difference is
        // 0 at both ends of the day, which makes the course periodic; 40 plays the part of kDay
        // and 5 is the temperature at the day's start.
        observed.push_back(5 + 40 * (runningSum[static_cast<std::size_t>(j)] -
                                     runningSum.back() * static_cast<double>(j) / steps));
    }
    model::ResetState();
    model::SelectStationMonth({hours, observed, sun});
}

} // namespace

class TestLeastSquares : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each of its data rows, so a user's station
    // chosen by one does not reach the next, even when a check failed midway.
    void cleanup() { model::SelectBuiltInStation(); }

    void recoversGeneratedParameters_data();
    void recoversGeneratedParameters();
    void builtInStationAgainstAutomaticFit_data();
    void builtInStationAgainstAutomaticFit();
    void freeKNightIsLowestOverRange_data();
    void freeKNightIsLowestOverRange();
    void refused_data();
    void refused();
    void freeKNightAgreesWithDenseScan_data();
    void freeKNightAgreesWithDenseScan();
    void kNightAtLowerEdgeFlagged();
    void applyPutsFitIntoFieldsForDrawnDay();
    void commandLineJsonLine();
    void freeKNightReportsAndStops();
};

void TestLeastSquares::recoversGeneratedParameters_data() {
    QTest::addColumn<bool>("builtIn");
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("kDay");
    QTest::addColumn<double>("TGround");
    QTest::addColumn<double>("kNight");
    QTest::addColumn<std::vector<double>>("hours"); // of a user's station

    const std::vector<double> builtIn{0, 6, 12, 18};
    QTest::newRow("built-in January, 10 min")
        << true << 1 << 10.0 << 42.0 << -0.566 << 3.0 << builtIn;
    QTest::newRow("built-in April, 7 min (N·dt above a day)")
        << true << 4 << 7.0 << 57.2 << 1.7 << 3.0 << builtIn;
    QTest::newRow("built-in July, 5 min") << true << 7 << 5.0 << 54.0 << 13.1 << 6.5 << builtIn;
    QTest::newRow("built-in October, 1 min") << true << 10 << 1.0 << 31.2 << 6.2 << 12.0 << builtIn;
    QTest::newRow("built-in December, 9.9 min (N·dt below a day)")
        << true << 12 << 9.9 << 9.6 << -1.3 << 1.5 << builtIn;
    std::vector<double> hourly;
    for (int hour = 0; hour < 24; ++hour)
        hourly.push_back(hour);
    QTest::newRow("user station, hourly, 10 min")
        << false << 3 << 10.0 << 80.0 << 4.5 << 4.0 << hourly;
    QTest::newRow("user station, irregular hours, 15 min")
        << false << 6 << 15.0 << 150.0 << -8.0 << 20.0
        << std::vector<double>{1.5, 7, 13, 19.25, 23.9};
    QTest::newRow("user station, three-hourly, 30 min")
        << false << 9 << 30.0 << 25.0 << 11.0 << 0.8
        << std::vector<double>{0, 3, 6, 9, 12, 15, 18, 21};
}

void TestLeastSquares::recoversGeneratedParameters() {
    QFETCH(bool, builtIn);
    QFETCH(int, month);
    QFETCH(double, minutes);
    QFETCH(double, kDay);
    QFETCH(double, TGround);
    QFETCH(double, kNight);
    QFETCH(std::vector<double>, hours);
    const double dt = minutes / 1440.0;

    const model::SunHeight userSun = HalfSineSun(0.2 + 0.01 * month, 0.8 - 0.01 * month, 1.0);
    if (builtIn) {
        SelectBuiltInMonth(month);
    } else {
        model::ResetState();
        // The sun has to be in place before PeriodicSamples can read it through Fi, so the station
        // is first selected with zeros for the records and selected again below once they are
        // known.
        model::SelectStationMonth({hours, std::vector<double>(hours.size(), 0.0), userSun});
    }
    const std::vector<double> samples = PeriodicSamples(kDay, TGround, kNight, dt, hours);
    if (builtIn)
        std::copy(samples.begin(), samples.end(), model::AverT[month]);
    else
        model::SelectStationMonth({hours, samples, userSun});

    // Both ways must find the same parameters: with kNight kept there are two unknowns, with
    // kNight free three. The records contain no noise, so the lowest Rms is 0 up to rounding.
    for (bool freeKNight : {false, true}) {
        const model::LeastSquaresFit fit = model::FitLeastSquares(kNight, dt, freeKNight);
        const QByteArray what = freeKNight ? "free kNight" : "fixed kNight";
        QVERIFY2(RelativeError(fit.kDay, kDay) < 1e-6,
                 what + ": kDay " + QByteArray::number(fit.kDay, 'g', 17));
        QVERIFY2(RelativeError(fit.TGround, TGround) < 1e-6,
                 what + ": TGround " + QByteArray::number(fit.TGround, 'g', 17));
        QVERIFY2(RelativeError(fit.kNight, kNight) < 1e-6,
                 what + ": kNight " + QByteArray::number(fit.kNight, 'g', 17));
        QVERIFY(!fit.kNightAtEdge);
        QVERIFY2(fit.Rms < 1e-6, what + ": Rms " + QByteArray::number(fit.Rms));
        QCOMPARE(fit.hours, hours);
        QCOMPARE(fit.observed, samples);
        for (std::size_t i = 0; i < hours.size(); ++i)
            QVERIFY(std::fabs(fit.model[i] - samples[i]) < 1e-6);
        // The periodic start is the course at the start of the day.
        const std::vector<double> start = PeriodicSamples(kDay, TGround, kNight, dt, {0});
        // T0 is compared with the sample at hour 0 from a separate run, because a user station's
        // hours need not include the start of the day.
        QVERIFY(std::fabs(fit.T0 - start[0]) < 1e-6);
    }
}

void TestLeastSquares::builtInStationAgainstAutomaticFit_data() {
    QTest::addColumn<int>("month");
    for (int month = 1; month <= 12; ++month)
        QTest::addRow("month %d", month) << month;
}

// At the built-in kNight both fits minimise the deviation of the periodic course from the
// four observations over kDay; they differ in how they reach the periodic course.
void TestLeastSquares::builtInStationAgainstAutomaticFit() {
    QFETCH(int, month);
    model::HeadlessFields fields;
    cli::FieldOptions values;
    values.step = "10";
    cli::SelectMonthInFields(month, values, fields);
    // Copied before AutoPodbor works on the global state, so that both results are judged at the
    // same kNight and dt.
    const double kNight = model::kNight;
    const double dt = model::dt;
    QCOMPARE(kNight, model::Fit_kNight[month]);
    const model::LeastSquaresFit fit = model::FitLeastSquares(kNight, dt, false);
    QCOMPARE(fit.kNight, kNight);

    model::AutoPodbor(fields);
    const double autoKDay = model::kDay;
    const double atAutoKDay = model::LeastSquaresRms(kNight, dt, autoKDay);
    const double difference = (fit.kDay - autoKDay) / autoKDay;
    qInfo("month %2d: least-squares kDay %.3f, Rms %.4f; automatic kDay %.3f, least-squares "
          "Rms there %.4f; difference %+.2f %%",
          month, fit.kDay, fit.Rms, autoKDay, atAutoKDay, 100 * difference);

    // The fit is the minimum of the objective: not above it at the automatic kDay, nor a little
    // to either side (a rounding's worth of slack).
    QVERIFY(fit.Rms <= atAutoKDay * (1 + 1e-12));
    // At a fixed kNight the course is linear in kDay and TGround, so the Rms is convex in kDay: if
    // it is no lower half a unit to either side, the minimum lies between the two.
    QVERIFY(fit.Rms <= model::LeastSquaresRms(kNight, dt, fit.kDay - 0.5) * (1 + 1e-12));
    QVERIFY(fit.Rms <= model::LeastSquaresRms(kNight, dt, fit.kDay + 0.5) * (1 + 1e-12));
    QVERIFY(std::fabs(model::LeastSquaresRms(kNight, dt, fit.kDay) - fit.Rms) < 1e-12);
    QVERIFY2(std::fabs(difference) <= 0.05, qPrintable(QString::number(100 * difference) + " %"));
}

void TestLeastSquares::freeKNightIsLowestOverRange_data() {
    builtInStationAgainstAutomaticFit_data();
}

// The Rms of a free kNight is the lowest of the range: no fixed kNight on a fine grid over the
// stable range does better, also where the Rms has a second, higher minimum.
void TestLeastSquares::freeKNightIsLowestOverRange() {
    QFETCH(int, month);
    SelectBuiltInMonth(month);
    const double dt = 10 / 1440.0;
    // The 0 is a value that a kept kNight may not have; with kNight free it is accepted, so the
    // range is searched without a usable start from the caller.
    const model::LeastSquaresFit fit = model::FitLeastSquares(0, dt, true);
    QVERIFY(!fit.kNightAtEdge);
    // A step multiplies the distance from the periodic course by 1 − kNight·dt, whose size is
    // below 1 just for kNight·dt between 0 and 2. At 1.5 the factor is -0.5: the course overshoots
    // but still settles.
    QVERIFY(fit.kNight > 0 && fit.kNight * dt < 2);
    // The grid stops just short of 0 and 2, where a fit with kNight kept is refused, and is even
    // in the logarithm: neighbouring kNight differ by about 1.9 % over more than eight decades.
    const double lowest = std::log(1e-8);
    const double highest = std::log(2 - 1e-8);
    constexpr int kPoints = 1000;
    for (int i = 0; i <= kPoints; ++i) {
        // Dividing by dt turns kNight·dt into kNight: at 10 min the top of the grid is just under
        // 288.
        const double kNight = std::exp(lowest + (highest - lowest) * i / kPoints) / dt;
        const double rms = model::FitLeastSquares(kNight, dt, false).Rms;
        QVERIFY2(fit.Rms <= rms * (1 + 1e-9),
                 qPrintable(QString("kNight %1: Rms %2 below the fit's %3")
                                .arg(kNight)
                                .arg(rms, 0, 'g', 10)
                                .arg(fit.Rms, 0, 'g', 10)));
    }
}

void TestLeastSquares::freeKNightAgreesWithDenseScan_data() {
    QTest::addColumn<int>("month"); // of the built-in station, or 0 for the station below
    QTest::addColumn<double>("minutes");
    QTest::addColumn<std::vector<double>>("hours");
    QTest::addColumn<std::vector<double>>("observed");
    QTest::addColumn<double>("sunrise"); // of the station's half-sine sun, days
    QTest::addColumn<double>("sunset");

    for (int month = 1; month <= 12; ++month)
        QTest::addRow("built-in month %d, 10 min", month)
            << month << 10.0 << std::vector<double>{} << std::vector<double>{} << 0.0 << 0.0;
    QTest::newRow("built-in December, 60 min")
        << 12 << 60.0 << std::vector<double>{} << std::vector<double>{} << 0.0 << 0.0;
    // Courses out of step with their sun, whose best kNight may lie where the steps overshoot.
    QTest::newRow("nineteen irregular hours, coldest at noon, 10 min")
        << 0 << 10.0
        << std::vector<double>{0.7,  1.3, 2,    5.7,  6.2,  6.3,  8,    8.6,  8.9, 12.1,
                               13.4, 15,  15.8, 16.2, 18.6, 18.9, 19.7, 20.5, 21.8}
        << std::vector<double>{14.80, 13.50, 11.96, 0.74, -0.64, -0.62, -4.32, -5.30, -5.38, -3.98,
                               -1.19, 3.12,  5.39,  6.80, 13.74, 14.25, 15.67, 16.93, 17.95}
        << 0.224 << 0.813;
    QTest::newRow("three-hourly, coldest at noon, 15 min")
        << 0 << 15.0 << std::vector<double>{0, 3, 6, 9, 12, 15, 18, 21}
        << std::vector<double>{13.42, 8.03, -1.70, -12.26, -16.48, -11.33, 0.46, 10.32} << 0.343
        << 0.638;
    QTest::newRow("four hours, 30 min")
        << 0 << 30.0 << std::vector<double>{8.4, 9.4, 16.8, 20.7}
        << std::vector<double>{-3.05, -3.80, -2.47, -1.34} << 0.319 << 0.722;
    // Its hours fall on steps 10, 11 and 31, the three different steps that three unknowns need at
    // the least.
    QTest::newRow("three hours, 30 min") << 0 << 30.0 << std::vector<double>{4.8, 5.6, 15.3}
                                         << std::vector<double>{1.38, 2.43, 8.92} << 0.333 << 0.692;
    std::vector<double> hourly;
    std::vector<double> warmestAtNight;
    for (int hour = 0; hour < 24; ++hour) {
        hourly.push_back(hour);
        warmestAtNight.push_back(18 + 11 * std::cos(2 * std::numbers::pi * (hour - 5) / 24));
    }
    QTest::newRow("hourly, warmest before dawn, 10 min")
        << 0 << 10.0 << hourly << warmestAtNight << 0.198 << 0.814;
}

// The free kNight is the one a dense scan of the whole stable range finds: 4001 fixed kNight
// log-spaced from kNight·dt = 1e-9 to 2 − 1e-9, the best of them refined by golden sections
// between its neighbours. The fit's kNight agrees with the scan's to 1e-6, or its Rms is no
// higher (to a rounding's worth).
void TestLeastSquares::freeKNightAgreesWithDenseScan() {
    QFETCH(int, month);
    QFETCH(double, minutes);
    QFETCH(std::vector<double>, hours);
    QFETCH(std::vector<double>, observed);
    QFETCH(double, sunrise);
    QFETCH(double, sunset);
    if (month > 0) {
        SelectBuiltInMonth(month);
    } else {
        model::ResetState();
        model::SelectStationMonth({hours, observed, HalfSineSun(sunrise, sunset, 0.8)});
    }
    const double dt = minutes / 1440.0;
    const model::LeastSquaresFit fit = model::FitLeastSquares(3, dt, true);

    // Works on the logarithm of kNight·dt, the scale on which both the grid and the golden
    // sections below are laid out. Each call is a complete fit of kDay and TGround with kNight
    // kept.
    const auto rmsAt = [&](double logKNightDt) {
        return model::FitLeastSquares(std::exp(logKNightDt) / dt, dt, false).Rms;
    };
    const double lowest = std::log(1e-9);
    const double highest = std::log(2 - 1e-9);
    constexpr int kPoints = 4000;
    const auto point = [&](int i) { return lowest + (highest - lowest) * i / kPoints; };
    int best = 0;
    double bestRms = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= kPoints; ++i) {
        const double rms = rmsAt(point(i));
        if (rms < bestRms) {
            bestRms = rms;
            best = i;
        }
    }
    // The neighbours of the best grid point bracket the minimum. At either end of the grid there
    // is one neighbour, and the point itself serves as the other limit.
    double a = point(std::max(best - 1, 0));
    double b = point(std::min(best + 1, kPoints));
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    // The bracket starts two grid steps wide, about 0.0107, and shrinks to 0.618 of its width each
    // round, so it takes about 39 rounds to get below 1e-10.
    while (b - a > 1e-10) {
        const double c = b - ratio * (b - a);
        const double d = a + ratio * (b - a);
        // Here c lies left of d. If the Rms is lower at c, the part beyond d is dropped, otherwise
        // the part before c. This relies on a single minimum inside the bracket.
        if (rmsAt(c) < rmsAt(d))
            b = d;
        else
            a = c;
    }
    const double scanned = std::exp((a + b) / 2) / dt;
    const double scannedRms = std::min(bestRms, rmsAt((a + b) / 2));

    const QByteArray what = "fit kNight " + QByteArray::number(fit.kNight, 'g', 17) + ", Rms " +
                            QByteArray::number(fit.Rms, 'g', 17) + "; scan kNight " +
                            QByteArray::number(scanned, 'g', 17) + ", Rms " +
                            QByteArray::number(scannedRms, 'g', 17);
    // Where the Rms is flat, kNight is poorly determined and two searches can end at different
    // values of equal quality, so a lower or equal Rms passes as well.
    QVERIFY2(RelativeError(fit.kNight, scanned) <= 1e-6 || fit.Rms <= scannedRms * (1 + 1e-12),
             what);
    QVERIFY(!fit.kNightAtEdge);
}

// The whole message is compared, so a change of wording or number format in the fit has to be
// repeated here.
void TestLeastSquares::refused_data() {
    QTest::addColumn<QString>("station"); // built-in January, polar, two hours, one hour
    QTest::addColumn<double>("kNight");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<bool>("freeKNight");
    QTest::addColumn<QString>("message");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const QString prefix = "Подбор методом наименьших квадратов невозможен: ";
    const QString notAStep = "мин, а шаг должен быть числом больше нуля.";
    QTest::newRow("step 0") << "built-in" << 3.0 << 0.0 << true
                            << prefix + "шаг по времени dt = 0 " + notAStep;
    QTest::newRow("negative step")
        << "built-in" << 3.0 << -10.0 << false << prefix + "шаг по времени dt = -10 " + notAStep;
    QTest::newRow("step NaN") << "built-in" << 3.0 << nan << true
                              << prefix + "шаг по времени dt = nan " + notAStep;
    QTest::newRow("infinite step")
        << "built-in" << 3.0 << infinity << true << prefix + "шаг по времени dt = inf " + notAStep;
    // 1440/2881 is 0.4998 and rounds to 0 steps. The tiny kNight keeps kNight·dt at 0.0002, so the
    // range of kNight·dt cannot be the reason for the refusal.
    QTest::newRow("step above two days")
        << "built-in" << 0.0001 << 2881.0 << false
        << prefix + "шаг по времени dt = 2881 мин длиннее двух суток, в сутках не помещается ни "
                    "одного шага.";
    QTest::newRow("step too small")
        << "built-in" << 3.0 << 0.0009 << true
        << prefix + "шаг по времени dt = 0.0009 мин слишком мал: в сутках было бы 1600000 "
                    "шагов, а подбор делает не больше 1440000 (шаг не меньше 0.001 мин).";
    QTest::newRow("kNight 0") << "built-in" << 0.0 << 10.0 << false
                              << prefix + "периодическое решение существует только при 0 < "
                                          "kNight·dt < 2 (dt в сутках), а здесь kNight = 0, dt "
                                          "= 10 мин, kNight·dt = 0.";
    // 8 · 360/1440 is exactly 2: the factor 1 − kNight·dt is -1, so a deviation changes sign at
    // each step without shrinking.
    QTest::newRow("kNight·dt 2") << "built-in" << 8.0 << 360.0 << false
                                 << prefix + "периодическое решение существует только при 0 < "
                                             "kNight·dt < 2 (dt в сутках), а здесь kNight = "
                                             "8, dt = 360 мин, kNight·dt = 2.";
    QTest::newRow("negative kNight") << "built-in" << -1.0 << 10.0 << false
                                     << prefix + "периодическое решение существует только при "
                                                 "0 < kNight·dt < 2 (dt в сутках), а здесь "
                                                 "kNight = -1, dt = 10 мин, kNight·dt = "
                                                 "-0.00694444.";
    // A 12 h step gives the times 0, 12 and 24 h, and 6 h is equally far from the first two.
    // kNight·dt is 0.5 here, well in range.
    QTest::newRow("sample hour between two steps")
        << "built-in" << 1.0 << 720.0 << false
        << prefix + "срок наблюдения 6 ч лежит ровно посередине между двумя шагами (dt = 720 "
                    "мин) и не попадает ни в один; выберите другой шаг.";
    // A sun height of 0 all day leaves the course at TGround, whatever kDay is.
    const QString polar = prefix + "солнце весь день под горизонтом, температура от kDay не "
                                   "зависит, и kDay и TGround не определяются однозначно.";
    QTest::newRow("polar night, fixed kNight") << "polar" << 3.0 << 10.0 << false << polar;
    QTest::newRow("polar night, free kNight") << "polar" << 3.0 << 10.0 << true << polar;
    const QString same = prefix + "отклик модели на kDay одинаков во все сроки наблюдений, "
                                  "поэтому kDay и TGround не определяются однозначно.";
    QTest::newRow("one sample hour") << "one hour" << 3.0 << 10.0 << false << same;
    // At 60 min both 12 h and 12.2 h fall on step 12, so two records give just one response. In
    // the next row, at 10 min, they fall on steps 72 and 73, which is enough for two unknowns but
    // not for three.
    QTest::newRow("two hours on one step") << "two hours" << 3.0 << 60.0 << false << same;
    QTest::newRow("two sample hours, free kNight")
        << "two hours" << 3.0 << 10.0 << true
        << prefix + "для трёх неизвестных (kDay, TGround, kNight) нужно не меньше трёх сроков "
                    "наблюдений на разных шагах, а здесь их 2.";
}

void TestLeastSquares::refused() {
    QFETCH(QString, station);
    QFETCH(double, kNight);
    QFETCH(double, minutes);
    QFETCH(bool, freeKNight);
    QFETCH(QString, message);

    SelectBuiltInMonth(1);
    const model::SunHeight sun = HalfSineSun(0.3, 0.7, 0.5);
    if (station == "polar")
        model::SelectStationMonth(
            {{0, 6, 12, 18}, {-20, -21, -19, -20}, [](double) { return 0.0; }});
    else if (station == "one hour")
        model::SelectStationMonth({{13}, {4}, sun});
    else if (station == "two hours")
        model::SelectStationMonth({{12, 12.2}, {4, 5}, sun});
    QCOMPARE(ErrorText([&] { model::FitLeastSquares(kNight, minutes / 1440.0, freeKNight); }),
             message);
}

void TestLeastSquares::kNightAtLowerEdgeFlagged() {
    const double dt = 10 / 1440.0;
    SelectSlowestCourseStation(dt);
    // The Rms keeps improving towards kNight 0, so the search runs to the lower end of its range,
    // near kNight·dt = 1e-9, instead of finding a minimum inside.
    const model::LeastSquaresFit fit = model::FitLeastSquares(3, dt, true);
    QVERIFY(fit.kNightAtEdge);
    QVERIFY2(fit.kNight * dt < 1.01e-9, qPrintable(QString::number(fit.kNight * dt)));
    // Still the course the fit found there, fully reported.
    QCOMPARE(fit.model.size(), std::size_t(6));
    QVERIFY(fit.Rms < 1e-3);

    // Not at the edge with a kNight kept.
    QVERIFY(!model::FitLeastSquares(3, dt, false).kNightAtEdge);
}

void TestLeastSquares::applyPutsFitIntoFieldsForDrawnDay() {
    model::HeadlessFields fields;
    cli::FieldOptions values;
    values.step = "10";
    cli::SelectMonthInFields(2, values, fields);
    const double tBefore = model::t;
    const model::LeastSquaresFit fit = model::FitLeastSquares(model::kNight, model::dt, true);
    model::ApplyLeastSquares(fields, fit);

    // The field names do not follow the parameters: edT0 shows TGround, while the periodic start
    // T0 goes into edT.
    const std::pair<Field, double> written[] = {{Field::edT0, fit.TGround},
                                                {Field::edT, fit.T0},
                                                {Field::edNight, fit.kNight},
                                                {Field::edDay, fit.kDay}};
    for (const auto& [field, value] : written)
        QCOMPARE(fields.Text(field), model::FormatFixed3(value));
    // The model must hold the rounded numbers the user sees, not the fit's full digits: a kNight
    // of 3.14159 is shown as 3.142 and used as 3.142. A field whose text cannot be read makes
    // value() throw.
    const auto shown = [&](Field field) { return model::ParseReal(fields.Text(field)).value(); };
    QCOMPARE(model::TGround, shown(Field::edT0));
    QCOMPARE(model::T, shown(Field::edT));
    QCOMPARE(model::kNight, shown(Field::edNight));
    QCOMPARE(model::kDay, shown(Field::edDay));
    QCOMPARE(model::t, tBefore);

    // The drawn day starts on the periodic course. The window's day from t = 0 takes 145 steps
    // of 10 minutes, the fit's day 144: after 144 the course is back where it began (up to the
    // three decimals of the fields).
    std::vector<double> drawn;
    // The callback gets the start as its first point, so drawn[k] is the temperature after k steps
    // and drawn has one entry more than there are steps.
    model::RunOneDay([&](double, double T) { drawn.push_back(T); });
    QCOMPARE(model::Tbeg, shown(Field::edT));
    QCOMPARE(drawn.size(), std::size_t(1 + 145));
    QVERIFY2(std::fabs(drawn[144] - model::Tbeg) < 0.002,
             qPrintable(QString::number(drawn[144] - model::Tbeg)));
    QVERIFY2(std::fabs(model::Rms - fit.Rms) < 0.002, qPrintable(QString::number(model::Rms)));
}

void TestLeastSquares::commandLineJsonLine() {
    model::HeadlessFields fields;
    cli::SelectMonthInFields(5, {}, fields);
    for (bool freeKNight : {false, true}) {
        const model::LeastSquaresFit fit =
            model::FitLeastSquares(model::kNight, model::dt, freeKNight);
        const std::string text = cli::LeastSquaresFitLine(5, freeKNight);
        QVERIFY(text.find('\n') == std::string::npos);
        QJsonParseError error;
        const QJsonObject line =
            QJsonDocument::fromJson(QByteArray::fromStdString(text), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // QJsonObject returns its keys sorted, capitals first. The list is complete, so it also
        // proves that kNight_at_edge is left out of the line while the flag is off.
        QCOMPARE(line.keys(), (QStringList{"MaxDev", "Rms", "T0", "TGround", "kDay", "kNight",
                                           "method", "month", "samples"}));
        QCOMPARE(line["month"].toInt(), 5);
        QCOMPARE(line["method"].toString(), QString("least-squares"));
        // QCOMPARE allows two doubles a relative difference of about 1e-12, so the line has to
        // carry nearly full precision; three decimals would not do.
        QCOMPARE(line["kDay"].toDouble(), fit.kDay);
        QCOMPARE(line["TGround"].toDouble(), fit.TGround);
        QCOMPARE(line["kNight"].toDouble(), fit.kNight);
        QCOMPARE(line["T0"].toDouble(), fit.T0);
        QCOMPARE(line["Rms"].toDouble(), fit.Rms);
        QCOMPARE(line["MaxDev"].toDouble(), fit.MaxDev);
        const QJsonArray samples = line["samples"].toArray();
        QCOMPARE(samples.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QJsonArray sample = samples[i].toArray();
            QCOMPARE(sample.size(), 3);
            QCOMPARE(sample[0].toDouble(), 6.0 * i);
            QCOMPARE(sample[1].toDouble(), fit.model[static_cast<std::size_t>(i)]);
            QCOMPARE(sample[2].toDouble(), model::AverT[5][i]);
        }
        if (!freeKNight) QCOMPARE(line["kNight"].toDouble(), model::Fit_kNight[5]);
    }

    // Saved because the helper resets the model state. The course is built for this step, so the
    // step has to be put back before it is fitted.
    const double dt = model::dt;
    SelectSlowestCourseStation(dt);
    model::dt = dt;
    const QJsonObject edge =
        QJsonDocument::fromJson(QByteArray::fromStdString(cli::LeastSquaresFitLine(5, true)))
            .object();
    // toBool falls back to false, so a missing key fails the comparison too.
    QCOMPARE(edge["kNight_at_edge"].toBool(false), true);
    QCOMPARE(edge["samples"].toArray().size(), 6);

    // With kNight kept the line uses the global value: 3 gives a result, 0 is refused. The
    // UserError passes through LeastSquaresFitLine to the caller.
    model::kNight = 3;
    QCOMPARE(ErrorText([] { cli::LeastSquaresFitLine(5, false); }), QString());
    model::kNight = 0;
    QVERIFY(ErrorText([] { cli::LeastSquaresFitLine(5, false); }).contains("kNight·dt < 2"));
}

// A free kNight's fit is many periodic days: it reports after each, rising, and stops at once
// when the listener cancels, as the window's cancel and Ctrl+C on the command line do.
void TestLeastSquares::freeKNightReportsAndStops() {
    SelectBuiltInMonth(1);
    std::vector<double> reports;
    model::Progress = [&](double fraction) { reports.push_back(fraction); };
    const model::LeastSquaresFit fit = model::FitLeastSquares(3, 10 / 1440.0, true);
    QVERIFY(static_cast<int>(reports.size()) >= fit.evaluations - 1);
    QVERIFY(std::is_sorted(reports.begin(), reports.end()));
    QVERIFY(reports.back() < 1);

    reports.clear();
    model::Progress = [&](double fraction) {
        reports.push_back(fraction);
        // Cancelling is done by throwing from the listener: the exception leaves through the fit
        // itself, which therefore must not swallow it or report again on the way out.
        if (reports.size() == 5) throw model::Cancelled("cancelled");
    };
    bool cancelled = false;
    try {
        model::FitLeastSquares(3, 10 / 1440.0, true);
    } catch (const model::Cancelled&) {
        cancelled = true;
    }
    // Cleared before the checks, because a failing QVERIFY returns at once and would leave the
    // listener referring to locals that no longer exist.
    model::Progress = nullptr;
    QVERIFY(cancelled);
    QCOMPARE(reports.size(), std::size_t{5});
}

QTEST_GUILESS_MAIN(TestLeastSquares)
#include "test_least_squares.moc"
