#pragma once
// The daily course of Linvill: a sine by day, a logarithmic fall by night.
//
//   D. E. Linvill (1990). Calculating chilling hours and chill units from daily maximum and
//   minimum temperature observations. HortScience 25(1), 14–16.
//
// With DL the day length (hours), from sunrise to sunset
//   T = Tmin + (Tmax − Tmin)·sin(π·(t − sunrise) / (DL + 4)),
// and at night, n hours after sunset,
//   T = Tss − (Tss − Tmin')·ln(1 + n) / ln(1 + 24 − DL),
// Tss being the day's temperature at sunset and Tmin' the next day's minimum (the day's own for
// the hours before sunrise, whose night started at the previous day's sunset). The hours after
// sunset are counted so that the night starts at Tss and reaches Tmin' at the next sunrise.

#include "shapes/shape_day.h"

namespace model {

// T (°C) at `hour` (0..24 of the day's clock).
double Linvill(const ShapeDay& day, double hour);

} // namespace model
