// The least-squares fit of kDay, TGround and (optionally) kNight to the observed day of the
// selected station and month, beside the automatic fit of kDay alone.
#include "fits/least_squares.h"

#include "fits/determinability.h"
#include "float_error.h"
#include "message.h"
#include "number_text.h"
#include "observed_day.h"
#include "param_fields.h"
#include "progress.h"
#include "state.h"
#include "sun.h"

#include <boost/math/tools/minima.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace model {

namespace {

// The ends of the search for a free kNight, as kNight·dt. The stable range is open at both
// ends: at 0 there is no periodic state, at 2 the steps no longer damp. 1e-9 at a 10-minute step
// is a relaxation time of some 20000 years.
constexpr double kLowestKNightDt = 1e-9;
constexpr double kHighestKNightDt = 2 - 1e-9;
// A free kNight closer than this to an end of the search, in ln(kNight·dt) (0.1 % of kNight),
// is at the edge: the Rms still falls towards the end of the range.
constexpr double kEdgeMargin = 1e-3;
// The minimiser works to the square root of the precision of a double, as far as a minimum can
// be located from the values around it; the iteration bound is far beyond what it needs.
constexpr int kBrentBits = std::numeric_limits<double>::digits / 2;
constexpr std::uintmax_t kBrentMaxIterations = 500;
// Points of the coarse grid over ln(kNight·dt) that brackets the minimiser's start: a factor of
// about 1.4 in kNight between neighbours.
constexpr int kGridPoints = 64;
// Below this kNight (1/day) the relaxation takes weeks and the course changes slowly with kNight:
// the grid is evaluated sparsely there, every kSparseStride-th point.
constexpr double kSparseBelowKNight = 1.0;
constexpr int kSparseStride = 8;

// A number for a message: up to six significant digits, "." as decimal point.
std::string Shown(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// The step in minutes, for a message.
std::string Minutes(double dt) {
    return Shown(dt * 1440.0);
}

// The fit's day: its steps, the sun of each step and where the samples fall.
struct Day {
    double dt = 0;
    std::size_t steps = 0;   // N = round(1/dt)
    std::vector<double> sun; // sin(Fi(j·dt)) for j = 0 … N − 1
    // The step each sample hour falls on, 0 … N (N is the next day's first step, whose start
    // temperature is the periodic T0), in the order of the steps.
    struct Sample {
        std::size_t step;
        std::size_t bin;
    };
    std::vector<Sample> samples;
    std::span<const double> hours;
    std::span<const double> observed;
    std::size_t distinctSteps = 0; // samples on different steps of the periodic day
};

// The steps of a day as a message shows them. A step so small that their number is beyond a
// double's range gets it from the step as typed, in extended precision, to three digits (a step
// so small is itself a subnormal double of a few digits).
std::string StepsShown(double dt, const std::string& minutes) {
    const double steps = std::round(1.0 / dt);
    // A count is written whole, "28800000" rather than "2.88e+07", as far as a double holds every
    // digit of it.
    if (std::isfinite(steps) && steps < 0x1p53) {
        char whole[32];
        std::snprintf(whole, sizeof whole, "%.0f", steps);
        return whole;
    }
    if (std::isfinite(steps)) return Shown(steps);
    std::optional<double> typed;
    try {
        typed = ParseReal(minutes);
    } catch (const std::exception&) {
    }
    const long double perDay = typed && *typed > 0 ? 1440.0L / static_cast<long double>(*typed)
                                                   : 1.0L / static_cast<long double>(dt);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3Lg", perDay);
    return buffer;
}

// The steps of the fit's day for the step dt (days), or the refusal that names the step as
// `minutes`.
std::size_t StepsOfDay(double dt, const std::string& minutes) {
    if (!(std::isfinite(dt) && dt > 0))
        throw UserError(Message(
            "LeastSquares",
            QT_TRANSLATE_NOOP(
                "LeastSquares",
                "Подбор методом наименьших квадратов невозможен: шаг по времени dt = %1 мин, а шаг "
                "должен быть числом больше нуля."),
            minutes));
    const double steps = std::round(1.0 / dt);
    if (steps < 1)
        throw UserError(Message("LeastSquares",
                                QT_TRANSLATE_NOOP("LeastSquares",
                                                  "Подбор методом наименьших квадратов невозможен: "
                                                  "шаг по времени dt = %1 мин длиннее "
                                                  "двух суток, в сутках не помещается ни одного "
                                                  "шага."),
                                minutes));
    if (dt >= 1)
        throw UserError(Message("LeastSquares",
                                QT_TRANSLATE_NOOP("LeastSquares",
                                                  "Подбор методом наименьших квадратов невозможен: "
                                                  "шаг по времени dt = %1 мин не короче суток, и "
                                                  "за сутки модель не видит хода солнца."),
                                minutes));
    if (steps > static_cast<double>(kMaxLeastSquaresSteps))
        throw UserError(Message(
            "LeastSquares",
            QT_TRANSLATE_NOOP("LeastSquares", "Подбор методом наименьших квадратов невозможен: "
                                              "шаг по времени dt = %1 мин слишком "
                                              "мал: в сутках было бы %2 шагов, а подбор "
                                              "делает не больше %3 (шаг не меньше 0.001 "
                                              "мин)."),
            minutes, StepsShown(dt, minutes), std::to_string(kMaxLeastSquaresSteps)));
    return static_cast<std::size_t>(steps);
}

std::size_t StepsOfDay(double dt) {
    return StepsOfDay(dt, Minutes(dt));
}

void CheckKNight(double kNight, double dt) {
    const long double product = static_cast<long double>(kNight) * dt;
    if (!(product > 0 && product < 2))
        throw UserError(Message(
            "LeastSquares",
            QT_TRANSLATE_NOOP("LeastSquares",
                              "Подбор методом наименьших квадратов невозможен: периодическое "
                              "решение существует только при 0 < "
                              "kNight·dt < 2 (dt в сутках), а здесь kNight = %1, dt = %2 мин, "
                              "kNight·dt = %3."),
            Shown(kNight), Minutes(dt), Shown(static_cast<double>(product))));
}

// The step whose start lies less than half a step from the sample time, as the model's day
// samples; where two do by rounding, the later one, whose sample the model's day keeps.
std::size_t SampleStep(double hour, const Day& day) {
    const long double time = static_cast<long double>(hour) / 24.0L;
    const long double halfStep = static_cast<long double>(day.dt) * 0.5L;
    const long double nearest = std::round(time / day.dt);
    std::size_t found = day.steps + 1;
    for (long double j = nearest - 1; j <= nearest + 1; ++j) {
        if (j < 0 || j > static_cast<long double>(day.steps)) continue;
        const double x = static_cast<double>(j) * day.dt;
        if (std::fabs(static_cast<long double>(x) - time) < halfStep)
            found = static_cast<std::size_t>(j);
    }
    if (found > day.steps)
        throw UserError(Message(
            "LeastSquares",
            QT_TRANSLATE_NOOP("LeastSquares",
                              "Подбор методом наименьших квадратов невозможен: срок наблюдения %1 "
                              "ч лежит ровно посередине между двумя "
                              "шагами (dt = %2 мин) и не попадает ни в один; выберите другой "
                              "шаг."),
            Shown(hour), Minutes(day.dt)));
    return found;
}

[[noreturn]] void RefuseSameResponse() {
    throw UserError(Message(
        "LeastSquares",
        QT_TRANSLATE_NOOP(
            "LeastSquares",
            "Подбор методом наименьших квадратов невозможен: отклик модели на kDay одинаков во все "
            "сроки наблюдений, поэтому kDay и TGround не "
            "определяются однозначно.")));
}

// The month the fit is asked about: its sample hours, observed values and sun.
struct MonthView {
    std::span<const double> hours;
    std::span<const double> observed;
    const SunHeight& sun;
};

MonthView ProgramMonth() {
    static const SunHeight fi = [](double x) { return Fi(x); };
    return {SampleHours(), ObservedValues(), fi};
}

MonthView ViewOf(const StationMonth& month) {
    if (month.hours.size() != month.observed.size() || month.hours.empty() || !month.sun)
        throw UserError(Message(
            "LeastSquares",
            QT_TRANSLATE_NOOP("LeastSquares",
                              "Подбор методом наименьших квадратов невозможен: сроков наблюдений "
                              "%1, а наблюдённых значений %2, или не задана высота солнца."),
            std::to_string(month.hours.size()), std::to_string(month.observed.size())));
    return {month.hours, month.observed, month.sun};
}

Day PrepareDay(double dt, const MonthView& month) {
    Day day;
    day.dt = dt;
    day.steps = StepsOfDay(dt);
    day.hours = month.hours;
    day.observed = month.observed;
    for (std::size_t bin = 0; bin < day.hours.size(); ++bin)
        day.samples.push_back({SampleStep(day.hours[bin], day), bin});
    std::stable_sort(day.samples.begin(), day.samples.end(),
                     [](const Day::Sample& a, const Day::Sample& b) { return a.step < b.step; });
    std::vector<std::size_t> periodicSteps;
    for (const Day::Sample& sample : day.samples)
        periodicSteps.push_back(sample.step % day.steps);
    std::sort(periodicSteps.begin(), periodicSteps.end());
    day.distinctSteps = static_cast<std::size_t>(
        std::unique(periodicSteps.begin(), periodicSteps.end()) - periodicSteps.begin());

    // The sun does not depend on the parameters: once per fit.
    day.sun.resize(day.steps);
    bool sunUp = false;
    for (std::size_t j = 0; j < day.steps; ++j) {
        day.sun[j] = std::sin(month.sun(static_cast<double>(j) * dt));
        if (day.sun[j] != 0) sunUp = true;
    }
    if (!sunUp)
        throw UserError(Message(
            "LeastSquares",
            QT_TRANSLATE_NOOP(
                "LeastSquares",
                "Подбор методом наименьших квадратов невозможен: солнце весь день под горизонтом, "
                "температура от kDay не зависит, и kDay и "
                "TGround не определяются однозначно.")));
    if (day.distinctSteps < 2) RefuseSameResponse();
    return day;
}

// 1 − (1 − u)^j without the loss of digits where the power is near 1 (u near 0, or near 2 with
// j even). The logarithm of |1 − u| is taken once for all the powers of one evaluation.
class OneMinusPowers {
public:
    explicit OneMinusPowers(double u)
        : below_(u <= 1), logBase_(below_ ? std::log1p(-u) : std::log1p(u - 2)) {}
    double operator()(std::size_t j) const {
        const double magnitude = static_cast<double>(j) * logBase_; // ln |1 − u|^j
        if (below_) return -std::expm1(magnitude);
        return j % 2 == 0 ? -std::expm1(magnitude) : 1 + std::exp(magnitude);
    }

private:
    bool below_;
    double logBase_;
};

// The periodic response to kDay = 1 with TGround = 0: P0, its start temperature, and at each
// sample hour Q = P − P0. P0 grows without bound as kNight·dt goes to 0 while Q stays finite, so
// the regression works with Q and the large P0 enters only TGround.
struct Response {
    double P0 = 0;
    std::vector<double> Q; // by bin
};

// The periodic responses to `Lanes` values of kNight at once: the same arithmetic as one at a
// time, step by step, but the lanes' chains of dependent operations interleave, so that the
// processor works on several at once.
template <std::size_t Lanes>
void PeriodicResponses(const Day& day, const std::array<double, Lanes>& kNight,
                       std::array<Response, Lanes>& response) {
    const double dt = day.dt;
    std::array<double, Lanes> night;
    for (std::size_t k = 0; k < Lanes; ++k) {
        night[k] = -kNight[k];
        response[k].Q.resize(day.samples.size());
    }
    // From a start of 0: U after j steps is the response B_j to the sun alone; from a start P0
    // it is B_j + (1 − kNight·dt)^j·P0.
    std::array<double, Lanes> U{};
    std::size_t next = 0;
    for (std::size_t j = 0; j < day.steps; ++j) {
        for (; next < day.samples.size() && day.samples[next].step == j; ++next)
            for (std::size_t k = 0; k < Lanes; ++k)
                response[k].Q[day.samples[next].bin] = U[k];
        const double sun = day.sun[j];
        for (std::size_t k = 0; k < Lanes; ++k)
            U[k] = (sun + U[k] * night[k]) * dt + U[k];
    }
    for (; next < day.samples.size(); ++next)
        for (std::size_t k = 0; k < Lanes; ++k)
            response[k].Q[day.samples[next].bin] = U[k];

    for (std::size_t k = 0; k < Lanes; ++k) {
        const OneMinusPowers oneMinusPower(kNight[k] * dt);
        const double oneMinusA = oneMinusPower(day.steps);
        response[k].P0 = U[k] / oneMinusA;
        // Q = B_j + (1 − kNight·dt)^j·P0 − P0 = B_j − B_N·(1 − (1 − u)^j) / (1 − (1 − u)^N).
        for (const Day::Sample& sample : day.samples)
            response[k].Q[sample.bin] -= U[k] * (oneMinusPower(sample.step) / oneMinusA);
    }
}

void PeriodicResponse(const Day& day, double kNight, Response& response) {
    std::array<Response, 1> one{std::move(response)};
    PeriodicResponses<1>(day, {kNight}, one);
    response = std::move(one[0]);
}

// The best kDay and TGround for a response: observed ≈ TGround + kDay·(P0 + Q).
struct Regression {
    double kDay = 0;
    double T0 = 0; // the periodic start, TGround + kDay·P0
    double TGround = 0;
    double sumSquares = 0; // of the residuals
    bool unique = false;   // false: Q is the same at every hour, kDay is then 0
};

Regression Regress(const Response& response, std::span<const double> observed) {
    const std::size_t n = observed.size();
    double meanQ = 0;
    double meanO = 0;
    for (std::size_t i = 0; i < n; ++i) {
        meanQ += response.Q[i];
        meanO += observed[i];
    }
    meanQ /= static_cast<double>(n);
    meanO /= static_cast<double>(n);
    double sqq = 0;
    double sqo = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double q = response.Q[i] - meanQ;
        sqq += q * q;
        sqo += q * (observed[i] - meanO);
    }
    Regression fit;
    fit.unique = sqq > 0;
    fit.kDay = fit.unique ? sqo / sqq : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double residual = (observed[i] - meanO) - fit.kDay * (response.Q[i] - meanQ);
        fit.sumSquares += residual * residual;
    }
    fit.T0 = meanO - fit.kDay * meanQ;
    fit.TGround = fit.T0 - fit.kDay * response.P0;
    return fit;
}

