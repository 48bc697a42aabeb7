#pragma once
// One JSON object on one line, numbers in their shortest round-trip form.

#include <initializer_list>
#include <string>

namespace cli {

class JsonLine {
public:
    JsonLine& Add(const std::string& key, double value);
    JsonLine& Add(const std::string& key, long long value);
    JsonLine& Add(const std::string& key, std::initializer_list<double> values);
    std::string Text() const { return "{" + body_ + "}"; }

private:
    JsonLine& Key(const std::string& key);
    std::string body_;
};

} // namespace cli
