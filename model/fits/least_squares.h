#pragma once
// The least-squares fit of kDay, TGround and (optionally) kNight to the observed day of the
// selected station and month, beside the automatic fit of kDay alone.
//
// For a fixed kNight and step the model is linear in T, TGround and kDay. The fit's day is a
// fixed number of Euler steps, N = round(1/dt), taken at the times x_j = j·dt after the day's
// start (each a product, not a running sum), so that every day of the periodic state is the same
// sequence of steps and the periodic state is the exact fixed point of one day. The window's day
// instead ends once t passes the day's end, so it has N or N + 1 steps depending on where t
// stands, and the automatic fit stops its periodic iteration at a drift below 0.005 °C: the two
// fits define the periodic course slightly differently.
//
// One day maps the start temperature T0 to A·T0 + B, so the periodic start is B / (1 − A), and
// the periodic course at the sample hours is TGround + kDay·P(hour), P being the periodic response
// to kDay = 1 with TGround = 0. For a given kNight the best kDay and TGround are a linear
// regression in closed form; a free kNight is then a one-dimensional minimisation over the stable
// range 0 < kNight·dt < 2.
//
// The samples follow the model's day: a sample is the temperature at the start of the step whose
// start time lies less than half a step from the sample hour.
//
// FitLeastSquares(kNight, dt, free) reads the program's selected station, month and sun
// (observed_day.h, sun.h); it changes nothing. The same fit with the month handed in,
// FitLeastSquares(month, kNight, dt, free), reads no global state at all: any number of them may
// run at once on different threads, and for the same month both give the same numbers bit for
// bit. A month of the built-in station is BuiltInMonth(m) (after BuildTables()); a user's
// station's is station::ModelMonth.

#include "fits/determinability.h"
#include "observed_day.h"

#include <string>
#include <vector>

namespace model {

class FieldSet;

// At most this many steps in the fit's day (a step of 0.001 min): the sun of every step is
// kept for the whole fit, 8 bytes each.
inline constexpr long long kMaxLeastSquaresSteps = 1'440'000;

struct LeastSquaresFit {
    double kDay = 0;           // °C/day
    double TGround = 0;        // °C
    double kNight = 0;         // 1/day
    double T0 = 0;             // °C, the periodic temperature at the start of the day
    double Rms = 0;            // °C, root mean square of model − observed over the sample hours
    double MaxDev = 0;         // °C, largest |model − observed| over the sample hours
    std::vector<double> hours; // the sample hours after the day's start
    std::vector<double> model; // °C, the periodic course at each sample hour
    std::vector<double> observed; // °C, the observed mean at each sample hour
    // With a free kNight: the smallest Rms lies at an end of the stable range (kNight·dt near 0
    // or near 2), so the returned kNight is where the search stopped, not a minimum.
    bool kNightAtEdge = false;
    int evaluations = 0; // periodic days evaluated, one pass of N steps each
    // Whether the answer is one (determinability.h): a flagged fit's numbers are no result.
    Determinability determinability;
};

// The fit with the step dt (days). With freeKNight false, kNight is kept as given; otherwise
// kNight is fitted too and the given value is not used. Throws a UserError, before any work,
// when the step is not a finite number above zero, is longer than two days (no whole step in a
// day) or gives more than kMaxLeastSquaresSteps steps; when a fixed kNight·dt is not strictly
// between 0 and 2; when a sample hour lies exactly half a step from the steps on both sides;
// and when the problem has no unique answer: the sun is down all day (P is 0 at every sample
// hour), P is the same at every sample hour, or kNight is free with fewer than three sample
// hours on different steps.
LeastSquaresFit FitLeastSquares(double kNight, double dt, bool freeKNight);
// The same for `month`: its sample hours (ascending, in [0, 24)), the observed mean at each and
// its sun. Also refuses a month whose hours and observed values differ in number or are none,
// or that has no sun.
LeastSquaresFit FitLeastSquares(const StationMonth& month, double kNight, double dt,
                                bool freeKNight);

// Refuses, before any work, a step dt (days) that the fit refuses, with the fit's message but
// the step named as `minutes`, the text it was typed as.
void CheckLeastSquaresStep(double dt, const std::string& minutes);

// The least-squares objective at a given kDay: the Rms over the sample hours of the fit's
// periodic course with this kNight, step and kDay, and the TGround that is best for them (the one
// that puts the model's mean on the observed mean). Same guards as a fit with a fixed kNight,
// except that P may be the same at every hour.
double LeastSquaresRms(double kNight, double dt, double kDay);
double LeastSquaresRms(const StationMonth& month, double kNight, double dt, double kDay);

// κ of determinability.h for the program's month, or for `month`, with this kNight and step.
// Same guards as a fit with a fixed kNight.
double ConditionNumber(double kNight, double dt);
double ConditionNumber(const StationMonth& month, double kNight, double dt);

// Puts a fit into the fields and the model state, ready for the drawn day: writes TGround into
// edT0, T0 into edT, kNight into edNight and kDay into edDay (three decimals, read back by the
// fields' rule), then ReadParams and T from edT, as the automatic fit does before its drawn day.
// t is left as it is; the caller runs RunOneDay.
void ApplyLeastSquares(FieldSet& fields, const LeastSquaresFit& fit);

} // namespace model
