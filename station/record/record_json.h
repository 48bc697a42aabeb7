#pragma once
// The record's keys of the station file, read from its JSON object and written into one.

#include "record_options.h"

#include <nlohmann/json.hpp>

#include <string>

namespace station {

// The keys of the station file that describe the record.
inline constexpr const char* kRecordKeys[] = {"time_column",      "temperature_column",
                                              "format",           "delimiter",
                                              "comment",          "skip_lines",
                                              "header",           "encoding",
                                              "decimal",          "missing",
                                              "time_format",      "time_zone",
                                              "temperature_unit", "temperature_scale",
                                              "binning",          "station_id",
                                              "suspect",          "nonexistent_times"};

// Reads and checks every record key of `root`; throws StationError naming the station file at
// `path` and the key.
RecordOptions RecordOptionsFromJson(const std::string& path, const nlohmann::json& root);

// Puts every key that `options` sets into `root`.
void RecordOptionsToJson(const RecordOptions& options, nlohmann::ordered_json& root);

} // namespace station
