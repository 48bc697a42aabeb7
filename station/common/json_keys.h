#pragma once
// The station file's keys as JSON values: each read with the checks that every key shares, every
// fault a StationError that names the station file and the key.

#include "message_text.h"
#include "station_error.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace station::json_keys {

using Json = nlohmann::json;

// Every message names the station file as its first argument.
template <typename... Args>
[[noreturn]] void Fail(const std::string& path, const char* format, Args&&... args) {
    throw StationError(
        model::Message(kMessageContext, format, PathArg(path), std::forward<Args>(args)...));
}

double Number(const std::string& path, const Json& value, const char* key, double low, double high);
int Whole(const std::string& path, const Json& value, const char* key, int low, int high);
// A non-empty string without NUL characters.
std::string Text(const std::string& path, const Json& value, const char* key);
// A string, or a non-empty list of strings (a single string is a list of one).
std::vector<std::string> TextList(const std::string& path, const Json& value, const char* key);
bool Boolean(const std::string& path, const Json& value, const char* key);

} // namespace station::json_keys
