// The observed day that the runs are judged against.
#include "observed_day.h"

#include "state.h"
#include "sun.h"
#include "tables.h"

namespace model {

namespace {

constexpr double kBuiltInHours[4] = {0, 6, 12, 18};
// Each entry is the hour above it divided by 24, so 6 h gives 0.25; the two arrays must stay in
// step.
constexpr long double kBuiltInTimes[4] = {0.0L, 0.25L, 0.5L, 0.75L};

struct SelectedMonth {
    StationMonth month;
    std::vector<long double> times;
};
// Empty means the built-in station; the accessors below branch on that.
std::optional<SelectedMonth> selected;
unsigned long sunGeneration = 0;

} // namespace

void SelectStationMonth(StationMonth month) {
    // Built aside and moved in last, so an allocation that throws on the way leaves the earlier
    // selection in place.
    SelectedMonth chosen{std::move(month), {}};
    for (double hour : chosen.month.hours)
        chosen.times.push_back(static_cast<long double>(hour) / 24.0L);
    Ti.assign(chosen.month.hours.size(), 0.0);
    selected = std::move(chosen);
    ++sunGeneration;
}

void SelectBuiltInStation() {
    selected.reset();
    Ti.assign(4, 0.0);
    ++sunGeneration;
}

bool IsBuiltInStation() {
    return !selected;
}

std::optional<StationMonth> SelectedStationMonth() {
    if (selected) return selected->month;
    return std::nullopt;
}

// The span views the selected month's own vector, so it must not be kept across another selection.
std::span<const double> SampleHours() {
    if (selected) return selected->month.hours;
    return kBuiltInHours;
}

std::span<const long double> SampleTimes() {
    if (selected) return selected->times;
    return kBuiltInTimes;
}

std::span<const double> ObservedValues() {
    if (selected) return selected->month.observed;
    return AverT[MonthNo];
}

// Points into `selected`, so the next selection or a return to the built-in station ends its life.
const SunHeight* PlaceSun() {
    return selected ? &selected->month.sun : nullptr;
}

unsigned long SunGeneration() {
    return sunGeneration;
}

StationMonth MonthToFit() {
    StationMonth month;
    const std::span<const double> hours = SampleHours();
    const std::span<const double> observed = ObservedValues();
    month.hours.assign(hours.begin(), hours.end());
    month.observed.assign(observed.begin(), observed.end());
    // A station's sun is copied and outlives the selection; the built-in one calls Fi at each
    // evaluation, so it follows whatever Fi uses then.
    if (const SunHeight* sun = PlaceSun())
        month.sun = *sun;
    else
        month.sun = [](double x) { return Fi(x); };
    return month;
}

} // namespace model
