#pragma once
// A station's record binned: the values the record layer reads, put into each month's mean day
// on the station's standard time, and a count of what a whole reading finds.

#include "record/record.h"
#include "record/record_error.h"
#include "record/record_options.h"
#include "record/record_rows.h"
#include "record/record_values.h"
#include "station_file.h"

#include "message.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace station {

// One month's observed day: the clock-time bins that hold at least the station's min_count values.
struct MonthBins {
    std::vector<double> hours; // start of each kept bin, hours after midnight, ascending
    // When the model is compared with each bin, hours after midnight: with "binning": "start"
    // the mean clock time of the bin's values (the bin start for values on the bin start), with
    // "nearest" the bin start, which each value stands for.
    std::vector<double> times;
    std::vector<double> means;     // °C, mean of the bin's values
    std::vector<long long> counts; // values in the bin
    // A month needs three bins to have an observed day at all.
    bool HasData() const { return hours.size() >= 3; }
};

struct Record {
    std::array<MonthBins, 13> months; // 1..12; entry 0 unused
    long long rows = 0;               // data rows read
    long long skipped = 0;            // rows skipped: temperature empty, not a number or missing
    long long duplicates = 0;         // rows of a time read before: only the first value counts
    std::string firstSkipped;         // the temperature text of the first row skipped
    long long firstSkippedLine = 0;   // and its line
    long long flagged = 0;            // values the archive flags as erroneous: left out
    long long suspect = 0;            // values flagged suspect: kept, or left out with "drop"
    long long nonexistent = 0;        // local times the zone skips ("nonexistent_times": "skip")
    RecordSettings settings;          // what the record was read with
    bool recognised = false;          // settings.format was recognised from the file's head
    // The record's clock as read, and where it comes from: "UTC (isd-lite)", "America/Chicago
    // (#DEBUG line)", "+03:00 (utc_offset_seconds)", "Europe/Moscow (time_zone)", "UTC+03:00
    // (utc_offset)" for times on the station's standard time.
    std::string clock;
    // The stations the file holds by its station column, in order of their first row (empty
    // for a layout without one); with several, "station_id" chose the one read.
    std::vector<std::string> stations;
    // What looks wrong though it reads: a clock or a sign that is likely mistaken.
    std::vector<model::Message> warnings;
};

// Reads file.observations as file.record says (a source's preset, the layout, the clock, the
// unit). Each value's time is converted to the station's standard time (UTC + utc_offset) and
// the value goes to the bin of width file.bin_minutes (bins start at 00:00) in its calendar
// month: the bin whose start is nearest at or before its time, or with "binning": "nearest" the
// bin whose start is nearest. The file is streamed, never held whole. `progress`, when given, is
// called with the fraction of the file read so far; it may throw (to cancel), and the read stops
// cleanly with that exception. Throws StationError (a RecordError where there is a line) naming
// the file, the line where there is one, and what is wrong.
Record ReadObservations(const StationFile& file,
                        const std::function<void(double)>& progress = nullptr);

// Each value read, before it goes into its bin: its time in seconds since 1970-01-01 00:00 of the
// station's standard time, and its temperature in °C. Returning false keeps the value out of the
// bins (the values of some years, held back to test a fit on the others).
using ValueFilter = std::function<bool(long long stationSeconds, double celsius)>;
Record ReadObservations(const StationFile& file, const std::function<void(double)>& progress,
                        const ValueFilter& each);

// The record's clock as `settings` read it for `file`: see Record::clock.
std::string ClockText(const RecordSettings& settings, const StationFile& file);

// A time_zone given with a source whose times keep their own clock (settings.zoneWithPreset)
// either is an IANA zone, which gives the station's standard time only, or is that clock.
bool ZoneAgreesWithClock(const RecordSettings& settings, const StationFile& file);

// What a whole reading of a station's record finds, for a live count.
struct RecordSummary {
    long long rows = 0;       // data rows read
    long long skipped = 0;    // rows without a temperature
    long long duplicates = 0; // rows whose time was read before: their values are left out
    long long flagged = 0;    // values the archive flags as erroneous: left out
    long long suspect = 0;    // values the archive flags as suspect (kept unless "suspect": "drop")
    long long nonexistent = 0; // local times the zone skips, skipped ("nonexistent_times")
    int monthsWithData = 0;
    std::string clock;     // the record's clock as read: see Record::clock
    bool detected = false; // the source's preset was taken by recognising the file
    std::string format;    // the preset read with ("csv" for none)
    // The stations the file holds (by its station column), in order of their first row; filled
    // too when the reading is refused because there are several and no "station_id" chooses.
    std::vector<std::string> stations;
    std::vector<model::Message> warnings;
    std::optional<RecordProblem> problem; // the first fault; then the counts are 0
};

// Reads the whole record of `file` (its options and clock as in the station file) and counts.
// Never throws for a fault of the record or of the settings.
RecordSummary SummariseRecord(const StationFile& file);

} // namespace station
