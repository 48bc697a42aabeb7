#include "record.h"

#include "columns.h"
#include "message_text.h"
#include "observations.h"
#include "record_encoding.h"
#include "record_rows.h"
#include "regular_file.h"
#include "station_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <regex>

namespace station {

namespace {

// The bytes of the head that recognising a source looks at.
constexpr std::size_t kHeadBytes = 1 << 14;
constexpr int kHeadLines = 12;

// A preset: the keys of a source's files.
RecordSettings Preset(const std::string& format, const RecordHead& head) {
    RecordSettings s;
    s.format = format;
    if (format == "rp5") {
        // Six "#" lines, then a header whose first column names the place ("Local time in …"),
        // every field quoted, every row ending in ";", local standard times, newest first.
        s.delimiter = ';';
        s.comment = "#";
        s.time_column = {"1"};
        s.temperature_column = "T";
        s.time_format = "%d.%m.%Y %H:%M";
        s.trailingDelimiter = true;
    } else if (format == "meteostat") {
        s.time_zone = "UTC";
        if (head.headerless) {
            s.header = false;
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
    } else if (format == "isd-lite") {
        s.delimiter = ' ';
        s.blankRuns = true;
        s.header = false;
        s.time_column = {"1", "2", "3", "4"};
        s.time_format = "%Y %m %d %H";
        s.temperature_column = "5";
        s.temperature_scale = 0.1;
        s.missing = {"-9999"};
        s.time_zone = "UTC";
    } else if (format == "lcd") {
        s.time_column = {"DATE"};
        s.temperature_column = "HourlyDryBulbTemperature";
        s.temperature_unit = 'F';
        s.letterSuffix = true;
        s.binning = Binning::nearest;
    } else if (format == "open-meteo") {
        s.skip_lines = head.preambleLines;
        s.time_column = {"time"};
        s.temperature_column = "temperature_2m (°C)";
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
        s.temperature_column = "tmpc";
        s.missing = {"M"};
        s.time_zone = "UTC";
        s.binning = Binning::nearest;
    }
    if (head.encoding) s.encoding = *head.encoding;
    return s;
}

[[noreturn]] void NoKey(const char* key) {
    throw StationError(model::Message(
        kMessageContext,
        QT_TRANSLATE_NOOP("Station", "нет ключа \"%1\" (он нужен, когда источник записи не "
                                     "задан ключом \"format\" и не узнан по её началу)"),
        key));
}

// The first lines of the file as UTF-8 text (UTF-16 by its BOM; other bytes as they are).
std::vector<std::string> HeadLines(const std::string& path) {
    int error = 0;
    const FilePtr file = OpenRegularFile(path, error);
    if (!file) return {};
    std::string bytes(kHeadBytes, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    std::string text;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        ToUtf8 converter("UTF-16");
        converter.Convert(bytes, true, text);
    } else {
        text = bytes;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::vector<std::string> lines;
    std::size_t at = 0;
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
    explicit HeadSink(std::size_t rows) : wanted_(rows) {}
    bool Row(const std::vector<std::string_view>& fields, long long line) override {
        rows.emplace_back(fields.begin(), fields.end());
        lines.push_back(line);
        return rows.size() < wanted_;
    }
    std::vector<std::vector<std::string>> rows;
    std::vector<long long> lines;

private:
    std::size_t wanted_;
};

// The value of the column named `name` in the first data row of a recognised record.
std::optional<std::string> Field(const std::vector<std::vector<std::string>>& rows,
                                 const std::string& name) {
    if (rows.size() < 2) return std::nullopt;
    const auto& header = rows[0];
    const auto it = std::find(header.begin(), header.end(), name);
    if (it == header.end()) return std::nullopt;
    const std::size_t index = static_cast<std::size_t>(it - header.begin());
    if (index >= rows[1].size() || rows[1][index].empty()) return std::nullopt;
    return rows[1][index];
}

// What the head of a recognised record says about its place.
void ReadPlace(const std::string& path, RecordHead& head, const char* name, const char* latitude,
               const char* longitude) {
    HeadSink sink(2);
    try {
        ReadRows(path, Preset(head.format, head), sink);
    } catch (const std::exception&) {
        return;
    }
    if (const auto text = Field(sink.rows, name)) head.name = *text;
    if (const auto text = Field(sink.rows, latitude)) head.latitude = NumberOf(*text);
    if (const auto text = Field(sink.rows, longitude)) head.longitude = NumberOf(*text);
}

std::string OffsetText(long long seconds) {
    const long long minutes = std::llabs(seconds) / 60;
    char text[48];
    std::snprintf(text, sizeof text, "%c%02lld:%02lld", seconds < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return text;
}

} // namespace

RecordHead RecogniseSource(const std::string& path) {
    RecordHead head;
    const std::vector<std::string> lines = HeadLines(path);
    if (lines.empty()) return head;
    const std::string& first = lines.front();
    const auto anyLine = [&](auto&& test) { return std::any_of(lines.begin(), lines.end(), test); };

    if (first.starts_with("#") && anyLine([](const std::string& line) {
            return line.starts_with("#") && line.find("rp5.") != std::string::npos;
        })) {
        head.format = "rp5";
        // The archive writes UTF-8, Windows-1251 ("ANSI") or UTF-16 as the user chose.
        if (FirstInvalidUtf8(first) != std::string::npos) head.encoding = "windows-1251";
        std::string line = first;
        if (head.encoding) {
            std::string converted;
            ToUtf8 converter(*head.encoding);
            converter.Convert(first, true, converted);
            line = converted;
        }
        for (const char* prefix : {"# Weather station ", "# Метеостанция "})
            if (line.starts_with(prefix)) {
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
    static const std::regex meteostatOld(R"(^\d{4}-\d{2}-\d{2},\d{1,2},)");
    if (std::regex_search(first, meteostatOld)) {
        head.format = "meteostat";
        head.headerless = true;
        return head;
    }
    if (first.find("Station_ID|") != std::string::npos &&
        first.find("|DATE|") != std::string::npos) {
        head.format = "ghcnh";
        ReadPlace(path, head, "Station_name", "LATITUDE", "LONGITUDE");
        return head;
    }
    static const std::regex isdLite(R"(^\d{4} [ \d]\d [ \d]\d [ \d]\d +-?\d+ +-?\d+)");
    if (std::regex_search(first, isdLite)) {
        head.format = "isd-lite";
        return head;
    }
    if (first.find("HourlyDryBulbTemperature") != std::string::npos &&
        first.find("DATE") != std::string::npos) {
        head.format = "lcd";
        ReadPlace(path, head, "NAME", "LATITUDE", "LONGITUDE");
        return head;
    }
    if (first.starts_with("latitude,longitude,") &&
        first.find("utc_offset_seconds") != std::string::npos && lines.size() >= 2) {
        head.format = "open-meteo";
        const auto columnOf = [](const std::string& line, std::size_t index) {
            std::size_t at = 0;
            for (std::size_t i = 0; i < index && at != std::string::npos; ++i)
                at = line.find(',', at) == std::string::npos ? std::string::npos
                                                             : line.find(',', at) + 1;
            if (at == std::string::npos) return std::string();
            return line.substr(at, line.find(',', at) - at);
        };
        std::vector<std::string> names;
        for (std::size_t i = 0;; ++i) {
            const std::string name = columnOf(first, i);
            if (name.empty()) break;
            names.push_back(name);
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string value = columnOf(lines[1], i);
            if (names[i] == "latitude") head.latitude = NumberOf(value);
            if (names[i] == "longitude") head.longitude = NumberOf(value);
            if (names[i] == "utc_offset_seconds")
                if (const auto seconds = NumberOf(value))
                    head.time_zone = OffsetText(std::llround(*seconds));
        }
        // The header of the hourly table follows the preamble and a blank line.
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (lines[i].starts_with("time,")) {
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
    for (const std::string& line : lines) {
        if (line.starts_with("#")) continue;
        if (line.starts_with("station,valid,")) {
            head.format = "iem";
            ReadPlace(path, head, "station", "lat", "lon");
            head.name.reset(); // the station's code, not its name
            if (!head.latitude) ReadPlace(path, head, "station", "lat", "lon");
        }
        break;
    }
    return head;
}

RecordSettings ResolveSettings(const RecordOptions& options, const RecordHead& head) {
    const std::string format = options.format        ? *options.format
                               : head.format.empty() ? std::string("csv")
                                                     : head.format;
    RecordSettings s = Preset(format, head);
    if (options.delimiter) {
        s.delimiter = options.delimiter->front();
        s.blankRuns = *options.delimiter == " ";
    }
    if (options.comment) s.comment = *options.comment;
    if (options.skip_lines) s.skip_lines = *options.skip_lines;
    if (options.header) s.header = *options.header;
    if (options.encoding) s.encoding = *options.encoding;
    if (options.decimal) s.decimal = options.decimal->front();
    if (options.missing) s.missing = *options.missing;
    if (options.time_column) s.time_column = *options.time_column;
    if (options.temperature_column) s.temperature_column = *options.temperature_column;
    if (options.time_format) s.time_format = *options.time_format;
    if (options.time_zone) s.time_zone = *options.time_zone;
    if (options.temperature_unit) s.temperature_unit = options.temperature_unit->front();
    if (options.temperature_scale) s.temperature_scale = *options.temperature_scale;
    if (options.binning)
        s.binning = *options.binning == "nearest" ? Binning::nearest : Binning::start;
    if (s.time_column.empty()) NoKey("time_column");
    if (s.temperature_column.empty()) NoKey("temperature_column");
    if (s.decimal == s.delimiter)
        throw StationError(model::Message(
            kMessageContext,
            QT_TRANSLATE_NOOP("Station", "десятичный знак (\"decimal\") и разделитель полей "
                                         "(\"delimiter\") — один знак \"%1\""),
            std::string(1, s.decimal)));
    return s;
}

RecordPreview PreviewRecord(const std::string& path, const RecordOptions& options, int maxRows) {
    RecordPreview preview;
    try {
        preview.settings = ResolveSettings(options, RecogniseSource(path));
        HeadSink sink(static_cast<std::size_t>(std::max(maxRows, 0)) + 1);
        try {
            ReadRows(path, preview.settings, sink);
        } catch (const RecordError& error) {
            preview.problem = RecordProblem{*error.Format(), error.Line()};
        }
        std::size_t first = 0;
        std::size_t width = 0;
        for (const auto& row : sink.rows)
            width = std::max(width, row.size());
        if (preview.settings.header && !sink.rows.empty()) {
            preview.columns = sink.rows.front();
            first = 1;
        } else {
            for (std::size_t i = 1; i <= width; ++i)
                preview.columns.push_back(std::to_string(i));
        }
        for (std::size_t i = first;
             i < sink.rows.size() && preview.rows.size() < static_cast<std::size_t>(maxRows); ++i) {
            preview.rows.push_back(sink.rows[i]);
            preview.lines.push_back(sink.lines[i]);
        }
        const std::vector<std::string_view> header(preview.columns.begin(), preview.columns.end());
        const Columns columns = FindColumns(header, preview.settings, width);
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

RecordSummary SummariseRecord(const StationFile& file) {
    RecordSummary summary;
    try {
        const Record record = ReadObservations(file);
        summary.rows = record.rows;
        summary.skipped = record.skipped;
        summary.duplicates = record.duplicates;
        summary.monthsWithData =
            static_cast<int>(std::count_if(record.months.begin() + 1, record.months.end(),
                                           [](const MonthBins& month) { return month.HasData(); }));
    } catch (const RecordError& error) {
        summary.problem = RecordProblem{*error.Format(), error.Line()};
    } catch (const StationError& error) {
        summary.problem = RecordProblem{
            error.Format() ? *error.Format() : model::Message(kMessageContext, "%1", error.what()),
            0};
    }
    return summary;
}

} // namespace station
