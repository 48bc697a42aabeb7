#pragma once
// The empirical shapes calibrated to a station's own hourly record: the days they are calibrated
// on, and what the calibration gives (parton_logan_fit.h, empirical_curve.h).

#include "message.h"
#include "shapes/parton_logan.h"
#include "shapes/shape_day.h"

#include <array>
#include <optional>

namespace model {

// A day of an hourly record that a shape is calibrated on: its extremes and its neighbours' (of
// their full hours; the day's own where a neighbour has too few), its sunrise and sunset as the
// rebuilding takes them, its month and its values at the full hours 0..23 (NaN where missing).
struct CalibrationDay {
    ShapeDay day;
    int month = 1;
    std::array<double, 24> T{};
};

// A month's empirical curve: the share of the day's range above its minimum at each hour.
struct EmpiricalMonth {
    std::array<double, 24> share{}; // —, 0..1
    int days = 0;                   // the training days it was averaged over
    bool stretched = false;         // stretched back to 0…1, which fits the days better
};

// The station's empirical curve by month (entry 0 unused); a month without one has the reason.
struct EmpiricalCurve {
    std::array<std::optional<EmpiricalMonth>, 13> months{};
    std::array<std::optional<Message>, 13> refusals{};
};

// What the calibrated shapes of daily_course.h need: Parton & Logan's a, b and c fitted to the
// station's days (or why there are none), and its empirical curve.
struct CalibratedShapes {
    std::optional<PartonLoganConstants> partonLogan;
    std::optional<Message> partonLoganRefusal;
    EmpiricalCurve empirical;
};

// The fewest training days a calibration takes: a month of the empirical curve at each hour,
// Parton & Logan's constants over all months.
inline constexpr int kFewestCalibrationDays = 10;

} // namespace model
