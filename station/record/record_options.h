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
    std::optional<std::string> time_format;       // strftime style; default ISO 8601
    std::optional<std::string> time_zone;         // "UTC", "+07:00" or an IANA name
    std::optional<std::string> temperature_unit;  // "C", "F" or "K"
    std::optional<double> temperature_scale;      // the record's number times this is the unit
    std::optional<std::string> binning;           // "start" or "nearest"
    std::optional<std::string> station_id;        // the station read from a file of several
    std::optional<std::string> suspect;           // "keep" or "drop": values flagged suspect
    std::optional<std::string> nonexistent_times; // "error" or "skip": local times a zone skips
};

// The values of "format": "csv" (the plain layout) and the sources with a preset.
inline constexpr const char* kFormats[] = {"csv", "rp5", "meteostat",  "ghcnh", "isd-lite",
                                           "lcd", "dwd", "open-meteo", "iem",   "inmet"};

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
    bool daily = false;   // a daily record: messages name it so
    std::string encoding; // empty: UTF-8, or UTF-16 by its BOM
    char decimal = '.';
    std::vector<std::string> missing;
    std::vector<std::string> time_column;
    std::string temperature_column;
    std::string time_format; // empty: ISO 8601
    std::string time_zone;   // empty: the station's standard time; "unix": times carry UTC
    // Where the record's clock comes from, for the user: a preset's name, "#DEBUG line",
    // "utc_offset_seconds", "time_zone", "utc_offset".
    std::string clockOrigin;
    char temperature_unit = 'C';
    double temperature_scale = 1;
    Binning binning = Binning::start;
    std::string station_id;       // empty: the file must hold one station
    bool dropSuspect = false;     // "suspect": "drop"
    bool skipNonexistent = false; // "nonexistent_times": "skip"
    // A source's own habits that no key names.
    bool letterSuffix = false;      // "45s" reads as 45 (the letter flags the value)
    bool trailingDelimiter = false; // every row ends with one more (empty) field than it names
    // The temperature's columns the preset takes, the first the header has, when the user names
    // none; each may state its unit in its name (IEM's tmpc and tmpf).
    std::vector<std::string> temperatureChoices;
    // The temperature's unit was given by the user (the key), and must agree with the file.
    bool unitGiven = false;
    // The preset was chosen by recognising the file, not by the "format" key.
    bool detected = false;
    // A time_zone the user gave with a preset whose clock is the file's own: it sets the
    // station's standard time only (an IANA zone), or must be that clock (a fixed offset).
    std::string zoneWithPreset;
    // The column that names the station of each row, when the layout has one (or the header
    // has a column named so); empty when none.
    std::vector<std::string> stationColumns;
    // The preset reads its unit from the values: tenths of a degree are °C, whole numbers °F
    // (LCD's metric and standard orders).
    bool unitFromValues = false;
    // The column of the archive's quality codes of the temperature, and the codes it gives to
    // values that are erroneous (left out) and suspect (kept unless dropSuspect).
    std::string qualityColumn;
    std::vector<std::string> erroneousCodes;
    std::vector<std::string> suspectCodes;
    // The letter after a value that flags it suspect ("45s"), with letterSuffix.
    char suspectLetter = 0;
};

// The keys of the layout that every record reads alike (delimiter, comment, skip_lines, header,
// encoding, decimal, missing), set over what `settings` holds where the user gave them.
inline void ApplyLayoutKeys(const RecordOptions& options, RecordSettings& settings) {
    if (options.delimiter) {
        settings.delimiter = options.delimiter->front();
        settings.blankRuns = *options.delimiter == " ";
    }
    if (options.comment) settings.comment = *options.comment;
    if (options.skip_lines) settings.skip_lines = *options.skip_lines;
    if (options.header) settings.header = *options.header;
    if (options.encoding) settings.encoding = *options.encoding;
    if (options.decimal) settings.decimal = options.decimal->front();
    if (options.missing) settings.missing = *options.missing;
}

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
    // Where the head's time_zone comes from ("#DEBUG line", "utc_offset_seconds"); empty when
    // it has none.
    std::string timeZoneOrigin;
    // The station's standard offset, seconds, that the head states (Open-Meteo's); nothing
    // when it states none.
    std::optional<long long> utcOffsetSeconds;
    // A fault of the head that a reading with this source must report (an offset out of range).
    std::optional<std::string> fault;
    // The stations the head lists (Open-Meteo's location_id rows), in order.
    std::vector<std::string> stations;
    // A variant of the layout: INMET's older header, Meteostat's API rows.
    std::string variant;
};

} // namespace station
