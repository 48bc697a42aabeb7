#include "day_run.h"

#include "float_error.h"
#include "number_text.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

#include <cmath>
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

// The stepping loop shared by every caller; AfterStep runs after each step with the new t and T.
template <typename AfterStep> void Loop(double k, AfterStep&& afterStep) {
    CheckStep();
    do {
        const double tNext = t + dt;
        if (tNext == t)
            RefuseUnresolvedStep();
        // The sample is the temperature at the start of the step. A sample time exactly half a
        // step from both neighbouring step times is taken by neither.
        const long double sinceStart = static_cast<long double>(t) - DayStart;
        const long double halfStep = static_cast<long double>(dt) * 0.5L;
        for (int i = 0; i < 4; ++i)
            if (std::fabs(sinceStart - i * 0.25L) < halfStep)
                Ti[i] = T;
        const long double s = std::sin(static_cast<long double>(Fi(t - DayStart)));
        T = Checked((s * k + (static_cast<long double>(T) - TGround) * -kNight) * dt + T);
        t = tNext;
        afterStep(t, T);
    } while (t < DayEnd);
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
    double sum = 0;
    double largest = 0;
    for (int i = 0; i < 4; ++i) {
        const double diff = Checked(static_cast<long double>(Ti[i]) - AverT[MonthNo][i]);
        sum = Checked(static_cast<long double>(diff) * diff + sum);
        const double deviation = std::fabs(diff);
        if (i == 0 || deviation > largest)
            largest = deviation;
    }
    Rms = Checked(std::sqrt(0.25L * sum));
    MaxDev = largest;
}

} // namespace model
