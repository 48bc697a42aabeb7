#pragma once
// A record as a window or a command sees it before it is a station: which source it comes
// from, the settings it is read with, and its first rows as read. No Qt here; a preview never
// throws for a fault of the record: it carries the fault as a message.

#include "message.h"
#include "record_options.h"

#include <optional>
#include <string>
#include <vector>

namespace station {

// The source of the record at `path`, recognised from its first lines, and what they say about
// the station (the station `stationId` of a file of several, when it is given); an empty format
// when no source matches (or the file cannot be read).
RecordHead RecogniseSource(const std::string& path, const std::string& stationId = {});

// The options with every key decided: the user's keys, then the preset of options.format (or of
// the recognised source when format, time_column and time_format are left out), then the plain
// CSV's defaults. With a source whose times are on a clock of their own (every preset but "csv"
// and "rp5"), time_zone never changes that clock: it goes to settings.zoneWithPreset. Throws
// StationError naming the key for a value that no key takes.
RecordSettings ResolveSettings(const RecordOptions& options, const RecordHead& head);

// A source whose times are on a clock the source itself fixes (UTC, the station's standard
// time, an offset or zone its head states).
bool HasOwnClock(const std::string& format);

// "+03:00", "-09:30": an offset from UTC given in seconds (within a day).
std::string OffsetText(long long seconds);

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

} // namespace station
