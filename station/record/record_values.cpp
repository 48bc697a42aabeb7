// Each data row of a record read into a time on the station's standard time and a temperature in
// °C, with the checks of its columns, clock, unit and station, and the counts of what was left
// out.
#include "record_values.h"

#include "columns.h"
#include "field_text.h"
#include "message_text.h"
#include "number_text.h"
#include "record_clock.h"
#include "record_rows.h"
#include "seen_times.h"
#include "timestamp.h"

#include <date/tz.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace station {

namespace {

// The stations of a file listed in a refusal and kept for a choice.
constexpr std::size_t kListedStations = 200;
// Field text shown in a message is cut to this many characters.
constexpr std::size_t kShownChars = 60;
// Header names listed in a message about a missing column.
constexpr std::size_t kShownColumns = 20;
// An air temperature, °C: anything beyond is a sentinel of a missing value or a wrong unit.
constexpr double kLowestAir = -100;
constexpr double kHighestAir = 70;
constexpr long long kDay = 86400;

std::string Shown(std::string_view text) {
    std::string shown = "\"";
    shown += EscapeForMessage(text, kShownChars);
    shown += '"';
    return shown;
}

} // namespace

// Reads the temperature with the record's decimal mark; `suspect`, when given, is set for a value
// that its source marks as suspect.
Temperature ReadTemperature(std::string_view text, const RecordSettings& settings, double& value,
                            bool* suspect) {
    text = Trimmed(text);
    if (text.empty()) return Temperature::skipped;
    for (const std::string& missing : settings.missing)
        if (text == missing) return Temperature::skipped;
    if (settings.letterSuffix)
        while (!text.empty() && std::isalpha(static_cast<unsigned char>(text.back()))) {
            if (suspect && settings.suspectLetter && text.back() == settings.suspectLetter)
                *suspect = true;
            text.remove_suffix(1);
        }
    char buffer[64];
    if (settings.decimal != '.') {
        if (text.size() >= sizeof buffer || text.find('.') != std::string_view::npos)
            return Temperature::skipped;
        std::copy(text.begin(), text.end(), buffer);
        std::replace(buffer, buffer + text.size(), settings.decimal, '.');
        text = std::string_view(buffer, text.size());
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin == end) return Temperature::skipped;
    if (*begin == '+' && text.size() > 1 && begin[1] != '-') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ptr != end) return Temperature::skipped;
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports both ends of the range alike: a negative exponent is a number
        // too close to 0 for a double, which is 0.
        const std::size_t e = text.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-') {
            value = 0;
            return Temperature::value;
        }
        return Temperature::outOfRange;
    }
    if (ec != std::errc() || !std::isfinite(value)) return Temperature::skipped;
    return Temperature::value;
}

namespace {

// The unit a column's name states ("tmpf", "temp_c", "(°F)", "degC", "Kelvin" …), or 0 when it
// states none.
char UnitInName(std::string_view name) {
    std::string lower;
    for (const char c : Trimmed(name))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto has = [&](std::initializer_list<const char*> marks) {
        return std::any_of(marks.begin(), marks.end(),
                           [&](const char* mark) { return lower.find(mark) != std::string::npos; });
    };
    const auto endsWith = [&](const char* end) { return lower.ends_with(end); };
    if (lower == "tmpf" || endsWith("_f") || endsWith(" f") ||
        has({"°f", "℉", "degf", "deg_f", "deg f", "(f)", "[f]", "fahrenheit"}))
        return 'F';
    if (lower == "tmpc" || endsWith("_c") || endsWith(" c") ||
        has({"°c", "℃", "degc", "deg_c", "deg c", "(c)", "[c]", "celsius"}))
        return 'C';
    if (endsWith("_k") || has({"(k)", "[k]", "degk", "deg_k", "kelvin"})) return 'K';
    return 0;
}

std::string UnitName(char unit) {
    return unit == 'F' ? "°F" : unit == 'K' ? "K" : "°C";
}

// The reading of the rows into values.
class ValueReader : public RowSink {
public:
    ValueReader(const std::string& path, const RecordSettings& settings, long long stationOffset,
                const ValueSink& each)
        : path_(path), settings_(settings), each_(each), timeReader_(settings.time_format),
          stationOffset_(stationOffset) {
        unitFromValues_ = settings.unitFromValues;
        const std::string& zone = settings.time_zone;
        if (zone.empty())
            fixedOffset_ = stationOffset_;
        else if (const auto fixed = FixedOffset(zone))
            fixedOffset_ = fixed->count();
        else if (!(zone_ = FindZone(zone)))
            FailFile(path_,
                     QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": часового пояса \"%2\" "
                                                  "(\"time_zone\") нет в базе часовых поясов"),
                     EscapeForMessage(zone, 100));
    }

