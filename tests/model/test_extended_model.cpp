// The extended model against an independent integration of its equation, its fit recovering the
// parameters of a course it made, and its refusals.

#include "fits/extended_model.h"
#include "float_error.h"

#include <QTest>
#include <cmath>
#include <numbers>

namespace {

// A sun that rises at 6 and sets at 18 (x in days), 60° high at noon: sin(height) =
// sin(60°)·sin(2π(x − 1/4)) while up.
double SinHeight(double x) {
    const double s = std::sin(2 * std::numbers::pi * (x - 0.25));
    return s > 0 ? std::sin(std::numbers::pi / 3) * s : 0.0;
}
double Height(double x) {
    return std::asin(SinHeight(x));
}

// dT/dt = kDay·s/√(1 + kMix·S) − kNight·(T − TGround), dS/dt = s, S = 0 at midnight (the sun's
// lowest point), by the classical Runge–Kutta method with `perDay` steps, day after day until
// the day's start repeats to 1e-12 °C; T at `hour` of the periodic day.
double RungeKutta(const model::ExtendedParams& p, double hour, int perDay) {
    const double h = 1.0 / perDay;
    auto dT = [&](double t, double T, double S) {
        return p.kDay * SinHeight(t) / std::sqrt(1 + p.kMix * S) - p.kNight * (T - p.TGround);
    };
    double T = p.TGround, atHour = 0;
    for (int day = 0; day < 2000; ++day) {
        const double start = T;
        double S = 0;
        for (int j = 0; j < perDay; ++j) {
            const double t = j * h;
            if (j == static_cast<int>(std::lround(hour / 24 * perDay))) atHour = T;
            // The pair (T, S) as one system: S gains s at the stages as T does.
            const double s1 = SinHeight(t), s2 = SinHeight(t + h / 2), s4 = SinHeight(t + h);
            const double k1 = dT(t, T, S);
            const double k2 = dT(t + h / 2, T + h / 2 * k1, S + h / 2 * s1);
            const double k3 = dT(t + h / 2, T + h / 2 * k2, S + h / 2 * s2);
            const double k4 = dT(t + h, T + h * k3, S + h * s2);
            T += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
            S += h / 6 * (s1 + 4 * s2 + s4);
        }
        if (std::fabs(T - start) < 1e-12 && day > 0) break;
    }
    return atHour;
}

} // namespace

class TestExtendedModel : public QObject {
    Q_OBJECT

private slots:
    void againstRungeKutta_data() {
        QTest::addColumn<double>("kNight");
        QTest::addColumn<double>("kMix");
        QTest::newRow("heat balance") << 3.0 << 0.0;
        QTest::newRow("moderate mixing") << 3.0 << 80.0;
        QTest::newRow("strong mixing, slow night") << 1.5 << 2000.0;
        QTest::newRow("fast night") << 25.0 << 300.0;
    }
    void againstRungeKutta() {
        QFETCH(double, kNight);
        QFETCH(double, kMix);
        const model::ExtendedParams p{150, 12, kNight, kMix};
        const std::vector<double> hours{0, 5, 7.5, 10, 13, 15.25, 18, 21};
        // One-minute steps: the step's error (of order dt²) far below the comparison's 0.002 °C;
        // the default 10-minute step within 0.05 °C.
        const std::vector<double> fine = model::ExtendedCourse(Height, p, hours, 1.0 / 1440);
        const std::vector<double> coarse = model::ExtendedCourse(Height, p, hours);
        for (std::size_t i = 0; i < hours.size(); ++i) {
            const double reference = RungeKutta(p, hours[i], 2880);
            QVERIFY2(std::fabs(fine[i] - reference) < 2e-3,
                     qPrintable(
                         QString("%1 h: %2 against %3").arg(hours[i]).arg(fine[i]).arg(reference)));
            QVERIFY2(
                std::fabs(coarse[i] - reference) < 5e-2,
                qPrintable(
                    QString("%1 h: %2 against %3").arg(hours[i]).arg(coarse[i]).arg(reference)));
        }
    }

