#pragma once
// A record as a window or a command sees it before it is a station: which source it comes
// from, its first rows as read, and a count of what a whole reading finds. No Qt here, nothing
// that throws for a fault of the record: the answers carry the fault as a message.

#include "message.h"
#include "record_options.h"
#include "station_file.h"

#include <optional>
#include <string>
#include <vector>

namespace station {

// The source of the record at `path`, recognised from its first lines, and what they say about
// the station; an empty format when no source matches (or the file cannot be read).
RecordHead RecogniseSource(const std::string& path);

// The options with every key decided: the user's keys, then the preset of options.format (or of
// the recognised source when format is left out), then the plain CSV's defaults. Throws
// StationError naming the key for a value that no key takes.
RecordSettings ResolveSettings(const RecordOptions& options, const RecordHead& head);

// A fault of a reading, where it is.
struct RecordProblem {
    model::Message message;
    long long line = 0; // 0: the fault is of the whole file
};

// The first rows of a record as the reader splits them.
struct RecordPreview {
    RecordSettings settings;                    // what the rows were read with
    std::vector<std::string> columns;           // the header's names, or "1", "2", … without one
    std::vector<std::vector<std::string>> rows; // the data rows' fields, as text (UTF-8)
    std::vector<long long> lines;               // each row's line in the file
    std::vector<int> timeColumns;               // indices into columns; empty when not found
    int temperatureColumn = -1;                 // -1 when not found
    std::optional<RecordProblem> problem;       // the first fault met in these rows
};

// Reads the head of the record at `path` with `options` (as a station file would give them):
// the header and up to `maxRows` data rows.
RecordPreview PreviewRecord(const std::string& path, const RecordOptions& options,
                            int maxRows = 20);

// What a whole reading of a station's record finds, for a live count.
struct RecordSummary {
    long long rows = 0;       // data rows read
    long long skipped = 0;    // rows without a temperature
    long long duplicates = 0; // rows whose time was read before: their values are left out
    int monthsWithData = 0;
    std::optional<RecordProblem> problem; // the first fault; then the counts are 0
};

// Reads the whole record of `file` (its options and clock as in the station file) and counts.
// Never throws for a fault of the record or of the settings.
RecordSummary SummariseRecord(const StationFile& file);

} // namespace station
