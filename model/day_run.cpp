#include "day_run.h"

#include "float_error.h"
#include "observed_day.h"
#include "progress.h"
#include "number_text.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>

namespace model {

namespace {

std::string StepText() { return FormatShortest(dt * 1440.0); }

[[noreturn]] void RefuseUnresolvedStep() {
    throw UserError(
        Message("DayRun",
                QT_TRANSLATE_NOOP("DayRun", "Шаг по времени dt = %1 мин слишком мал: "
                                            "при t = %2 сут время от шага не меняется."),
                StepText(), FormatShortest(t)));
}

// Steps between two reports of progress: rare enough to cost nothing at ordinary steps, often
// enough that a day of tiny steps can be followed and cancelled.
constexpr unsigned kStepsPerReport = 1u << 16;

// The stepping loop shared by every caller; AfterStep runs after each step with the new t and T.
template <typename AfterStep> void Loop(double k, AfterStep&& afterStep) {
    CheckStep();
    BeginSunDay(DayStart);
    const std::span<const long double> sampleTimes = SampleTimes();
    const std::size_t samples = sampleTimes.size();
    // Nothing a step calls changes these; held locally, they stay in registers. t and T are
    // stored back after every step, so an error leaves the state of the last good step.
    const double step = dt;
    const double start = DayStart;
    const double end = DayEnd;
    const long double ground = TGround;
    const long double night = -kNight;
    const long double halfStep = static_cast<long double>(step) * 0.5L;
    double tNow = t;
    long double TNow = T;
    std::size_t firstOpen = 0; // samples before it lie a half step or more behind the step
    std::size_t stepNo = 0;
    unsigned untilReport = kStepsPerReport;
    do {
        const double tNext = tNow + step;
        if (tNext == tNow)
            RefuseUnresolvedStep();
        if (!std::isfinite(tNext))
            ThrowOverflow();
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
        const long double s = SunTerm(stepNo++, tNow - start);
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

void CheckStep() {
    if (!(std::isfinite(dt) && dt > 0))
        throw UserError(
            Message("DayRun",
                    QT_TRANSLATE_NOOP("DayRun", "Шаг по времени dt = %1 мин недопустим: "
                                                "шаг должен быть числом больше нуля."),
                    StepText()));
}

void DayLoop(double k, const Observer& observer) {
    if (observer)
        Loop(k, [&](double tNow, double TNow) { observer(tNow, TNow); });
    else
        Loop(k, [](double, double) {});
}

void RunOneDay(const Observer& observer) {
    CheckStep();
    DayStart = t;
    DayEnd = DayStart + 1.0;
    Tbeg = T;
    Tmax = -9999999.9;
    Tmin = 9999999.9;
    if (observer)
        observer(t, T);
    Loop(kDay, [&](double tNow, double TNow) {
        if (TNow > Tmax)
            Tmax = TNow;
        if (TNow < Tmin)
            Tmin = TNow;
        if (observer)
            observer(tNow, TNow);
    });
    const std::span<const double> observed = ObservedValues();
    double sum = 0;
    double largest = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double diff = Checked(static_cast<long double>(Ti[i]) - observed[i]);
        sum = Checked(static_cast<long double>(diff) * diff + sum);
        const double deviation = std::fabs(diff);
        if (i == 0 || deviation > largest)
            largest = deviation;
    }
    // Over a power of two samples (the built-in four) this is the product with 1/n exactly.
    Rms = Checked(std::sqrt(sum / static_cast<long double>(observed.size())));
    MaxDev = largest;
}

} // namespace model
