#include "observations.h"

#include "field_text.h"
#include "message_text.h"
#include "number_text.h"
#include "station_error.h"
#include "timestamp.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace station {

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;
// Field text shown in a message is cut to this many characters.
constexpr std::size_t kShownChars = 60;
// Header names listed in a message about a missing column.
constexpr std::size_t kShownColumns = 20;

// libcsv grows a field's buffer through this function; refusing to grow beyond one byte more than
// the longest field makes csv_parse stop with CSV_ENOMEM on a longer field. libcsv first tries the
// whole block and then halves it, so every size above the bound is refused.
void* BoundedRealloc(void* buffer, std::size_t size) {
    if (size > kMaxFieldBytes + 1) return nullptr;
    return std::realloc(buffer, size);
}

enum class Temperature { value, skipped, outOfRange };

// "." as decimal point, an optional sign and exponent. Anything else that is not a finite number
// (empty, NA, M, -, inf) is a missing value; a number beyond a double is an error.
Temperature ReadTemperature(std::string_view text, double& value) {
    text = Trimmed(text);
    if (text.empty()) return Temperature::skipped;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+' && text.size() > 1 && begin[1] != '-') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ptr != end) return Temperature::skipped;
    if (ec == std::errc::result_out_of_range) return Temperature::outOfRange;
    if (ec != std::errc() || !std::isfinite(value)) return Temperature::skipped;
    return Temperature::value;
}

// The reading's state, shared with libcsv's callbacks. The callbacks are called from C, so they
// never throw: the first error is kept in `error` and every later callback does nothing.
struct Reader {
    const StationFile* file = nullptr;
    int bins = 0;                  // bins in a day
    int binSeconds = 0;            // width of a bin
    std::vector<double> sums;      // [month * bins + bin]
    std::vector<long long> counts; // [month * bins + bin]
    long long rows = 0;
    long long skipped = 0;
    std::optional<model::Message> error;

    // Where the reading is.
    bool inHeader = true;
    long long column = 0; // index of the next field in its row
    long long line = 1;   // line of the file where the current row starts
    long long newlinesInRow = 0;
    bool lastRowEndedWithCr = false;

    // The header.
    long long timeColumn = -1;
    long long temperatureColumn = -1;
    std::string doubledColumn;
    std::vector<std::string> shownColumns;
    std::size_t columnCount = 0;

    // The current row.
    bool haveTime = false;
    bool haveTemperature = false;
    TimeReading timeReading = TimeReading::unreadable;
    LocalTime time;
    Temperature temperature = Temperature::skipped;
    double value = 0;
    std::string timeText;        // kept only when the time does not read
    std::string temperatureText; // kept only when the temperature is out of range

    // Every message of the reading names the file and the line.
    template <typename... Args> void Fail(long long atLine, const char* format, Args&&... args) {
        if (!error)
            error.emplace(kMessageContext, format, PathArg(file->observations), LineArg(atLine),
                          std::forward<Args>(args)...);
    }

    std::string Shown(std::string_view text) const {
        std::string shown = "\"";
        shown += EscapeForMessage(text, kShownChars);
        shown += '"';
        return shown;
    }

    void HeaderField(std::string_view name) {
        if (columnCount < kShownColumns) shownColumns.push_back(Shown(name));
        ++columnCount;
        long long* index = name == file->time_column          ? &timeColumn
                           : name == file->temperature_column ? &temperatureColumn
                                                              : nullptr;
        if (!index) return;
        if (*index >= 0 && doubledColumn.empty()) doubledColumn = std::string(name);
        *index = column;
    }

