#pragma once
// Whether a fitted month is an answer. Both fits (the automatic one and least squares) are judged
// by the same rule, so that neither presents numbers as a result that the observations cannot
// determine:
//  - the sun below the horizon at every step of the day: kDay has nothing to act on; the fit is
//    refused before any work;
//  - the response too flat (see ConditionNumber): the observations' errors, however small,
//    decide TGround and kDay;
//  - kDay ≤ 0: the sun would cool the air;
//  - TGround outside the observed range widened on both sides by the observed amplitude
//    (max − min of the month's means): no air relaxes to a temperature so far from any it has.
// The last three flag a result: the command line marks its line "ill_conditioned": true, the
// window refuses to put such values into the fields, a station load keeps the month's start
// values.

#include "message.h"

#include <span>

namespace model {

// A fit's status, also as a number for callers outside C++ (0 is a result).
enum class FitStatus : int {
    Determined = 0,
    NoSun = 1,            // refused: the sun is below the horizon at every step
    FlatResponse = 2,     // flagged: ConditionNumber above kMaxConditionNumber
    NonPositiveKDay = 3,  // flagged: kDay ≤ 0
    GroundOutOfRange = 4, // flagged: TGround outside the widened observed range
};

// The condition number of a month for a kNight and step: κ = |mean P| / spread of P, P being the
// periodic response to kDay = 1 with TGround = 0 at the sample hours and the spread its root
// mean square deviation from its mean. The fit puts kDay·spread(P) on the observed day's shape
// and TGround = mean(observed) − kDay·mean(P), so an error of δ °C in the shape of the observed
// means moves kDay by about δ / spread(P) and TGround by about κ·δ: κ is the factor by which the
// observations' noise reaches TGround. Month means of a record are good to a few tenths of a
// degree at best; κ = 200 then leaves TGround uncertain by some 20–60 °C, no answer. Ordinary
// places have κ of about one to ten (the built-in station 1–3); a sun that barely changes over
// the day (the poles), a very small kNight (0.01/day) or a month of twilight give hundreds to
// millions.
inline constexpr double kMaxConditionNumber = 200;

struct Determinability {
    FitStatus status = FitStatus::Determined;
    double conditionNumber = 0; // κ, infinite for a response without spread
    bool Flagged() const { return status != FitStatus::Determined; }
};

// Judges a fitted kDay and TGround with the month's κ and observed values (the flags above, in
// the order listed; the first that applies is the status).
Determinability Judge(double conditionNumber, double kDay, double TGround,
                      std::span<const double> observed);

// Why a status is not a result, a sentence for the user.
Message Reason(FitStatus status);

// The status as a stable key for files and scripts: "determined", "no_sun", "flat_response",
// "non_positive_kday", "ground_out_of_range".
const char* StatusKey(FitStatus status);

} // namespace model
