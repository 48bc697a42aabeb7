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

constexpr std::string_view kKind = "Файл станции";
// A station file is a dozen lines; anything much bigger is not one, and is not read into memory.
constexpr std::size_t kMaxFileBytes = 1 << 20;

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& path, const std::string& what, long long line = 0) {
    throw StationError(FilePrefix(kKind, path, line) + what);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string OpenErrorText(int error) {
    switch (error) {
    case ENOENT:
        return "такого файла нет";
    case EACCES:
        return "нет прав на чтение";
    case EISDIR:
        return "это папка, а не файл";
    default:
        return std::strerror(error);
    }
}

std::string ReadWhole(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) Fail(path, OpenErrorText(EISDIR));
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) Fail(path, "не открывается: " + OpenErrorText(errno));
    std::string text;
    char buffer[1 << 14];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) {
        text.append(buffer, got);
        if (text.size() > kMaxFileBytes)
            Fail(path, "больше " + std::to_string(kMaxFileBytes / 1024) +
                           " КБ; файл станции — небольшой файл JSON");
    }
    if (std::ferror(file.get())) Fail(path, "не прочитан: " + OpenErrorText(errno));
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
    if (text.empty()) Fail(path, "файл пуст, а нужен объект JSON с описанием станции");
    const std::size_t bad = FirstInvalidUtf8(text);
    if (bad != std::string::npos)
        Fail(path, "текст не в кодировке UTF-8 (байт " + std::to_string(bad + 1) + ")",
             LineAt(text, bad));
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The library counts from 1 the byte it stopped at (0 when nothing was read).
        const std::size_t at = error.byte > 0 ? error.byte - 1 : 0;
        Fail(path,
             "это не JSON: разбор остановился на " + std::to_string(CharacterInLine(text, at)) +
                 "-м знаке строки",
             LineAt(text, at));
    } catch (const Json::exception&) {
        Fail(path, "это не JSON: в нём число вне диапазона чисел с плавающей точкой");
    }
}

// The key's value, or null when the key is missing and optional; a missing required key is an
// error.
const Json* Find(const std::string& path, const Json& object, const char* key, bool required) {
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required) Fail(path, std::string("нет ключа \"") + key + "\"");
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
        Fail(path, std::string("\"") + key + "\" должен быть числом, а это " + value.type_name());
    const double number = value.get<double>();
    if (!(number >= low && number <= high))
        Fail(path, std::string("\"") + key + "\" = " + Shown(number) + " вне пределов от " +
                       Shown(low) + " до " + Shown(high));
    return number;
}

int Whole(const std::string& path, const Json& value, const char* key, int low, int high) {
    const double number = Number(path, value, key, low, high);
    if (number != std::floor(number))
        Fail(path, std::string("\"") + key + "\" = " + Shown(number) + " должен быть целым");
    return static_cast<int>(number);
}

std::string Text(const std::string& path, const Json& value, const char* key) {
    if (!value.is_string())
        Fail(path, std::string("\"") + key + "\" должен быть строкой, а это " + value.type_name());
    std::string text = value.get<std::string>();
    if (text.empty()) Fail(path, std::string("\"") + key + "\" пуст");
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
        Fail(path, std::string("нужен объект JSON { … }, а это ") + root.type_name());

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
        Fail(path, "\"time_column\" и \"temperature_column\" называют один столбец \"" +
                       EscapeForMessage(file.time_column, 100) + "\"");
    if (const Json* value = Find(path, root, "bin_minutes", false))
        file.bin_minutes = Whole(path, *value, "bin_minutes", 1, 1440);
    if (const Json* value = Find(path, root, "min_count", false))
        file.min_count = Whole(path, *value, "min_count", 1, std::numeric_limits<int>::max());
    if (const Json* value = Find(path, root, "kNight", false)) {
        file.kNight = Number(path, *value, "kNight", 0, std::numeric_limits<double>::max());
        if (file.kNight == 0) Fail(path, "\"kNight\" должен быть больше 0");
    }
    return file;
}

} // namespace station
