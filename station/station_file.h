#pragma once
// The station file: a small JSON object that names a place and points at its record.

#include <string>

namespace station {

struct StationFile {
    std::string path; // the station file as given
    std::string name;
    double latitude = 0;      // degrees north, -90..90
    double longitude = 0;     // degrees east, -180..180
    double utc_offset = 0;    // hours: the record's clock is UTC + utc_offset, -14..14
    std::string observations; // the CSV, resolved against the station file's directory
    std::string time_column;
    std::string temperature_column;
    int bin_minutes = 60; // width of the clock-time bins, 1..1440
    int min_count = 3;    // fewest values a bin needs to be kept, >= 1
    double kNight = 3;    // kNight of every month, 1/day, > 0
};

// Reads and checks the station file. Throws StationError naming the file (and the line, for a
// file that is not JSON) and what is wrong.
StationFile ReadStationFile(const std::string& path);

} // namespace station