    bool Row(const std::vector<std::string_view>& fields, long long line) override {
        if (!columnsKnown_) {
            FindTheColumns(fields, line);
            if (settings_.header) return true;
        }
        DataRow(fields, line);
        return true;
    }

    RecordReading Finish() {
        if (!columnsKnown_)
            FailFile(path_, QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": в файле нет ни "
                                                         "одной строки, даже заголовка"));
        if (stations_.size() > 1 && settings_.station_id.empty())
            throw SeveralStations(
                model::Message(kMessageContext,
                               QT_TRANSLATE_NOOP("Station",
                                                 "Файл наблюдений \"%1\": в нём станции %2; "
                                                 "запись читается по одной станции: выберите её "
                                                 "ключом \"station_id\""),
                               PathArg(path_), StationList()),
                stations_);
        if (!settings_.station_id.empty() && !chosenSeen_)
            throw SeveralStations(
                model::Message(kMessageContext,
                               QT_TRANSLATE_NOOP("Station",
                                                 "Файл наблюдений \"%1\": станции %2 "
                                                 "(\"station_id\") в нём нет; в нём станции: %3"),
                               PathArg(path_), Shown(settings_.station_id), StationList()),
                stations_);
        if (rows_ == 0)
            FailFile(path_, QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": после "
                                                         "заголовка нет ни одной строки "
                                                         "наблюдений"));
        RecordReading record;
        record.rows = rows_;
        record.flagged = flagged_;
        record.suspect = suspect_;
        record.nonexistent = nonexistent_;
        record.stations = stations_;
        record.skipped = skipped_;
        record.duplicates = duplicates_;
        record.firstSkipped = firstSkipped_;
        record.firstSkippedLine = firstSkippedLine_;
        record.settings = settings_;
        return record;
    }

