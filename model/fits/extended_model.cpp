// The extended model.
#include "fits/extended_model.h"

#include "float_error.h"
#include "message.h"
#include "progress.h"

#include <boost/math/tools/minima.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace model {

namespace {

// Finds the extended model's parameters for a month and computes its periodic course. A Day holds
// what stays fixed during a fit: the sun, the sunshine so far and the samples' places. For each
// trial pair of rates PeriodicOf integrates that day, a regression yields the linear parameters in
// closed form, and the searches compare the remaining sums of squares. Result then evaluates the
// chosen rates once more to fill the fit. Of the Day's parts, sunshine needs the sun and dt first,
// and the samples need steps and dt.
constexpr int kBrentBits = std::numeric_limits<double>::digits / 2;
// Brent's routine takes its limit by reference and overwrites it with the count used, so each
// search starts from a fresh local copy.
constexpr std::uintmax_t kBrentMaxIterations = 200;
constexpr int kGridPoints = 24; // per rate, log-spaced over its range
// ln of a rate this close to an end of its range is at the edge.
constexpr double kEdgeMargin = 1e-3;
// The Brent searches' ranges, in grid cells either side of their centre, and how often a range
// may move.
constexpr double kNightCells = 3, kMixCells = 2;
constexpr int kMaxPasses = 8;

// Wraps a specific reason in the common sentence. Being [[noreturn]], it lets the checks go on
// without an else or a return after it.
[[noreturn]] void Refuse(const Message& reason) {
    throw UserError(Message(
        "ExtendedModel",
        QT_TRANSLATE_NOOP("ExtendedModel", "Подбор расширенной модели невозможен: %1"), reason));
}

// The day in steps: the sun at each step's middle, and where each sample falls.
struct Day {
    // 1 / steps, which may be shorter than the step the caller asked for.
    double dt = 0;
    std::size_t steps = 0;
    // Exactly 0 while the sun is down: Periodic, NightLoss and CheckedDay recognise the night by
    // comparing with 0.
    std::vector<double> sun;      // sin(height) at each step's middle, ≥ 0
    std::vector<double> sunshine; // S at each step's middle, from the sun's lowest step
    struct Sample {
        std::size_t step; // the step the sample hour lies in
        double into;      // days from that step's start
    };
    // Kept in the order of the caller's hours, so index i here, in Response::P and in the observed
    // values means the same sample.
    std::vector<Sample> samples; // by bin
};

std::size_t StepsOf(double dt) {
    if (!(std::isfinite(dt) && dt > 0 && dt <= 1))
        Refuse(Message("ExtendedModel",
                       QT_TRANSLATE_NOOP("ExtendedModel",
                                         "шаг по времени должен быть больше нуля и не длиннее "
                                         "суток, а здесь dt = %1 сут."),
                       std::to_string(dt)));
    // Rounds up so that no step is longer than asked: dt = 0.3 gives 4 steps of 0.25. The 1e-9
    // absorbs rounding in the division, so that ten minutes give 144 steps even if 1 / dt comes
    // out a hair above 144.
    return static_cast<std::size_t>(std::ceil(1 / dt - 1e-9));
}

void PlaceSamples(Day& day, std::span<const double> hours) {
    for (double hour : hours) {
        const double x = std::clamp(hour / 24, 0.0, 1.0);
        // Hour 24 would fall in a step past the end, so it is put in the last one with `into` a
        // whole step: with 144 steps, step 143 and into = dt, which is the day's end.
        std::size_t j = std::min(day.steps - 1, static_cast<std::size_t>(x / day.dt));
        day.samples.push_back({j, x - static_cast<double>(j) * day.dt});
    }
}

void SumSunshine(Day& day, std::size_t lowest) {
    day.sunshine.resize(day.steps);
    double sum = 0;
    for (std::size_t k = 0; k < day.steps; ++k) {
        // Starts at the sun's lowest step and wraps past the day's end. A step's own sunshine
        // counts by half, since S is wanted at its middle. With four steps of 0.25, sun 0.2, 0.8,
        // 0.2, 0 and lowest = 3, the visits go 3, 0, 1, 2 and S becomes 0, 0.025, 0.15, 0.275.
        const std::size_t j = (lowest + k) % day.steps;
        day.sunshine[j] = sum + day.sun[j] * day.dt / 2;
        sum += day.sun[j] * day.dt;
    }
}

Day MakeDay(const SunHeight& sun, std::span<const double> hours, double dt) {
    Day day;
    day.steps = StepsOf(dt);
    day.dt = 1.0 / static_cast<double>(day.steps); // a whole number of steps in the day
    day.sun.resize(day.steps);
    std::size_t lowest = 0;
    double lowestHeight = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < day.steps; ++j) {
        const double height = sun((static_cast<double>(j) + 0.5) * day.dt);
        day.sun[j] = std::max(0.0, std::sin(height));
        // Compares the height itself, not the clamped sine, which is 0 at every night step. Equal
        // heights keep the first step; within one unbroken night the choice does not alter the
        // forcing, as night steps have none.
        if (height < lowestHeight) lowestHeight = height, lowest = j;
    }
    SumSunshine(day, lowest);
    PlaceSamples(day, hours);
    return day;
}

