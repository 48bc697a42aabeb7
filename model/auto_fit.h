#pragma once
// The automatic fit of kDay ("Автоподбор"). Every trial value is driven to the periodic daily
// course, shifted as a whole onto the observed mean and judged by the root-mean-square deviation
// of its four samples from the month's averages. A coarse scan widens until its best value lies
// inside it; ten refinement cycles then halve a bracket around the best value.
//
// The fit reads its start values from the parameter fields and writes TGround, T and kDay back
// into them as it goes. The three-decimal read-back of a written field belongs to its arithmetic,
// so it goes through FieldSet: the window's line edits and HeadlessFields give the same numbers.

#include "day_run.h"
#include "fits/determinability.h"
#include "observed_day.h"
#include "param_fields.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace model {

// A day whose drift |T_end − T_begin| is below this (°C) ends the periodic iteration; a drift of
// exactly this much does not.
inline constexpr double kDriftLimit = 0.005;
// Bounds on the work of one fit, so that a fit that cannot converge stops with a message instead
// of running without end, in the window (where it can also be cancelled) and on the command line.
inline constexpr int kMaxPeriodicDays = 1000; // days of one FindPeriodic call
inline constexpr int kMaxCoarsePasses = 30;   // coarse passes, SearchStep 1 up to 2^29

// What one fit did. Optional; the command line counts the days with it and the tests look at the
// passes and trials.
struct FitTrace {
    std::vector<double> passSteps; // SearchStep of every coarse pass in order; the last accepted
    int bestI = -999;              // BestI of the accepted coarse pass
    std::vector<double> trials;    // every trial kDay in order: coarse passes, then the cycles
    std::vector<double> rms;       // the Rms of each trial
    std::vector<double> dayEnds;   // t after each undrawn day
    double bestKDay = 0;           // BestKDay before it is written into edDay
};

// Drives the state to the periodic course for TrialKDay, matches its mean at the sample times to
// the month's observed mean and returns the Rms deviation. Reads edT0, edNight and edDt every day;
// writes TGround, T, t, Ti, kNight, dt and the fields edT0 and edT; leaves kDay and edDay alone.
// Ends every day with t on a whole number. Past kMaxPeriodicDays days without a periodic course
// it stops with a UserError; the fields keep what was written into them.
double FindPeriodic(FieldSet& fields, double TrialKDay, FitTrace* trace = nullptr);
// The same in `context`: its state, samples and sun; `fields` must read into context.state.
double FindPeriodic(const DayContext& context, FieldSet& fields, double TrialKDay,
                    FitTrace* trace = nullptr);

// The Rms of a trial value of kDay. The fit's judge is FindPeriodic; the search itself takes any.
using TrialJudge = std::function<double(double TrialKDay)>;

// The search around `centre`: coarse passes of 11 trials with SearchStep 1, 2, 4, … until the best
// one is among the inner nine (at most kMaxCoarsePasses, then a UserError), then ten refinement
// cycles of 5 trials. Ties keep the earlier trial. Returns BestKDay, the best trial of the tenth
// cycle.
double SearchKDay(double centre, const TrialJudge& judge, FitTrace* trace = nullptr);

// Refuses, with a UserError and before anything changes, parameters for which the periodic
// iteration cannot end: kNight·dt (dt in days) not strictly between 0 and 2, or a step the day's
// run would refuse. Judges kNight and the step as the fields give them, a field whose text does
// not read by its variable's value.
void CheckFitCanEnd(const FieldSet& fields);
void CheckFitCanEnd(const FieldSet& fields, const ModelState& state);

// Refuses, with a UserError and before any work, a day whose sun stays below the horizon at every
// step of the step that the fields give (determinability.h).
void CheckSunRises(const FieldSet& fields, const ModelState& state, const SunTerms& sun);

// Whether the result that the program's automatic fit left in its state (kNight, dt, kDay and
// TGround) is an answer for the selected month (determinability.h).
Determinability JudgeAutoFit();

// The whole fit as the button runs it, between disabling and enabling the buttons: the guards
// (CheckFitCanEnd, CheckSunRises), T
// from edT and kDay from edDay, the search with FindPeriodic, BestKDay written into edDay, then
// the drawn day: ReadParams, T from edT, RunOneDay(drawObserver). The caller shows the results.
void AutoPodbor(FieldSet& fields, const Observer& drawObserver = nullptr,
                FitTrace* trace = nullptr);
void AutoPodbor(const DayContext& context, FieldSet& fields, const Observer& drawObserver = nullptr,
                FitTrace* trace = nullptr);

// ---- The automatic fit with explicit inputs -------------------------------------------------
// AutoFit below reads and writes no global state: its state, fields and remembered sun terms
// are its own, so any number of fits may run at once on different threads (each thread's
// progress goes to that thread's model::Progress, normally nobody). The program's AutoPodbor is
// the same fit on the program's state, and for the same inputs both give the same numbers bit
// for bit. Requires BuildTables() once beforehand when `month` is BuiltInMonth(…).

// The texts of the five fields, in the order of Field: edT0, edT, edNight, edDay, edDt (the step
// in minutes). The fit reads them as the window reads its fields, and each value it writes into
// a field is read back from its three-decimal text when that text differs from the shown one.
using FieldTexts = std::array<std::string, kFieldCount>;

// The texts a month selection leaves in the fields: TGround, T0, kNight and kDay with three
// decimals, and the step as typed ("10" for ten minutes).
FieldTexts StartTexts(double TGround, double T0, double kNight, double kDay,
                      const std::string& stepMinutes);

struct AutoFitResult {
    // After the drawn day: TGround, kNight, kDay (the fitted BestKDay as edDay reads), dt, T and
    // t after the day, Ti, Tbeg, Tmax, Tmin, Rms and MaxDev as the window shows them.
    ModelState state;
    FieldTexts texts;                // the fields after the fit, as the window shows them
    Determinability determinability; // whether the fitted values are an answer
};

// The automatic fit of `month` (its sample hours, observed means and sun) from the field texts
// `texts`, with the model time starting at t (days; the window and the command line start a
// month at 0). Throws UserError as AutoPodbor does; `trace` and `drawObserver` as there.
AutoFitResult AutoFit(const StationMonth& month, const FieldTexts& texts, double t = 0,
                      FitTrace* trace = nullptr, const Observer& drawObserver = nullptr);

} // namespace model
