#pragma once
// The WAVE daily course: half cosines between the minimum at sunrise and the maximum at 14 h.
//
//   E. Weiss and C. J. Hays (2005). Calculating daily mean air temperatures by different
//   methods: implications from a non-linear algorithm. Agricultural and Forest Meteorology 128,
//   57–65.
//
// From the minimum at sunrise to the maximum at Hx = 14 h
//   T = Tmin + (Tmax − Tmin)·(1 − cos(π·(t − sunrise) / (Hx − sunrise))) / 2,
// and from the maximum to the next sunrise
//   T = Tmin' + (Tmax − Tmin')·(1 + cos(π·(t − Hx) / (24 + sunrise − Hx))) / 2,
// Tmin' being the next day's minimum; the hours before sunrise end the previous day's fall from
// its maximum toward the day's minimum.

#include "shapes/shape_day.h"

namespace model {

inline constexpr double kWaveMaxHour = 14; // clock hours

// T (°C) at `hour` (0..24 of the day's clock); `maxHour` is the hour of the maximum, after
// sunrise.
double Wave(const ShapeDay& day, double hour, double maxHour = kWaveMaxHour);

} // namespace model
