// A record's source recognised from its first lines, its keys resolved against the source's
// preset, and a preview of its first rows.
#include "record.h"

#include "columns.h"
#include "message_text.h"
#include "record_encoding.h"
#include "record_rows.h"
#include "record_stream.h"
#include "regular_file.h"
#include "station_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>

namespace station {

namespace {

// The largest offset of a zone from UTC, seconds.
constexpr double kMaxOffsetSeconds = 14 * 3600;

// The bytes of the head that recognising a source looks at.
constexpr std::size_t kHeadBytes = 1 << 14;
// The INMET test reads the ninth line, so the head must hold at least nine.
constexpr int kHeadLines = 12;

// A preset: the keys of a source's files.
RecordSettings Preset(const std::string& format, const RecordHead& head) {
    // A format with no branch below, such as "csv", keeps the defaults of RecordSettings, and the
    // keys must then come from the user.
    RecordSettings s;
    s.format = format;
    if (format == "rp5") {
        // Six "#" lines, then a header whose first column names the place ("Local time in …"),
        // every field quoted, every row ending in ";", local standard times, newest first.
        s.delimiter = ';';
        s.comment = "#";
        // Taken by number because the header's first name changes with the place. FindColumns
        // tries "1" as a name first and then as column 1.
        s.time_column = {"1"};
        s.temperature_column = "T";
        s.time_format = "%d.%m.%Y %H:%M";
        s.trailingDelimiter = true;
    } else if (format == "meteostat") {
        s.time_zone = "UTC";
        if (head.variant == "api") {
            // The JSON API's rows saved as CSV: "time,temp,dwpt,…", times in UTC.
            s.time_column = {"time"};
            s.temperature_column = "temp";
        } else if (head.headerless) {
            s.header = false;
            // A time spread over several columns is read as their fields joined with one blank, so
            // the format has a blank where the file has a comma: "2020-01-01,5" becomes
            // "2020-01-01 5".
            s.time_column = {"1", "2"};
            s.time_format = "%Y-%m-%d %H";
            s.temperature_column = "3";
        } else {
            s.time_column = {"year", "month", "day", "hour"};
            s.time_format = "%Y %m %d %H";
            s.temperature_column = "temp";
        }
    } else if (format == "ghcnh") {
        s.delimiter = '|';
        s.time_column = {"DATE"};
        s.temperature_column = "temperature";
        s.time_zone = "UTC";
        s.binning = Binning::nearest;
        s.stationColumns = {"Station_ID"};
        // The legacy codes of ISD that GHCNh keeps: 3 and 7 erroneous, 2 and 6 suspect.
        s.qualityColumn = "temperature_Quality_Code";
        s.erroneousCodes = {"3", "7"};
        s.suspectCodes = {"2", "6"};
    } else if (format == "isd-lite") {
        s.delimiter = ' ';
        s.blankRuns = true;
        s.header = false;
        s.time_column = {"1", "2", "3", "4"};
        s.time_format = "%Y %m %d %H";
        s.temperature_column = "5";
        // The file holds whole tenths of a degree: -25 stands for -2.5.
        s.temperature_scale = 0.1;
        s.missing = {"-9999"};
        s.time_zone = "UTC";
    } else if (format == "lcd") {
        s.time_column = {"DATE"};
        s.temperature_column = "HourlyDryBulbTemperature";
        s.temperature_unit = 'F';
        s.unitFromValues = true;
        s.letterSuffix = true;
        s.suspectLetter = 's';
        s.binning = Binning::nearest;
        s.stationColumns = {"STATION"};
        s.clockOrigin = "lcd";
    } else if (format == "open-meteo") {
        // Counts the lines of the file before the hourly header, blank one included, as
        // RecogniseSource worked them out.
        s.skip_lines = head.preambleLines;
        s.time_column = {"time"};
        s.temperatureChoices = {"temperature_2m (°C)", "temperature_2m (°F)"};
        // The first choice stands in temperature_column so that ResolveSettings finds it filled. A
        // temperature_column key from the user replaces it and clears the choices.
        s.temperature_column = s.temperatureChoices.front();
        s.stationColumns = {"location_id"};
        if (head.time_zone) s.time_zone = *head.time_zone;
    } else if (format == "dwd") {
        s.delimiter = ';';
        s.time_column = {"MESS_DATUM"};
        s.time_format = "%Y%m%d%H";
        s.temperature_column = "TT_TU";
        s.missing = {"-999"};
        s.time_zone = "UTC";
    } else if (format == "iem") {
        s.comment = "#";
        s.time_column = {"valid"};
        // IEM serves tmpf by default and tmpc only when asked: the first the file has.
        s.temperatureChoices = {"tmpc", "tmpf"};
        s.temperature_column = s.temperatureChoices.front();
        s.missing = {"M"};
        // The zone comes from the file's own #DEBUG line when RecogniseSource met one before the
        // header.
        s.time_zone = head.time_zone ? *head.time_zone : std::string("UTC");
        s.binning = Binning::nearest;
        s.stationColumns = {"station"};
    } else if (format == "inmet") {
        // Brazil's INMET: eight lines about the station, then a header; Latin-1, ";" with one
        // more at the end of each row, decimal commas, -9999 for a missing value, times in UTC.
        s.skip_lines = 8;
        s.delimiter = ';';
        s.decimal = ',';
        s.encoding = "ISO-8859-1";
        s.trailingDelimiter = true;
        s.missing = {"-9999"};
        s.time_column = {"1", "2"};
        // Date and hour are two columns joined with a blank, so the texts to parse are "2018-01-01
        // 00:00" in the older files and "2019/01/01 0000 UTC" in the newer.
        s.time_format = head.variant == "older" ? "%Y-%m-%d %H:%M" : "%Y/%m/%d %H%M UTC";
        s.temperature_column = "TEMPERATURA DO AR - BULBO SECO, HORARIA (°C)";
        s.time_zone = "UTC";
    }
    // Names what the clock was taken from: the head's own origin, such as "utc_offset_seconds", or
    // else the format. For "csv" it stays empty until ResolveSettings sets it from a key.
    if (s.clockOrigin.empty() && format != "csv")
        s.clockOrigin = head.timeZoneOrigin.empty() ? format : head.timeZoneOrigin;
    // Comes after the branches because what the bytes showed must win over the preset: an INMET
    // file saved again as UTF-8 would otherwise be read as Latin-1.
    if (head.encoding) s.encoding = *head.encoding;
    return s;
}

// QT_TRANSLATE_NOOP only marks the text for translation; the key goes separately as the argument
// for %1, so the text must stay a literal with its placeholder.
[[noreturn]] void NoKey(const char* key) {
    throw StationError(model::Message(
        kMessageContext,
        QT_TRANSLATE_NOOP("Station", "нет ключа \"%1\" (он нужен, когда источник записи не "
                                     "задан ключом \"format\" и не узнан по её началу)"),
        key));
}

// The first `count` bytes of the file (decompressed), or fewer.
std::string HeadBytes(const std::string& path, std::size_t count) {
    // The error code is not passed on: a file that can't be opened gives an empty string, the same
    // as an empty file.
    int error = 0;
    const std::unique_ptr<RecordStream> file = RecordStream::Open(path, error);
    if (!file) return {};
    std::string bytes(count, '\0');
    std::size_t size = 0;
    // One Read may return fewer bytes than asked, so it is repeated until the buffer is full or a
    // Read gives nothing.
    while (size < count)
        if (const std::size_t got = file->Read(bytes.data() + size, count - size))
            size += got;
        else
            break;
    bytes.resize(size);
    return bytes;
}

// The first lines of the file (decompressed) as UTF-8 text: from `encoding` when one is given,
// UTF-16 by its BOM, other bytes as they are.
std::vector<std::string> HeadLines(const std::string& path, const char* encoding = nullptr) {
    // A file that can't be opened gives no lines, and RecogniseSource then returns a head without
    // a format instead of an error.
    int error = 0;
    const std::unique_ptr<RecordStream> file = RecordStream::Open(path, error);
    if (!file) return {};
    // At most 16384 bytes are taken, so the last line of the head may be cut off in the middle.
    std::string bytes(kHeadBytes, '\0');
    std::size_t size = 0;
    while (size < bytes.size())
        if (const std::size_t got = file->Read(bytes.data() + size, bytes.size() - size))
            size += got;
        else
            break;
    bytes.resize(size);
    std::string text;
    if (encoding) {
        ToUtf8 converter(encoding);
        converter.Convert(bytes, true, text);
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        ToUtf8 converter("UTF-16");
        converter.Convert(bytes, true, text);
    } else {
        text = bytes;
    }
    // A byte-order mark left at the start would make each starts_with test on the first line fail.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::vector<std::string> lines;
    std::size_t at = 0;
    // A run of line ends counts as one, so "a\r\n\r\nb" gives two lines and blank lines vanish.
    // Indexes into the result therefore count lines with text, which the Open-Meteo branch has to
    // correct for. Only a line end at the very start of the text yields an empty line.
    while (at < text.size() && static_cast<int>(lines.size()) < kHeadLines) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end;
        while (at < text.size() && (text[at] == '\r' || text[at] == '\n'))
            ++at;
    }
    return lines;
}

} // namespace

