#pragma once
// Parton & Logan's a, b and c fitted to a station's own days, the usual practice since the
// original paper:
//
//   W. J. Parton and J. A. Logan (1981). A model for diurnal variation in soil and air
//   temperature. Agricultural Meteorology 23, 205–216 (the constants fitted to each site's and
//   height's hourly record, their Table 1).
//
// a (the lag of the maximum after noon of the sine, h), b (the night's decay coefficient) and c
// (the lag of the minimum after sunrise, h) minimise the squared deviation of the course
// (parton_logan.h) from the observed values at the full hours of the days that have all 24,
// each day scaled to its own extremes and its neighbours' as the rebuilding scales it;
// Levenberg–Marquardt from the published constants for air at 150 cm.

#include "shapes/calibration.h"

#include <span>

namespace model {

struct PartonLoganFit {
    PartonLoganConstants constants;
    int days = 0;   // whole days fitted on
    double rms = 0; // °C over their hours
};

// Throws a UserError when fewer than kFewestCalibrationDays days have all 24 hours, or when the
// least squares find no finite constants with b > 0 and a day longer than −2a.
PartonLoganFit FitPartonLogan(std::span<const CalibrationDay> days);

} // namespace model