// (1 − e^(−r·t)) / r, t where r is 0.
double Gain(double rate, double t) {
    // expm1 keeps the digits that 1 − exp would lose when rate·t is small, as it is for slow rates
    // and ten-minute steps. The limit t is the integral without any relaxation.
    return rate > 0 ? -std::expm1(-rate * t) / rate : t;
}

// The periodic response P at the samples (kDay = 1, TGround = 0), and P at the day's start.
struct Response {
    double P0 = 0;
    std::vector<double> P;
};

Response PeriodicOf(const Day& day, double kNight, const std::vector<double>& forcing);

// Turns the sun into the warming per step, weakened by the deepening layer: kMix = 8 with S =
// 0.375 gives √4 = 2, half the warming. With kMix = 0 the divisor is 1.
Response Periodic(const Day& day, double kNight, double kMix) {
    std::vector<double> forcing(day.steps);
    for (std::size_t j = 0; j < day.steps; ++j)
        forcing[j] = day.sun[j] == 0 ? 0 : day.sun[j] / std::sqrt(1 + kMix * day.sunshine[j]);
    return PeriodicOf(day, kNight, forcing);
}

// The periodic response Q to a loss of 1 °C/day while the sun is down (kDay = 0, TGround = 0).
Response NightLoss(const Day& day, double kNight) {
    // Q is nowhere above 0, so a positive kLoss cools. If the sun never sets, Q is 0 throughout
    // and RegressWithLoss falls back to Regress.
    std::vector<double> forcing(day.steps);
    for (std::size_t j = 0; j < day.steps; ++j)
        forcing[j] = day.sun[j] == 0 ? -1 : 0;
    return PeriodicOf(day, kNight, forcing);
}

Response PeriodicOf(const Day& day, double kNight, const std::vector<double>& forcing) {
    // The exact solution over one step of constant forcing: p becomes decay·p + forcing·gain.
    // Steps are equal, so both factors are computed once.
    const double decay = std::exp(-kNight * day.dt), gain = Gain(kNight, day.dt);
    // One pass from 0 gives the day's map P0 → A·P0 + B; the periodic start is B / (1 − A).
    double p = 0;
    for (std::size_t j = 0; j < day.steps; ++j)
        p = decay * p + forcing[j] * gain;
    Response response;
    // Here p is B, and the denominator is 1 − A with A = e^(−kNight), the steps adding up to one
    // day. For kNight = ln 2, A is 0.5 and P0 is 2·B. kNight must be above 0, or the denominator
    // vanishes; the fits' search range starts above it.
    response.P0 = p / -std::expm1(-kNight * day.dt * static_cast<double>(day.steps));
    response.P.resize(day.samples.size());
    // Samples in the order of their steps, one more pass from the periodic start.
    std::vector<std::size_t> order(day.samples.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices, not samples, so hours may come in any order and results still land at their
    // own places.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return day.samples[a].step < day.samples[b].step;
    });
    p = response.P0;
    std::size_t next = 0;
    for (std::size_t j = 0; j < day.steps && next < order.size(); ++j) {
        for (; next < order.size() && day.samples[order[next]].step == j; ++next) {
            // Reads the sample from p at the step's start, so this must run before p is advanced
            // below. Several samples may share a step.
            const double t = day.samples[order[next]].into;
            response.P[order[next]] = std::exp(-kNight * t) * p + forcing[j] * Gain(kNight, t);
        }
        p = decay * p + forcing[j] * gain;
    }
    return response;
}

