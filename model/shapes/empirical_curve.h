#pragma once
// The station's empirical daily curve, month by month, as the empirical hourly functions of the
// agricultural-climate practice build it from a site's own record (a mean normalised course by
// month and hour, scaled to each day's extremes; e.g. the hourly temperature generators of crop
// and pest models calibrated on a nearby hourly station):
//
//   share(m, h) = mean over the month's training days of (T(h) − Tmin) / (Tmax − Tmin),
//   T(h)        = Tmin + (Tmax − Tmin) · share(m, h) for a day of month m with extremes Tmin, Tmax.
//
// The mean of shares lies within 0…1 without reaching either end (the hour of the minimum and of
// the maximum moves from day to day); where stretching it back to 0…1,
// (share − min share) / (max share − min share), fits the month's training days better (least
// squares over their hours), the stretched curve is taken.

#include "shapes/calibration.h"

#include <span>

namespace model {

// The curve of each month of `days`: days with at least 18 full hours and a range above zero
// count, and each of the month's 24 hours needs kFewestCalibrationDays of them with a value. A
// month with fewer days, or an hour with fewer values, has no curve and the reason naming it.
EmpiricalCurve FitEmpiricalCurve(std::span<const CalibrationDay> days);

// T (°C) at the full `hour` (0..23) of a day of the month whose curve is `month`.
double EmpiricalHour(const EmpiricalMonth& month, const ShapeDay& day, int hour);

} // namespace model
