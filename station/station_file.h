#pragma once
// The station file: a small JSON object that names a place and points at its record.

#include "daily/daily_options.h"
#include "record/record_options.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace station {

struct StationFile {
    std::string path; // the station file as given
    std::string name;
    double latitude = 0;  // degrees north, -90..90
    double longitude = 0; // degrees east, -180..180
    // Hours: the station's standard time, the clock of the bins, the sun and the chart, is
    // UTC + utc_offset, -14..14. The record's own clock may differ (record.time_zone).
    double utc_offset = 0;
    // utc_offset was left out, and is the standard offset of the IANA zone record.time_zone.
    bool utc_offset_from_zone = false;
    std::string observations; // the record, resolved against the station file's directory
    RecordOptions record;     // how the record is read; time_column and temperature_column too
    int bin_minutes = 60;     // width of the clock-time bins, 1..1440
    int min_count = 3;        // fewest values a bin needs to be kept, >= 1
    double kNight = 3;        // kNight of every month, 1/day, > 0
    // The daily record of Tmin and Tmax, beside or instead of the hourly one (observations is
    // then empty).
    std::optional<DailyOptions> daily;
};

// Reads and checks the station file. Throws StationError naming the file (and the line, for a
// file that is not JSON) and what is wrong.
StationFile ReadStationFile(const std::string& path);

// The same checks for a station file's keys given as a JSON object (the command line's options):
// `path` names it in messages, a relative record path is taken from `directory`.
StationFile StationFileFromJson(const std::string& path, const nlohmann::json& root,
                                const std::string& directory);

// The station file's JSON text for `file`, to be written at `stationPath`: the record's path
// relative to the station file's directory, only the record's keys that are set, utc_offset
// left out when it is the zone's.
std::string StationFileText(const StationFile& file, const std::string& stationPath);

// The files a station reads: its file (where it has a path), its hourly and its daily record.
std::vector<std::string> StationInputs(const StationFile& file);

// Writes StationFileText to `stationPath` under the rule of every file the program writes
// (output_file.h): never over its own record, a device or a link itself, and whole or not at
// all. Throws StationError naming the file.
void WriteStationFile(const StationFile& file, const std::string& stationPath);

} // namespace station