    void EndHeader() {
        for (const std::string* name : {&file->time_column, &file->temperature_column}) {
            const long long index = name == &file->time_column ? timeColumn : temperatureColumn;
            if (index < 0) {
                std::string columns;
                for (const std::string& shown : shownColumns)
                    columns += (columns.empty() ? "" : ", ") + shown;
                if (columnCount > shownColumns.size()) columns += ", …";
                Fail(line,
                     QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: в заголовке "
                                                  "нет столбца %3; в нём столбцы: %4"),
                     Shown(*name), columns);
                return;
            }
        }
        if (!doubledColumn.empty())
            Fail(line,
                 QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: столбец %3 "
                                              "назван в заголовке дважды"),
                 Shown(doubledColumn));
        inHeader = false;
    }

    void DataField(std::string_view text) {
        if (column == timeColumn) {
            haveTime = true;
            timeReading = ReadLocalTime(text, time);
            if (timeReading != TimeReading::ok) timeText = text;
        } else if (column == temperatureColumn) {
            haveTemperature = true;
            temperature = ReadTemperature(text, value);
            if (temperature == Temperature::outOfRange) temperatureText = text;
        }
    }

    void EndDataRow() {
        ++rows;
        if (!haveTime || !haveTemperature) {
            Fail(line,
                 QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: в строке %3 "
                                              "полей, а столбец %4 в заголовке — %5-й"),
                 std::to_string(column),
                 Shown(haveTime ? file->temperature_column : file->time_column),
                 std::to_string((haveTime ? temperatureColumn : timeColumn) + 1));
            return;
        }
        switch (timeReading) {
        case TimeReading::ok:
            break;
        case TimeReading::unreadable:
            Fail(line,
                 QT_TRANSLATE_NOOP("Station",
                                   "Файл наблюдений \"%1\", строка %2: время %3 не читается: "
                                   "нужна дата и время вида 2010-01-31T13:00, 2010-01-31 13:00 "
                                   "или 2010-01-31T13:00:00"),
                 Shown(timeText));
            return;
        case TimeReading::noSuchDate:
            Fail(line,
                 QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: время %3: "
                                              "такого дня в календаре нет"),
                 Shown(timeText));
            return;
        case TimeReading::noSuchTime:
            Fail(line,
                 QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: время %3: "
                                              "такого времени суток нет (часы 00…23, минуты и "
                                              "секунды 00…59)"),
                 Shown(timeText));
            return;
        }
        switch (temperature) {
        case Temperature::value: {
            const std::size_t index =
                static_cast<std::size_t>(time.month * bins + time.secondOfDay / binSeconds);
            sums[index] += value;
            ++counts[index];
            break;
        }
        case Temperature::skipped:
            ++skipped;
            break;
        case Temperature::outOfRange:
            Fail(line,
                 QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: температура %3 "
                                              "вне диапазона чисел с плавающей точкой (double)"),
                 Shown(temperatureText));
            return;
        }
        haveTime = haveTemperature = false;
    }

    static void OnField(void* text, std::size_t length, void* data) {
        Reader& reader = *static_cast<Reader*>(data);
        if (reader.error) return;
        const std::string_view field(static_cast<const char*>(text), length);
        // Quoted fields may span lines; the next row's line counts them.
        if (length > 0 && std::memchr(text, '\n', length))
            reader.newlinesInRow += std::count(field.begin(), field.end(), '\n');
        if (reader.inHeader)
            reader.HeaderField(field);
        else
            reader.DataField(field);
        ++reader.column;
    }

    // `end` is the character that ended the row ('\r', '\n'), or -1 at the end of the file. With
    // CSV_REPALL_NL an empty line is a row without fields; so is the "\n" of a "\r\n".
    static void OnRowEnd(int end, void* data) {
        Reader& reader = *static_cast<Reader*>(data);
        if (reader.error) return;
        const bool empty = reader.column == 0;
        if (!empty) {
            if (reader.inHeader)
                reader.EndHeader();
            else
                reader.EndDataRow();
        }
        const bool tailOfCrLf = end == '\n' && empty && reader.lastRowEndedWithCr;
        reader.lastRowEndedWithCr = end == '\r';
        reader.line += reader.newlinesInRow + (end < 0 || tailOfCrLf ? 0 : 1);
        reader.newlinesInRow = 0;
        reader.column = 0;
    }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ParserFree {
    void operator()(csv_parser* parser) const {
        csv_free(parser);
        delete parser;
    }
};