// κ of determinability.h for a response.
double ConditionOf(const Response& response) {
    const double n = static_cast<double>(response.Q.size());
    double meanQ = 0;
    for (double q : response.Q)
        meanQ += q;
    meanQ /= n;
    double squares = 0;
    for (double q : response.Q)
        squares += (q - meanQ) * (q - meanQ);
    const double spread = std::sqrt(squares / n);
    const double meanP = std::fabs(response.P0 + meanQ);
    if (!(spread > 0)) return std::numeric_limits<double>::infinity();
    return meanP / spread;
}

// The fit's results for kNight, kDay and TGround: the periodic course at the sample hours.
LeastSquaresFit Result(const Day& day, double kNight, const Response& response, double kDay,
                       double T0, double TGround) {
    LeastSquaresFit fit;
    fit.kDay = kDay;
    fit.TGround = TGround;
    fit.kNight = kNight;
    fit.T0 = T0;
    if (!std::isfinite(T0) || !std::isfinite(TGround)) ThrowOverflow();
    fit.hours.assign(day.hours.begin(), day.hours.end());
    fit.observed.assign(day.observed.begin(), day.observed.end());
    double sum = 0;
    for (std::size_t i = 0; i < fit.hours.size(); ++i) {
        // T0 + kDay·Q rather than TGround + kDay·P: the same course without the large P0.
        const double value = Checked(fit.T0 + static_cast<long double>(kDay) * response.Q[i]);
        fit.model.push_back(value);
        const double deviation = value - fit.observed[i];
        sum += deviation * deviation;
        fit.MaxDev = std::max(fit.MaxDev, std::fabs(deviation));
    }
    fit.Rms = Checked(std::sqrt(sum / static_cast<double>(fit.hours.size())));
    return fit;
}

