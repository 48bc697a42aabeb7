#pragma once
// Sun height: the upper branch of a hyperbola in the hour of the day,
//   height(h) = d − a·√(1 + ((h − noon)/b)²) degrees, 0 while the sun is down.

namespace model {

// Interpolates a, b and d linearly between the 22nd-of-month nodes for Date15[m].
void Refresh_abd(int m);

// Sun height in radians at x days after the start of the day (0.5 is noon on the clock).
// With a, b and d still 0 (no month selected) this raises "Invalid floating point operation".
double Fi(double x);

} // namespace model