// Regress leaves kLoss at 0. sumSquares is not divided by the number of samples.
struct Regression {
    double kDay = 0, TGround = 0, kLoss = 0, sumSquares = 0;
};

Regression Regress(const std::vector<double>& P, std::span<const double> observed) {
    const double n = static_cast<double>(P.size());
    double meanP = 0, meanO = 0;
    for (std::size_t i = 0; i < P.size(); ++i)
        meanP += P[i], meanO += observed[i];
    meanP /= n;
    meanO /= n;
    double spp = 0, spo = 0;
    for (std::size_t i = 0; i < P.size(); ++i) {
        spp += (P[i] - meanP) * (P[i] - meanP);
        spo += (P[i] - meanP) * (observed[i] - meanO);
    }
    Regression fit;
    // A response without spread says nothing about kDay: it becomes 0 and TGround the observed
    // mean. Otherwise P = 1, 2, 3 with observed 12, 14, 16 gives spp = 2, spo = 4, kDay = 2 and
    // TGround = 10.
    fit.kDay = spp > 0 ? spo / spp : 0;
    fit.TGround = meanO - fit.kDay * meanP;
    for (std::size_t i = 0; i < P.size(); ++i) {
        const double r = observed[i] - fit.TGround - fit.kDay * P[i];
        fit.sumSquares += r * r;
    }
    return fit;
}

// TGround + kDay·P + kLoss·Q by least squares with kLoss ≥ 0 (a loss, never a gain); kLoss = 0
// where the unconstrained kLoss would be negative.
Regression RegressWithLoss(const std::vector<double>& P, const std::vector<double>& Q,
                           std::span<const double> observed) {
    const double n = static_cast<double>(P.size());
    double meanP = 0, meanQ = 0, meanO = 0;
    for (std::size_t i = 0; i < P.size(); ++i)
        meanP += P[i], meanQ += Q[i], meanO += observed[i];
    meanP /= n, meanQ /= n, meanO /= n;
    double spp = 0, sqq = 0, spq = 0, spo = 0, sqo = 0;
    for (std::size_t i = 0; i < P.size(); ++i) {
        const double p = P[i] - meanP, q = Q[i] - meanQ, o = observed[i] - meanO;
        spp += p * p, sqq += q * q, spq += p * q, spo += p * o, sqo += q * o;
    }
    const double det = spp * sqq - spq * spq;
    // det is spp·sqq·(1 − r²), r being the correlation of P and Q. The test is relative to
    // spp·sqq, so it does not depend on their scale, and it drops the loss where P and Q are
    // nearly proportional or one of them is flat.
    if (!(det > 1e-12 * spp * sqq)) return Regress(P, observed);
    Regression fit;
    fit.kDay = (sqq * spo - spq * sqo) / det;
    fit.kLoss = (spp * sqo - spq * spo) / det;
    // Fits again instead of just zeroing kLoss, because kDay was solved together with the loss and
    // would no longer be the best without it.
    if (!(fit.kLoss > 0)) return Regress(P, observed);
    fit.TGround = meanO - fit.kDay * meanP - fit.kLoss * meanQ;
    for (std::size_t i = 0; i < P.size(); ++i) {
        const double r = observed[i] - fit.TGround - fit.kDay * P[i] - fit.kLoss * Q[i];
        fit.sumSquares += r * r;
    }
    return fit;
}

// Computes κ as defined at kMaxConditionNumber: P = 1, 2, 3 has mean 2 and spread 0.816, so κ is
// about 2.45. A flat response gives infinity, which Judge flags.
double Condition(const std::vector<double>& P) {
    const double n = static_cast<double>(P.size());
    double mean = 0;
    for (double p : P)
        mean += p;
    mean /= n;
    double squares = 0;
    for (double p : P)
        squares += (p - mean) * (p - mean);
    const double spread = std::sqrt(squares / n);
    return spread > 0 ? std::fabs(mean) / spread : std::numeric_limits<double>::infinity();
}

} // namespace