LeastSquaresFit Fit(const MonthView& month, double kNight, double dt, bool freeKNight);
double RmsAt(const MonthView& month, double kNight, double dt, double kDay);
double ConditionAt(const MonthView& month, double kNight, double dt);

} // namespace

void CheckLeastSquaresStep(double dt, const std::string& minutes) {
    StepsOfDay(dt, minutes);
}

double ConditionNumber(double kNight, double dt) {
    return ConditionAt(ProgramMonth(), kNight, dt);
}

double ConditionNumber(const StationMonth& month, double kNight, double dt) {
    return ConditionAt(ViewOf(month), kNight, dt);
}

LeastSquaresFit FitLeastSquares(double kNight, double dt, bool freeKNight) {
    return Fit(ProgramMonth(), kNight, dt, freeKNight);
}

LeastSquaresFit FitLeastSquares(const StationMonth& month, double kNight, double dt,
                                bool freeKNight) {
    return Fit(ViewOf(month), kNight, dt, freeKNight);
}

double LeastSquaresRms(double kNight, double dt, double kDay) {
    return RmsAt(ProgramMonth(), kNight, dt, kDay);
}

double LeastSquaresRms(const StationMonth& month, double kNight, double dt, double kDay) {
    return RmsAt(ViewOf(month), kNight, dt, kDay);
}

