#pragma once
// The station file's "daily" key: the file of a daily record as a string, or an object with the
// file and the keys that say how to read it.

#include "daily_options.h"

#include <nlohmann/json.hpp>

#include <string>

namespace station {

// Reads and checks the value of "daily"; a relative file is taken from `directory`. Throws
// StationError naming the station file at `path` and the key.
DailyOptions DailyOptionsFromJson(const std::string& path, const nlohmann::json& value,
                                  const std::string& directory);

// The value of "daily" for `options`: the file alone when no other key is set, else an object.
// `file` is the file as the station file should write it (relative to its directory).
nlohmann::ordered_json DailyOptionsToJson(const DailyOptions& options, const std::string& file);

} // namespace station
