#pragma once
// The violet curve of a picture: a smooth periodic day course through the observed values.

#include <functional>
#include <span>

namespace chart {

// °C at a clock time in hours, 0 … 24; the value at 24 h is the one at 0 h.
using DayCurve = std::function<double(double hour)>;

// Trigonometric interpolation through four readings at 0, 6, 12 and 18 h with a period of
// 24 h: the smooth periodic curve that passes through all four, with no wiggle of its own beyond
// the half-day harmonic. The built-in station's curve.
DayCurve FourReadingsCurve(std::span<const double, 4> readings);

// A curve through observed values at `hours` (ascending, in [0, 24), at least three): Akima's
// piecewise cubic in its modified form, laid over the values repeated a day earlier and a day
// later, so that the curve and its slope join at midnight. Unlike a trigonometric series of as
// many terms as there are values, it does not swing wide across hours without observations.
DayCurve BinsCurve(std::span<const double> hours, std::span<const double> values);

} // namespace chart
