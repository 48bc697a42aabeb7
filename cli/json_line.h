#pragma once
// One JSON object on one line, numbers in their shortest round-trip form.

#include <initializer_list>
#include <string>
#include <vector>

namespace cli {

class JsonLine {
public:
    JsonLine& Add(const std::string& key, double value);
    JsonLine& Add(const std::string& key, long long value);
    JsonLine& Add(const std::string& key, bool value);
    JsonLine& Add(const std::string& key, std::initializer_list<double> values);
    JsonLine& Add(const std::string& key, const std::vector<double>& values);
    JsonLine& Add(const std::string& key, const std::vector<long long>& values);
    std::string Text() const { return "{" + body_ + "}"; }

private:
    JsonLine& Key(const std::string& key);
    template <typename Numbers> JsonLine& AddArray(const std::string& key, const Numbers& values);
    std::string body_;
};

} // namespace cli