// Every message names the record as its first argument.
template <typename... Args>
[[noreturn]] void Fail(const StationFile& file, const char* format, Args&&... args) {
    throw StationError(model::Message(kMessageContext, format, PathArg(file.observations),
                                      std::forward<Args>(args)...));
}

std::unique_ptr<csv_parser, ParserFree> NewParser() {
    std::unique_ptr<csv_parser, ParserFree> parser(new csv_parser);
    if (csv_init(parser.get(), CSV_REPALL_NL) != 0) throw std::bad_alloc();
    csv_set_realloc_func(parser.get(), BoundedRealloc);
    csv_set_blk_size(parser.get(), kMaxFieldBytes + 1);
    return parser;
}

std::string HourText(int minutes) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 100, minutes % 60);
    return text;
}

} // namespace

Record ReadObservations(const StationFile& file, const std::function<void(double)>& progress) {
    const std::string& path = file.observations;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        Fail(file, QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": %2"),
             FileErrorReason(EISDIR));
    std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(path.c_str(), "rb"));
    if (!stream)
        Fail(file, QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": не открывается: %2"),
             FileErrorReason(errno));
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const double totalBytes = ec ? 0.0 : static_cast<double>(size);

    Reader reader;
    reader.file = &file;
    reader.binSeconds = file.bin_minutes * 60;
    reader.bins = (86400 + reader.binSeconds - 1) / reader.binSeconds;
    reader.sums.assign(static_cast<std::size_t>(13 * reader.bins), 0.0);
    reader.counts.assign(static_cast<std::size_t>(13 * reader.bins), 0);

    const auto parser = NewParser();
    std::vector<char> chunk(kChunkBytes);
    double bytesRead = 0;
    bool first = true;
    bool anyByte = false;
    while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream.get())) {
        std::string_view data(chunk.data(), got);
        if (first && data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
        first = false;
        anyByte = anyByte || !data.empty();
        const std::size_t parsed = csv_parse(parser.get(), data.data(), data.size(),
                                             Reader::OnField, Reader::OnRowEnd, &reader);
        if (reader.error) throw StationError(*reader.error);
        if (parsed != data.size())
            Fail(file,
                 QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: поле длиннее %3 "
                                              "байт; это не запись наблюдений или в ней не "
                                              "закрыта кавычка"),
                 LineArg(reader.line + reader.newlinesInRow), std::to_string(kMaxFieldBytes));
        bytesRead += static_cast<double>(got);
        if (progress && totalBytes > 0) progress(std::min(1.0, bytesRead / totalBytes));
    }
    if (std::ferror(stream.get()))
        Fail(file, QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": не прочитан: %2"),
             FileErrorReason(errno));
    csv_fini(parser.get(), Reader::OnField, Reader::OnRowEnd, &reader);
    if (reader.error) throw StationError(*reader.error);
    if (!anyByte)
        Fail(file, QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": файл пуст, а нужна "
                                                "строка заголовка и строки наблюдений"));
    if (reader.inHeader)
        Fail(file, QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": в файле нет ни одной "
                                                "строки, даже заголовка"));
    if (reader.rows == 0)
        Fail(file, QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": после заголовка нет ни "
                                                "одной строки наблюдений"));

    Record record;
    record.rows = reader.rows;
    record.skipped = reader.skipped;
    for (int month = 1; month <= 12; ++month) {
        MonthBins& bins = record.months[static_cast<std::size_t>(month)];
        for (int bin = 0; bin < reader.bins; ++bin) {
            const std::size_t index = static_cast<std::size_t>(month * reader.bins + bin);
            const long long count = reader.counts[index];
            if (count < file.min_count) continue;
            const double mean = reader.sums[index] / static_cast<double>(count);
            if (!std::isfinite(mean))
                Fail(file,
                     QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": сумма температур "
                                                  "месяца %2 в интервале с %3 вне диапазона чисел "
                                                  "с плавающей точкой (double)"),
                     std::to_string(month), HourText(bin * file.bin_minutes));
            bins.hours.push_back(bin * file.bin_minutes / 60.0);
            bins.means.push_back(mean);
            bins.counts.push_back(count);
        }
    }
    return record;
}

} // namespace station
