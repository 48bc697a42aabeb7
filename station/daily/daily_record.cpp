// A daily record of lowest and highest temperatures read with the hourly record's row reader.
#include "daily_record.h"

#include "field_text.h"
#include "message_text.h"
#include "number_text.h"
#include "observations.h"
#include "progress.h"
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

// Reads a file of daily lowest and highest temperatures into two arrays with one entry for each
// calendar day. ReadDailyRecord settles the format, builds the row settings, and has ReadRows pass
// the rows to a DailySink. There a date goes through Day or CheckedDay, a value through Add, which
// converts and checks it, and Put stores it in arrays that grow around the days met. Finish,
// called once after the last row, cuts them to the days spanned. Missing, flagged, repeated and
// inverted values are counted and left out, while an unreadable date or a missing column ends the
// reading with an error.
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
    // The lengths are compared without trimming. The element may be any of four characters, such
    // as PRCP, so that a file starting with another element is still recognised; GhcnRow passes
    // over such rows.
    if (fields.size() < 4 || fields[0].size() != 11 || fields[1].size() != 8 ||
        fields[2].size() != 4)
        return false;
    return std::all_of(fields[1].begin(), fields[1].end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool IsGhcnHeader(const std::vector<std::string_view>& fields) {
    // Names are compared trimmed, and further columns after the fourth are allowed.
    return fields.size() >= 4 && Trimmed(fields[0]) == "ID" && Trimmed(fields[1]) == "DATE" &&
           Trimmed(fields[2]) == "ELEMENT" && Trimmed(fields[3]) == "DATA_VALUE";
}

// Hands over the first row only.
class FirstRow : public RowSink {
public:
    bool Row(const std::vector<std::string_view>& fields, long long) override {
        // The fields are only views, so their text is copied into strings that last after the
        // reading.
        row.assign(fields.begin(), fields.end());
        return false;
    }
    std::vector<std::string> row;
};

// The layout the rows are read with: the preset of the format, then the user's keys.
RecordSettings Settings(const std::string& format, const DailyOptions& options) {
    RecordSettings s;
    s.daily = true;
    if (format == "ghcn-daily") {
        // A header is not expected here, because DailySink::Row recognises and skips one by
        // itself. Values are in tenths, so 123 becomes 12.3 °C.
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
    // The user's keys come after the preset so that they win over it. A key left out keeps the
    // preset's value.
    ApplyLayoutKeys(o, s);
    if (o.temperature_unit) s.temperature_unit = o.temperature_unit->front();
    if (o.temperature_scale) s.temperature_scale = *o.temperature_scale;
    if (options.date_column) s.time_column = *options.date_column;
    if (options.date_format) s.time_format = *options.date_format;
    // Checked only now, since either sign may come from a default or from the user. With one sign
    // for both, 12,5 could not be told from two fields.
    if (s.decimal == s.delimiter)
        throw StationError(model::Message(
            kMessageContext,
            QT_TRANSLATE_NOOP("Station", "десятичный знак (\"decimal\") и разделитель полей "
                                         "(\"delimiter\") — один знак \"%1\""),
            std::string(1, s.decimal)));
    return s;
}

// A GHCN-Daily station file as the archive serves it (.dly): a line a month and element, the
// station's code, year, month and element, then 31 days of a 5-character value and 3 flags.
constexpr std::size_t kDlyDayStart = 21;
// The value of day d begins at 21 + 8 * (d - 1): at 21 for the 1st and at 261 for the 31st.
constexpr std::size_t kDlyDayWidth = 8;

bool IsDlyLine(const std::vector<std::string_view>& fields) {
    // The line must come as one single field. The length test has to stand first, because the
    // checks below look at characters 11 to 20 without testing the bounds.
    if (fields.size() != 1 || fields[0].size() < kDlyDayStart) return false;
    const std::string_view line = fields[0];
    const auto digits = [&](std::size_t from, std::size_t count) {
        return std::all_of(line.begin() + static_cast<long>(from),
                           line.begin() + static_cast<long>(from + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(11, 6) && std::all_of(line.begin() + 17, line.begin() + 21,
                                        [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Whether `text` is a date of `format` (its %Y, %m and %d and the characters between them) with a
// month and day of the usual ranges that the calendar does not have (2001-02-29, 2010-04-31): a
// date the user wrote in the right form, though no real one.
bool NoSuchDay(std::string_view text, std::string_view format) {
    // The text is walked along the format: 2001-02-29 with %Y-%m-%d gives 2001, 2 and 29, which
    // the calendar lacks, so the answer is true. With month 13 it is false, and the caller reports
    // a date that does not fit the format.
    text = Trimmed(text);
    int year = 0, month = 0, day = 0;
    bool negative = false, haveYear = false, haveMonth = false, haveDay = false;
    std::size_t at = 0;
    // Reads up to the given number of digits and moves on past them; fewer are enough, so a month
    // may be 2 or 02. False when no digit stands there.
    const auto number = [&](std::size_t digits, int& value) {
        const std::size_t from = at;
        while (at < text.size() && at - from < digits && text[at] >= '0' && text[at] <= '9')
            value = value * 10 + (text[at++] - '0');
        return at > from;
    };
    for (std::size_t f = 0; f < format.size(); ++f) {
        if (format[f] == '%' && f + 1 < format.size()) {
            const char directive = format[++f];
            if (directive == 'Y') {
                // The sign is taken apart because number reads digits only.
                negative = at < text.size() && text[at] == '-';
                if (negative) ++at;
                haveYear = number(4, year);
                if (!haveYear) return false;
            } else if (directive == 'm') {
                if (!(haveMonth = number(2, month))) return false;
            } else if (directive == 'd') {
                if (!(haveDay = number(2, day))) return false;
            } else {
                // With any other directive the day cannot be worked out here, so nothing is
                // claimed about it.
                return false;
            }
        } else if (at < text.size() && text[at] == format[f]) {
            ++at;
        } else {
            return false;
        }
    }
    // Text left over after the format, or a format lacking one of the three parts, gives no answer
    // about the day.
    if (at != text.size() || !haveYear || !haveMonth || !haveDay) return false;
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    const std::chrono::year_month_day date{std::chrono::year{negative ? -year : year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    return !date.ok();
}

// Rounded as a reader thinks of a temperature: 999.9, not 999.9000000000001.
std::string Rounded(double celsius) {
    return model::FormatShortest(std::round(celsius * 100) / 100);
}

// Takes the rows in file order and keeps one value for each day and element. The path, the options
// and the settings are held by reference, so they must outlive the sink.
class DailySink : public RowSink {
public:
    DailySink(const std::string& path, const std::string& format, const DailyOptions& options,
              const RecordSettings& settings)
        : path_(path), ghcn_(format == "ghcn-daily"), options_(options), settings_(settings),
          dates_(settings.time_format) {}

    bool Row(const std::vector<std::string_view>& fields, long long line) override {
        if (ghcn_) {
            // A header is accepted only as the very first row. A repeated one further down is
            // refused by GhcnRow, as "ID" is not 11 characters long.
            if (!started_ && IsGhcnHeader(fields)) {
                started_ = true;
                return true;
            }
            started_ = true;
            GhcnRow(fields, line);
            return true;
        }
        if (!started_) {
            // The first row fixes the columns in either case. Without a header it is data as well
            // and goes on to PlainRow.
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
        record.duplicates = duplicates_;
        // any_ is set by missing and flagged values too, so a file holding nothing else passes
        // here with no complete day; RequireDays is the check for that.
        if (!any_)
            FailFile(path_, QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\": в нём "
                                                         "нет ни одной строки с датой и "
                                                         "температурой"));
        record.first = std::chrono::sys_days{std::chrono::days{lo_}};
        // Index 0 of the arrays is day base_, and there may be spare room at both ends. With base_
        // 100, lo_ 120 and hi_ 129 the entries 20 to 29 are copied, ten days.
        const auto from = tmin_.begin() + (lo_ - base_);
        const auto to = tmin_.begin() + (hi_ - base_ + 1);
        record.tmin.assign(from, to);
        record.tmax.assign(tmax_.begin() + (lo_ - base_), tmax_.begin() + (hi_ - base_ + 1));
        // Swapping with an empty vector gives the memory back, which clear() need not do. Nothing
        // is left for a second call of Finish.
        std::vector<double>().swap(tmin_);
        std::vector<double>().swap(tmax_);
        for (std::size_t i = 0; i < record.tmin.size(); ++i) {
            if (std::isnan(record.tmin[i]) || std::isnan(record.tmax[i])) continue;
            // Nothing tells which of the two values is wrong, so the day loses both. Equal values
            // are kept and count as a complete day.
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
        // PlainRow takes this as the most fields a row may have.
        columnCount_ = fields.size();
        for (const bool isMax : {false, true}) {
            // FindColumns looks up one temperature column at a time, so it runs once for the
            // lowest and once for the highest, each time with the same date columns.
            RecordSettings lookup = settings_;
            lookup.temperature_column = isMax ? options_.tmax_column.value_or("tmax")
                                              : options_.tmin_column.value_or("tmin");
            const station::Columns columns = FindColumns(fields, lookup, fields.size());
            if (columns.notFound) {
                std::string shown;
                // No more than 20 columns are named, so that a very wide table still gives a short
                // message.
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
        // The highest index in use: a row may end early as long as it reaches this column.
        lastColumn_ = std::max({tminColumn_, tmaxColumn_,
                                *std::max_element(dateColumns_.begin(), dateColumns_.end())});
    }

    void PlainRow(const std::vector<std::string_view>& fields, long long line) {
        ++rows_;
        // A surplus field would shift those after it. With three columns and a comma as delimiter,
        // "2001-01-05,-3,5,4" would give a highest temperature of 5 instead of 4, so the row is
        // refused before any value is read.
        if (fields.size() > columnCount_)
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station",
                                     "Файл суточных наблюдений \"%1\", строка %2: в строке %3 "
                                     "полей, а в %4 — %5; лишнее поле бывает от десятичной "
                                     "запятой (\"decimal\") или чужого разделителя "
                                     "(\"delimiter\")"),
                   std::to_string(fields.size()),
                   settings_.header
                       ? model::Message("Station", QT_TRANSLATE_NOOP("Station", "заголовке"))
                       : model::Message("Station", QT_TRANSLATE_NOOP("Station", "первой строке")),
                   std::to_string(columnCount_));
        if (static_cast<std::size_t>(lastColumn_) >= fields.size())
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: в "
                                                "строке %3 полей, а нужно не меньше %4"),
                   std::to_string(fields.size()), std::to_string(lastColumn_ + 1));
        // joined_ is a buffer reused from row to row, and the view may point into it, so the text
        // must be used before the next row.
        const std::string_view dateText = JoinedColumns(fields, dateColumns_, joined_);
        const long long day = Day(dateText, line);
        // The two values are stored apart: a missing lowest temperature does not stop the highest
        // from being kept.
        Add(day, false, fields[static_cast<std::size_t>(tminColumn_)], line);
        Add(day, true, fields[static_cast<std::size_t>(tmaxColumn_)], line);
    }

    void GhcnRow(const std::vector<std::string_view>& fields, long long line) {
        // Tested first, since a .dly line comes as a single field and would fail the check of the
        // comma-separated form.
        if (IsDlyLine(fields)) {
            DlyLine(fields[0], line);
            return;
        }
        if (!IsGhcnRow(fields))
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station",
                                     "Файл суточных наблюдений \"%1\", строка %2: это не строка "
                                     "GHCN-Daily (ID,DATE,ELEMENT,DATA_VALUE,M_FLAG,Q_FLAG,"
                                     "S_FLAG,OBS_TIME: код станции из 11 знаков, дата ГГГГММДД, "
                                     "элемент из 4 букв)"));
        const std::string_view element = fields[2];
        // Rows of other elements leave before the station check and before the count, so rows_
        // holds only those of TMIN and TMAX.
        if (element != "TMIN" && element != "TMAX") return;
        // The first TMIN or TMAX row names the station; a later one must carry exactly the same
        // code.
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
            // Storing NaN also marks the value as seen, so a later row for the same day and
            // element counts as a duplicate and does not fill the gap.
            Put(day, isMax, kNaN);
            return;
        }
        Add(day, isMax, fields[3], line);
    }

    // A month of one element of the .dly form: its days that the calendar has.
    void DlyLine(std::string_view text, long long line) {
        // The fixed places are the station at 0, the year at 11, the month at 15 and the element
        // at 17. IsDlyLine has checked the length.
        const std::string_view id = text.substr(0, 11);
        const std::string_view element = text.substr(17, 4);
        if (element != "TMIN" && element != "TMAX") return;
        if (stationId_.empty()) {
            stationId_ = id;
        } else if (id != stationId_) {
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: "
                                                "станция %3, а выше в файле — %4; в файле должна "
                                                "быть одна станция"),
                   Shown(id), Shown(stationId_));
        }
        ++rows_;
        // IsDlyLine has made sure that these six characters are digits, so the conversion cannot
        // fail.
        const int year = std::stoi(std::string(text.substr(11, 4)));
        const unsigned month = static_cast<unsigned>(std::stoi(std::string(text.substr(15, 2))));
        const bool isMax = element == "TMAX";
        for (unsigned d = 1; d <= 31; ++d) {
            const std::chrono::year_month_day date{std::chrono::year{year},
                                                   std::chrono::month{month}, std::chrono::day{d}};
            if (!date.ok()) continue; // the 31st of April and the like stand empty
            const std::size_t at = kDlyDayStart + kDlyDayWidth * (d - 1);
            // A line cut short is accepted: days beyond its end read as empty. Empty days and the
            // filler are passed over below without being counted as missing.
            const std::string_view value = at < text.size() ? Trimmed(text.substr(at, 5)) : "";
            // Checked before the value is looked at, so a year 0 is refused even on a day without
            // one.
            const long long day = CheckedDay(std::chrono::sys_days{date}.time_since_epoch().count(),
                                             text.substr(11, 6), line);
            // The form's filler of the days without a value.
            if (value.empty() || value == "-9999") continue;
            // The five characters of the value are followed by three flags, and the middle one is
            // the quality flag: for the 1st it stands at 21 + 6 = 27. Anything but a blank there
            // discards the value.
            if (at + 6 < text.size() && text[at + 6] != ' ') {
                ++flagged_;
                Put(day, isMax, kNaN);
                continue;
            }
            Add(day, isMax, value, line);
        }
    }

    long long Day(std::string_view text, long long line) {
        RecordTime time;
        const TimeReading reading = dates_.Read(text, time);
        // NoSuchDay looks again at a text the reader could not take, so that a date like
        // 2001-02-29 is called a day that does not exist instead of sending the user to change the
        // format.
        if (reading == TimeReading::noSuchDate ||
            (reading == TimeReading::unreadable && NoSuchDay(text, settings_.time_format)))
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: дата "
                                                "%3: такого дня в календаре нет"),
                   Shown(text));
        if (reading != TimeReading::ok)
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: дата "
                                                "%3 не читается по формату %4 (\"date_format\")"),
                   Shown(text), Shown(settings_.time_format));
        const long long seconds = time.local.count();
        // Rounded down, so that times before 1970 fall on the right day: -1 second gives -(86400 /
        // 86400) = -1, the last day of 1969. Any time of day is dropped.
        return CheckedDay(seconds >= 0 ? seconds / kSecondsPerDay
                                       : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay),
                          text, line);
    }

    // A day of the years from 1 on: a year 0 or before is a mistyped one.
    long long CheckedDay(long long day, std::string_view text, long long line) {
        const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
        if (static_cast<int>(date.year()) < 1)
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: дата "
                                                "%3 — год %4, а годы считаются с 1-го"),
                   Shown(text), std::to_string(static_cast<int>(date.year())));
        return day;
    }

    // One value of one day, kept by its day: the first value of a day and element counts, a
    // later one is a duplicate. The memory is the days spanned, never the rows read.
    void Put(long long day, bool isMax, double celsius) {
        // The first value sets the base and gives the three arrays one entry each.
        if (!any_) {
            any_ = true;
            base_ = lo_ = hi_ = day;
            tmin_.assign(1, kNaN);
            tmax_.assign(1, kNaN);
            seen_.assign(1, 0);
        }
        const long long lo = std::min(lo_, day);
        const long long hi = std::max(hi_, day);
        // This comes before the arrays grow or lo_ and hi_ change, so one mistyped year is refused
        // without taking memory for the span.
        if (hi - lo + 1 > kMaxSpanDays)
            FailFile(path_,
                     QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\": даты от %2 "
                                                  "до %3 — больше двух тысяч лет; вероятно, год "
                                                  "записан с ошибкой"),
                     DateText(lo), DateText(hi));
        const long long size = static_cast<long long>(tmin_.size());
        if (day < base_ || day >= base_ + size) {
            // Grown by as much again, within the longest span either way, so that growing stays
            // cheap whatever the order of the days.
            const long long extra = std::max<long long>(size, 64);
            // With one entry at day 100, day 99 moves the base to 99 - 64 = 35. The limit never
            // cuts off the new day, because the span was checked above and hi - kMaxSpanDays is
            // therefore below lo.
            const long long newBase =
                day < base_ ? std::max(day - extra, hi - kMaxSpanDays) : base_;
            const long long newEnd =
                day >= base_ + size ? std::min(day + 1 + extra, lo + kMaxSpanDays) : base_ + size;
            // Old entries move up by base_ - newBase, so each still belongs to the same day. This
            // uses the old base_, which may change only after all three arrays have grown.
            const auto grow = [&](auto& values, auto fill) {
                using Vector = std::remove_reference_t<decltype(values)>;
                Vector grown(static_cast<std::size_t>(newEnd - newBase), fill);
                std::copy(values.begin(), values.end(), grown.begin() + (base_ - newBase));
                values.swap(grown);
            };
            grow(tmin_, kNaN);
            grow(tmax_, kNaN);
            grow(seen_, static_cast<unsigned char>(0));
            base_ = newBase;
        }
        lo_ = lo;
        hi_ = hi;
        const std::size_t index = static_cast<std::size_t>(day - base_);
        // Tmin and Tmax have a bit each, so 3 means both were given. NaN cannot serve as the mark,
        // since it also stands for a value read as missing or flagged.
        const unsigned char bit = isMax ? 2 : 1;
        if (seen_[index] & bit) {
            ++duplicates_;
            return;
        }
        seen_[index] |= bit;
        (isMax ? tmax_ : tmin_)[index] = celsius;
    }

    void Add(long long day, bool isMax, std::string_view text, long long line) {
        double value = 0;
        switch (ReadTemperature(text, settings_, value)) {
        case Temperature::value:
            break;
        case Temperature::skipped:
            // Counted before Put, so a missing value in a repeated row raises both missing_ and
            // duplicates_.
            ++missing_;
            Put(day, isMax, kNaN);
            return;
        case Temperature::outOfRange:
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\", строка %2: "
                                                "температура %3 вне диапазона чисел с "
                                                "плавающей точкой (double)"),
                   Shown(text));
        }
        // The scale comes before the unit: 500 with a scale of 0.1 and unit F is 50 °F, which is
        // 10 °C.
        value *= settings_.temperature_scale;
        if (settings_.temperature_unit == 'F') value = (value - 32) * 5 / 9;
        if (settings_.temperature_unit == 'K') value -= 273.15;
        // Written as a negation so that NaN, for which every comparison is false, is refused too.
        // Both limits themselves are accepted.
        if (!(value >= kLowestAir && value <= kHighestAir))
            FailAt(path_, line,
                   QT_TRANSLATE_NOOP("Station",
                                     "Файл суточных наблюдений \"%1\", строка %2: температура %3 "
                                     "— это %4 °C, а воздух бывает от -100 до +70 °C; если это "
                                     "знак пропуска, впишите его в \"missing\", если другая "
                                     "единица — задайте \"temperature_unit\" и "
                                     "\"temperature_scale\""),
                   Shown(text), Rounded(value));
        Put(day, isMax, value);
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
    // The days read so far, from base_ on: Tmin, Tmax, and which of them a row gave (1, 2).
    bool any_ = false;
    // Once any_ is set, base_ <= lo_ <= hi_ < base_ + tmin_.size() holds, and tmin_, tmax_ and
    // seen_ have one length.
    long long base_ = 0;
    long long lo_ = 0;
    long long hi_ = 0;
    std::vector<double> tmin_;
    std::vector<double> tmax_;
    std::vector<unsigned char> seen_;
    long long duplicates_ = 0;
    // A .dly line counts as one row though it holds a month, while the other counters here go by
    // single values.
    long long rows_ = 0;
    long long missing_ = 0;
    long long flagged_ = 0;
};

} // namespace

