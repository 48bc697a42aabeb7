// One JSON object on one line, numbers in their shortest round-trip form.
#include "json_line.h"

#include "number_text.h"

#include <nlohmann/json.hpp>

namespace cli {

// Builds the members of one JSON object as text in body_, in the order of the calls; Text() puts
// the braces round them. An adder goes through Key, which writes the comma and the quoted name,
// then appends its value and returns the line so that calls chain. Written members are not looked
// at again, so a key added twice appears twice. Key copies the name as it is, so it must need no
// JSON escaping; text values are escaped by nlohmann::json.
JsonLine& JsonLine::Key(const std::string& key) {
    if (!body_.empty()) body_ += ',';
    body_ += '"' + key + "\":";
    return *this;
}

JsonLine& JsonLine::Add(const std::string& key, double value) {
    Key(key).body_ += model::FormatShortest(value);
    return *this;
}

JsonLine& JsonLine::Add(const std::string& key, long long value) {
    Key(key).body_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::AddNull(const std::string& key) {
    Key(key).body_ += "null";
    return *this;
}

JsonLine& JsonLine::Add(const std::string& key, bool value) {
    Key(key).body_ += value ? "true" : "false";
    return *this;
}

namespace {

std::string NumberText(double value) {
    return model::FormatShortest(value);
}
std::string NumberText(long long value) {
    return std::to_string(value);
}

} // namespace

// The element type picks the NumberText overload, so whole numbers do not pass through double. The
// long long values 1 and 2 give [1,2], an empty list gives [].
template <typename Numbers> void JsonLine::Array(const Numbers& values) {
    body_ += '[';
    bool first = true;
    for (const auto value : values) {
        if (!first) body_ += ',';
        body_ += NumberText(value);
        first = false;
    }
    body_ += ']';
}

template <typename Numbers>
JsonLine& JsonLine::AddArray(const std::string& key, const Numbers& values) {
    Key(key).Array(values);
    return *this;
}

// The inner arrays have no key, so Array is called for them directly: rows of two and one numbers
// come out as [[a,b],[c]], no rows as [].
JsonLine& JsonLine::AddRows(const std::string& key, const std::vector<std::vector<double>>& rows) {
    Key(key).body_ += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) body_ += ',';
        Array(rows[i]);
    }
    body_ += ']';
    return *this;
}

JsonLine& JsonLine::AddTexts(const std::string& key, const std::vector<std::string>& texts) {
    Key(key).body_ += nlohmann::json(texts).dump();
    return *this;
}

JsonLine& JsonLine::AddText(const std::string& key, std::string_view text) {
    Key(key).body_ += nlohmann::json(std::string(text)).dump();
    return *this;
}

JsonLine& JsonLine::Add(const std::string& key, std::initializer_list<double> values) {
    return AddArray(key, values);
}

JsonLine& JsonLine::Add(const std::string& key, const std::vector<double>& values) {
    return AddArray(key, values);
}

JsonLine& JsonLine::Add(const std::string& key, const std::vector<long long>& values) {
    return AddArray(key, values);
}

} // namespace cli
