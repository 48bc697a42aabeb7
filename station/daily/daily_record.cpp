// A daily record of lowest and highest temperatures read with the hourly record's row reader.
#include "daily_record.h"

#include "field_text.h"
#include "message_text.h"
#include "number_text.h"
#include "record/columns.h"
#include "record/record_rows.h"
#include "record/record_values.h"
#include "station_error.h"
#include "timestamp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace station {

namespace {

constexpr long long kSecondsPerDay = 86400;
// An air temperature, °C, as the hourly record takes it.
constexpr double kLowestAir = -100;
constexpr double kHighestAir = 70;
// The days a record may span: over two thousand years, so that a date mistyped by centuries is
// refused by name instead of filling the memory.
constexpr long long kMaxSpanDays = 1000000;
constexpr std::size_t kShownChars = 60;
constexpr const char* kGhcnHeader = "ID,DATE,ELEMENT,DATA_VALUE";

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Built by appending: GCC 12 warns falsely (-Wrestrict) of "\"" + std::string.
std::string Shown(std::string_view text) {
    std::string shown = "\"";
    shown += EscapeForMessage(text, kShownChars);
    shown += '"';
    return shown;
}

// A GHCN-Daily row: an 11-character station code, a date of 8 digits and a 4-letter element.
bool IsGhcnRow(const std::vector<std::string_view>& fields) {
    if (fields.size() < 4 || fields[0].size() != 11 || fields[1].size() != 8 ||
        fields[2].size() != 4)
        return false;
    return std::all_of(fields[1].begin(), fields[1].end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool IsGhcnHeader(const std::vector<std::string_view>& fields) {
    return fields.size() >= 4 && Trimmed(fields[0]) == "ID" && Trimmed(fields[1]) == "DATE" &&
           Trimmed(fields[2]) == "ELEMENT" && Trimmed(fields[3]) == "DATA_VALUE";
}

// Hands over the first row only.
class FirstRow : public RowSink {
public:
    bool Row(const std::vector<std::string_view>& fields, long long) override {
        row.assign(fields.begin(), fields.end());
        return false;
    }
    std::vector<std::string> row;
};

// The layout the rows are read with: the preset of the format, then the user's keys.
RecordSettings Settings(const std::string& format, const DailyOptions& options) {
    RecordSettings s;
    if (format == "ghcn-daily") {
        s.header = false;
        s.missing = {"-9999"};
        s.temperature_scale = 0.1;
        s.time_format = "%Y%m%d";
        s.time_column = {"2"};
    } else {
        s.time_column = {"date"};
        s.time_format = "%Y-%m-%d";
    }
    const RecordOptions& o = options.layout;
    ApplyLayoutKeys(o, s);
    if (o.temperature_unit) s.temperature_unit = o.temperature_unit->front();
    if (o.temperature_scale) s.temperature_scale = *o.temperature_scale;
    if (options.date_column) s.time_column = *options.date_column;
    if (options.date_format) s.time_format = *options.date_format;
    if (s.decimal == s.delimiter)
        throw StationError(model::Message(
            kMessageContext,
            QT_TRANSLATE_NOOP("Station", "десятичный знак (\"decimal\") и разделитель полей "
                                         "(\"delimiter\") — один знак \"%1\""),
            std::string(1, s.decimal)));
    return s;
}

// One value of one day, as read.
struct Value {
    long long day;  // days since 1970-01-01
    bool isMax;     // Tmax, else Tmin
    double celsius; // NaN: left out
    long long line;
};

class DailySink : public RowSink {
public:
    DailySink(const std::string& path, const std::string& format, const DailyOptions& options,
              const RecordSettings& settings)
        : path_(path), ghcn_(format == "ghcn-daily"), options_(options), settings_(settings),
          dates_(settings.time_format) {}

    bool Row(const std::vector<std::string_view>& fields, long long line) override {
        if (ghcn_) {
            if (!started_ && IsGhcnHeader(fields)) {
                started_ = true;
                return true;
            }
            started_ = true;
            GhcnRow(fields, line);
            return true;
        }
        if (!started_) {
            Columns(fields, line);
            started_ = true;
            if (settings_.header) return true;
        }
        PlainRow(fields, line);
        return true;
    }

    DailyRecord Finish() {
        DailyRecord record;
        record.format = ghcn_ ? "ghcn-daily" : "csv";
        record.stationId = stationId_;
        record.rows = rows_;
        record.missing = missing_;
        record.flagged = flagged_;
        if (values_.empty())
            FailFile(path_, QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\": в нём "
                                                         "нет ни одной строки с датой и "
                                                         "температурой"));
        std::stable_sort(values_.begin(), values_.end(),
                         [](const Value& a, const Value& b) { return a.day < b.day; });
        const long long first = values_.front().day;
        const long long span = values_.back().day - first + 1;
        if (span > kMaxSpanDays)
            FailFile(path_,
                     QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\": даты от %2 "
                                                  "до %3 — больше двух тысяч лет; вероятно, год "
                                                  "записан с ошибкой"),
                     DateText(first), DateText(values_.back().day));
        record.first = std::chrono::sys_days{std::chrono::days{first}};
        record.tmin.assign(static_cast<std::size_t>(span), kNaN);
        record.tmax.assign(static_cast<std::size_t>(span), kNaN);
        std::vector<bool> seenMin(static_cast<std::size_t>(span));
        std::vector<bool> seenMax(static_cast<std::size_t>(span));
        for (const Value& value : values_) {
            const std::size_t index = static_cast<std::size_t>(value.day - first);
            std::vector<bool>& seen = value.isMax ? seenMax : seenMin;
            if (seen[index]) {
                ++record.duplicates;
                continue;
            }
            seen[index] = true;
            (value.isMax ? record.tmax : record.tmin)[index] = value.celsius;
        }
        for (std::size_t i = 0; i < record.tmin.size(); ++i) {
            if (std::isnan(record.tmin[i]) || std::isnan(record.tmax[i])) continue;
            if (record.tmin[i] > record.tmax[i]) {
                ++record.inverted;
                record.tmin[i] = record.tmax[i] = kNaN;
                continue;
            }
            ++record.days;
        }
        return record;
    }

private:
    static std::string DateText(long long day) {
        const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        return text;
    }

    void Columns(const std::vector<std::string_view>& fields, long long line) {
        columnCount_ = fields.size();
        for (const bool isMax : {false, true}) {
            RecordSettings lookup = settings_;
            lookup.temperature_column = isMax ? options_.tmax_column.value_or("tmax")
                                              : options_.tmin_column.value_or("tmin");
            const station::Columns columns = FindColumns(fields, lookup, fields.size());
            if (columns.notFound) {
                std::string shown;
                for (std::size_t i = 0; i < fields.size() && i < 20; ++i)
                    shown += (shown.empty() ? "" : ", ") + Shown(fields[i]);
                FailAt(path_, line,
                       QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: "
                                                    "нет столбца %3; в строке столбцы: %4 "
                                                    "(столбцы задаются ключами \"date_column\", "
                                                    "\"tmin_column\" и \"tmax_column\")"),
                       Shown(*columns.notFound), shown);
            }
            if (columns.doubled)
                FailAt(path_, line,
                       QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: "
                                                    "столбец %3 назван в заголовке дважды"),
                       Shown(*columns.doubled));
            dateColumns_ = columns.time;
            (isMax ? tmaxColumn_ : tminColumn_) = columns.temperature;
        }
        lastColumn_ = std::max({tminColumn_, tmaxColumn_,
                                *std::max_element(dateColumns_.begin(), dateColumns_.end())});
    }

    void PlainRow(const std::vector<std::string_view>& fields, long long line) {
        ++rows_;
        if (static_cast<std::size_t>(lastColumn_) >= fields.size())
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: в "
                                                "строке %3 полей, а нужно не меньше %4"),
                   std::to_string(fields.size()), std::to_string(lastColumn_ + 1));
        const std::string_view dateText = JoinedColumns(fields, dateColumns_, joined_);
        const long long day = Day(dateText, line);
        Add(day, false, fields[static_cast<std::size_t>(tminColumn_)], line);
        Add(day, true, fields[static_cast<std::size_t>(tmaxColumn_)], line);
    }

    void GhcnRow(const std::vector<std::string_view>& fields, long long line) {
        if (!IsGhcnRow(fields))
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station",
                                     "Файл суточных наблюдений \"%1\", строка %2: это не строка "
                                     "GHCN-Daily (ID,DATE,ELEMENT,DATA_VALUE,M_FLAG,Q_FLAG,"
                                     "S_FLAG,OBS_TIME: код станции из 11 знаков, дата ГГГГММДД, "
                                     "элемент из 4 букв)"));
        const std::string_view element = fields[2];
        if (element != "TMIN" && element != "TMAX") return;
        if (stationId_.empty()) {
            stationId_ = fields[0];
        } else if (fields[0] != stationId_) {
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: "
                                                "станция %3, а выше в файле — %4; в файле должна "
                                                "быть одна станция"),
                   Shown(fields[0]), Shown(stationId_));
        }
        ++rows_;
        const long long day = Day(fields[1], line);
        const bool isMax = element == "TMAX";
        // A value that failed a quality check is left out; its day keeps no value.
        if (fields.size() > 5 && !Trimmed(fields[5]).empty()) {
            ++flagged_;
            values_.push_back({day, isMax, kNaN, line});
            return;
        }
        Add(day, isMax, fields[3], line);
    }

    long long Day(std::string_view text, long long line) {
        RecordTime time;
        if (dates_.Read(text, time) != TimeReading::ok)
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: дата "
                                                "%3 не читается по формату %4 (\"date_format\")"),
                   Shown(text), Shown(settings_.time_format));
        const long long seconds = time.local.count();
        return seconds >= 0 ? seconds / kSecondsPerDay
                            : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    }

    void Add(long long day, bool isMax, std::string_view text, long long line) {
        double value = 0;
        switch (ReadTemperature(text, settings_, value)) {
        case Temperature::value:
            break;
        case Temperature::skipped:
            ++missing_;
            values_.push_back({day, isMax, kNaN, line});
            return;
        case Temperature::outOfRange:
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: "
                                                "температура %3 вне диапазона чисел с "
                                                "плавающей точкой (double)"),
                   Shown(text));
        }
        value *= settings_.temperature_scale;
        if (settings_.temperature_unit == 'F') value = (value - 32) * 5 / 9;
        if (settings_.temperature_unit == 'K') value -= 273.15;
        if (!(value >= kLowestAir && value <= kHighestAir))
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station",
                                     "Файл суточных наблюдений \"%1\", строка %2: температура %3 "
                                     "— это %4 °C, а воздух бывает от -100 до +70 °C; если это "
                                     "знак пропуска, впишите его в \"missing\", если другая "
                                     "единица — задайте \"temperature_unit\" и "
                                     "\"temperature_scale\""),
                   Shown(text), model::FormatShortest(value));
        values_.push_back({day, isMax, value, line});
    }

    const std::string& path_;
    const bool ghcn_;
    const DailyOptions& options_;
    const RecordSettings& settings_;
    TimeReader dates_;
    bool started_ = false;
    std::size_t columnCount_ = 0;
    std::vector<int> dateColumns_;
    int tminColumn_ = -1;
    int tmaxColumn_ = -1;
    int lastColumn_ = -1;
    std::string joined_;
    std::string stationId_;
    std::vector<Value> values_;
    long long rows_ = 0;
    long long missing_ = 0;
    long long flagged_ = 0;
};

} // namespace

