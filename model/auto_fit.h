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

#include <functional>
#include <vector>

namespace model {

class FieldSet;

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

// The whole fit as the button runs it, between disabling and enabling the buttons: the guard, T
// from edT and kDay from edDay, the search with FindPeriodic, BestKDay written into edDay, then
// the drawn day: ReadParams, T from edT, RunOneDay(drawObserver). The caller shows the results.
void AutoPodbor(FieldSet& fields, const Observer& drawObserver = nullptr,
                FitTrace* trace = nullptr);

} // namespace model
