#include "observations.h"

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
#include <string>
#include <vector>

namespace station {

namespace {

constexpr std::string_view kKind = "Файл наблюдений";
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

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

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
    std::string error;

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

    void Fail(const std::string& what, long long atLine) {
        if (error.empty()) error = FilePrefix(kKind, file->observations, atLine) + what;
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
                Fail("в заголовке нет столбца " + Shown(*name) + "; в нём столбцы: " + columns,
                     line);
                return;
            }
        }
        if (!doubledColumn.empty())
            Fail("столбец " + Shown(doubledColumn) + " назван в заголовке дважды", line);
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
            Fail("в строке " + std::to_string(column) + " полей, а столбец " +
                     Shown(haveTime ? file->temperature_column : file->time_column) +
                     " в заголовке — " +
                     std::to_string((haveTime ? temperatureColumn : timeColumn) + 1) + "-й",
                 line);
            return;
        }
        switch (timeReading) {
        case TimeReading::ok:
            break;
        case TimeReading::unreadable:
            Fail("время " + Shown(timeText) +
                     " не читается: нужна дата и время вида 2010-01-31T13:00, 2010-01-31 13:00 "
                     "или 2010-01-31T13:00:00",
                 line);
            return;
        case TimeReading::noSuchDate:
            Fail("время " + Shown(timeText) + ": такого дня в календаре нет", line);
            return;
        case TimeReading::noSuchTime:
            Fail("время " + Shown(timeText) +
                     ": такого времени суток нет (часы 00…23, минуты "
                     "и секунды 00…59)",
                 line);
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
            Fail("температура " + Shown(temperatureText) +
                     " вне диапазона чисел с плавающей точкой (double)",
                 line);
            return;
        }
        haveTime = haveTemperature = false;
    }

    static void OnField(void* text, std::size_t length, void* data) {
        Reader& reader = *static_cast<Reader*>(data);
        if (!reader.error.empty()) return;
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
        if (!reader.error.empty()) return;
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

[[noreturn]] void Fail(const StationFile& file, const std::string& what, long long line = 0) {
    throw StationError(FilePrefix(kKind, file.observations, line) + what);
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
    if (std::filesystem::is_directory(path, ec)) Fail(file, OpenErrorText(EISDIR));
    std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(path.c_str(), "rb"));
    if (!stream) Fail(file, "не открывается: " + OpenErrorText(errno));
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
        if (!reader.error.empty()) throw StationError(reader.error);
        if (parsed != data.size())
            Fail(file,
                 "поле длиннее " + std::to_string(kMaxFieldBytes) +
                     " байт; это не запись наблюдений или в ней не закрыта кавычка",
                 reader.line + reader.newlinesInRow);
        bytesRead += static_cast<double>(got);
        if (progress && totalBytes > 0) progress(std::min(1.0, bytesRead / totalBytes));
    }
    if (std::ferror(stream.get())) Fail(file, "не прочитан: " + OpenErrorText(errno));
    csv_fini(parser.get(), Reader::OnField, Reader::OnRowEnd, &reader);
    if (!reader.error.empty()) throw StationError(reader.error);
    if (!anyByte) Fail(file, "файл пуст, а нужна строка заголовка и строки наблюдений");
    if (reader.inHeader) Fail(file, "в файле нет ни одной строки, даже заголовка");
    if (reader.rows == 0) Fail(file, "после заголовка нет ни одной строки наблюдений");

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
                Fail(file, "сумма температур месяца " + std::to_string(month) + " в интервале с " +
                               HourText(bin * file.bin_minutes) +
                               " вне диапазона чисел с плавающей точкой (double)");
            bins.hours.push_back(bin * file.bin_minutes / 60.0);
            bins.means.push_back(mean);
            bins.counts.push_back(count);
        }
    }
    return record;
}

} // namespace station
