#pragma once
// A station's daily record of the lowest and highest temperature of each day, as the station
// file describes it: the file, its source, its columns, and the record's layout keys.

#include "record/record_options.h"

#include <optional>
#include <string>
#include <vector>

namespace station {

// The values of the daily record's "format": a plain table of a date and the day's two extremes,
// or a station's file of NOAA's GHCN-Daily (one element of one day a row, tenths of °C).
inline constexpr const char* kDailyFormats[] = {"csv", "ghcn-daily"};

// The keys of the station file's "daily" object that are the daily record's own; the record's
// layout keys (kDailyLayoutKeys) may stand beside them.
inline constexpr const char* kDailyKeys[] = {"file",        "format",      "date_column",
                                             "tmin_column", "tmax_column", "date_format"};
// The keys of the hourly record's layout that a daily record takes too, with the same meaning.
inline constexpr const char* kDailyLayoutKeys[] = {
    "delimiter", "comment", "skip_lines",       "header",           "encoding",
    "decimal",   "missing", "temperature_unit", "temperature_scale"};

// Each key as given; nothing for a key left out.
struct DailyOptions {
    std::string file;                                    // resolved against the station file
    std::optional<std::string> format;                   // one of kDailyFormats
    std::optional<std::vector<std::string>> date_column; // joined with one blank, in order
    std::optional<std::string> tmin_column;
    std::optional<std::string> tmax_column;
    std::optional<std::string> date_format; // strftime style; default %Y-%m-%d
    RecordOptions layout;                   // only the keys of kDailyLayoutKeys
};

} // namespace station
