#pragma once
// The daily course of Parton & Logan: a sine by day, an exponential decay by night.
//
//   W. J. Parton and J. A. Logan (1981). A model for diurnal variation in soil and air
//   temperature. Agricultural Meteorology 23, 205–216.
//
// With Y the day length and Z = 24 − Y the night length (hours), the day from the minimum at
// sunrise + c until sunset is
//   T = Tmin + (Tmax − Tmin)·sin(π·m / (Y + 2a)),   m = hours after sunrise + c,
// and the night, n hours after sunset,
//   T = Tmin' + (Tsn − Tmin')·exp(−b·n / Z),
// Tsn being the day's temperature at sunset and Tmin' the minimum the night falls toward: the
// next day's for the night after the day, the day's own for the hours before its minimum, which
// end the night that started at the previous day's sunset (with the day's own sunrise and
// sunset: they differ from the previous day's by minutes).
// a is the lag of the maximum after noon of the sine, b the night's decay, c the lag of the
// minimum after sunrise (hours).

#include "shapes/shape_day.h"

namespace model {

struct PartonLoganConstants {
    double a = 1.86;  // hours
    double b = 2.20;  // —
    double c = -0.17; // hours
};

// The paper's constants for the air at 150 cm (Colorado).
inline constexpr PartonLoganConstants kPartonLogan150cm{1.86, 2.20, -0.17};

// T (°C) at `hour` (0..24 of the day's clock).
double PartonLogan(const ShapeDay& day, double hour,
                   const PartonLoganConstants& constants = kPartonLogan150cm);

} // namespace model
