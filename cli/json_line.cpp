#include "json_line.h"

#include "number_text.h"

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

} // namespace cli
