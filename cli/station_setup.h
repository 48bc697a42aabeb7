#pragma once
// A user's station on the command line: "--station FILE" of run and fit. Without it the built-in
// station runs, exactly as before.

#include "station.h"
#include "station_model.h"

#include <optional>

namespace cli {

class Options;

void DeclareStationOption(Options& options);

// The station given with --station, with the start values of its months fitted as on loading it
// in the window.
struct StationChoice {
    station::Station station;
    station::MonthStarts starts;

    bool HasData(int month) const { return starts[static_cast<std::size_t>(month)].has_value(); }
    // Throws a UserError, naming the month and the file, when the month has no data.
    const station::StartValues& Starts(int month) const;
};

// Nothing without --station. A station that cannot be used throws its StationError.
std::optional<StationChoice> LoadStationOption(const Options& options);

} // namespace cli