    // kMix = 0 is the heat-balance model, whose periodic course has a closed form for a constant
    // sun: T = TGround + kDay·s/kNight at every hour.
    void constantSunClosedForm() {
        const model::ExtendedParams p{60, 5, 4, 0};
        const auto constant = [](double) { return std::numbers::pi / 6; }; // sin = 1/2
        const std::vector<double> hours{0, 6, 12};
        for (double value : model::ExtendedCourse(constant, p, hours))
            QVERIFY(std::fabs(value - (5 + 60 * 0.5 / 4)) < 1e-10);
    }

    // With the night's loss as a fifth parameter too: a course with a loss gives it back, one
    // without gives 0.
    void fitRecoversItsOwnCourse_data() {
        QTest::addColumn<double>("kNight");
        QTest::addColumn<double>("kMix");
        QTest::addColumn<double>("kLoss");
        QTest::addColumn<bool>("nightLoss");
        QTest::newRow("mixing") << 3.0 << 120.0 << 0.0 << false;
        QTest::newRow("strong mixing") << 2.0 << 1500.0 << 0.0 << false;
        QTest::newRow("heat balance") << 6.0 << 0.0 << 0.0 << false;
        QTest::newRow("night's loss") << 3.0 << 120.0 << 8.0 << true;
        QTest::newRow("no loss to find") << 3.0 << 120.0 << 0.0 << true;
    }
    void fitRecoversItsOwnCourse() {
        QFETCH(double, kNight);
        QFETCH(double, kMix);
        QFETCH(double, kLoss);
        QFETCH(bool, nightLoss);
        const model::ExtendedParams p{200, 10, kNight, kMix, kLoss};
        std::vector<double> hours;
        for (int h = 0; h < 24; ++h)
            hours.push_back(h);
        const model::StationMonth month{hours, model::ExtendedCourse(Height, p, hours), Height};
        const model::ExtendedFit fit = model::FitExtended(month, model::kExtendedStep, nightLoss);
        QVERIFY2(std::fabs(fit.kLoss - kLoss) < 1e-2 * std::max(1.0, kLoss),
                 qPrintable(QString::number(fit.kLoss)));
        QVERIFY2(fit.Rms < 1e-4, qPrintable(QString::number(fit.Rms)));
        QVERIFY(std::fabs(fit.kNight / kNight - 1) < 1e-3);
        QVERIFY(kMix == 0 ? fit.kMix < 1e-3 * 120 : std::fabs(fit.kMix / kMix - 1) < 1e-2);
        QVERIFY(std::fabs(fit.kDay / 200 - 1) < 1e-2);
        QVERIFY(std::fabs(fit.TGround - 10) < 1e-2);
        QVERIFY(!fit.determinability.Flagged());
        QVERIFY(!fit.rateAtEdge);
    }

    void refusals() {
        // Four parameters need five hours.
        const model::StationMonth four{{0, 6, 12, 18}, {10, 9, 18, 15}, Height};
        QVERIFY_THROWS_EXCEPTION(model::UserError, model::FitExtended(four));
        const model::StationMonth dark{
            {0, 4, 8, 12, 16, 20}, {1, 1, 2, 3, 2, 1}, [](double) { return 0.0; }};
        QVERIFY_THROWS_EXCEPTION(model::UserError, model::FitExtended(dark));
        const model::StationMonth uneven{{0, 4, 8, 12, 16, 20}, {1, 1, 2}, Height};
        QVERIFY_THROWS_EXCEPTION(model::UserError, model::FitExtended(uneven));
        const model::StationMonth good{{0, 4, 8, 12, 16, 20}, {1, 1, 2, 3, 2, 1}, Height};
        QVERIFY_THROWS_EXCEPTION(model::UserError, model::FitExtended(good, 0));
    }
};

QTEST_APPLESS_MAIN(TestExtendedModel)
#include "test_extended_model.moc"
