#pragma once
// One model day of explicit Euler steps, its extremes and its deviations from the month's
// observed averages.

#include <functional>

namespace model {

// Receives model time t (days) and temperature T (°C) after each step.
using Observer = std::function<void(double t, double T)>;

// Quantities of the current or last run.
inline double DayStart = 0; // day, t at the start of the day
inline double DayEnd = 0;   // day, DayStart + 1
inline double Tbeg = 0;     // °C, T at the start of the run
inline double Tmax = 0;     // °C, largest T after any step of the run
inline double Tmin = 0;     // °C, smallest T after any step of the run
inline double Rms = 0;      // °C, root mean square of Ti − the observed values
inline double MaxDev = 0;   // °C, largest |Ti − the observed values|

// Refuses a step that is not a finite number above zero (it would never reach the day's end),
// with a message that names the step in minutes. Changes nothing.
void CheckStep();

// Steps from t until t reaches DayEnd, at least once, with k as the solar coefficient. Samples
// Ti at the sample hours after DayStart (0, 6, 12 and 18 h for the built-in station). Requires DayStart and DayEnd.
void DayLoop(double k, const Observer& observer = nullptr);

// One whole day from the current state with kDay. The observer receives the start point once,
// then every point after a step.
void RunOneDay(const Observer& observer = nullptr);

} // namespace model