std::vector<double> ExtendedCourse(const SunHeight& sun, const ExtendedParams& params,
                                   std::span<const double> hours, double dt) {
    const Day day = MakeDay(sun, hours, dt);
    // The equation is linear, so the two unit responses at the same kNight can be scaled by kDay
    // and kLoss and added.
    const Response response = Periodic(day, params.kNight, params.kMix);
    const Response loss = NightLoss(day, params.kNight);
    std::vector<double> course;
    for (std::size_t i = 0; i < response.P.size(); ++i)
        course.push_back(params.TGround + params.kDay * response.P[i] + params.kLoss * loss.P[i]);
    return course;
}

std::vector<double> ExtendedResponse(std::span<const double> sines, std::size_t lowestStep,
                                     double kNight, double kMix, std::span<const double> hours,
                                     double lossRatio) {
    Day day;
    // `sines` must not be empty: its size is a divisor here and a modulus below.
    day.steps = sines.size();
    day.dt = 1.0 / static_cast<double>(day.steps);
    day.sun.assign(sines.begin(), sines.end());
    SumSunshine(day, lowestStep % day.steps);
    PlaceSamples(day, hours);
    std::vector<double> P = Periodic(day, kNight, kMix).P;
    if (lossRatio != 0) {
        const std::vector<double> Q = NightLoss(day, kNight).P;
        for (std::size_t i = 0; i < P.size(); ++i)
            P[i] += lossRatio * Q[i];
    }
    return P;
}

namespace {

// The month's day in steps, after the checks that refuse a month before any work.
Day CheckedDay(const StationMonth& month, double dt) {
    if (month.hours.size() != month.observed.size() || !month.sun)
        Refuse(Message("ExtendedModel",
                       QT_TRANSLATE_NOOP("ExtendedModel",
                                         "сроков наблюдений %1, а наблюдённых значений %2, или не "
                                         "задана высота солнца."),
                       std::to_string(month.hours.size()), std::to_string(month.observed.size())));
    // With only as many samples as parameters the curve could follow the observations whatever
    // they are, and the misfit would say nothing.
    if (month.hours.size() <= static_cast<std::size_t>(kExtendedParameters))
        Refuse(Message("ExtendedModel",
                       QT_TRANSLATE_NOOP("ExtendedModel",
                                         "у модели %1 параметра, а сроков наблюдений в месяце %2; "
                                         "нужно не меньше %3."),
                       std::to_string(kExtendedParameters), std::to_string(month.hours.size()),
                       std::to_string(kExtendedParameters + 1)));
    const Day day = MakeDay(month.sun, month.hours, dt);
    if (std::all_of(day.sun.begin(), day.sun.end(), [](double s) { return s == 0; }))
        Refuse(Message("ExtendedModel",
                       QT_TRANSLATE_NOOP("ExtendedModel",
                                         "солнце весь день под горизонтом, и температура от kDay "
                                         "не зависит.")));
    return day;
}

// The fit's result at the rates found.
ExtendedFit Result(const StationMonth& month, const Day& day, double kNight, double kMix,
                   bool nightLoss, int evaluations) {
    const Response response = Periodic(day, kNight, kMix);
    const Response loss = NightLoss(day, kNight);
    const Regression regression = nightLoss ? RegressWithLoss(response.P, loss.P, month.observed)
                                            : Regress(response.P, month.observed);

    ExtendedFit fit;
    fit.kDay = regression.kDay;
    fit.TGround = regression.TGround;
    fit.kNight = kNight;
    fit.kMix = kMix;
    fit.kLoss = regression.kLoss;
    // Uses the same combination as at the samples, so a run started at T0 is already periodic.
    fit.T0 = fit.TGround + fit.kDay * response.P0 + fit.kLoss * loss.P0;
    fit.hours.assign(month.hours.begin(), month.hours.end());
    fit.observed.assign(month.observed.begin(), month.observed.end());
    double sum = 0;
    for (std::size_t i = 0; i < fit.hours.size(); ++i) {
        const double value = fit.TGround + fit.kDay * response.P[i] + fit.kLoss * loss.P[i];
        fit.model.push_back(value);
        sum += (value - fit.observed[i]) * (value - fit.observed[i]);
        fit.MaxDev = std::max(fit.MaxDev, std::fabs(value - fit.observed[i]));
    }
    fit.Rms = std::sqrt(sum / static_cast<double>(fit.hours.size()));
    // The searches replace a sum that is not finite by a huge number and go on; an overflow at the
    // rates finally chosen is reported here.
    if (!std::isfinite(fit.Rms) || !std::isfinite(fit.T0)) ThrowOverflow();
    const double lo = std::log(kExtendedLowestRate), hi = std::log(kExtendedHighestRate);
    auto atEdge = [&](double rate) {
        const double u = std::log(rate);
        return u - lo < kEdgeMargin || hi - u < kEdgeMargin;
    };
    // kNight counts at either end, kMix only at the upper one, since below its range lies kMix =
    // 0, which is tried separately. The margin is in ln, about 0.1 %: a rate above some 9990 is at
    // the edge.
    fit.rateAtEdge = atEdge(kNight) || (kMix > 0 && std::log(kMix) - hi > -kEdgeMargin);
    fit.evaluations = evaluations;
    fit.determinability = Judge(Condition(response.P), fit.kDay, fit.TGround, fit.observed);
    return fit;
}

} // namespace