// The sign is taken from the seconds and the digits from their absolute value, so -12600 gives 210
// minutes and "-03:30", and 19800 gives "+05:30". Seconds short of a whole minute are dropped.
std::string OffsetText(long long seconds) {
    const long long minutes = std::llabs(seconds) / 60;
    char text[48];
    std::snprintf(text, sizeof text, "%c%02lld:%02lld", seconds < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return text;
}

namespace {

// Blanks and quotes around the number are dropped, then all the rest must be one number:
// "\"12.5\"" gives 12.5, "12.5 m" and an empty text give none. from_chars reads a decimal point
// whatever the locale, and it accepts "inf" and "nan", hence the check for a finite value.
std::optional<double> NumberOf(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '"'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '"'))
        text.remove_suffix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Collects the header and the first rows.
class HeadSink : public RowSink {
public:
    // `rows` counts the header too when the file has one, since the sink does not tell it from
    // data.
    explicit HeadSink(std::size_t rows) : wanted_(rows) {}
    // Copies the fields, as the views need not outlive the call. The result tells the reader
    // whether to go on; it is worked out after the row is stored, so the first row is kept even
    // when none was wanted.
    bool Row(const std::vector<std::string_view>& fields, long long line) override {
        rows.emplace_back(fields.begin(), fields.end());
        lines.push_back(line);
        return rows.size() < wanted_;
    }
    std::vector<std::vector<std::string>> rows;
    // lines[i] is the line of rows[i]; the two vectors grow together.
    std::vector<long long> lines;

private:
    std::size_t wanted_;
};

// The value of the column named `name` in the first data row of a recognised record.
std::optional<std::string> Field(const std::vector<std::vector<std::string>>& rows,
                                 const std::string& name) {
    // Row 0 is the header and row 1 the data, the layout PlaceSink leaves behind. A missing row,
    // an unknown name, a row too short and an empty field all give no value.
    if (rows.size() < 2) return std::nullopt;
    const auto& header = rows[0];
    const auto it = std::find(header.begin(), header.end(), name);
    if (it == header.end()) return std::nullopt;
    const std::size_t index = static_cast<std::size_t>(it - header.begin());
    if (index >= rows[1].size() || rows[1][index].empty()) return std::nullopt;
    return rows[1][index];
}

// The header and the first row of the station `id` (of any station when `id` is empty).
class PlaceSink : public RowSink {
public:
    PlaceSink(const std::string& id, const std::vector<std::string>& stationColumns)
        : id_(id), stationColumns_(stationColumns) {}
    bool Row(const std::vector<std::string_view>& fields, long long) override {
        // The first row is the header. It is kept for Field, and the first of the station column
        // names found in it fixes the column to compare with the id.
        if (rows.empty()) {
            rows.emplace_back(fields.begin(), fields.end());
            for (const std::string& name : stationColumns_)
                if (const auto it = std::find(fields.begin(), fields.end(), name);
                    it != fields.end()) {
                    column_ = static_cast<std::size_t>(it - fields.begin());
                    break;
                }
            return true;
        }
        // Rows of other stations are passed over until the id turns up, which can mean reading the
        // whole file. When the header has no station column, `column_` is still npos, no row
        // matches, and the place stays unknown.
        if (!id_.empty() && (column_ >= fields.size() || fields[column_] != id_)) return true;
        rows.emplace_back(fields.begin(), fields.end());
        return false;
    }
    std::vector<std::vector<std::string>> rows;

private:
    // References, not copies: the id and the list of names must outlive the sink. In ReadPlace
    // both do, the settings being declared before it.
    const std::string& id_;
    const std::vector<std::string>& stationColumns_;
    std::size_t column_ = std::string::npos;
};

// What a recognised record says about the place of the station `id` (the first one's when empty).
void ReadPlace(const std::string& path, RecordHead& head, const char* name, const char* latitude,
               const char* longitude, const std::string& id) {
    // `head.format` must be set before this call, because the preset chosen by it decides how the
    // rows are split and which columns hold the station.
    const RecordSettings settings = Preset(head.format, head);
    PlaceSink sink(id, settings.stationColumns);
    try {
        // The place is a convenience, so a file whose rows can't be read still counts as
        // recognised; the head is left as it was.
        ReadRows(path, settings, sink);
    } catch (const std::exception&) {
        return;
    }
    if (const auto text = Field(sink.rows, name)) head.name = *text;
    // The text may be present and still be no number; the latitude is then empty.
    if (const auto text = Field(sink.rows, latitude)) head.latitude = NumberOf(*text);
    if (const auto text = Field(sink.rows, longitude)) head.longitude = NumberOf(*text);
}

// The fields of a line of comma-separated names or numbers (no quotes in these heads).
std::vector<std::string> CommaFields(const std::string& line) {
    // Empty fields are kept so that values stay under their names: "a,,b" gives three fields, and
    // an empty line gives one empty field.
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = line.find(',', at);
        fields.push_back(line.substr(at, comma == std::string::npos ? comma : comma - at));
        if (comma == std::string::npos) return fields;
        at = comma + 1;
    }
}

