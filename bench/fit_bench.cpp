// Cost of the automatic fit against its floor: the same number of Euler steps in plain doubles
// with sin of the model's sun height Fi, without any of the fit's bookkeeping (fields, drift,
// sampling, statistics) and without its extended precision and checks. A second floor computes
// the sun's hyperbola in plain doubles too. The fit keeps its extended-precision results bit for
// bit.
//
// A third floor keeps the fit's own arithmetic: the same Euler steps in extended precision,
// rounded to a double after each step as the fit rounds them, with sin(Fi) in extended precision
// computed once per step index of the month (the steps' times repeat day after day) and read
// from a table, and nothing else.
//
// Every benchmark reports, per iteration, the Euler steps of the fit ("steps"), the fit's and
// the floor's steps per second, and the ratio of the fit's time to the floors' times for the
// same steps: "ratio_to_same_arithmetic_floor" (the goal is at most 1.3), "ratio_to_floor" and
// "ratio_to_double_floor".

#include "auto_fit.h"
#include "float_error.h"
#include "month_setup.h"
#include "param_fields.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct MonthFit {
    int month = 0;
    std::vector<int> daySteps; // Euler steps of every day the fit ran, the drawn day last
};

void SelectMonth(model::HeadlessFields& fields, int month, const std::string& step) {
    cli::FieldOptions values;
    values.step = step;
    cli::SelectMonthInFields(month, values, fields);
}

// The steps of a day that starts at `start`, counted as the day's loop takes them.
int StepsOfDay(double start, double dt) {
    const double end = start + 1.0;
    double t = start;
    int steps = 0;
    do {
        t = t + dt;
        ++steps;
    } while (t < end);
    return steps;
}

void Fit(int month, const std::string& step, model::FitTrace* trace) {
    model::HeadlessFields fields;
    SelectMonth(fields, month, step);
    model::AutoPodbor(fields, nullptr, trace);
}

// One fit with a trace, to know how many steps each of its days takes.
MonthFit Survey(int month, const std::string& step) {
    model::FitTrace trace;
    Fit(month, step, &trace);
    MonthFit fit;
    fit.month = month;
    double start = 0;
    for (double end : trace.dayEnds) {
        fit.daySteps.push_back(StepsOfDay(start, model::dt));
        start = end;
    }
    fit.daySteps.push_back(StepsOfDay(start, model::dt));
    return fit;
}

// The sun height of the built-in station as a plain-double program computes it: the same
// hyperbola, no extended precision and no checks.
double FloorFi(double x) {
    const double h = 24.0 * x;
    const double noon =
        (model::SummerBegin < model::CurDate && model::CurDate < model::SummerEnd) ? 13.5 : 12.5;
    const double ratio = model::d / model::a;
    const double half = model::b * std::sqrt(ratio * ratio - 1.0);
    if (h <= noon - half || h >= noon + half) return 0.0;
    const double q = (h - noon) / model::b;
    return (model::d - model::a * std::sqrt(q * q + 1.0)) / 180.0 * 3.14158;
}

// The floor: the day's Euler steps in plain doubles with sin, and nothing else. `SunHeight` is
// the model's own Fi, or FloorFi for a program in plain doubles throughout.
template <double (*SunHeight)(double)> double FloorDay(int steps, double T, double k) {
    const double TGround = model::TGround;
    const double kNight = model::kNight;
    const double dt = model::dt;
    double x = 0;
    for (int i = 0; i < steps; ++i) {
        const double s = std::sin(SunHeight(x));
        T = (s * k + (T - TGround) * -kNight) * dt + T;
        x = x + dt;
    }
    return T;
}

// The floor in the fit's own arithmetic: sun terms once per step index, then the days' steps.
double SameArithmeticFloor(const std::vector<int>& daySteps, double T, double k) {
    const double dt = model::dt;
    int longest = 0;
    for (int steps : daySteps)
        longest = std::max(longest, steps);
    std::vector<long double> terms(static_cast<std::size_t>(longest));
    double x = 0;
    for (long double& term : terms) {
        const double height = model::Fi(x);
        term = height == 0 ? height : std::sin(static_cast<long double>(height));
        x = x + dt;
    }
    const long double ground = model::TGround;
    const long double night = -model::kNight;
    for (int steps : daySteps) {
        long double TNow = T;
        for (int i = 0; i < steps; ++i) {
            const long double s = terms[static_cast<std::size_t>(i)];
            TNow = static_cast<double>((s * k + (TNow - ground) * night) * dt + TNow);
        }
        T = static_cast<double>(TNow);
    }
    return T;
}

void RunFits(benchmark::State& state, const std::vector<int>& months, const std::string& step) {
    std::vector<MonthFit> fits;
    long long steps = 0;
    for (int month : months) {
        fits.push_back(Survey(month, step));
        for (int daySteps : fits.back().daySteps)
            steps += daySteps;
    }

    double fitSeconds = 0;
    double floorSeconds = 0;
    double doubleFloorSeconds = 0;
    double sameFloorSeconds = 0;
    // Both floors run with the month's sun and parameters in place, untimed set-up first.
    const auto timeFloor = [&](auto floorDay, double& seconds) {
        for (const MonthFit& fit : fits) {
            model::HeadlessFields fields;
            SelectMonth(fields, fit.month, step);
            const auto floorStart = Clock::now();
            double T = model::T;
            for (int daySteps : fit.daySteps)
                T = floorDay(daySteps, T, model::kDay);
            seconds += std::chrono::duration<double>(Clock::now() - floorStart).count();
            benchmark::DoNotOptimize(T);
        }
    };
    const auto timeSameFloor = [&] {
        for (const MonthFit& fit : fits) {
            model::HeadlessFields fields;
            SelectMonth(fields, fit.month, step);
            const auto floorStart = Clock::now();
            const double T = SameArithmeticFloor(fit.daySteps, model::T, model::kDay);
            sameFloorSeconds += std::chrono::duration<double>(Clock::now() - floorStart).count();
            benchmark::DoNotOptimize(T);
        }
    };
    for (auto _ : state) {
        const auto fitStart = Clock::now();
        for (int month : months)
            Fit(month, step, nullptr);
        const auto fitEnd = Clock::now();
        benchmark::DoNotOptimize(model::T);
        timeFloor(FloorDay<model::Fi>, floorSeconds);
        timeFloor(FloorDay<FloorFi>, doubleFloorSeconds);
        timeSameFloor();
        const double seconds = std::chrono::duration<double>(fitEnd - fitStart).count();
        fitSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["steps_per_s"] = static_cast<double>(steps) * iterations / fitSeconds;
    state.counters["floor_steps_per_s"] = static_cast<double>(steps) * iterations / floorSeconds;
    state.counters["ratio_to_same_arithmetic_floor"] = fitSeconds / sameFloorSeconds;
    state.counters["ratio_to_floor"] = fitSeconds / floorSeconds;
    state.counters["ratio_to_double_floor"] = fitSeconds / doubleFloorSeconds;
}

const std::vector<int> kAllMonths{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

void BM_FitJanuary_Step10(benchmark::State& state) {
    RunFits(state, {1}, "10");
}
void BM_FitAllMonths_Step10(benchmark::State& state) {
    RunFits(state, kAllMonths, "10");
}
void BM_FitAllMonths_Step0_2(benchmark::State& state) {
    RunFits(state, kAllMonths, "0.2");
}

} // namespace

BENCHMARK(BM_FitJanuary_Step10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitAllMonths_Step10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitAllMonths_Step0_2)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
