#include "json_line.h"

#include "number_text.h"

#include <nlohmann/json.hpp>

namespace cli {

JsonLine& JsonLine::Key(const std::string& key) {
    if (!body_.empty())
        body_ += ',';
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

JsonLine& JsonLine::Add(const std::string& key, std::initializer_list<double> values) {
    Key(key).body_ += '[';
    bool first = true;
    for (double value : values) {
        if (!first)
            body_ += ',';
        body_ += model::FormatShortest(value);
        first = false;
    }
    body_ += ']';
    return *this;
}

void JsonLine::Numbers(const std::vector<double>& values) {
    body_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) body_ += ',';
        body_ += model::FormatShortest(values[i]);
    }
    body_ += ']';
}

JsonLine& JsonLine::AddRows(const std::string& key, const std::vector<std::vector<double>>& rows) {
    Key(key).body_ += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) body_ += ',';
        Numbers(rows[i]);
    }
    body_ += ']';
    return *this;
}

JsonLine& JsonLine::AddText(const std::string& key, std::string_view text) {
    Key(key).body_ += nlohmann::json(std::string(text)).dump();
    return *this;
}

JsonLine& JsonLine::AddFlag(const std::string& key, bool value) {
    Key(key).body_ += value ? "true" : "false";
    return *this;
}

} // namespace cli
