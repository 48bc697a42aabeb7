// The station file's "daily" key read from JSON and written back.
#include "daily_json.h"

#include "json_keys.h"
#include "message_text.h"
#include "record/record_json.h"
#include "timestamp.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace station {

namespace {

using namespace json_keys;

// Turns the value of the "daily" key into DailyOptions and back. A string is the file alone; an
// object first has its keys sorted into the daily record's own and the layout's, an unknown one
// being refused, then the own keys are checked here and the layout keys go to
// RecordOptionsFromJson. Writing falls back to the plain string when only the file is set. The key
// arrays drive both the check and the lists in the messages, but a new own key also needs its
// reading and writing added here.
template <std::size_t N> bool Among(const std::string& key, const char* const (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// Each key is quoted, with a comma before all but the first: kDailyFormats gives "csv",
// "ghcn-daily".
template <std::size_t N> std::string Listed(const char* const (&keys)[N]) {
    std::string list;
    for (const char* key : keys)
        list += (list.empty() ? "\"" : ", \"") + std::string(key) + "\"";
    return list;
}

// An absolute path is kept as written. A relative one is joined and tidied as text, without
// looking at the disk: "../daily.csv" in "/data/station" becomes "/data/daily.csv".
std::string Resolved(const std::string& directory, const std::string& file) {
    const std::filesystem::path given(file);
    if (given.is_absolute()) return given.string();
    return (std::filesystem::path(directory) / given).lexically_normal().string();
}

} // namespace

DailyOptions DailyOptionsFromJson(const std::string& path, const nlohmann::json& value,
                                  const std::string& directory) {
    DailyOptions options;
    if (value.is_string()) {
        options.file = Resolved(directory, Text(path, value, "daily"));
        return options;
    }
    if (!value.is_object())
        Fail(path,
             QT_TRANSLATE_NOOP("Station",
                               "Файл станции \"%1\": \"daily\" должен быть строкой (файл "
                               "суточных наблюдений) или объектом, а это %2"),
             value.type_name());
    // The loop goes over every key before any value is read, so an unknown key is reported ahead
    // of a missing file or a bad value.
    nlohmann::json layout = nlohmann::json::object();
    for (const auto& [key, item] : value.items()) {
        if (Among(key, kDailyLayoutKeys)) {
            layout[key] = item;
        } else if (!Among(key, kDailyKeys)) {
            Fail(path,
                 QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": в \"daily\" неизвестный ключ "
                                              "\"%2\"; ключи суточной записи: %3, %4"),
                 EscapeForMessage(key, 100), Listed(kDailyKeys), Listed(kDailyLayoutKeys));
        }
    }
    const auto file = value.find("file");
    if (file == value.end())
        Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": в \"daily\" нет ключа "
                                                "\"file\" (файл суточных наблюдений)"));
    options.file = Resolved(directory, Text(path, *file, "file"));
    if (const auto format = value.find("format"); format != value.end()) {
        const std::string text = Text(path, *format, "format");
        // A format left out stays unset; DailyFormat then chooses one from the first row of the
        // file.
        if (!Among(text, kDailyFormats))
            Fail(path,
                 QT_TRANSLATE_NOOP("Station",
                                   "Файл станции \"%1\": \"%2\" = \"%3\" не годится; можно: %4"),
                 "daily.format", EscapeForMessage(text, 100), Listed(kDailyFormats));
        options.format = text;
    }
    if (const auto column = value.find("date_column"); column != value.end())
        options.date_column = TextList(path, *column, "date_column");
    if (const auto column = value.find("tmin_column"); column != value.end())
        options.tmin_column = Text(path, *column, "tmin_column");
    if (const auto column = value.find("tmax_column"); column != value.end())
        options.tmax_column = Text(path, *column, "tmax_column");
    if (const auto format = value.find("date_format"); format != value.end()) {
        options.date_format = Text(path, *format, "date_format");
        // Two things are refused: a conversion the time reader does not support, and a format
        // without any percent sign, which could take nothing from the date.
        if (const auto conversion = UnsupportedTimeConversion(*options.date_format);
            conversion || options.date_format->find('%') == std::string::npos)
            Fail(path,
                 QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": \"date_format\" = \"%2\" не "
                                              "годится; нужны поля вида %Y, %m, %d, %j, %b"),
                 EscapeForMessage(*options.date_format, 100));
    }
    options.layout = RecordOptionsFromJson(path, layout);
    return options;
}

nlohmann::ordered_json DailyOptionsToJson(const DailyOptions& options, const std::string& file) {
    // The layout keys are written to an object of their own first, because whether it stays empty
    // decides if the plain string is enough.
    nlohmann::ordered_json layout = nlohmann::ordered_json::object();
    RecordOptionsToJson(options.layout, layout);
    const bool plain = !options.format && !options.date_column && !options.tmin_column &&
                       !options.tmax_column && !options.date_format && layout.empty();
    if (plain) return file;
    nlohmann::ordered_json object;
    object["file"] = file;
    if (options.format) object["format"] = *options.format;
    if (options.date_column) {
        // One column is written as a string and not as a list of one, the shorter form of the same
        // setting.
        if (options.date_column->size() == 1)
            object["date_column"] = options.date_column->front();
        else
            object["date_column"] = *options.date_column;
    }
    if (options.tmin_column) object["tmin_column"] = *options.tmin_column;
    if (options.tmax_column) object["tmax_column"] = *options.tmax_column;
    if (options.date_format) object["date_format"] = *options.date_format;
    // The layout keys stand at the same level as the others, where the reading looks for them. The
    // object keeps the order of insertion, so they follow the record's own keys.
    for (const auto& [key, item] : layout.items())
        object[key] = item;
    return object;
}

} // namespace station
