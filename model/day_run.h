#pragma once
// One model day of explicit Euler steps, its extremes and its deviations from the month's
// observed averages.

#include "state.h"

#include <functional>
#include <span>
#include <string>

namespace model {

class SunTerms;

// Receives model time t (days) and temperature T (°C) after each step.
using Observer = std::function<void(double t, double T)>;

// Quantities of the current or last run of the program's state (ModelState).
inline double& DayStart = State.DayStart;
inline double& DayEnd = State.DayEnd;
inline double& Tbeg = State.Tbeg;
inline double& Tmax = State.Tmax;
inline double& Tmin = State.Tmin;
inline double& Rms = State.Rms;
inline double& MaxDev = State.MaxDev;

// What a day runs in: the state it reads and changes, the sample times (fractions of a day
// after the day's start, ascending, one per element of state.Ti), the observed value at each and
// the sun. The program's own is ProgramDay(); a fit with explicit inputs makes its own, and any
// number of them may run at once on different threads as long as they share nothing.
struct DayContext {
    ModelState& state;
    std::span<const long double> sampleTimes;
    std::span<const double> observed;
    SunTerms& sun;
};

// The program's state with the selected station and month.
DayContext ProgramDay();

// At most this many steps in a day (a step of some 1.4e-7 min): beyond it a single day would
// take minutes of work, and the step is refused before any.
inline constexpr double kMaxStepsPerDay = 1e10;

// Refuses a step that is not a finite number above zero (it would never reach the day's end) or
// that gives more than kMaxStepsPerDay steps a day, with a message that names the step in
// minutes: `minutes` as the user typed it, or else the step's shortest text. Changes nothing.
void CheckStep();
void CheckStep(double dt);
void CheckStep(double dt, const std::string& minutes);

// Steps from t until t reaches DayEnd, at least once, with k as the solar coefficient. Samples
// Ti at the sample hours after DayStart (0, 6, 12 and 18 h for the built-in station). Requires
// DayStart and DayEnd.
void DayLoop(double k, const Observer& observer = nullptr);
void DayLoop(const DayContext& day, double k, const Observer& observer = nullptr);

// One whole day from the current state with kDay. The observer receives the start point once,
// then every point after a step.
void RunOneDay(const Observer& observer = nullptr);
void RunOneDay(const DayContext& day, const Observer& observer = nullptr);

} // namespace model