private:
    void FindTheColumns(const std::vector<std::string_view>& fields, long long line) {
        columnCount_ = fields.size();
        if (settings_.header) {
            // The preset's temperature column that the header has (IEM's tmpc, else tmpf).
            for (const std::string& choice : settings_.temperatureChoices)
                if (std::find(fields.begin(), fields.end(), choice) != fields.end()) {
                    settings_.temperature_column = choice;
                    break;
                }
            for (const std::string& name : settings_.stationColumns)
                if (const auto it = std::find(fields.begin(), fields.end(), name);
                    it != fields.end()) {
                    stationColumn_ = static_cast<int>(it - fields.begin());
                    break;
                }
            if (!settings_.qualityColumn.empty())
                if (const auto it =
                        std::find(fields.begin(), fields.end(), settings_.qualityColumn);
                    it != fields.end())
                    qualityColumn_ = static_cast<int>(it - fields.begin());
        }
        const Columns columns = FindColumns(fields, settings_, fields.size());
        if (columns.notFound) NoColumn(fields, *columns.notFound, line);
        if (columns.doubled)
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: столбец %3 "
                                                "назван в заголовке дважды"),
                   Shown(*columns.doubled));
        timeColumns_ = columns.time;
        temperatureColumn_ = columns.temperature;
        lastColumn_ = std::max({temperatureColumn_, stationColumn_, qualityColumn_,
                                *std::max_element(timeColumns_.begin(), timeColumns_.end())});
        columnsKnown_ = true;
        if (!settings_.header) return;
        // A unit that the column's name states is the unit; a key that says otherwise is refused.
        const std::string_view name = fields[static_cast<std::size_t>(temperatureColumn_)];
        if (const char unit = UnitInName(name)) {
            if (settings_.unitGiven && settings_.temperature_unit != unit)
                FailAt(path_, line,
                       QT_TRANSLATE_NOOP("Station",
                                         "Файл наблюдений \"%1\", строка %2: столбец %3 "
                                         "называет единицу %4, а \"temperature_unit\" = \"%5\"; "
                                         "уберите \"temperature_unit\" или выберите другой "
                                         "столбец (\"temperature_column\")"),
                       Shown(name), UnitName(unit), std::string(1, settings_.temperature_unit));
            settings_.temperature_unit = unit;
            settings_.unitFromValues = false;
            unitInName_ = true;
            unitFromValues_ = false;
        }
    }

    std::string StationList() const {
        std::string list;
        for (const std::string& station : stations_)
            list += (list.empty() ? "" : ", ") + Shown(station);
        if (stations_.size() >= kListedStations) list += ", …";
        return list.empty() ? std::string("—") : list;
    }

    [[noreturn]] void NoColumn(const std::vector<std::string_view>& fields, const std::string& name,
                               long long line) {
        std::string shown;
        for (std::size_t i = 0; i < fields.size() && i < kShownColumns; ++i)
            shown += (shown.empty() ? "" : ", ") + Shown(fields[i]);
        if (fields.size() > kShownColumns) shown += ", …";
        // One column that holds another separator: the file is read with the wrong one.
        if (fields.size() == 1 && !settings_.blankRuns)
            for (const char separator : {';', '\t', '|', ','})
                if (separator != settings_.delimiter &&
                    fields.front().find(separator) != std::string_view::npos)
                    FailAt(path_, line,
                           QT_TRANSLATE_NOOP("Station",
                                             "Файл наблюдений \"%1\", строка %2: в строке один "
                                             "столбец %3, а в нём знаки %4: похоже, поля "
                                             "разделены ими, а не %5; задайте разделитель "
                                             "ключом \"delimiter\""),
                           shown, Shown(std::string(1, separator)),
                           Shown(std::string(1, settings_.delimiter)));
        if (!settings_.header)
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: без "
                                                "заголовка столбцы называются номерами от 1 до "
                                                "%3, а столбца %4 нет"),
                   std::to_string(fields.size()), Shown(name));
        FailAt(path_, line,
               QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: в заголовке "
                                            "нет столбца %3; в нём столбцы: %4"),
               Shown(name), shown);
    }

    void DataRow(const std::vector<std::string_view>& fields, long long line) {
        ++rows_;
        if (settings_.header && fields.size() > columnCount_)
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station",
                                     "Файл наблюдений \"%1\", строка %2: в строке %3 полей, а в "
                                     "заголовке %4 столбцов; лишнее поле бывает от десятичной "
                                     "запятой (\"decimal\") или чужого разделителя "
                                     "(\"delimiter\")"),
                   std::to_string(fields.size()), std::to_string(columnCount_));
        if (static_cast<std::size_t>(lastColumn_) >= fields.size()) {
            const bool timeMissing =
                std::any_of(timeColumns_.begin(), timeColumns_.end(),
                            [&](int c) { return static_cast<std::size_t>(c) >= fields.size(); });
            const std::string& name =
                timeMissing ? settings_.time_column.front() : settings_.temperature_column;
            const int index = timeMissing
                                  ? *std::max_element(timeColumns_.begin(), timeColumns_.end())
                                  : temperatureColumn_;
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: в строке %3 "
                                                "полей, а столбец %4 в заголовке — %5-й"),
                   std::to_string(fields.size()), Shown(name), std::to_string(index + 1));
        }
        if (stationColumn_ >= 0 &&
            !OfTheStation(fields[static_cast<std::size_t>(stationColumn_)])) {
            --rows_;
            return;
        }
        const std::string_view timeText = JoinedColumns(fields, timeColumns_, joined_);
        RecordTime time;
        switch (timeReader_.Read(timeText, time)) {
        case TimeReading::ok:
            break;
        case TimeReading::unreadable:
            // Several columns joined are rarely ISO 8601: their format is what is missing.
            if (settings_.time_format.empty() && settings_.time_column.size() > 1)
                FailAt(path_, line,
                       QT_TRANSLATE_NOOP("Station",
                                         "Файл наблюдений \"%1\", строка %2: время %3 из "
                                         "нескольких столбцов, соединённых пробелом, не читается "
                                         "как 2010-01-31 13:00: укажите его формат "
                                         "(\"time_format\", --time-format), например "
                                         "\"%Y %m %d %H\""),
                       Shown(timeText));
            if (settings_.time_format.empty())
                FailAt(path_, line,
                       QT_TRANSLATE_NOOP("Station",
                                         "Файл наблюдений \"%1\", строка %2: время %3 не "
                                         "читается: нужна дата и время вида 2010-01-31T13:00, "
                                         "2010-01-31 13:00 или 2010-01-31T13:00:00"),
                       Shown(timeText));
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: время %3 не "
                                                "читается по формату %4 (\"time_format\")"),
                   Shown(timeText), Shown(settings_.time_format));
        case TimeReading::noSuchDate:
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: время %3: "
                                                "такого дня в календаре нет"),
                   Shown(timeText));
        case TimeReading::noSuchTime:
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: время %3: "
                                                "такого времени суток нет (часы 00…23, минуты и "
                                                "секунды 00…59)"),
                   Shown(timeText));
        }
        double value = 0;
        const std::string_view temperatureText =
            fields[static_cast<std::size_t>(temperatureColumn_)];
        bool suspect = false;
        switch (ReadTemperature(temperatureText, settings_, value, &suspect)) {
        case Temperature::value:
            break;
        case Temperature::skipped:
            if (skipped_++ == 0) {
                firstSkipped_ = temperatureText;
                firstSkippedLine_ = line;
            }
            return;
        case Temperature::outOfRange:
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: температура "
                                                "%3 вне диапазона чисел с плавающей точкой "
                                                "(double)"),
                   Shown(temperatureText));
        }
        if (qualityColumn_ >= 0) {
            const std::string_view code = Trimmed(fields[static_cast<std::size_t>(qualityColumn_)]);
            const auto listed = [&](const std::vector<std::string>& codes) {
                return std::find(codes.begin(), codes.end(), code) != codes.end();
            };
            if (listed(settings_.erroneousCodes)) {
                ++flagged_;
                return;
            }
            suspect = suspect || listed(settings_.suspectCodes);
        }
        if (suspect) {
            ++suspect_;
            if (settings_.dropSuspect) return;
        }
        if (unitFromValues_ && settings_.temperature_unit == 'F' &&
            temperatureText.find('.') != std::string_view::npos)
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station",
                                     "Файл наблюдений \"%1\", строка %2: температура %3 с "
                                     "десятыми, а в начале записи температуры целые, как в "
                                     "градусах Фаренгейта; задайте единицу ключом "
                                     "\"temperature_unit\" (\"C\" или \"F\")"),
                   Shown(temperatureText));
        const std::optional<long long> utc = Utc(time, timeText, line);
        if (!utc) return;
        if (!seen_.Insert(*utc)) {
            ++duplicates_;
            return;
        }
        value *= settings_.temperature_scale;
        if (settings_.temperature_unit == 'F') value = (value - 32) * 5 / 9;
        if (settings_.temperature_unit == 'K') value -= 273.15;
        if (!(value >= kLowestAir && value <= kHighestAir))
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station",
                                     "Файл наблюдений \"%1\", строка %2: температура %3 — это %4 "
                                     "°C, а воздух бывает от -100 до +70 °C; если это знак "
                                     "пропуска, впишите его в \"missing\", если другая единица — "
                                     "задайте \"temperature_unit\" и \"temperature_scale\""),
                   Shown(temperatureText), model::FormatShortest(value));
        if (each_) each_(*utc + stationOffset_, value);
    }

    // Whether a row of the station `id` is read: the station chosen by "station_id", or the
    // only one of the file. Every station met is noted, the first few hundred listed.
    bool OfTheStation(std::string_view id) {
        id = Trimmed(id);
        if (id != lastStation_) {
            lastStation_ = id;
            if (std::find(stations_.begin(), stations_.end(), lastStation_) == stations_.end() &&
                stations_.size() < kListedStations)
                stations_.push_back(lastStation_);
        }
        if (settings_.station_id.empty()) return true;
        if (id != settings_.station_id) return false;
        chosenSeen_ = true;
        return true;
    }

    // The time as seconds of UTC since 1970; nothing for a local time that the zone skips, with
    // "nonexistent_times": "skip".
    std::optional<long long> Utc(const RecordTime& time, std::string_view text, long long line) {
        const long long local = time.local.count();
        const long long previous = lastLocal_;
        lastLocal_ = local;
        if (time.offset) return local - time.offset->count();
        if (!zone_) return local - fixedOffset_;
        // A zone changes its offset a few times a year: the last offset holds well inside its
        // span, and the database is asked only near a change.
        const long long guess = local - cachedOffset_;
        if (guess >= cachedBegin_ + kDay && guess < cachedEnd_ - kDay) return guess;
        const date::local_seconds at{std::chrono::seconds(local)};
        const date::local_info info = zone_->get_info(at);
        if (info.result == date::local_info::nonexistent && settings_.skipNonexistent) {
            ++nonexistent_;
            return std::nullopt;
        }
        if (info.result == date::local_info::nonexistent)
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: время %3 "
                                                "не существует в часовом поясе %4: часы в этот "
                                                "день переводились вперёд; такие времена "
                                                "пропускаются с ключом \"nonexistent_times\": "
                                                "\"skip\""),
                   Shown(text), Shown(settings_.time_zone));
        if (info.result == date::local_info::ambiguous) {
            // The hour is repeated: its first occurrence in the record's order is the earlier
            // one in a record oldest first, the later one in a record newest first.
            const long long earlier = local - info.first.offset.count();
            const long long later = local - info.second.offset.count();
            const bool descending = local < previous || (local == previous && seen_.Descending());
            const long long first = descending ? later : earlier;
            const long long second = descending ? earlier : later;
            return seen_.Contains(first) ? second : first;
        }
        cachedOffset_ = info.first.offset.count();
        cachedBegin_ = info.first.begin.time_since_epoch().count();
        cachedEnd_ = info.first.end.time_since_epoch().count();
        return local - cachedOffset_;
    }

    const std::string& path_;
    RecordSettings settings_; // the unit and the temperature's column as the header decides them
    const ValueSink& each_;
    TimeReader timeReader_;
    long long stationOffset_ = 0; // seconds
    long long fixedOffset_ = 0;   // seconds, when the record's clock is a fixed one
    const date::time_zone* zone_ = nullptr;
    long long cachedOffset_ = 0, cachedBegin_ = 0, cachedEnd_ = 0;
    long long lastLocal_ = 0; // the previous row's time as written: the record's direction
    SeenTimes seen_;

    int stationColumn_ = -1;
    int qualityColumn_ = -1;
    bool unitInName_ = false;
    bool unitFromValues_ = false;
    std::string lastStation_;
    bool chosenSeen_ = false;
    std::vector<std::string> stations_;
    long long flagged_ = 0;
    long long suspect_ = 0;
    long long nonexistent_ = 0;

    bool columnsKnown_ = false;
    std::size_t columnCount_ = 0;
    std::vector<int> timeColumns_;
    int temperatureColumn_ = -1;
    int lastColumn_ = -1;
    std::string joined_;

    long long rows_ = 0;
    long long skipped_ = 0;
    long long duplicates_ = 0;
    std::string firstSkipped_;
    long long firstSkippedLine_ = 0;
};

