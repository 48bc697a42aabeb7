// Tests of the one-day Euler run: its points, extremes, samples and arithmetic errors.
#include "day_run.h"
#include "float_error.h"
#include "model_fixture.h"

#include <QTest>
#include <cmath>
#include <vector>

namespace {

struct Recorded {
    std::vector<double> t;
    std::vector<double> T;
};

// Runs one day and records every point the observer receives (the start point first).
Recorded RunRecorded() {
    Recorded points;
    model::RunOneDay([&](double t, double T) {
        points.t.push_back(t);
        points.T.push_back(T);
    });
    return points;
}

void SetUpBareRun(double T, double kNight, double minutes) {
    SelectMonthState(1, minutes);
    model::kDay = 0;
    model::TGround = 0;
    model::T = T;
    model::kNight = kNight;
}

bool Near(double value, double expected, double tolerance) {
    return std::fabs(value - expected) <= tolerance;
}

QString ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

class TestDayRun : public QObject {
    Q_OBJECT
private slots:
    void stepsPerDayCarryOn();
    void januaryFirstDay();
    void relaxationWithoutSun();
    void constantWithoutSunOrRelaxation();
    void samplingAtCoarseSteps_data();
    void samplingAtCoarseSteps();
    void oscillationAndOverflow();
    void refusedSteps_data();
    void refusedSteps();
    void stepThatTimeCannotResolve();
    void noMonthSelected();
    void sunFailingWithinTheDay();
};

// A day at ten minutes is 145 steps, then 145, then 144: t ends a little past each whole day.
void TestDayRun::stepsPerDayCarryOn() {
    SelectMonthState(1);
    const int steps[3] = {145, 145, 144};
    const double ends[3] = {1.006944, 2.013889, 3.013889};
    for (int day = 0; day < 3; ++day) {
        const Recorded points = RunRecorded();
        QCOMPARE(static_cast<int>(points.t.size()) - 1, steps[day]);
        QVERIFY(Near(model::t, ends[day], 1e-6));
        QCOMPARE(model::DayEnd, model::DayStart + 1.0);
    }
}

void TestDayRun::januaryFirstDay() {
    SelectMonthState(1);
    const Recorded points = RunRecorded();
    QCOMPARE(points.t.front(), 0.0);
    QCOMPARE(points.T.front(), -0.054);
    QCOMPARE(model::Tbeg, -0.054);
    QCOMPARE(points.T.back(), model::T);
    QVERIFY(Near(model::Tmax, 0.8406, 5e-5));
    QVERIFY(Near(model::Tmin, -0.4005, 5e-5));
    QVERIFY(Near(model::Rms, 0.2093, 5e-5));
    QVERIFY(Near(model::MaxDev, 0.3246, 5e-5));
    QVERIFY(Near(model::T - model::Tbeg, -0.02, 0.005));
    QCOMPARE(model::Ti[0], -0.054); // the first sample is the start value
}

void TestDayRun::relaxationWithoutSun() {
    SetUpBareRun(10, 3, 10);
    const Recorded points = RunRecorded();
    QVERIFY(Near(points.T[1], 9.7916667, 1e-7));
    QCOMPARE(model::Tmax, points.T[1]); // the start value 10 is not an extreme
    QCOMPARE(static_cast<int>(points.T.size()), 146);
    QVERIFY(Near(model::T, 0.47229, 1e-5));
    QCOMPARE(model::Tmin, model::T);
}

void TestDayRun::constantWithoutSunOrRelaxation() {
    SetUpBareRun(4.5, 0, 10);
    model::RunOneDay();
    QCOMPARE(model::T, 4.5);
    QCOMPARE(model::Tmax, 4.5);
    QCOMPARE(model::Tmin, 4.5);
    QCOMPARE(model::Tbeg, 4.5);
}

void TestDayRun::samplingAtCoarseSteps_data() {
    QTest::addColumn<double>("minutes");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<bool>>("sampled");
    QTest::newRow("one day") << 1440.0 << 1 << QList<bool>{true, true, false, false};
    // 6 h and 18 h lie exactly half a step from both neighbouring steps: neither takes them.
    QTest::newRow("half a day") << 720.0 << 2 << QList<bool>{true, false, true, false};
}

void TestDayRun::samplingAtCoarseSteps() {
    QFETCH(double, minutes);
    QFETCH(int, steps);
    QFETCH(QList<bool>, sampled);
    SelectMonthState(1, minutes);
    const double earlier[4] = {101, 102, 103, 104};
    std::copy(earlier, earlier + 4, model::Ti.begin());
    const Recorded points = RunRecorded();
    QCOMPARE(static_cast<int>(points.t.size()) - 1, steps);
    for (int i = 0; i < 4; ++i) {
        if (sampled[i])
            QCOMPARE(model::Ti[i], points.T[static_cast<std::size_t>(i * steps / 4)]);
        else
            QCOMPARE(model::Ti[i], earlier[i]);
    }
}

// Without sun every step multiplies T − TGround by 1 − kNight·dt.
void TestDayRun::oscillationAndOverflow() {
    const double dtDays = 10.0 / 1440;
    SetUpBareRun(10, 1.5 / dtDays, 10);
    Recorded points = RunRecorded();
    for (std::size_t i = 1; i < 20; ++i) {
        QVERIFY(points.T[i] * points.T[i - 1] < 0);
        QVERIFY(std::fabs(points.T[i]) < std::fabs(points.T[i - 1]));
    }

    SetUpBareRun(10, 2.5 / dtDays, 10);
    points = RunRecorded();
    QVERIFY(std::fabs(points.T[20]) > std::fabs(points.T[19]));

    // Growth by a factor 12 a step overflows within the second day.
    SetUpBareRun(10, 13 / dtDays, 10);
    model::RunOneDay();
    const double reachedT = model::T;
    QVERIFY(std::isfinite(reachedT));
    double lastT = 0;
    double lastTime = 0;
    const QString text = ErrorText([&] {
        model::RunOneDay([&](double t, double T) {
            lastTime = t;
            lastT = T;
        });
    });
    QCOMPARE(text, QString("Floating point overflow"));
    QCOMPARE(model::T, lastT); // the state keeps what the last good step reached
    QCOMPARE(model::t, lastTime);
    QVERIFY(std::isfinite(model::T));
}

void TestDayRun::refusedSteps_data() {
    QTest::addColumn<double>("step");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -10.0 / 1440;
    QTest::newRow("not a number") << std::nan("");
}

void TestDayRun::refusedSteps() {
    QFETCH(double, step);
    SelectMonthState(1);
    model::dt = step;
    model::t = 0.25;
    model::T = 3;
    model::Tbeg = 77;
    const QString text = ErrorText([] { model::RunOneDay(); });
    QVERIFY2(text.startsWith(QString::fromUtf8("Шаг по времени dt = ")), qPrintable(text));
    QCOMPARE(model::t, 0.25);
    QCOMPARE(model::T, 3.0);
    QCOMPARE(model::Tbeg, 77.0);
}

// A positive step too small for t + dt to differ from t would never end the day.
void TestDayRun::stepThatTimeCannotResolve() {
    SelectMonthState(1);
    model::t = 1e6;
    model::dt = 1e-12;
    model::T = 2;
    const QString text = ErrorText([] { model::RunOneDay(); });
    QVERIFY2(text.contains(QString::fromUtf8("слишком мал")), qPrintable(text));
    QVERIFY(text.contains("1.44e-09"));
    QCOMPARE(model::t, 1e6);
    QCOMPARE(model::T, 2.0);

    // A tiny step that time does resolve runs as usual.
    SelectMonthState(1, 60);
    model::t = 0;
    model::dt = 1e-3;
    model::RunOneDay();
    QVERIFY(model::t >= 1.0);
}

void TestDayRun::noMonthSelected() {
    model::ResetState();
    model::BuildTables();
    model::dt = 10.0 / 1440;
    QCOMPARE(ErrorText([] { model::RunOneDay(); }), QString("Invalid floating point operation"));
}

// A sun that raises an error from noon on: the day's terms are computed ahead only as far as
// they can be, and the day stops at noon's step with the state of the step before, as a day
// whose terms are computed step by step does. A second day under the same sun fails alike.
void TestDayRun::sunFailingWithinTheDay() {
    SelectMonthState(1);
    model::SunTerms sun([](double x) {
        if (x >= 0.5) throw model::FloatError("the sun fails at noon");
        return model::Fi(x);
    });
    const model::DayContext program = model::ProgramDay();
    const model::DayContext day{program.state, program.sampleTimes, program.observed, sun};
    for (int run = 0; run < 2; ++run) {
        model::t = 0;
        model::T = 1;
        double lastTime = -1;
        double lastT = 0;
        const QString text = ErrorText([&] {
            model::RunOneDay(day, [&](double t, double T) {
                lastTime = t;
                lastT = T;
            });
        });
        QCOMPARE(text, QString("the sun fails at noon"));
        QCOMPARE(model::t, lastTime);
        QCOMPARE(model::T, lastT);
        QVERIFY2(model::t >= 0.5 && model::t - model::dt < 0.5,
                 qPrintable(QString::number(model::t)));
    }
}

QTEST_APPLESS_MAIN(TestDayRun)
#include "test_day_run.moc"