ExtendedFit FitExtended(const StationMonth& month, double dt, bool nightLoss) {
    const Day day = CheckedDay(month, dt);
    int evaluations = 0;
    // The grid's points as planned and the searches' usual few hundred after them.
    const double usualEvaluations = (kGridPoints + 1) * kGridPoints + 250;
    // Returns the sum of squares, not its root; with a fixed number of samples both have their
    // minimum at the same rates.
    auto rmsOf = [&](double kNight, double kMix) {
        // Each evaluation is a periodic day: the work is followed, and may be cancelled, one
        // evaluation at a time.
        ReportProgress(std::min(evaluations / usualEvaluations, 0.99));
        ++evaluations;
        const Response response = Periodic(day, kNight, kMix);
        const Regression fit =
            nightLoss ? RegressWithLoss(response.P, NightLoss(day, kNight).P, month.observed)
                      : Regress(response.P, month.observed);
        const double value = fit.sumSquares;
        return std::isfinite(value) ? value : std::numeric_limits<double>::max();
    };
    const double lo = std::log(kExtendedLowestRate), hi = std::log(kExtendedHighestRate);
    // ln(10000 / 0.01) / 23 is about 0.6, so neighbouring grid rates differ by a factor of about
    // 1.8.
    const double cell = (hi - lo) / (kGridPoints - 1);
    auto bestNight = [&](double kMix, double from, double to) {
        auto f = [&](double u) { return rmsOf(std::exp(u), kMix); };
        std::uintmax_t iterations = kBrentMaxIterations;
        return boost::math::tools::brent_find_minima(f, from, to, kBrentBits, iterations);
    };
    // The coarse grid, with kMix = 0 as its first row.
    double gridBest = std::numeric_limits<double>::infinity();
    int bestI = 0, bestJ = -1;
    for (int j = -1; j < kGridPoints; ++j)
        for (int i = 0; i < kGridPoints; ++i) {
            const double value =
                rmsOf(std::exp(lo + i * cell), j < 0 ? 0 : std::exp(lo + j * cell));
            // Strictly less, so on a tie the earlier point stays, and the kMix = 0 row is visited
            // first.
            if (value < gridBest) gridBest = value, bestI = i, bestJ = j;
        }
    // Brent within ranges of a few grid cells around a centre (in ln of the rates); a minimum at
    // the end of a range that is not the end of the search moves the range there and searches
    // again.
    auto around = [&](double centre, double cells) {
        return std::pair{std::max(lo, centre - cells * cell), std::min(hi, centre + cells * cell)};
    };
    auto inside = [&](double u, std::pair<double, double> range) {
        // The exact comparisons with lo and hi hold because `around` returns those very values
        // when it clamps.
        return (u - range.first > kEdgeMargin || range.first == lo) &&
               (range.second - u > kEdgeMargin || range.second == hi);
    };
    auto nightAt = [&](double kMix, double centre) {
        std::pair<double, double> result{centre, 0};
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            const auto range = around(result.first, kNightCells);
            // Each pass centres the next range on the minimum just found; kMaxPasses ends the
            // chase if it keeps moving.
            result = bestNight(kMix, range.first, range.second);
            if (inside(result.first, range)) break;
        }
        return result;
    };
    // kMix = 0 on its own (the heat-balance model).
    double nightCentre = lo + bestI * cell;
    const auto zero = nightAt(0, nightCentre);
    double kNight = std::exp(zero.first), kMix = 0, best = zero.second;
    if (bestJ >= 0) {
        std::pair<double, double> mix{lo + bestJ * cell, 0}, night{nightCentre, 0};
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            const auto range = around(mix.first, kMixCells);
            auto outer = [&](double v) {
                // Every trial of kMix runs a whole search for kNight. nightCentre stays fixed
                // meanwhile, so that the outer search sees one unchanging function.
                night = nightAt(std::exp(v), nightCentre);
                return night.second;
            };
            std::uintmax_t iterations = kBrentMaxIterations;
            mix = boost::math::tools::brent_find_minima(outer, range.first, range.second,
                                                        kBrentBits, iterations);
            // Brent's last trial need not be its best, so `night` may belong to another kMix; it
            // is found again for the one returned.
            night = nightAt(std::exp(mix.first), nightCentre);
            nightCentre = night.first;
            if (inside(mix.first, range)) break;
        }
        // Mixing is accepted only if it beats the best fit without it.
        if (night.second < best) {
            best = night.second;
            kNight = std::exp(night.first);
            kMix = std::exp(mix.first);
        }
    }
    return Result(month, day, kNight, kMix, nightLoss, evaluations);
}