// The unit of a source that writes °F as whole numbers and °C with tenths (LCD's standard and
// metric orders): °C when any of the first values has a decimal point.
class UnitScan : public RowSink {
public:
    explicit UnitScan(const RecordSettings& settings) : settings_(settings) {}
    bool Row(const std::vector<std::string_view>& fields, long long) override {
        if (column_ < 0) {
            const Columns columns = FindColumns(fields, settings_, fields.size());
            column_ = columns.temperature;
            return column_ >= 0;
        }
        if (static_cast<std::size_t>(column_) >= fields.size()) return true;
        const std::string_view text = Trimmed(fields[static_cast<std::size_t>(column_)]);
        if (text.empty()) return true;
        tenths = tenths || text.find('.') != std::string_view::npos;
        return ++values_ < kValues && !tenths;
    }
    bool tenths = false;

private:
    static constexpr int kValues = 2000;
    const RecordSettings& settings_;
    int column_ = -1;
    int values_ = 0;
};

} // namespace

RecordReading ReadValues(const std::string& path, const RecordSettings& resolved,
                         long long stationOffset, const ValueSink& each,
                         const std::function<void(double)>& progress) {
    RecordSettings settings = resolved;
    if (settings.unitFromValues) {
        UnitScan scan(settings);
        ReadRows(path, settings, scan);
        if (scan.tenths) settings.temperature_unit = 'C';
    }
    ValueReader reader(path, settings, stationOffset, each);
    ReadRows(path, settings, reader, progress);
    return reader.Finish();
}

} // namespace station
