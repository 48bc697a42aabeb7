#pragma once
// A record read value by value: each data row's time on the station's standard time and its
// temperature in °C, handed on one at a time to whoever bins them, with the counts of what was
// read, skipped and left out.

#include "record_options.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace station {

// What a reading of the whole record found, besides its values.
struct RecordReading {
    long long rows = 0;             // data rows read
    long long skipped = 0;          // rows skipped: temperature empty, not a number or missing
    long long duplicates = 0;       // rows of a time read before: only the first value counts
    std::string firstSkipped;       // the temperature text of the first row skipped
    long long firstSkippedLine = 0; // and its line
    long long flagged = 0;          // values the archive flags as erroneous: left out
    long long suspect = 0;          // values flagged suspect: kept, or left out with "drop"
    long long nonexistent = 0;      // local times the zone skips ("nonexistent_times": "skip")
    RecordSettings settings;        // the unit and the temperature's column as the file decided
    // The stations the file holds by its station column, in order of their first row (empty
    // for a layout without one); with several, "station_id" chose the one read.
    std::vector<std::string> stations;
};

// Each value read: its time in seconds since 1970-01-01 00:00 of the station's standard time,
// and its temperature in °C.
using ValueSink = std::function<void(long long stationSeconds, double celsius)>;

// Reads the record at `path` with `settings` (resolved) and hands every value kept to `each`, in
// the record's order. `stationOffset` is the station's standard time, seconds after UTC: the
// clock of a record without one of its own. `progress`, when given, gets the fraction of the
// file read and may throw to cancel. Throws StationError (a RecordError where there is a line, a
// SeveralStations when the file holds several and none is chosen) naming the file, the line
// where there is one, and what is wrong.
RecordReading ReadValues(const std::string& path, const RecordSettings& settings,
                         long long stationOffset, const ValueSink& each,
                         const std::function<void(double)>& progress = nullptr);

// A temperature field as the reader takes it: with the record's decimal mark; a missing value, an
// empty field or a text that is no finite number (NA, M, -, inf) is skipped; a number beyond a
// double is out of range, one too small for a double is 0. The unit is not applied.
enum class Temperature { value, skipped, outOfRange };
Temperature ReadTemperature(std::string_view text, const RecordSettings& settings, double& value,
                            bool* suspect = nullptr);

} // namespace station