// The comma belongs to the test, so a first column that merely begins with "time" does not match.
bool IsOpenMeteoHeader(const std::string& line) {
    return line.starts_with("time,") || line.starts_with("location_id,time,");
}

// Open-Meteo's utc_offset_seconds: the clock of its times, a whole number of seconds within the
// offsets of the world's zones; anything else is a fault of the file.
void ReadOpenMeteoOffset(const std::string& text, RecordHead& head) {
    // A text that is not a number, as when the column is absent, leaves the head without a clock
    // and without a fault.
    const std::optional<double> seconds = NumberOf(text);
    if (!seconds) return;
    // 50400 passes; 50401 and 3600.5 do not. The fault is only noted here and thrown by
    // ResolveSettings, so a file the user describes as another format is not refused for it.
    if (!(std::abs(*seconds) <= kMaxOffsetSeconds) || *seconds != std::floor(*seconds)) {
        head.fault = text;
        return;
    }
    // The checks above make the conversion exact. For 19800 the zone becomes "+05:30".
    head.utcOffsetSeconds = static_cast<long long>(*seconds);
    head.time_zone = OffsetText(*head.utcOffsetSeconds);
    head.timeZoneOrigin = "utc_offset_seconds";
}

} // namespace

// The tests run in a fixed order and the first that fits returns, so a new one must not take files
// meant for those after it. An empty format in the result means the source is unknown. `stationId`
// only chooses whose place is read.
RecordHead RecogniseSource(const std::string& path, const std::string& stationId) {
    RecordHead head;
    const std::vector<std::string> lines = HeadLines(path);
    if (lines.empty()) return head;
    const std::string& first = lines.front();
    const auto anyLine = [&](auto&& test) { return std::any_of(lines.begin(), lines.end(), test); };

    // A leading "#" alone is not enough, because IEM files open with such lines too; one of them
    // must also mention "rp5.".
    if (first.starts_with("#") && anyLine([](const std::string& line) {
            return line.starts_with("#") && line.find("rp5.") != std::string::npos;
        })) {
        head.format = "rp5";
        // The archive writes UTF-8, Windows-1251 ("ANSI") or UTF-16 as the user chose.
        if (FirstInvalidUtf8(first) != std::string::npos) head.encoding = "windows-1251";
        // The Cyrillic prefix below is UTF-8, so a Windows-1251 line has to be converted before it
        // can match.
        std::string line = first;
        if (head.encoding) {
            std::string converted;
            ToUtf8 converter(*head.encoding);
            converter.Convert(first, true, converted);
            line = converted;
        }
        for (const char* prefix : {"# Weather station ", "# Метеостанция "})
            if (line.starts_with(prefix)) {
                // The name runs from the prefix to ", WMO_ID": "# Weather station Omsk, WMO_ID=1"
                // gives "Omsk". Without that mark it runs to the end of the line.
                const std::size_t start = std::string(prefix).size();
                const std::size_t end = line.find(", WMO_ID", start);
                head.name = line.substr(start, end == std::string::npos ? end : end - start);
            }
        return head;
    }
    if (first.starts_with("year,month,day,hour,temp")) {
        head.format = "meteostat";
        return head;
    }
    // Meteostat's JSON API rows saved as CSV: "time,temp" and more of its short names.
    if (first.starts_with("time,temp,") &&
        std::regex_search(first, std::regex(",(dwpt|rhum|prcp|wdir|wspd|pres|coco)(,|$)"))) {
        head.format = "meteostat";
        head.variant = "api";
        return head;
    }
    // Both lines are required, and they may stand anywhere in the head.
    if (anyLine([](const std::string& line) { return line.starts_with("CODIGO (WMO):;"); }) &&
        anyLine([](const std::string& line) { return line.starts_with("LATITUDE:;"); })) {
        head.format = "inmet";
        // The older files name their columns "DATA (YYYY-MM-DD);HORA (UTC)" and write
        // 2018-01-01;00:00, the newer "Data;Hora UTC" and 2019/01/01;0000 UTC.
        if (lines.size() > 8 && lines[8].starts_with("DATA (YYYY-MM-DD)")) head.variant = "older";
        for (const std::string& line : lines) {
            const auto value = [&](const char* prefix) -> std::optional<std::string> {
                if (!line.starts_with(prefix)) return std::nullopt;
                std::string text = line.substr(std::strlen(prefix));
                // NumberOf reads only a decimal point, so "-15,78" must become "-15.78" first.
                std::replace(text.begin(), text.end(), ',', '.');
                return text;
            };
            if (const auto text = value("LATITUDE:;")) head.latitude = NumberOf(*text);
            if (const auto text = value("LONGITUDE:;")) head.longitude = NumberOf(*text);
        }
        // The archive serves Latin-1; a file saved again by a spreadsheet may be UTF-16 (its
        // byte-order mark says so) or UTF-8 (its accented letters are UTF-8's), and is read so.
        bool utf8 = false;
        // One line that is not valid UTF-8 settles the matter against it. Otherwise a byte of 0x80
        // or above is needed as proof: a purely ASCII head says nothing, and the preset's Latin-1
        // stays.
        for (const std::string& line : lines)
            if (FirstInvalidUtf8(line) != std::string::npos) {
                utf8 = false;
                break;
            } else if (std::any_of(line.begin(), line.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
                utf8 = true;
            }
        // The raw bytes are read again because `lines` no longer show a UTF-16 file for what it
        // is: they are converted, and their accented letters would pass for a UTF-8 file. For the
        // same reason the mark is tested before `utf8`.
        const std::string bom = HeadBytes(path, 2);
        if (bom == "\xFF\xFE" || bom == "\xFE\xFF")
            head.encoding = "UTF-16";
        else if (utf8)
            head.encoding = "UTF-8";
        else
            head.encoding.reset();
        // With an encoding found, `lines` are UTF-8 already. Otherwise the head is read a second
        // time as Latin-1, so that the station's name comes out as UTF-8.
        const std::vector<std::string> converted =
            head.encoding ? lines : HeadLines(path, "ISO-8859-1");
        for (const std::string& line : converted)
            // Some years' files have the letters that Latin-1 lacks written as "?".
            for (const char* prefix : {"ESTAÇÃO:;", "ESTACAO:;", "ESTAC?O:;"})
                if (line.starts_with(prefix)) head.name = line.substr(std::strlen(prefix));
        return head;
    }
    // Static, so the expression is built once and not at each call. These files have no header, so
    // the first data row itself is matched: "2020-01-01,5," fits, "2020-01-01 05:00," does not.
    static const std::regex meteostatOld(R"(^\d{4}-\d{2}-\d{2},\d{1,2},)");
    if (std::regex_search(first, meteostatOld)) {
        head.format = "meteostat";
        head.headerless = true;
        return head;
    }
    if (first.find("Station_ID|") != std::string::npos &&
        first.find("|DATE|") != std::string::npos) {
        head.format = "ghcnh";
        ReadPlace(path, head, "Station_name", "LATITUDE", "LONGITUDE", stationId);
        return head;
    }
    // Year, month, day and hour in fixed widths, a leading blank allowed in the last three, then
    // at least two whole numbers: "2020 01 01 00   -25   -60" fits.
    static const std::regex isdLite(R"(^\d{4} [ \d]\d [ \d]\d [ \d]\d +-?\d+ +-?\d+)");
    if (std::regex_search(first, isdLite)) {
        head.format = "isd-lite";
        return head;
    }
    if (first.find("HourlyDryBulbTemperature") != std::string::npos &&
        first.find("DATE") != std::string::npos) {
        head.format = "lcd";
        ReadPlace(path, head, "NAME", "LATITUDE", "LONGITUDE", stationId);
        return head;
    }
    // The second line must exist because the offset and the place are read from it.
    if ((first.starts_with("latitude,longitude,") ||
         first.starts_with("location_id,latitude,longitude,")) &&
        first.find("utc_offset_seconds") != std::string::npos && lines.size() >= 2) {
        head.format = "open-meteo";
        const std::vector<std::string> names = CommaFields(first);
        // One row a location, then a blank line and the header of the hourly table.
        std::size_t row = 1;
        // HeadLines has dropped the blank line after the locations, so it is normally the hourly
        // header that ends this loop.
        for (; row < lines.size() && !lines[row].empty() && !IsOpenMeteoHeader(lines[row]); ++row) {
            const std::vector<std::string> values = CommaFields(lines[row]);
            const auto value = [&](const char* name) -> std::string {
                const auto it = std::find(names.begin(), names.end(), name);
                const auto index = static_cast<std::size_t>(it - names.begin());
                // An absent column and a row that is too short both give an empty text, which
                // NumberOf turns into no value.
                return it == names.end() || index >= values.size() ? std::string() : values[index];
            };
            // The first location's place, or the chosen one's.
            if (row == 1 || (!stationId.empty() && value("location_id") == stationId)) {
                head.latitude = NumberOf(value("latitude"));
                head.longitude = NumberOf(value("longitude"));
            }
            if (row == 1) ReadOpenMeteoOffset(value("utc_offset_seconds"), head);
            // A file of a single location without a location_id column leaves the list empty.
            if (!value("location_id").empty()) head.stations.push_back(value("location_id"));
        }
        for (std::size_t i = row; i < lines.size(); ++i)
            if (IsOpenMeteoHeader(lines[i])) {
                // With one location the header is at index 2, after the names and the values.
                // Adding the dropped blank line gives 3, the number of lines to skip.
                head.preambleLines = static_cast<int>(i) + 1; // the blank line is one more
                break;
            }
        return head;
    }
    if (first.find("STATIONS_ID") != std::string::npos &&
        first.find("MESS_DATUM") != std::string::npos) {
        head.format = "dwd";
        return head;
    }
    // Takes the first word after the arrow: "#DEBUG: Time Zone -> America/Chicago" gives
    // "America/Chicago".
    static const std::regex debugZone(R"(^#DEBUG:\s*Time Zone\s*->\s*(\S+))");
    for (const std::string& line : lines) {
        std::smatch match;
        if (std::regex_search(line, match, debugZone)) {
            head.time_zone = match.str(1);
            head.timeZoneOrigin = "#DEBUG line";
        }
        // The first line that is not a comment decides: it is the IEM header or the source stays
        // unknown. A zone found before an unknown header has no effect, since ResolveSettings uses
        // a head only for its own format.
        if (line.starts_with("#")) continue;
        if (line.starts_with("station,valid,")) {
            head.format = "iem";
            ReadPlace(path, head, "station", "lat", "lon", stationId);
            head.name.reset(); // the station's code, not its name
            if (!head.latitude) ReadPlace(path, head, "station", "lat", "lon", stationId);
        }
        break;
    }
    return head;
}

// Decides what a time_zone key does in ResolveSettings: for "csv" and "rp5" it sets the zone, for
// any other format it is kept apart in zoneWithPreset and the preset's clock stays.
bool HasOwnClock(const std::string& format) {
    return format != "csv" && format != "rp5";
}

RecordSettings ResolveSettings(const RecordOptions& options, const RecordHead& head) {
    // A user who names the time's column or format describes the file: no preset is taken from
    // its look then.
    const bool described = options.time_column || options.time_format;
    // An explicit format wins over everything. Without one, a description by the user or an
    // unknown source both lead to "csv".
    const bool detected = !options.format && !described && !head.format.empty();
    const std::string format = options.format ? *options.format
                               : detected     ? head.format
                                              : std::string("csv");
    // What the head says belongs to the source it was recognised as.
    const RecordHead own = format == head.format ? head : RecordHead{};
    if (own.fault)
        throw StationError(model::Message(
            kMessageContext,
            QT_TRANSLATE_NOOP("Station", "в начале записи utc_offset_seconds = %1: это не "
                                         "смещение часов от UTC (от -50400 до 50400 с)"),
            EscapeForMessage(*own.fault, 40)));
    // The preset comes first and the user's keys are laid over it one by one; a key that is absent
    // leaves the preset's value.
    RecordSettings s = Preset(format, own);
    s.detected = detected;
    ApplyLayoutKeys(options, s);
    if (options.time_column) s.time_column = *options.time_column;
    if (options.temperature_column) {
        s.temperature_column = *options.temperature_column;
        // Otherwise the preset's alternatives would still stand beside the column the user named.
        s.temperatureChoices.clear();
    }
    if (options.time_format) s.time_format = *options.time_format;
    if (options.time_zone) {
        if (HasOwnClock(format)) {
            s.zoneWithPreset = *options.time_zone;
        } else {
            s.time_zone = *options.time_zone;
            s.clockOrigin = "time_zone";
        }
    }
    // Unix time counts from an instant in UTC, so this comes after the time_zone key and overrides
    // the zone it set.
    if (s.time_format == "unix") {
        s.time_zone = "UTC";
        s.clockOrigin = "time_format unix";
    }
    if (options.temperature_unit) {
        // Only the first letter is used, and the text must not be empty. A given unit also ends
        // the preset's search for the unit in the values.
        s.temperature_unit = options.temperature_unit->front();
        s.unitGiven = true;
        s.unitFromValues = false;
    }
    if (options.temperature_scale) s.temperature_scale = *options.temperature_scale;
    if (options.binning)
        s.binning = *options.binning == "nearest" ? Binning::nearest : Binning::start;
    if (options.station_id) s.station_id = *options.station_id;
    if (options.suspect) s.dropSuspect = *options.suspect == "drop";
    if (options.nonexistent_times) s.skipNonexistent = *options.nonexistent_times == "skip";
    // Checked only now, when both the preset and the keys had their chance to name the columns. In
    // practice this stops a "csv" without them.
    if (s.time_column.empty()) NoKey("time_column");
    if (s.temperature_column.empty()) NoKey("temperature_column");
    // With one character for both, "1,5" could be one number or two fields. The clash can arise
    // from a user's delimiter meeting a preset's decimal, as "," would for INMET.
    if (s.decimal == s.delimiter)
        throw StationError(model::Message(
            kMessageContext,
            QT_TRANSLATE_NOOP("Station", "десятичный знак (\"decimal\") и разделитель полей "
                                         "(\"delimiter\") — один знак \"%1\""),
            std::string(1, s.decimal)));
    return s;
}

// A StationError ends up in `preview.problem` rather than reaching the caller, together with
// whatever was filled in before it.
RecordPreview PreviewRecord(const std::string& path, const RecordOptions& options, int maxRows) {
    RecordPreview preview;
    try {
        preview.settings = ResolveSettings(options, RecogniseSource(path));
        // One row more than asked leaves room for the header. Without a header the count in the
        // loop below drops the extra row.
        HeadSink sink(static_cast<std::size_t>(std::max(maxRows, 0)) + 1);
        // A bad row must not lose the rows before it: they are in the sink already, and the steps
        // below still show them beside the problem and its line.
        try {
            ReadRows(path, preview.settings, sink);
        } catch (const RecordError& error) {
            preview.problem = RecordProblem{*error.Format(), error.Line()};
        }
        std::size_t first = 0;
        std::size_t width = 0;
        // The widest row sets the number of columns, so a column beyond the header's last name can
        // still be found by its number.
        for (const auto& row : sink.rows)
            width = std::max(width, row.size());
        if (preview.settings.header && !sink.rows.empty()) {
            preview.columns = sink.rows.front();
            first = 1;
        } else {
            // Without a header the columns are called "1", "2" and so on, the same numbers that
            // time_column and temperature_column accept.
            for (std::size_t i = 1; i <= width; ++i)
                preview.columns.push_back(std::to_string(i));
        }
        for (std::size_t i = first;
             i < sink.rows.size() && preview.rows.size() < static_cast<std::size_t>(maxRows); ++i) {
            preview.rows.push_back(sink.rows[i]);
            preview.lines.push_back(sink.lines[i]);
        }
        // These are views into `preview.columns`, which must not change while `header` is in use.
        const std::vector<std::string_view> header(preview.columns.begin(), preview.columns.end());
        const Columns columns = FindColumns(header, preview.settings, width);
        // The time is shown only when each of its columns was found, as a part of a date is no
        // use. The temperature's column is passed on even as -1.
        if (std::all_of(columns.time.begin(), columns.time.end(), [](int c) { return c >= 0; }))
            preview.timeColumns = columns.time;
        preview.temperatureColumn = columns.temperature;
    } catch (const StationError& error) {
        if (!preview.problem)
            preview.problem =
                RecordProblem{error.Format() ? *error.Format()
                                             : model::Message(kMessageContext, "%1", error.what()),
                              0};
    }
    return preview;
}

} // namespace station
