#pragma once
// A user's station made ready for the window: its file and record read, every month with data
// fitted, and the chart's temperature scale for it. No window is involved, so that the work can
// run under whatever shows its progress.

#include "chart_scale.h"
#include "station.h"
#include "station_model.h"

#include <string>
#include <vector>

namespace ui {

struct LoadedStation {
    station::Station station;
    station::MonthStarts starts; // what a month selection writes into the fields
    chart::TemperatureScale scale;

    // The first month that has data (there is one).
    int FirstMonth() const;
    bool HasData(int month) const;
    // What the user should know before trusting the station: the record's warnings (a day whose
    // warmest hour is far from the afternoon), then one for each month whose fitted kDay is not
    // positive. Empty for a plausible station.
    std::vector<model::Message> Warnings() const;
};

// The files the station reads (none for null, the built-in station): an export never replaces
// them.
std::vector<std::string> InputsOf(const LoadedStation* loaded);

// Reads the station file at `path` (the system's bytes) and its record, and fits every month
// with data. Reading and fitting report progress through model::Progress and may be cancelled
// there. Throws what they throw: a StationError naming the file, the line and what is wrong. The
// model's state is as before, however it ends.
LoadedStation LoadStationWork(const std::string& path);

} // namespace ui
