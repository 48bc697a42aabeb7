// The station file read from JSON and written back: the place, the record and its keys.
#include "station_file.h"

#include "daily/daily_json.h"
#include "json_keys.h"
#include "message_text.h"
#include "number_text.h"
#include "output_file.h"
#include "record/record_clock.h"
#include "record/record_json.h"
#include "regular_file.h"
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
#include <set>
#include <vector>

namespace station {

namespace {

// A station file is a dozen lines; anything much bigger is not one, and is not read into memory.
constexpr std::size_t kMaxFileBytes = 1 << 20;

using namespace json_keys;

// Reads in pieces of 16 KB until fread gives 0, which happens at the end of the file as well as on
// an error. The code after each check relies on Fail not returning: past the second one `file` is
// taken to be open.
std::string ReadWhole(const std::string& path) {
    int error = 0;
    const FilePtr file = OpenRegularFile(path, error);
    // A directory gets the bare reason, without the "cannot be opened" wording of the next
    // message.
    if (!file && error == EISDIR)
        Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": %2"),
             FileErrorReason(EISDIR));
    if (!file)
        Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": не открывается: %2"),
             FileErrorReason(error));
    std::string text;
    char buffer[1 << 14];
    // The size is checked after each piece is appended, so at most one piece beyond kMaxFileBytes
    // is ever held, however big the file is.
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) {
        text.append(buffer, got);
        if (text.size() > kMaxFileBytes)
            Fail(path,
                 QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": больше %2 КБ; файл станции — "
                                              "небольшой файл JSON"),
                 std::to_string(kMaxFileBytes / 1024));
    }
    // The loop ends the same way for a failed read and for the end of the file; without this check
    // a file cut short by an error would go on to Parse as if it were whole.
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
    // The search starts one byte before `offset`, so that a line break standing at `offset` itself
    // belongs to the line it ends. At offset 0 there is no byte before, and a break found at 0 is
    // dropped by the `newline >= offset` test below.
    const std::size_t newline = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t start =
        newline == std::string_view::npos || newline >= offset ? 0 : newline + 1;
    long long character = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. In "яb" the "b"
    // is at byte offset 2 but is character 2 of its line, since "я" takes two bytes and counts
    // once.
    for (std::size_t i = start; i < offset; ++i)
        character += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return character;
}

Json Parse(const std::string& path, const std::string& text) {
    if (text.empty())
        Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": файл пуст, а нужен объект "
                                                "JSON с описанием станции"));
    // Checked before the parse, so that a wrong encoding gets its own message and CharacterInLine
    // below works on valid UTF-8. The byte in the message is counted from 1 over the whole file,
    // not within the line.
    const std::size_t bad = FirstInvalidUtf8(text);
    if (bad != std::string::npos)
        Fail(path,
             QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\", строка %2: текст не в кодировке "
                                          "UTF-8 (байт %3)"),
             LineArg(LineAt(text, bad)), std::to_string(bad + 1));
    // A key given twice would silently lose one of its values: the last wins in the library.
    std::vector<std::set<std::string>> keysOfObjects;
    // A stack with one set of keys for each object still open: the same key in an outer and a
    // nested object is no duplicate. `doubled` keeps the first repeated key found.
    std::string doubled;
    const Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keysOfObjects.emplace_back();
        if (event == Json::parse_event_t::object_end) keysOfObjects.pop_back();
        if (event == Json::parse_event_t::key && !keysOfObjects.empty() && doubled.empty() &&
            !keysOfObjects.back().insert(parsed.get<std::string>()).second)
            doubled = parsed.get<std::string>();
        // True keeps every value: the callback only watches. A repeated key is reported after the
        // parse, so a syntax error further on in the text is reported instead of it.
        return true;
    };
    try {
        Json root = Json::parse(text, noteKeys);
        if (!doubled.empty())
            Fail(path,
                 QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": ключ \"%2\" задан дважды"),
                 EscapeForMessage(doubled, 100));
        return root;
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
    // A key whose value is JSON null is present: the pointer returned is then not null but points
    // to a null value. The pointer leads into `object` and holds only while that lives unchanged.
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required)
            Fail(path, QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": нет ключа \"%2\""), key);
        return nullptr;
    }
    return &*it;
}

