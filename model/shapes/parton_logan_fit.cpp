// Parton & Logan's constants fitted to a station's whole days by Levenberg–Marquardt (Eigen's).

#include "shapes/parton_logan_fit.h"

#include "float_error.h"

#include <Eigen/Core>
#include <Eigen/QR>
#include <unsupported/Eigen/LevenbergMarquardt>
#include <unsupported/Eigen/NumericalDiff>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace model {

namespace {

// Fits the three constants of the Parton–Logan course to the days that have every hour. Those days
// are gathered into a residual functor, which Eigen's minimiser calls repeatedly with trial
// constants. The same functor then gives the rms at the solution, and the result is checked before
// it is returned.
bool Whole(const CalibrationDay& day) {
    return std::all_of(day.T.begin(), day.T.end(), [](double t) { return std::isfinite(t); });
}

// The residuals of every hour of the whole days for the constants (a, b, c).
struct Residuals {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    using QRSolver = Eigen::ColPivHouseholderQR<JacobianType>;
    // Eigen reads these names and the type aliases above from the functor; the sizes are known
    // only at run time.
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    // Points into the caller's days, which must outlive the fit.
    std::vector<const CalibrationDay*> days;

    int inputs() const { return 3; }
    // One residual per hour: ten days give 240, the length of the vector that operator() fills.
    int values() const { return static_cast<int>(days.size() * 24); }

    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& r) const {
        const PartonLoganConstants k{x[0], x[1], x[2]};
        Eigen::Index i = 0;
        for (const CalibrationDay* day : days)
            for (int h = 0; h < 24; ++h)
                r[i++] = PartonLogan(day->day, h, k) - day->T[static_cast<std::size_t>(h)];
        // A negative return would tell the minimiser to stop.
        return 0;
    }
};

} // namespace

PartonLoganFit FitPartonLogan(std::span<const CalibrationDay> days) {
    Residuals residuals;
    double shortestDay = 24;
    for (const CalibrationDay& day : days)
        if (Whole(day)) {
            residuals.days.push_back(&day);
            // The shortest day is the strictest case for the check on a after the fit.
            shortestDay = std::min(shortestDay, day.day.sunset - day.day.sunrise);
        }
    const int count = static_cast<int>(residuals.days.size());
    if (count < kFewestCalibrationDays)
        throw UserError(Message(
            "ShapeFit",
            QT_TRANSLATE_NOOP("ShapeFit", "Подбор a, b и c формы Партона–Логана невозможен: в "
                                          "часовом ряду станции %1 целых суток (все 24 часа), а "
                                          "нужно не меньше %2."),
            std::to_string(count), std::to_string(kFewestCalibrationDays)));
    // The wrapper copies the functor and adds a Jacobian by finite differences, so the list of
    // days must be complete by now.
    Eigen::NumericalDiff<Residuals> numeric(residuals);
    Eigen::LevenbergMarquardt<Eigen::NumericalDiff<Residuals>> solver(numeric);
    Eigen::VectorXd x(3);
    x << kPartonLogan150cm.a, kPartonLogan150cm.b, kPartonLogan150cm.c;
    solver.minimize(x);
    PartonLoganFit fit;
    fit.constants = {x[0], x[1], x[2]};
    fit.days = count;
    // Sized beforehand, because the functor writes by index and does not resize.
    Eigen::VectorXd r(residuals.values());
    residuals(x, r);
    fit.rms = std::sqrt(r.squaredNorm() / static_cast<double>(r.size()));
    // The sine divides by the day length plus 2a, so a positive sum for the shortest day holds for
    // the longer ones too: with 8 hours, a = -4 is refused. The negated comparisons also refuse
    // NaN.
    if (!x.allFinite() || !(x[1] > 0) || !(shortestDay + 2 * x[0] > 0) || !std::isfinite(fit.rms))
        throw UserError(Message(
            "ShapeFit",
            QT_TRANSLATE_NOOP("ShapeFit", "Подбор a, b и c формы Партона–Логана по %1 целым "
                                          "суткам станции не нашёл допустимых значений (b > 0, "
                                          "день длиннее −2a)."),
            std::to_string(count)));
    return fit;
}

} // namespace model
