// One model day of explicit Euler steps, its extremes and its deviations from the month's observed
// averages.
#include "day_run.h"

#include "float_error.h"
#include "number_text.h"
#include "observed_day.h"
#include "progress.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace model {

namespace {

std::string StepText(double dt) {
    return FormatShortest(dt * 1440.0);
}

[[noreturn]] void RefuseUnresolvedStep(double dt, double t) {
    throw UserError(
        Message("DayRun",
                QT_TRANSLATE_NOOP("DayRun", "Шаг по времени dt = %1 мин слишком мал: "
                                            "при t = %2 сут время от шага не меняется."),
                StepText(dt), FormatShortest(t)));
}

// Steps between two reports of progress: rare enough to cost nothing at ordinary steps, often
// enough that a day of tiny steps can be followed and cancelled.
constexpr unsigned kStepsPerReport = 1u << 16;

// The stepping loop shared by every caller; AfterStep runs after each step with the new t and T.
template <typename AfterStep> void Loop(const DayContext& day, double k, AfterStep&& afterStep) {
    ModelState& state = day.state;
    CheckStep(state.dt);
    SunTerms& sun = day.sun;
    sun.BeginDay(state.DayStart, state.t, state.dt, state.DayEnd);
    const std::span<const long double> sampleTimes = day.sampleTimes;
    const std::size_t samples = sampleTimes.size();
    double& t = state.t;
    double& T = state.T;
    std::vector<double>& Ti = state.Ti;
    // Nothing a step calls changes these; held locally, they stay in registers. t and T are
    // stored back after every step, so an error leaves the state of the last good step.
    const double step = state.dt;
    const double start = state.DayStart;
    const double end = state.DayEnd;
    const long double ground = state.TGround;
    const long double night = -state.kNight;
    const long double halfStep = static_cast<long double>(step) * 0.5L;
    double tNow = t;
    long double TNow = T;
    std::size_t firstOpen = 0; // samples before it lie a half step or more behind the step
    std::size_t stepNo = 0;
    unsigned untilReport = kStepsPerReport;
    do {
        const double tNext = tNow + step;
        if (tNext == tNow) RefuseUnresolvedStep(step, tNow);
        if (!std::isfinite(tNext)) ThrowOverflow();
        // The sample is the temperature at the start of the step, taken where the sample time
        // lies less than half a step from it. A sample time exactly half a step from both
        // neighbouring step times is taken by neither. Time only grows and the sample times
        // ascend, so the samples behind are skipped for good and the search stops at the first
        // one ahead.
        const long double sinceStart = static_cast<long double>(tNow) - start;
        while (firstOpen < samples && sinceStart - sampleTimes[firstOpen] >= halfStep)
            ++firstOpen;
        for (std::size_t i = firstOpen; i < samples; ++i) {
            const long double gap = sinceStart - sampleTimes[i];
            if (gap <= -halfStep) break;
            if (std::fabs(gap) < halfStep) Ti[i] = static_cast<double>(TNow);
        }
        const long double s = sun.Term(stepNo++, tNow - start);
        const double TNext = Checked((s * k + (TNow - ground) * night) * step + TNow);
        T = TNext;
        t = tNow = tNext;
        TNow = TNext;
        afterStep(tNext, TNext);
        if (--untilReport == 0) [[unlikely]] {
            untilReport = kStepsPerReport;
            ReportProgress(std::clamp((tNext - start) / (end - start), 0.0, 1.0));
        }
    } while (tNow < end);
}

} // namespace

DayContext ProgramDay() {
    return {State, SampleTimes(), ObservedValues(), GlobalSunTerms()};
}

void CheckStep() {
    CheckStep(dt);
}

void CheckStep(double dt) {
    CheckStep(dt, StepText(dt));
}

void CheckStep(double dt, const std::string& minutes) {
    if (!(std::isfinite(dt) && dt > 0))
        throw UserError(
            Message("DayRun",
                    QT_TRANSLATE_NOOP("DayRun", "Шаг по времени dt = %1 мин недопустим: "
                                                "шаг должен быть числом больше нуля."),
                    minutes));
    if (1.0 / dt > kMaxStepsPerDay)
        throw UserError(Message(
            "DayRun",
            QT_TRANSLATE_NOOP("DayRun", "Шаг по времени dt = %1 мин слишком мал: в сутках было "
                                        "бы больше 10^10 шагов, а это минуты счёта на каждые "
                                        "сутки модели."),
            minutes));
}

void DayLoop(double k, const Observer& observer) {
    DayLoop(ProgramDay(), k, observer);
}

void DayLoop(const DayContext& day, double k, const Observer& observer) {
    if (observer)
        Loop(day, k, [&](double tNow, double TNow) { observer(tNow, TNow); });
    else
        Loop(day, k, [](double, double) {});
}

void RunOneDay(const Observer& observer) {
    RunOneDay(ProgramDay(), observer);
}

void RunOneDay(const DayContext& day, const Observer& observer) {
    ModelState& s = day.state;
    CheckStep(s.dt);
    s.DayStart = s.t;
    s.DayEnd = s.DayStart + 1.0;
    s.Tbeg = s.T;
    s.Tmax = -9999999.9;
    s.Tmin = 9999999.9;
    if (observer) observer(s.t, s.T);
    Loop(day, s.kDay, [&](double tNow, double TNow) {
        if (TNow > s.Tmax) s.Tmax = TNow;
        if (TNow < s.Tmin) s.Tmin = TNow;
        if (observer) observer(tNow, TNow);
    });
    const std::span<const double> observed = day.observed;
    double sum = 0;
    double largest = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double diff = Checked(static_cast<long double>(s.Ti[i]) - observed[i]);
        sum = Checked(static_cast<long double>(diff) * diff + sum);
        const double deviation = std::fabs(diff);
        if (i == 0 || deviation > largest) largest = deviation;
    }
    // Over a power of two samples (the built-in four) this is the product with 1/n exactly.
    s.Rms = Checked(std::sqrt(sum / static_cast<long double>(observed.size())));
    s.MaxDev = largest;
}

} // namespace model