// An absolute path stays as written. A relative one is taken from `directory` and normalised by
// its text alone, without looking at the disk: "../b.csv" in "/data/a" gives "/data/b.csv".
std::string Resolve(const std::string& directory, const std::string& observations) {
    const std::filesystem::path csv(observations);
    if (csv.is_absolute()) return csv.string();
    return (std::filesystem::path(directory) / csv).lexically_normal().string();
}

// Every key a station file may hold; any other is most likely a misspelt one.
constexpr const char* kStationKeys[] = {"name",        "latitude",     "longitude",
                                        "utc_offset",  "observations", "daily",
                                        "bin_minutes", "min_count",    "kNight"};

// Looks at the keys of the top level only; those inside "daily" are not checked here. The first
// unknown key ends the reading, with a list of the station's and the record's keys in the message.
void CheckKnownKeys(const std::string& path, const Json& root) {
    for (const auto& [key, value] : root.items()) {
        const bool known =
            std::find(std::begin(kStationKeys), std::end(kStationKeys), key) !=
                std::end(kStationKeys) ||
            std::find(std::begin(kRecordKeys), std::end(kRecordKeys), key) != std::end(kRecordKeys);
        if (known) continue;
        std::string keys;
        for (const char* name : kStationKeys)
            keys += (keys.empty() ? "" : ", ") + std::string(name);
        for (const char* name : kRecordKeys)
            keys += ", " + std::string(name);
        Fail(
            path,
            QT_TRANSLATE_NOOP(
                "Station", "Файл станции \"%1\": неизвестный ключ \"%2\"; ключи файла станции: %3"),
            EscapeForMessage(key, 100), keys);
    }
}

// The standard offset, in hours, of the IANA zone `zone` now: its offset without daylight saving.
std::optional<double> StandardOffsetHours(const std::string& zone) {
    const std::optional<long long> seconds = StandardOffsetSeconds(zone);
    if (!seconds) return std::nullopt;
    // Divided as a double to keep part hours: 19800 seconds are 5.5 hours.
    return static_cast<double>(*seconds) / 3600.0;
}

// The record's path as the station file writes it: relative to the station file's directory
// where it can be.
std::string RelativeRecordPath(const std::string& observations, const std::string& stationPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::absolute(fs::path(stationPath), ec).parent_path();
    const fs::path record = fs::absolute(fs::path(observations), ec);
    // Compared as text, from two absolute paths: for "/data/a/s.json" a record "/data/b/r.csv"
    // becomes "../b/r.csv", which Resolve turns back. The result is empty where no relative path
    // exists, as between two Windows drives, and the absolute path is written then.
    const fs::path relative = record.lexically_relative(base);
    return relative.empty() ? record.string() : relative.generic_string();
}

} // namespace

StationFile ReadStationFile(const std::string& path) {
    const std::string text = ReadWhole(path);
    const Json root = Parse(path, text);
    // A bare file name has an empty parent path; relative record paths then stay relative to the
    // working directory.
    return StationFileFromJson(path, root, std::filesystem::path(path).parent_path().string());
}

