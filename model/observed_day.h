#pragma once
// The observed day that the runs are judged against: the hours after the day's start at which
// the model's T is sampled into Ti, and the observed month mean at each of them, with the sun of
// the place. The built-in station observes at 0, 6, 12 and 18 h (AverT[MonthNo]) under the
// hyperbola of Refresh_abd; a user's station brings its own clock-time bins and its own sun.

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace model {

// Height of the sun in radians at x days after the start of the day, 0 while it is down.
using SunHeight = std::function<double(double x)>;

struct StationMonth {
    std::vector<double> hours;    // sample hours after the day's start, ascending, in [0, 24)
    std::vector<double> observed; // °C, the observed mean at each hour
    SunHeight sun;                // the place's sun on the month's 15th
};

// Runs the model for a month of a user's station: Ti holds one sample per hour, all 0.
void SelectStationMonth(StationMonth month);
// Back to the built-in station: four samples at 0, 6, 12 and 18 h, all 0.
void SelectBuiltInStation();
bool IsBuiltInStation();
// The user's station month selected now, or nothing for the built-in station.
std::optional<StationMonth> SelectedStationMonth();

// The sample hours, and their sample times as fractions of a day.
std::span<const double> SampleHours();
std::span<const long double> SampleTimes();
// The observed means at the sample hours: AverT[MonthNo] for the built-in station.
std::span<const double> ObservedValues();
// The sun of a user's station, or null for the built-in hyperbola.
const SunHeight* PlaceSun();
// Changes whenever the sun that Fi follows may have changed (another station or month).
unsigned long SunGeneration();

// The month set up now as a fit beside the model's takes it (the extended model, a shape): its
// sample hours, observed means and sun (the station's, or the built-in hyperbola through Fi).
StationMonth MonthToFit();

} // namespace model