bool DailyRecord::Complete(std::size_t index) const {
    // An index past the end is simply not complete. Only tmin's size is tested, so both arrays
    // must have the same length, as Finish makes them.
    return index < tmin.size() && !std::isnan(tmin[index]) && !std::isnan(tmax[index]);
}

void RequireDays(const DailyRecord& record, const std::string& path) {
    // Reading alone accepts a record without a complete day; a caller that needs one calls this,
    // and the counts in the message show where the values went.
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
    // The counters never go below zero, so a sum of 0 means that nothing was left out and there is
    // nothing to tell.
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
    // A format given by the user is taken without opening the file.
    if (options.format) return *options.format;
    RecordSettings plain;
    plain.daily = true;
    // Of the layout only the encoding is used for this look at the first row; the other keys wait
    // for the full reading.
    if (options.layout.encoding) plain.encoding = *options.layout.encoding;
    FirstRow sink;
    try {
        ReadRows(path, plain, sink);
    } catch (const StationError&) {
        return "csv"; // the reading proper says what is wrong
    }
    // A file without rows leaves no fields, matches none of the three forms and is taken as csv.
    std::vector<std::string_view> fields(sink.row.begin(), sink.row.end());
    return IsGhcnHeader(fields) || IsGhcnRow(fields) || IsDlyLine(fields) ? "ghcn-daily" : "csv";
}

DailyRecord ReadDailyRecord(const DailyOptions& options,
                            const std::function<void(double)>& progress) {
    const std::string format = DailyFormat(options.file, options);
    // The sink refers to these settings, so they have to live until Finish has returned.
    const RecordSettings settings = Settings(format, options);
    DailySink sink(options.file, format, options, settings);
    // Every piece read is a chance to stop (Ctrl+C), a compressed file's too.
    ReadRows(options.file, settings, sink, [&](double read) {
        if (progress)
            progress(read);
        else
            model::ReportProgress(read);
    });
    return sink.Finish();
}

} // namespace station
