#pragma once
// How a record is read: the station file's keys that describe the record's layout, its clock and
// its unit, as the user gave them (every key optional), and the same keys resolved against a
// source's preset and the file's head into what the reader follows.

#include <optional>
#include <string>
#include <vector>

namespace station {

// Each key of the station file that says how to read the record, as given; nothing for a key
// left out. The names are the keys' names.
struct RecordOptions {
    std::optional<std::string> format;    // "csv" or a source: see kFormats
    std::optional<std::string> delimiter; // ",", ";", "\t", "|", or " " for runs of blanks
    std::optional<std::string> comment;   // a line that starts with it is skipped
    std::optional<int> skip_lines;        // lines skipped at the start, before any comment
    std::optional<bool> header;           // false: columns are named by number from 1
    std::optional<std::string> encoding;  // an ICU converter name; default UTF-8 (BOM detected)
    std::optional<std::string> decimal;   // "." or ","
    std::optional<std::vector<std::string>> missing;     // texts that mean no value
    std::optional<std::vector<std::string>> time_column; // joined with one blank, in order
    std::optional<std::string> temperature_column;
    std::optional<std::string> time_format;      // strftime style; default ISO 8601
    std::optional<std::string> time_zone;        // "UTC", "+07:00" or an IANA name
    std::optional<std::string> temperature_unit; // "C", "F" or "K"
    std::optional<double> temperature_scale;     // the record's number times this is the unit
    std::optional<std::string> binning;          // "start" or "nearest"
};

// The values of "format": "csv" (the plain layout) and the sources with a preset.
inline constexpr const char* kFormats[] = {"csv", "rp5", "meteostat",  "ghcnh", "isd-lite",
                                           "lcd", "dwd", "open-meteo", "iem"};

enum class Binning { start, nearest };

// A record's layout and clock with every key decided: the user's keys, else the preset's, else
// the plain CSV's defaults.
struct RecordSettings {
    std::string format = "csv";
    char delimiter = ',';
    bool blankRuns = false; // the delimiter " ": fields are separated by runs of blanks
    std::string comment;    // empty: no comment lines
    int skip_lines = 0;
    bool header = true;
    std::string encoding; // empty: UTF-8, or UTF-16 by its BOM
    char decimal = '.';
    std::vector<std::string> missing;
    std::vector<std::string> time_column;
    std::string temperature_column;
    std::string time_format; // empty: ISO 8601
    std::string time_zone;   // empty: the station's standard time
    char temperature_unit = 'C';
    double temperature_scale = 1;
    Binning binning = Binning::start;
    // A source's own habits that no key names.
    bool letterSuffix = false;      // "45s" reads as 45 (the letter flags the value)
    bool trailingDelimiter = false; // every row ends with one more (empty) field than it names
};

// What the first lines of a record say about it: the source recognised from its layout (empty
// when none), and what the source's head holds about the station.
struct RecordHead {
    std::string format; // a preset's name, or empty
    std::optional<std::string> name;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<std::string> time_zone; // as the "time_zone" key takes it
    std::optional<std::string> encoding;  // when the head shows one that is not UTF-8
    // Open-Meteo's preamble: the number of lines before the header.
    int preambleLines = 0;
    // Meteostat's older bulk files have no header row.
    bool headerless = false;
};

} // namespace station
