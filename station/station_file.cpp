#include "station_file.h"

#include "message_text.h"
#include "number_text.h"
#include "station_error.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

namespace station {

namespace {

// A station file is a dozen lines; anything much bigger is not one, and is not read into memory.
constexpr std::size_t kMaxFileBytes = 1 << 20;

using Json = nlohmann::json;

// Every message names the station file as its first argument.
template <typename... Args>
[[noreturn]] void Fail(const std::string& path, const char* format, Args&&... args) {
    throw StationError(
        model::Message(kMessageContext, format, PathArg(path), std::forward<Args>(args)...));
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string ReadWhole(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": %2"),
             FileErrorReason(EISDIR));
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": не открывается: %2"),
             FileErrorReason(errno));
    std::string text;
    char buffer[1 << 14];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) {
        text.append(buffer, got);
        if (text.size() > kMaxFileBytes)
            Fail(path,
                 QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": больше %2 КБ; файл станции — "
                                              "небольшой файл JSON"),
                 std::to_string(kMaxFileBytes / 1024));
    }
    if (std::ferror(file.get()))
        Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": не прочитан: %2"),
             FileErrorReason(errno));
    return text;
}

long long LineAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
}

// The character of its line (from 1) that the byte at `offset` of UTF-8 `text` belongs to.
long long CharacterInLine(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::size_t newline = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t start =
        newline == std::string_view::npos || newline >= offset ? 0 : newline + 1;
    long long character = 1;
    for (std::size_t i = start; i < offset; ++i)
        character += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return character;
}

Json Parse(const std::string& path, const std::string& text) {
    if (text.empty())
        Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": файл пуст, а нужен объект "
                                                "JSON с описанием станции"));
    const std::size_t bad = FirstInvalidUtf8(text);
    if (bad != std::string::npos)
        Fail(path,
             QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\", строка %2: текст не в кодировке "
                                          "UTF-8 (байт %3)"),
             LineArg(LineAt(text, bad)), std::to_string(bad + 1));
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The library counts from 1 the byte it stopped at (0 when nothing was read).
        const std::size_t at = error.byte > 0 ? error.byte - 1 : 0;
        Fail(path,
             QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\", строка %2: это не JSON: разбор "
                                          "остановился на %3-м знаке строки"),
             LineArg(LineAt(text, at)), std::to_string(CharacterInLine(text, at)));
    } catch (const Json::exception&) {
        Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": это не JSON: в нём число "
                                                "вне диапазона чисел с плавающей точкой"));
    }
}

// The key's value, or null when the key is missing and optional; a missing required key is an
// error.
const Json* Find(const std::string& path, const Json& object, const char* key, bool required) {
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required)
            Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": нет ключа \"%2\""), key);
        return nullptr;
    }
    return &*it;
}

std::string Shown(double value) {
    return model::FormatShortest(value);
}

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
    return text;
}

std::string Resolve(const std::string& stationPath, const std::string& observations) {
    const std::filesystem::path csv(observations);
    if (csv.is_absolute()) return csv.string();
    return (std::filesystem::path(stationPath).parent_path() / csv).lexically_normal().string();
}

} // namespace

StationFile ReadStationFile(const std::string& path) {
    const std::string text = ReadWhole(path);
    const Json root = Parse(path, text);
    if (!root.is_object())
        Fail(path,
             QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": нужен объект JSON { … }, а это %2"),
             root.type_name());

    StationFile file;
    file.path = path;
    file.name = Text(path, *Find(path, root, "name", true), "name");
    file.latitude = Number(path, *Find(path, root, "latitude", true), "latitude", -90, 90);
    file.longitude = Number(path, *Find(path, root, "longitude", true), "longitude", -180, 180);
    file.utc_offset = Number(path, *Find(path, root, "utc_offset", true), "utc_offset", -14, 14);
    file.observations =
        Resolve(path, Text(path, *Find(path, root, "observations", true), "observations"));
    file.time_column = Text(path, *Find(path, root, "time_column", true), "time_column");
    file.temperature_column =
        Text(path, *Find(path, root, "temperature_column", true), "temperature_column");
    if (file.time_column == file.temperature_column)
        Fail(path,
             QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": \"time_column\" и "
                                          "\"temperature_column\" называют один столбец \"%2\""),
             EscapeForMessage(file.time_column, 100));
    if (const Json* value = Find(path, root, "bin_minutes", false))
        file.bin_minutes = Whole(path, *value, "bin_minutes", 1, 1440);
    if (const Json* value = Find(path, root, "min_count", false))
        file.min_count = Whole(path, *value, "min_count", 1, std::numeric_limits<int>::max());
    if (const Json* value = Find(path, root, "kNight", false)) {
        file.kNight = Number(path, *value, "kNight", 0, std::numeric_limits<double>::max());
        if (file.kNight == 0)
            Fail(path, QT_TRANSLATE_NOOP("Station",
                                         "Файл станции \"%1\": \"kNight\" должен быть больше 0"));
    }
    return file;
}

} // namespace station
