// The record's keys of the station file read from JSON, each checked, and written back.
#include "record_json.h"

#include "json_keys.h"
#include "message_text.h"
#include "record_clock.h"
#include "record_encoding.h"
#include "timestamp.h"

#include <algorithm>
#include <iterator>

namespace station {

namespace {

using namespace json_keys;

// One of `allowed`, or an error that lists them.
template <std::size_t N>
std::string OneOf(const std::string& path, const Json& value, const char* key,
                  const char* const (&allowed)[N]) {
    // The match is exact, case included: "c" is not accepted for "C".
    std::string text = Text(path, value, key);
    if (std::find(std::begin(allowed), std::end(allowed), text) != std::end(allowed)) return text;
    // Builds the quoted list for %4, such as "C", "F", "K". Items are escaped because one of the
    // delimiters is a tab.
    std::string list;
    for (const char* item : allowed) {
        const std::string shown = EscapeForMessage(item);
        list += (list.empty() ? "\"" : ", \"") + shown + "\"";
    }
    Fail(path,
         QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": \"%2\" = \"%3\" не годится; можно: %4"),
         key, EscapeForMessage(text, 100), list);
}

// The pointer leads into `root`, so it holds only while `root` lives unchanged. A key present with
// a JSON null is still found, and its value goes on to the check of that key.
const Json* Optional(const Json& root, const char* key) {
    const auto it = root.find(key);
    return it == root.end() ? nullptr : &*it;
}

constexpr const char* kDelimiters[] = {",", ";", "\t", "|", " "};
constexpr const char* kDecimals[] = {".", ","};
constexpr const char* kUnits[] = {"C", "F", "K"};
constexpr const char* kBinnings[] = {"start", "nearest"};
constexpr const char* kSuspect[] = {"keep", "drop"};
constexpr const char* kNonexistent[] = {"error", "skip"};

} // namespace

// A key that is absent leaves its option unset, which keeps "not given" apart from any given
// value, so that ResolveSettings can fill it from a preset or a default. Keys are checked one
// after another and the first fault ends the reading, so a file with several faults reports only
// the earliest in this order. Keys not asked for here are passed over without an error.
RecordOptions RecordOptionsFromJson(const std::string& path, const nlohmann::json& root) {
    RecordOptions options;
    if (const Json* value = Optional(root, "format"))
        options.format = OneOf(path, *value, "format", kFormats);
    if (const Json* value = Optional(root, "delimiter"))
        options.delimiter = OneOf(path, *value, "delimiter", kDelimiters);
    if (const Json* value = Optional(root, "comment"))
        options.comment = Text(path, *value, "comment");
    if (const Json* value = Optional(root, "skip_lines"))
        options.skip_lines = Whole(path, *value, "skip_lines", 0, 1000000);
    if (const Json* value = Optional(root, "header"))
        options.header = Boolean(path, *value, "header");
    if (const Json* value = Optional(root, "encoding")) {
        options.encoding = Text(path, *value, "encoding");
        // Asks ICU to open a converter of this name, the same call ToUtf8 makes later, so a wrong
        // name is reported here with its key instead of surfacing when the record is read.
        if (!EncodingKnown(*options.encoding))
            Fail(path,
                 QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": кодировки \"%2\" "
                                              "(\"encoding\") нет; например: \"UTF-8\", "
                                              "\"windows-1251\", \"UTF-16\""),
                 EscapeForMessage(*options.encoding, 100));
    }
    if (const Json* value = Optional(root, "decimal"))
        options.decimal = OneOf(path, *value, "decimal", kDecimals);
    if (const Json* value = Optional(root, "missing"))
        options.missing = TextList(path, *value, "missing");
    if (const Json* value = Optional(root, "time_column"))
        options.time_column = TextList(path, *value, "time_column");
    if (const Json* value = Optional(root, "temperature_column"))
        options.temperature_column = Text(path, *value, "temperature_column");
    // Must come after both keys are read. Names are compared as exact text: "time_column" of
    // "date" and "time" with "temperature_column" of "time" is refused. With only one of the two
    // keys given there is nothing to compare.
    if (options.time_column && options.temperature_column &&
        std::find(options.time_column->begin(), options.time_column->end(),
                  *options.temperature_column) != options.time_column->end())
        Fail(path,
             QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": \"time_column\" и "
                                          "\"temperature_column\" называют один столбец \"%2\""),
             EscapeForMessage(*options.temperature_column, 100));
    if (const Json* value = Optional(root, "time_format")) {
        options.time_format = Text(path, *value, "time_format");
        // "unix" is the one format allowed without a percent sign. A pattern such as "YYYY-MM-DD"
        // has no field to read and stops here.
        if (*options.time_format != "unix" && options.time_format->find('%') == std::string::npos)
            Fail(path,
                 QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": \"time_format\" = \"%2\" без "
                                              "полей вида %Y, %m, %d, %H, %M"),
                 EscapeForMessage(*options.time_format, 100));
        // A percent sign alone is not enough: the first check lets any conversion through, and
        // this one refuses those the time reader does not support, showing the conversion it got
        // back as %3.
        if (const auto conversion = UnsupportedTimeConversion(*options.time_format))
            Fail(path,
                 QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": \"time_format\" = \"%2\": поле "
                                              "\"%3\" не поддерживается; можно %Y, %y, %m, %d, %e, "
                                              "%j, %b, %B, %H, %I, %p, %M, %S, %T, %R, %F, %D"),
                 EscapeForMessage(*options.time_format, 100), EscapeForMessage(*conversion, 20));
    }
    if (const Json* value = Optional(root, "time_zone")) {
        options.time_zone = Text(path, *value, "time_zone");
        // The fixed offset is tried first, so "UTC" or "+07:00" never needs the zone database. An
        // offset beyond 14 hours, such as "+15:00", is not taken by FixedOffset, is then looked up
        // as a zone name and ends in this same error.
        if (!FixedOffset(*options.time_zone) && !FindZone(*options.time_zone))
            Fail(path,
                 QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": часового пояса \"%2\" "
                                              "(\"time_zone\") нет в базе часовых поясов системы; "
                                              "нужно \"UTC\", \"+07:00\" или имя вида "
                                              "\"Europe/Moscow\""),
                 EscapeForMessage(*options.time_zone, 100));
    }
    if (const Json* value = Optional(root, "temperature_unit"))
        options.temperature_unit = OneOf(path, *value, "temperature_unit", kUnits);
    // Both bounds are above zero, so a scale of zero or a negative one is outside the range.
    if (const Json* value = Optional(root, "temperature_scale"))
        options.temperature_scale = Number(path, *value, "temperature_scale", 1e-6, 1e6);
    if (const Json* value = Optional(root, "binning"))
        options.binning = OneOf(path, *value, "binning", kBinnings);
    if (const Json* value = Optional(root, "station_id"))
        options.station_id = Text(path, *value, "station_id");
    if (const Json* value = Optional(root, "suspect"))
        options.suspect = OneOf(path, *value, "suspect", kSuspect);
    if (const Json* value = Optional(root, "nonexistent_times"))
        options.nonexistent_times = OneOf(path, *value, "nonexistent_times", kNonexistent);
    return options;
}

