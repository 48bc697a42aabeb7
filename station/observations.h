#pragma once
// A station's record: the CSV of timestamped temperatures, read into each month's mean day.

#include "station_file.h"

#include <array>
#include <functional>
#include <vector>

namespace station {

// One month's observed day: the clock-time bins that hold at least the station's min_count values.
struct MonthBins {
    std::vector<double> hours;     // start of each kept bin, hours after midnight, ascending
    std::vector<double> means;     // °C, mean of the bin's values
    std::vector<long long> counts; // values in the bin
    // A month needs three bins to have an observed day at all.
    bool HasData() const { return hours.size() >= 3; }
};

struct Record {
    std::array<MonthBins, 13> months; // 1..12; entry 0 unused
    long long rows = 0;               // data rows read
    long long skipped = 0;            // rows skipped: temperature empty or not a number (NA, M, -)
};

// The longest field the record may hold, in bytes; a longer one is an error, so that a file that
// is not a record cannot fill the memory.
inline constexpr std::size_t kMaxFieldBytes = 4096;

// Reads file.observations: a header row naming file.time_column and file.temperature_column, then
// one row per observation. Each value goes to the bin of width file.bin_minutes (bins start at
// 00:00) whose start is nearest at or before its clock time, in its calendar month. The file is
// streamed, never held whole. `progress`, when given, is called with the fraction of the file read
// so far; it may throw (to cancel), and the read stops cleanly with that exception. Throws
// StationError naming the file, the line where there is one, and what is wrong.
Record ReadObservations(const StationFile& file,
                        const std::function<void(double)>& progress = nullptr);

} // namespace station