bool DailyRecord::Complete(std::size_t index) const {
    return index < tmin.size() && !std::isnan(tmin[index]) && !std::isnan(tmax[index]);
}

void RequireDays(const DailyRecord& record, const std::string& path) {
    if (record.days > 0) return;
    throw StationError(model::Message(
        kMessageContext,
        QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\": ни в одном дне нет сразу "
                                     "Tmin и Tmax (строк: %2, пропусков: %3, значений с флагом "
                                     "качества: %4, дней с Tmin выше Tmax: %5)"),
        PathArg(path), std::to_string(record.rows), std::to_string(record.missing),
        std::to_string(record.flagged), std::to_string(record.inverted)));
}

std::optional<model::Message> LeftOutNote(const DailyRecord& record, const std::string& path) {
    if (record.flagged + record.missing + record.duplicates + record.inverted == 0)
        return std::nullopt;
    return model::Message(
        kMessageContext,
        QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\": дней с Tmin и Tmax: %2; "
                                     "оставлены без внимания значения с флагом качества: %3, "
                                     "пропуски: %4, повторы: %5, дни с Tmin выше Tmax: %6"),
        PathArg(path), std::to_string(record.days), std::to_string(record.flagged),
        std::to_string(record.missing), std::to_string(record.duplicates),
        std::to_string(record.inverted));
}

std::string DailyFormat(const std::string& path, const DailyOptions& options) {
    if (options.format) return *options.format;
    RecordSettings plain;
    if (options.layout.encoding) plain.encoding = *options.layout.encoding;
    FirstRow sink;
    try {
        ReadRows(path, plain, sink);
    } catch (const StationError&) {
        return "csv"; // the reading proper says what is wrong
    }
    std::vector<std::string_view> fields(sink.row.begin(), sink.row.end());
    return IsGhcnHeader(fields) || IsGhcnRow(fields) ? "ghcn-daily" : "csv";
}

DailyRecord ReadDailyRecord(const DailyOptions& options) {
    const std::string format = DailyFormat(options.file, options);
    const RecordSettings settings = Settings(format, options);
    DailySink sink(options.file, format, options, settings);
    ReadRows(options.file, settings, sink);
    return sink.Finish();
}

} // namespace station