namespace {

LeastSquaresFit Fit(const MonthView& month, double kNight, double dt, bool freeKNight) {
    StepsOfDay(dt);
    if (!freeKNight) CheckKNight(kNight, dt);
    const Day day = PrepareDay(dt, month);
    Response response;

    if (!freeKNight) {
        PeriodicResponse(day, kNight, response);
        const Regression regression = Regress(response, day.observed);
        if (!regression.unique) RefuseSameResponse();
        LeastSquaresFit fit =
            Result(day, kNight, response, regression.kDay, regression.T0, regression.TGround);
        fit.evaluations = 1;
        fit.determinability = Judge(ConditionOf(response), fit.kDay, fit.TGround, day.observed);
        return fit;
    }

    if (day.distinctSteps < 3)
        throw UserError(Message("LeastSquares",
                                QT_TRANSLATE_NOOP("LeastSquares",
                                                  "Подбор методом наименьших квадратов невозможен: "
                                                  "для трёх неизвестных (kDay, TGround, "
                                                  "kNight) нужно не меньше трёх сроков "
                                                  "наблюдений на разных шагах, а здесь их %1."),
                                std::to_string(day.distinctSteps)));
    // The search runs over ln(kNight·dt): the stable range spans many orders of magnitude, and
    // the minimiser's tolerance then is relative to kNight. The Rms may have more than one
    // minimum over the range (near kNight·dt = 2 the steps overshoot and can fit the samples
    // anew), and the minimiser finds one of them; it is started in the bracket of the best point
    // of a coarse grid, so that it refines the lowest.
    int evaluations = 0;
    // The grid's points as planned and the minimiser's usual dozen or so after them.
    double usualEvaluations = kGridPoints + 12;
    const auto sumSquares = [&](double logKNightDt) {
        // Each evaluation is a periodic day: the work is followed, and may be cancelled, one
        // evaluation at a time.
        ReportProgress(std::min(evaluations / usualEvaluations, 0.99));
        ++evaluations;
        PeriodicResponse(day, std::exp(logKNightDt) / dt, response);
        return Regress(response, day.observed).sumSquares;
    };
    const double lowest = std::log(kLowestKNightDt);
    const double highest = std::log(kHighestKNightDt);
    const double spacing = (highest - lowest) / (kGridPoints - 1);
    const auto gridPoint = [&](int i) {
        return i == kGridPoints - 1 ? highest : lowest + i * spacing;
    };
    // The grid below kNight = kSparseBelowKNight is the slow tail, where the periodic course
    // hardly changes from point to point: every kSparseStride-th point is evaluated there, and
    // the skipped ones only around the best point, until both its neighbours are known. Where the
    // sum of squares has no dip between the evaluated points of the tail, the best point is the
    // same as with every point evaluated, and so is everything after it.
    std::array<double, kGridPoints> sums{};
    std::array<bool, kGridPoints> evaluated{};
    const auto known = [&](int i) { return evaluated[static_cast<std::size_t>(i)]; };
    // The grid's points are independent of each other: they are evaluated kLanes at a time, a
    // last short batch filled up with its last point.
    constexpr std::size_t kLanes = 4;
    std::array<Response, kLanes> responses;
    std::vector<int> pending;
    const auto evaluatePending = [&] {
        for (std::size_t first = 0; first < pending.size(); first += kLanes) {
            const std::size_t count = std::min(kLanes, pending.size() - first);
            std::array<double, kLanes> kNights{};
            for (std::size_t k = 0; k < kLanes; ++k) {
                if (k < count) {
                    ReportProgress(std::min(evaluations / usualEvaluations, 0.99));
                    ++evaluations;
                }
                kNights[k] = std::exp(gridPoint(pending[first + std::min(k, count - 1)])) / dt;
            }
            PeriodicResponses(day, kNights, responses);
            for (std::size_t k = 0; k < count; ++k) {
                const auto i = static_cast<std::size_t>(pending[first + k]);
                sums[i] = Regress(responses[k], day.observed).sumSquares;
                evaluated[i] = true;
            }
        }
        pending.clear();
    };
    const auto evaluate = [&](int i) {
        if (!known(i) && std::find(pending.begin(), pending.end(), i) == pending.end())
            pending.push_back(i);
    };
    const double firstDenseAt = std::ceil((std::log(kSparseBelowKNight * dt) - lowest) / spacing);
    const int firstDense =
        firstDenseAt <= 0 ? 0 : static_cast<int>(std::min<double>(firstDenseAt, kGridPoints - 1));
    usualEvaluations =
        (firstDense + kSparseStride - 1) / kSparseStride + kGridPoints - firstDense + 12;
    for (int i = 0; i < firstDense; i += kSparseStride)
        evaluate(i);
    for (int i = firstDense; i < kGridPoints; ++i)
        evaluate(i);
    evaluatePending();
    int bestPoint = 0;
    double bestSum = std::numeric_limits<double>::infinity();
    for (;;) {
        for (int i = 0; i < kGridPoints; ++i)
            if (known(i) && sums[static_cast<std::size_t>(i)] < bestSum) {
                bestSum = sums[static_cast<std::size_t>(i)];
                bestPoint = i;
            }
        if ((bestPoint == 0 || known(bestPoint - 1)) &&
            (bestPoint == kGridPoints - 1 || known(bestPoint + 1)))
            break;
        // Every skipped point between the best one's evaluated neighbours.
        int from = bestPoint;
        while (from > 0 && (from == bestPoint || !known(from)))
            --from;
        int to = bestPoint;
        while (to < kGridPoints - 1 && (to == bestPoint || !known(to)))
            ++to;
        for (int i = from; i <= to; ++i)
            evaluate(i);
        evaluatePending();
        bestSum = std::numeric_limits<double>::infinity();
    }
    std::uintmax_t iterations = kBrentMaxIterations;
    const auto [refined, refinedSum] = boost::math::tools::brent_find_minima(
        sumSquares, gridPoint(std::max(bestPoint - 1, 0)),
        gridPoint(std::min(bestPoint + 1, kGridPoints - 1)), kBrentBits, iterations);
    const double best = refinedSum <= bestSum ? refined : gridPoint(bestPoint);

    const double fitted = std::exp(best) / dt;
    PeriodicResponse(day, fitted, response);
    const Regression regression = Regress(response, day.observed);
    if (!regression.unique) RefuseSameResponse();
    LeastSquaresFit fit =
        Result(day, fitted, response, regression.kDay, regression.T0, regression.TGround);
    fit.kNightAtEdge = best - lowest < kEdgeMargin || highest - best < kEdgeMargin;
    fit.evaluations = evaluations + 1;
    fit.determinability = Judge(ConditionOf(response), fit.kDay, fit.TGround, day.observed);
    return fit;
}

double ConditionAt(const MonthView& month, double kNight, double dt) {
    StepsOfDay(dt);
    CheckKNight(kNight, dt);
    const Day day = PrepareDay(dt, month);
    Response response;
    PeriodicResponse(day, kNight, response);
    return ConditionOf(response);
}

double RmsAt(const MonthView& month, double kNight, double dt, double kDay) {
    StepsOfDay(dt);
    CheckKNight(kNight, dt);
    const Day day = PrepareDay(dt, month);
    Response response;
    PeriodicResponse(day, kNight, response);
    double meanQ = 0;
    double meanObserved = 0;
    for (std::size_t i = 0; i < day.observed.size(); ++i) {
        meanQ += response.Q[i];
        meanObserved += day.observed[i];
    }
    const double n = static_cast<double>(day.observed.size());
    const double T0 = meanObserved / n - kDay * (meanQ / n);
    return Result(day, kNight, response, kDay, T0, T0 - kDay * response.P0).Rms;
}

} // namespace

void ApplyLeastSquares(FieldSet& fields, const LeastSquaresFit& fit) {
    WriteStartValues(fields, fit.TGround, fit.T0, fit.kNight, fit.kDay);
    ReadParams(fields);
    ReadReal(fields, Field::edT, T);
}

} // namespace model
