// The station file's keys read from JSON with the checks every key shares: type, range and the
// message that names the file and the key.
#include "json_keys.h"

#include "number_text.h"

#include <cmath>

namespace station::json_keys {

namespace {

std::string Shown(double value) {
    return model::FormatShortest(value);
}

} // namespace

double Number(const std::string& path, const Json& value, const char* key, double low,
              double high) {
    if (!value.is_number())
        Fail(path,
             QT_TRANSLATE_NOOP("Station",
                               "Файл станции \"%1\": \"%2\" должен быть числом, а это %3"),
             key, value.type_name());
    const double number = value.get<double>();
    if (!(number >= low && number <= high))
        Fail(path,
             QT_TRANSLATE_NOOP("Station",
                               "Файл станции \"%1\": \"%2\" = %3 вне пределов от %4 до %5"),
             key, Shown(number), Shown(low), Shown(high));
    return number;
}

int Whole(const std::string& path, const Json& value, const char* key, int low, int high) {
    const double number = Number(path, value, key, low, high);
    if (number != std::floor(number))
        Fail(path,
             QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": \"%2\" = %3 должен быть целым"),
             key, Shown(number));
    return static_cast<int>(number);
}

std::string Text(const std::string& path, const Json& value, const char* key) {
    if (!value.is_string())
        Fail(path,
             QT_TRANSLATE_NOOP("Station",
                               "Файл станции \"%1\": \"%2\" должен быть строкой, а это %3"),
             key, value.type_name());
    std::string text = value.get<std::string>();
    if (text.empty())
        Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": \"%2\" пуст"), key);
    // JSON allows "\u0000"; a path or a name with a NUL would be cut short where the system
    // reads it, and name another file than the one the user sees.
    if (text.find('\0') != std::string::npos)
        Fail(path,
             QT_TRANSLATE_NOOP("Station",
                               "Файл станции \"%1\": в \"%2\" знак NUL (\\u0000), которого не "
                               "бывает в путях и названиях"),
             key);
    return text;
}

std::vector<std::string> TextList(const std::string& path, const Json& value, const char* key) {
    if (value.is_string()) return {Text(path, value, key)};
    if (!value.is_array() || value.empty())
        Fail(path,
             QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": \"%2\" должен быть строкой или "
                                          "непустым списком строк, а это %3"),
             key, value.type_name());
    std::vector<std::string> texts;
    for (const Json& item : value)
        texts.push_back(Text(path, item, key));
    return texts;
}

bool Boolean(const std::string& path, const Json& value, const char* key) {
    if (!value.is_boolean())
        Fail(path,
             QT_TRANSLATE_NOOP("Station",
                               "Файл станции \"%1\": \"%2\" должен быть true или false, а это %3"),
             key, value.type_name());
    return value.get<bool>();
}

} // namespace station::json_keys
