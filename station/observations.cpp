#include "observations.h"

#include "field_text.h"
#include "message_text.h"
#include "number_text.h"
#include "record/columns.h"
#include "record/record.h"
#include "record/record_clock.h"
#include "record/seen_times.h"
#include "station_error.h"
#include "timestamp.h"

#include <date/tz.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace station {

namespace {

// Field text shown in a message is cut to this many characters.
constexpr std::size_t kShownChars = 60;
// Header names listed in a message about a missing column.
constexpr std::size_t kShownColumns = 20;
// An air temperature, °C: anything beyond is a sentinel of a missing value or a wrong unit.
constexpr double kLowestAir = -100;
constexpr double kHighestAir = 70;
// A month's mean at one clock time, °C.
constexpr double kLowestMean = -90;
constexpr double kHighestMean = 60;
constexpr long long kDay = 86400;

std::string Shown(std::string_view text) {
    std::string shown = "\"";
    shown += EscapeForMessage(text, kShownChars);
    shown += '"';
    return shown;
}

std::string HourText(int minutes) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 100, minutes % 60);
    return text;
}

} // namespace

Temperature ReadTemperature(std::string_view text, const RecordSettings& settings, double& value) {
    text = Trimmed(text);
    if (text.empty()) return Temperature::skipped;
    for (const std::string& missing : settings.missing)
        if (text == missing) return Temperature::skipped;
    if (settings.letterSuffix)
        while (!text.empty() && std::isalpha(static_cast<unsigned char>(text.back())))
            text.remove_suffix(1);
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

// The reading of the rows into the bins.
class BinSink : public RowSink {
public:
    BinSink(const StationFile& file, const RecordSettings& settings, const ValueFilter& each)
        : file_(file), path_(file.observations), settings_(settings), each_(each),
          timeReader_(settings.time_format) {
        binSeconds_ = file.bin_minutes * 60;
        bins_ = static_cast<int>((kDay + binSeconds_ - 1) / binSeconds_);
        sums_.assign(static_cast<std::size_t>(13 * bins_), 0.0);
        counts_.assign(static_cast<std::size_t>(13 * bins_), 0);
        offsets_.assign(static_cast<std::size_t>(13 * bins_), 0);
        stationOffset_ = std::llround(file.utc_offset * 3600);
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

    Record Finish() {
        if (!columnsKnown_)
            FailFile(path_, QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": в файле нет ни "
                                                         "одной строки, даже заголовка"));
        if (rows_ == 0)
            FailFile(path_, QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": после "
                                                         "заголовка нет ни одной строки "
                                                         "наблюдений"));
        Record record;
        record.rows = rows_;
        record.skipped = skipped_;
        record.duplicates = duplicates_;
        record.firstSkipped = firstSkipped_;
        record.firstSkippedLine = firstSkippedLine_;
        record.settings = settings_;
        for (int month = 1; month <= 12; ++month) {
            MonthBins& bins = record.months[static_cast<std::size_t>(month)];
            for (int bin = 0; bin < bins_; ++bin) {
                const std::size_t index = static_cast<std::size_t>(month * bins_ + bin);
                const long long count = counts_[index];
                if (count < file_.min_count) continue;
                const double mean = sums_[index] / static_cast<double>(count);
                if (!std::isfinite(mean))
                    FailFile(path_,
                             QT_TRANSLATE_NOOP("Station",
                                               "Файл наблюдений \"%1\": сумма температур месяца "
                                               "%2 в интервале с %3 вне диапазона чисел с "
                                               "плавающей точкой (double)"),
                             std::to_string(month), HourText(bin * file_.bin_minutes));
                if (!(mean >= kLowestMean && mean <= kHighestMean))
                    FailFile(path_,
                             QT_TRANSLATE_NOOP("Station",
                                               "Файл наблюдений \"%1\": средняя температура "
                                               "месяца %2 в интервале с %3 = %4 °C вне пределов "
                                               "от -90 до 60 °C; проверьте единицу "
                                               "(\"temperature_unit\") и множитель "
                                               "(\"temperature_scale\")"),
                             std::to_string(month), HourText(bin * file_.bin_minutes),
                             model::FormatShortest(mean));
                const double start = bin * binSeconds_;
                const double meanOffset =
                    settings_.binning == Binning::start
                        ? static_cast<double>(offsets_[index]) / static_cast<double>(count)
                        : 0.0;
                bins.hours.push_back(bin * file_.bin_minutes / 60.0);
                bins.times.push_back(meanOffset == 0 ? bins.hours.back()
                                                     : (start + meanOffset) / 3600.0);
                bins.means.push_back(mean);
                bins.counts.push_back(count);
            }
        }
        return record;
    }

private:
    void FindTheColumns(const std::vector<std::string_view>& fields, long long line) {
        columnCount_ = fields.size();
        const Columns columns = FindColumns(fields, settings_, fields.size());
        if (columns.notFound) NoColumn(fields, *columns.notFound, line);
        if (columns.doubled)
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: столбец %3 "
                                                "назван в заголовке дважды"),
                   Shown(*columns.doubled));
        timeColumns_ = columns.time;
        temperatureColumn_ = columns.temperature;
        lastColumn_ = std::max(temperatureColumn_,
                               *std::max_element(timeColumns_.begin(), timeColumns_.end()));
        columnsKnown_ = true;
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
        std::string_view timeText = fields[static_cast<std::size_t>(timeColumns_.front())];
        if (timeColumns_.size() > 1) {
            joined_.clear();
            for (const int column : timeColumns_) {
                if (!joined_.empty()) joined_ += ' ';
                joined_ += Trimmed(fields[static_cast<std::size_t>(column)]);
            }
            timeText = joined_;
        }
        RecordTime time;
        switch (timeReader_.Read(timeText, time)) {
        case TimeReading::ok:
            break;
        case TimeReading::unreadable:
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
        switch (ReadTemperature(temperatureText, settings_, value)) {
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
        const long long utc = Utc(time, timeText, line);
        if (!seen_.Insert(utc)) {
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
        if (each_ && !each_(utc + stationOffset_, value)) return;
        Bin(utc + stationOffset_, value);
    }

    // The time as seconds of UTC since 1970.
    long long Utc(const RecordTime& time, std::string_view text, long long line) {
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
        if (info.result == date::local_info::nonexistent)
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\", строка %2: время %3 "
                                                "не существует в часовом поясе %4: часы в этот "
                                                "день переводились вперёд"),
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

    void Bin(long long stationSeconds, double value) {
        long long day =
            stationSeconds >= 0 ? stationSeconds / kDay : -((-stationSeconds + kDay - 1) / kDay);
        long long second = stationSeconds - day * kDay;
        long long bin = second / binSeconds_;
        long long offset = second - bin * binSeconds_;
        if (settings_.binning == Binning::nearest) {
            const long long next = std::min((bin + 1) * binSeconds_, kDay);
            // Halfway goes to the later start, as a report at hh:30 rounds up.
            if (2 * offset >= next - bin * binSeconds_) {
                ++bin;
                if (bin * binSeconds_ >= kDay) {
                    bin = 0;
                    ++day;
                }
            }
            offset = 0;
        }
        using namespace std::chrono;
        const year_month_day date{sys_days{days{day}}};
        const int month = static_cast<int>(static_cast<unsigned>(date.month()));
        const std::size_t index = static_cast<std::size_t>(month * bins_ + bin);
        sums_[index] += value;
        ++counts_[index];
        offsets_[index] += offset;
    }

    const StationFile& file_;
    const std::string& path_;
    const RecordSettings& settings_;
    const ValueFilter& each_;
    TimeReader timeReader_;
    long long binSeconds_ = 3600;
    int bins_ = 24;
    std::vector<double> sums_;       // [month * bins + bin]
    std::vector<long long> counts_;  // [month * bins + bin]
    std::vector<long long> offsets_; // seconds of the values after their bin's start
    long long stationOffset_ = 0;    // seconds
    long long fixedOffset_ = 0;      // seconds, when the record's clock is a fixed one
    const date::time_zone* zone_ = nullptr;
    long long cachedOffset_ = 0, cachedBegin_ = 0, cachedEnd_ = 0;
    long long lastLocal_ = 0; // the previous row's time as written: the record's direction
    SeenTimes seen_;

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

// The hour of the warmest bin of a month, in local solar time.
double WarmestSolarHour(const MonthBins& bins, const StationFile& file) {
    const std::size_t warmest = static_cast<std::size_t>(
        std::max_element(bins.means.begin(), bins.means.end()) - bins.means.begin());
    const double solar = bins.times[warmest] + file.longitude / 15 - file.utc_offset;
    return std::fmod(std::fmod(solar, 24) + 24, 24);
}

} // namespace

Record ReadObservations(const StationFile& file, const std::function<void(double)>& progress) {
    return ReadObservations(file, progress, nullptr);
}

Record ReadObservations(const StationFile& file, const std::function<void(double)>& progress,
                        const ValueFilter& each) {
    const RecordHead head = RecogniseSource(file.observations);
    RecordSettings settings;
    try {
        settings = ResolveSettings(file.record, head);
    } catch (const StationError& error) {
        // The keys are the station file's: the message names it.
        const model::Message reason =
            error.Format() ? *error.Format() : model::Message(kMessageContext, "%1", error.what());
        throw StationError(model::Message(kMessageContext,
                                          QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": %2"),
                                          PathArg(file.path), reason));
    }
    BinSink sink(file, settings, each);
    ReadRows(file.observations, settings, sink, progress);
    Record record = sink.Finish();
    record.recognised = !file.record.format && !head.format.empty();

    // The warmest hour of a day is in the afternoon; far from it, the record's clock is likely
    // not the one declared.
    std::string months;
    for (int month = 1; month <= 12; ++month) {
        const MonthBins& bins = record.months[static_cast<std::size_t>(month)];
        if (!bins.HasData()) continue;
        const double hour = WarmestSolarHour(bins, file);
        if (std::abs(hour - 15) > 6) months += (months.empty() ? "" : ", ") + std::to_string(month);
    }
    if (!months.empty())
        record.warnings.emplace_back(
            kMessageContext,
            QT_TRANSLATE_NOOP("Station",
                              "Месяцы %1: самое тёплое время суток дальше 6 ч от 15:00 по "
                              "местному солнечному времени; вероятно, часы записи не те: время "
                              "UTC объявлено местным (\"time_zone\"), или неверен знак "
                              "\"utc_offset\" или долготы"),
            months);
    return record;
}

} // namespace station
