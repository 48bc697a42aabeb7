#pragma once
// One JSON object on one line, numbers in their shortest round-trip form.

#include <initializer_list>
#include <string>
#include <string_view>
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
    // An array of arrays of numbers, one inner array per row.
    JsonLine& AddRows(const std::string& key, const std::vector<std::vector<double>>& rows);
    // A JSON string, escaped as JSON requires.
    JsonLine& AddText(const std::string& key, std::string_view text);
    // An array of JSON strings.
    JsonLine& AddTexts(const std::string& key, const std::vector<std::string>& texts);
    std::string Text() const { return "{" + body_ + "}"; }

private:
    JsonLine& Key(const std::string& key);
    template <typename Numbers> void Array(const Numbers& values);
    template <typename Numbers> JsonLine& AddArray(const std::string& key, const Numbers& values);
    std::string body_;
};

} // namespace cli
