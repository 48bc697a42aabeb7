#pragma once
// The extended model: the heat balance of the near-surface air, whose sun-heated layer deepens
// through the day,
//   dT/dt + kNight·(T − TGround) = kDay·sin Fi(t) / √(1 + kMix·S(t)),   S(t) = ∫ sin Fi dt',
// t in days, sin Fi the sine of the sun's height (0 while the sun is down) and S the day's
// sunshine so far, summed from the sun's lowest point of the day (days × sin Fi).
//
//   kDay    °C/day  the sun's warming of the morning's shallow layer per unit of sin Fi;
//   TGround °C      the temperature the air relaxes toward;
//   kNight  1/day   the rate of that relaxation (the night's cooling);
//   kMix    1/day   the deepening of the layer that the day's convection mixes: its depth grows
//                   as √(1 + kMix·S), as a convective mixed layer does that grows by taking in
//                   the stable air above it (encroachment: the squared depth grows with the heat
//                   put in), so the same sunshine warms a deeper and deeper layer less and less.
//                   kMix = 0 is the heat-balance model.
// With one rate, the rate that gives an early maximum also cools the night too fast; here the
// deepening layer ends the warming early in the afternoon and kNight sets the night's cooling.
// As an option of the fit, a fifth parameter: the night's long-wave loss, which after sunset
// cools the shallow layer left when the mixed layer collapses,
//   … = kDay·sin Fi(t) / √(1 + kMix·S(t)) − kLoss·N(t),   N = 1 while the sun is down, else 0,
//   kLoss   °C/day  the night's cooling by that loss (≥ 0), linear like kDay and TGround.
//
// The periodic day is integrated in steps of dt, each exactly for the sun of its middle (the
// equation is linear with constant coefficients over the step), so the course converges to the
// equation's as dt² and is stable at any rate. For fixed kNight and kMix the periodic course is
// TGround + kDay·P(t), P the periodic response to kDay = 1 with TGround = 0: the fit of kDay and
// TGround is a linear regression in closed form, and kNight and kMix are found by Boost.Math's
// Brent minimiser over ln kNight within a Brent minimisation over ln kMix, started from the best
// of a coarse grid, beside the best with kMix = 0.

#include "fits/determinability.h"
#include "observed_day.h"

#include <cstddef>
#include <span>
#include <vector>

namespace model {

inline constexpr double kExtendedStep = 10.0 / 1440; // days
// The rates' search ranges, 1/day.
inline constexpr double kExtendedLowestRate = 0.01;
inline constexpr double kExtendedHighestRate = 10000;
// The extended model's parameters: a month needs more observed hours than this.
inline constexpr int kExtendedParameters = 4;

struct ExtendedParams {
    double kDay = 0;    // °C/day
    double TGround = 0; // °C
    double kNight = 0;  // 1/day
    double kMix = 0;    // 1/day
    double kLoss = 0;   // °C/day, the night's long-wave loss
};

// The periodic course (°C) at `hours` after the day's start (0..24), under `sun` (x days after
// the day's start → height in radians, 0 while down), with the step dt (days, at most a day).
std::vector<double> ExtendedCourse(const SunHeight& sun, const ExtendedParams& params,
                                   std::span<const double> hours, double dt = kExtendedStep);

// The periodic response P to kDay = 1 with TGround = 0 (the course is TGround + kDay·P) at
// `hours` (0..24), for a day given as sin Fi (≥ 0) at the middles of equal steps and the step at
// which the sun is lowest (where the day's sunshine S starts).
// With `lossRatio` (kLoss / kDay) the response to the night's loss is added: P + lossRatio·Q.
std::vector<double> ExtendedResponse(std::span<const double> sines, std::size_t lowestStep,
                                     double kNight, double kMix, std::span<const double> hours,
                                     double lossRatio = 0);

struct ExtendedFit {
    double kDay = 0;    // °C/day
    double TGround = 0; // °C
    double kNight = 0;  // 1/day
    double kMix = 0;    // 1/day
    double kLoss = 0;   // °C/day, 0 unless fitted with the night's loss
    double T0 = 0;      // °C, the periodic temperature at the start of the day
    double Rms = 0;     // °C over the sample hours
    double MaxDev = 0;  // °C
    std::vector<double> hours, model, observed;
    // A rate ended at an end of its search range: the Rms still falls beyond it.
    bool rateAtEdge = false;
    int evaluations = 0; // periodic days evaluated
    Determinability determinability;
};

// Fits kDay, TGround, kNight and kMix to the month's observed day, and with `nightLoss` kLoss too
// (0 where a loss does not fit better). Throws a UserError, before any
// work, when the month's hours and observed values differ in number, it has no sun, fewer than
// five observed hours, the sun is below the horizon all day, or the step is not above 0 and at
// most a day. Reads no global state; reports its progress to the thread's listener (progress.h),
// which may stop it with Cancelled.
ExtendedFit FitExtended(const StationMonth& month, double dt = kExtendedStep,
                        bool nightLoss = false);

// Fits kDay, TGround and kMix with kNight held at `kNight` (1/day; brought within the rates'
// search range): the fit with one free value fewer, for a month whose free fit leaves kNight and
// TGround trading off (a small kNight and a TGround far below any observed temperature fit its day
// equally well). Refuses as FitExtended does.
ExtendedFit FitExtendedWithNight(const StationMonth& month, double kNight,
                                 double dt = kExtendedStep, bool nightLoss = false);

} // namespace model