StationFile StationFileFromJson(const std::string& path, const nlohmann::json& root,
                                const std::string& directory) {
    // Has to come before the key check: items() of an array gives its indices as keys, and the
    // user would be told of an unknown key "0".
    if (!root.is_object())
        Fail(path,
             QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": нужен объект JSON { … }, а это %2"),
             root.type_name());
    CheckKnownKeys(path, root);

    StationFile file;
    file.path = path;
    // With `required` true Find gives no null, so its result is dereferenced without a check.
    file.name = Text(path, *Find(path, root, "name", true), "name");
    file.latitude = Number(path, *Find(path, root, "latitude", true), "latitude", -90, 90);
    file.longitude = Number(path, *Find(path, root, "longitude", true), "longitude", -180, 180);
    // A daily record may stand instead of the hourly one.
    const Json* daily = Find(path, root, "daily", false);
    // Required only when "daily" is missing, so a file with neither key is told that
    // "observations" is missing.
    if (const Json* observations = Find(path, root, "observations", daily == nullptr))
        file.observations = Resolve(directory, Text(path, *observations, "observations"));
    if (daily) file.daily = DailyOptionsFromJson(path, *daily, directory);
    // Read before the offset, because "time_zone" decides whether "utc_offset" may be left out.
    file.record = RecordOptionsFromJson(path, root);
    // A given "utc_offset" wins over the zone's. The branches below are reached only when the key
    // is missing and "time_zone" names a zone, which is why they dereference it unchecked.
    if (const Json* offset = Find(path, root, "utc_offset", !IsZoneName(file.record.time_zone)))
        file.utc_offset = Number(path, *offset, "utc_offset", -14, 14);
    else if (const std::optional<double> standard = StandardOffsetHours(*file.record.time_zone)) {
        file.utc_offset = *standard;
        // Lets StationFileText leave the offset out, so that it is looked up from the zone again
        // at the next reading.
        file.utc_offset_from_zone = true;
    } else
        Fail(path,
             QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": часового пояса \"%2\" "
                                          "(\"time_zone\") нет в базе часовых поясов системы"),
             EscapeForMessage(*file.record.time_zone, 100));
    // This key and the two after it are optional: a missing one leaves StationFile's default in
    // place.
    if (const Json* value = Find(path, root, "bin_minutes", false))
        file.bin_minutes = Whole(path, *value, "bin_minutes", 1, 1440);
    if (const Json* value = Find(path, root, "min_count", false))
        file.min_count = Whole(path, *value, "min_count", 1, std::numeric_limits<int>::max());
    if (const Json* value = Find(path, root, "kNight", false)) {
        file.kNight = Number(path, *value, "kNight", 0, std::numeric_limits<double>::max());
        // The fields show three decimals and the model reads them back: a kNight that the
        // field shows as 0.000 is a kNight of 0.
        if (file.kNight < 0.0005)
            Fail(path, QT_TRANSLATE_NOOP("Station",
                                         "Файл станции \"%1\": \"kNight\" должен быть больше 0 "
                                         "(в поле он виден с тремя знаками: не меньше 0.0005)"));
    }
    return file;
}

// The keys that StationFileFromJson requires are written whatever their value; bin_minutes,
// min_count and kNight only where they differ from a default StationFile, since reading fills the
// default in again. Record paths are written relative to `stationPath`, the file's new place, not
// to `file.path`.
std::string StationFileText(const StationFile& file, const std::string& stationPath) {
    // An ordered object keeps the keys in the order a reader expects them.
    nlohmann::ordered_json root;
    root["name"] = file.name;
    root["latitude"] = file.latitude;
    root["longitude"] = file.longitude;
    if (!file.utc_offset_from_zone) root["utc_offset"] = file.utc_offset;
    if (!file.observations.empty())
        root["observations"] = RelativeRecordPath(file.observations, stationPath);
    RecordOptionsToJson(file.record, root);
    if (file.daily)
        root["daily"] =
            DailyOptionsToJson(*file.daily, RelativeRecordPath(file.daily->file, stationPath));
    if (file.bin_minutes != StationFile{}.bin_minutes) root["bin_minutes"] = file.bin_minutes;
    if (file.min_count != StationFile{}.min_count) root["min_count"] = file.min_count;
    if (file.kNight != StationFile{}.kNight) root["kNight"] = file.kNight;
    // dump throws on a string that is not valid UTF-8.
    return root.dump(2) + "\n";
}

// Empty paths are left out; WriteStationFile relies on this to drop the station file itself from
// the list.
std::vector<std::string> StationInputs(const StationFile& file) {
    std::vector<std::string> inputs;
    if (!file.path.empty()) inputs.push_back(file.path);
    if (!file.observations.empty()) inputs.push_back(file.observations);
    if (file.daily) inputs.push_back(file.daily->file);
    return inputs;
}

void WriteStationFile(const StationFile& file, const std::string& stationPath) {
    // The station file replaces no record of its own (an earlier station file it does replace).
    StationFile records = file;
    // Only the copy loses its path, and it serves just for the list of inputs; the text is made
    // from `file`.
    records.path.clear();
    WriteOutputFile(stationPath, StationFileText(file, stationPath), StationInputs(records));
}

} // namespace station