// Writes only the options that are set and checks nothing. Other keys of `root` stay as they are,
// and an unset option does not remove a key already there. ordered_json keeps the order of
// insertion, so the order of these lines is the order of new keys in the file. The names must
// match those RecordOptionsFromJson looks up, or a saved option would be lost on the next reading.
void RecordOptionsToJson(const RecordOptions& options, nlohmann::ordered_json& root) {
    // A list of one column is written as the one name, as a user would write it.
    if (options.time_column) {
        // An empty list is not of size one, so it takes the other branch and front() is never
        // called on it.
        if (options.time_column->size() == 1)
            root["time_column"] = options.time_column->front();
        else
            root["time_column"] = *options.time_column;
    }
    if (options.temperature_column) root["temperature_column"] = *options.temperature_column;
    if (options.format) root["format"] = *options.format;
    if (options.delimiter) root["delimiter"] = *options.delimiter;
    if (options.comment) root["comment"] = *options.comment;
    // The test is whether the option is set, not its value, so a given 0 is written; likewise a
    // false "header" below.
    if (options.skip_lines) root["skip_lines"] = *options.skip_lines;
    if (options.header) root["header"] = *options.header;
    if (options.encoding) root["encoding"] = *options.encoding;
    if (options.decimal) root["decimal"] = *options.decimal;
    // Unlike "time_column", a list of one entry stays a list here.
    if (options.missing) root["missing"] = *options.missing;
    if (options.time_format) root["time_format"] = *options.time_format;
    if (options.time_zone) root["time_zone"] = *options.time_zone;
    if (options.temperature_unit) root["temperature_unit"] = *options.temperature_unit;
    if (options.temperature_scale) root["temperature_scale"] = *options.temperature_scale;
    if (options.binning) root["binning"] = *options.binning;
    if (options.station_id) root["station_id"] = *options.station_id;
    if (options.suspect) root["suspect"] = *options.suspect;
    if (options.nonexistent_times) root["nonexistent_times"] = *options.nonexistent_times;
}

} // namespace station