ExtendedFit FitExtendedWithNight(const StationMonth& month, double kNight, double dt,
                                 bool nightLoss) {
    const Day day = CheckedDay(month, dt);
    const double lo = std::log(kExtendedLowestRate), hi = std::log(kExtendedHighestRate);
    kNight = std::clamp(kNight, kExtendedLowestRate, kExtendedHighestRate);
    int evaluations = 0;
    const double usualEvaluations = kGridPoints + 60;
    // Q depends on kNight alone, which is held here, so one evaluation serves every trial of kMix.
    const std::vector<double> loss = NightLoss(day, kNight).P;
    auto rmsOf = [&](double kMix) {
        ReportProgress(std::min(evaluations / usualEvaluations, 0.99));
        ++evaluations;
        const std::vector<double> P = Periodic(day, kNight, kMix).P;
        const double value =
            (nightLoss ? RegressWithLoss(P, loss, month.observed) : Regress(P, month.observed))
                .sumSquares;
        return std::isfinite(value) ? value : std::numeric_limits<double>::max();
    };
    const double cell = (hi - lo) / (kGridPoints - 1);
    // kMix = 0, then the grid in ln kMix, then Brent around the grid's best.
    double best = rmsOf(0), kMix = 0;
    int bestJ = -1;
    for (int j = 0; j < kGridPoints; ++j)
        if (const double value = rmsOf(std::exp(lo + j * cell)); value < best)
            best = value, bestJ = j;
    // If no grid point beats kMix = 0, the search is skipped and kMix stays 0. Otherwise the best
    // point's neighbours bound it, cut off at the range's ends.
    if (bestJ >= 0) {
        const double from = std::max(lo, lo + (bestJ - 1) * cell);
        const double to = std::min(hi, lo + (bestJ + 1) * cell);
        std::uintmax_t iterations = kBrentMaxIterations;
        const auto found = boost::math::tools::brent_find_minima(
            [&](double v) { return rmsOf(std::exp(v)); }, from, to, kBrentBits, iterations);
        kMix = std::exp(found.first);
    }
    ExtendedFit fit = Result(month, day, kNight, kMix, nightLoss, evaluations);
    // Replaces Result's verdict, which also looks at kNight: here that rate was given, not
    // searched for, so its lying at an end is no sign of a better fit beyond.
    fit.rateAtEdge = kMix > 0 && std::log(kMix) - hi > -kEdgeMargin;
    return fit;
}

} // namespace model
