#pragma once
// The daily course as a sum of harmonics of the day: with one harmonic
//   T = Tmean + A1·cos(2π·(t − peak1)/24),
// with two
//   T = Tmean + A1·cos(2π·(t − peak1)/24) + A2·cos(4π·(t − peak2)/24),
// t in hours. The classical description of the mean daily course of temperature by its Fourier
// terms (for example R. Geiger, The Climate Near the Ground, ch. 1; J. Hann, Handbuch der
// Klimatologie), with a least-squares fit of the terms to a month's mean day.

#include <span>
#include <vector>

namespace model {

struct HarmonicTerms {
    double Tmean = 0; // °C
    double A1 = 0;    // °C, ≥ 0
    double peak1 = 0; // hours, the first harmonic's maximum, in [0, 24)
    double A2 = 0;    // °C, ≥ 0; 0 with one harmonic
    double peak2 = 0; // hours, the second harmonic's first maximum, in [0, 12)
};

// T (°C) at `hour`.
double Harmonic(const HarmonicTerms& terms, double hour);

// The least-squares terms (one or two harmonics) at `hours` (0..24) for `observed`. Throws a
// UserError when there are no more hours than terms (3 or 5) or they do not determine them.
HarmonicTerms FitHarmonic(int harmonics, std::span<const double> hours,
                          std::span<const double> observed);

} // namespace model
