// libFuzzer target for the station reader. The input's first line says what its rest is:
//   json                                  a station file
//   record FORMAT [BIN [MIN_COUNT [UTC]]] a record read with a source's preset, or "auto" for the
//                                         source recognised from its head ("csv": the columns
//                                         "date" and "temperature"); a station's bin minutes,
//                                         min_count and utc_offset (hours)
//   time [FORMAT]                         lines of timestamps, ISO 8601 or in a strftime format
//   daily [FORMAT [cancel]]               a daily record of Tmin and Tmax, "csv", "ghcn-daily" or
//                                         "auto" (the format recognised); with "cancel" the
//                                         reading is cancelled at its first progress report
//   station [cancel]                      a station file, a line "----", its record; the two are
//                                         written into one folder and the station is loaded, and
//                                         with "cancel" the load is cancelled at its first
//                                         progress report
// Beyond the sanitizers, the reader must keep its promises whatever the bytes: only a
// StationError (or the Cancelled thrown by the progress callback) leaves it; its messages are
// valid UTF-8 without control characters, of a sane length, and the same as the message a
// window translates; the bins of each month lie ascending on the grid, with finite means in the
// reader's range and at least min_count values, and every row read is counted once (binned,
// skipped or a duplicate); what the station file writes it reads back as the same station; the
// preview and the summary agree with the reading; a timestamp reads alike on a fresh reader and
// on one that has read other rows.

#include "daily/daily_record.h"
#include "message.h"
#include "progress.h"
#include "record/record.h"
#include "station.h"
#include "station_error.h"
#include "timestamp.h"

#include <date/date.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace station;

// A message that lists a header's columns is the longest the reader forms: twenty names of 60
// characters, each escaped character at most 4 bytes, and the paths.
constexpr std::size_t kLongestMessage = 16 * 1024;
// The rows the preview is asked for.
constexpr int kPreviewRows = 5;
// The line between the station file and its record in a "station" input.
constexpr std::string_view kRecordSeparator = "\n----\n";

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "station reader: %s\n", what.c_str());
    std::abort();
}

// The folder of the files of one input, emptied before each.
struct Folder {
    Folder() {
        char name[] = "/tmp/fuzz-station-XXXXXX";
        if (!mkdtemp(name)) Fail("no temporary folder");
        path = name;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File(const char* name) const { return (fs::path(path) / name).string(); }
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path, ec))
            fs::remove_all(entry.path(), ec);
    }
    std::string path;
};

const Folder& TheFolder() {
    static const Folder folder;
    return folder;
}

void Write(const std::string& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file) Fail("cannot write " + path);
}

bool ValidUtf8(std::string_view text) {
    // ICU's conversion with no substitute character refuses every ill-formed sequence
    // (overlong forms, surrogates, code points beyond U+10FFFF, cut sequences).
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), -1,
                         nullptr, &status);
    return status != U_INVALID_CHAR_FOUND && status != U_ILLEGAL_ARGUMENT_ERROR;
}

void CheckText(const std::string& text, const char* what) {
    if (text.empty()) Fail(std::string(what) + " is empty");
    if (text.size() > kLongestMessage)
        Fail(std::string(what) + " of " + std::to_string(text.size()) + " bytes");
    if (!ValidUtf8(text)) Fail(std::string(what) + " is not UTF-8: " + text);
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return (static_cast<unsigned char>(c) < 0x20) || c == 0x7F; }))
        Fail(std::string(what) + " holds a control character: " + text);
}

void CheckMessage(const model::Message& message, const char* what) {
    CheckText(model::Text(message), what);
}

void CheckError(const model::UserError& error) {
    CheckText(error.what(), "an error's text");
    // The window shows the message's translation: it must say what what() says.
    if (error.Format() && model::Text(*error.Format()) != error.what())
        Fail(std::string("an error's message differs from its text: ") + error.what());
}

// Runs `work`; the text of the StationError it throws, or nothing when it returns. A Cancelled
// is let through where `cancelled` is given, and noted there.
template <typename Work>
std::optional<std::string> ErrorOf(Work&& work, bool* cancelled = nullptr) {
    try {
        work();
        return std::nullopt;
    } catch (const model::Cancelled& error) {
        if (!cancelled) Fail(std::string("Cancelled escaped: ") + error.what());
        *cancelled = true;
        return std::string(error.what());
    } catch (const StationError& error) {
        CheckError(error);
        return std::string(error.what());
    } catch (const std::exception& error) {
        Fail(std::string("escaped: ") + typeid(error).name() + ": " + error.what());
    } catch (...) {
        Fail("an exception that is no std::exception escaped");
    }
}

// Runs work that never throws.
template <typename Work> auto NoThrow(Work&& work, const char* what) {
    try {
        return work();
    } catch (const std::exception& error) {
        Fail(std::string(what) + " threw " + typeid(error).name() + ": " + error.what());
    } catch (...) {
        Fail(std::string(what) + " threw");
    }
}

bool IsFormat(const std::string& name) {
    return std::find(std::begin(kFormats), std::end(kFormats), name) != std::end(kFormats);
}

void CheckStationFile(const StationFile& file) {
    if (file.name.empty() || file.name.find('\0') != std::string::npos) Fail("a bad name");
    if (file.observations.empty() || file.observations.find('\0') != std::string::npos)
        Fail("a bad record path");
    if (!(file.latitude >= -90 && file.latitude <= 90)) Fail("latitude out of range");
    if (!(file.longitude >= -180 && file.longitude <= 180)) Fail("longitude out of range");
    if (!(file.utc_offset >= -14 && file.utc_offset <= 14)) Fail("utc_offset out of range");
    if (file.bin_minutes < 1 || file.bin_minutes > 1440) Fail("bin_minutes out of range");
    if (file.min_count < 1) Fail("min_count below 1");
    if (!(std::isfinite(file.kNight) && file.kNight >= 0.0005)) Fail("kNight out of range");
    if (file.record.format && !IsFormat(*file.record.format)) Fail("an unknown format");
}

auto OptionsTuple(const RecordOptions& o) {
    return std::tie(o.format, o.delimiter, o.comment, o.skip_lines, o.header, o.encoding, o.decimal,
                    o.missing, o.time_column, o.temperature_column, o.time_format, o.time_zone,
                    o.temperature_unit, o.temperature_scale, o.binning, o.station_id, o.suspect,
                    o.nonexistent_times);
}

bool SamePath(const std::string& a, const std::string& b) {
    return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

// What the station file writes it reads back as the same station.
void CheckRoundTrip(const StationFile& file, const Folder& folder) {
    const std::string copyPath = folder.File("copy.json");
    if (const auto error = ErrorOf([&] { WriteStationFile(file, copyPath); }))
        Fail("the station file was not written: " + *error);
    StationFile copy;
    if (const auto error = ErrorOf([&] { copy = ReadStationFile(copyPath); }))
        Fail("the written station file does not read: " + *error);
    const auto station = [](const StationFile& f) {
        return std::tie(f.name, f.latitude, f.longitude, f.utc_offset, f.utc_offset_from_zone,
                        f.bin_minutes, f.min_count, f.kNight);
    };
    if (station(copy) != station(file)) Fail("the written station file reads otherwise");
    if (OptionsTuple(copy.record) != OptionsTuple(file.record))
        Fail("the written record keys read otherwise");
    if (!SamePath(copy.observations, file.observations))
        Fail("the written record path reads as another: " + file.observations + " -> " +
             copy.observations);
}

void CheckRecord(const Record& record, const StationFile& file) {
    // Rows left out: without a temperature, flagged erroneous, suspect ones dropped, local times
    // that do not exist, times given again; each row at most once.
    const long long left = record.skipped + record.flagged +
                           (record.settings.dropSuspect ? record.suspect : 0) + record.nonexistent +
                           record.duplicates;
    if (record.rows < 1 || record.skipped < 0 || record.duplicates < 0 || record.flagged < 0 ||
        record.suspect < 0 || record.nonexistent < 0 || left > record.rows)
        Fail("row counts out of range");
    if (record.clock.empty()) Fail("no clock");
    if (!IsFormat(record.settings.format)) Fail("read with an unknown format");
    const auto& empty = record.months[0];
    if (!empty.hours.empty() || !empty.times.empty() || !empty.means.empty() ||
        !empty.counts.empty())
        Fail("bins in month 0");
    const double binHours = file.bin_minutes / 60.0;
    long long binned = 0;
    for (int month = 1; month <= 12; ++month) {
        const MonthBins& bins = record.months[static_cast<std::size_t>(month)];
        const std::size_t n = bins.hours.size();
        if (bins.times.size() != n || bins.means.size() != n || bins.counts.size() != n)
            Fail("a month's bins of unequal lengths");
        for (std::size_t i = 0; i < n; ++i) {
            const double hour = bins.hours[i];
            const long long step = std::llround(hour * 60 / file.bin_minutes);
            if (step < 0 || step * file.bin_minutes >= 1440 ||
                hour != static_cast<double>(step * file.bin_minutes) / 60.0)
                Fail("a bin off the grid");
            if (i > 0 && !(hour > bins.hours[i - 1])) Fail("bins not ascending");
            const double time = bins.times[i];
            if (record.settings.binning == Binning::nearest
                    ? time != hour
                    : !(time >= hour - 1e-9 && time < std::min(hour + binHours, 24.0) + 1e-9))
                Fail("a bin's time outside the bin");
            const double mean = bins.means[i];
            if (!std::isfinite(mean) || mean < -90 || mean > 60) Fail("a bin's mean out of range");
            if (bins.counts[i] < file.min_count) Fail("a bin kept with fewer than min_count");
            binned += bins.counts[i];
        }
    }
    const long long counted = record.rows - left;
    // Bins below min_count are dropped; with a min_count of 1 every value counted is in a bin.
    if (binned > counted || (file.min_count == 1 && binned != counted))
        Fail("rows " + std::to_string(record.rows) + ", skipped " + std::to_string(record.skipped) +
             ", duplicates " + std::to_string(record.duplicates) + ", yet " +
             std::to_string(binned) + " values in bins");
    for (const model::Message& warning : record.warnings)
        CheckMessage(warning, "a warning");
}

int MonthsWithData(const Record& record) {
    return static_cast<int>(std::count_if(record.months.begin() + 1, record.months.end(),
                                          [](const MonthBins& m) { return m.HasData(); }));
}

// The summary says what the reading found, or the same fault.
void CheckSummary(const RecordSummary& summary, const Record* record,
                  const std::optional<std::string>& error) {
    if (record) {
        if (summary.problem) Fail("the summary finds a fault the reading did not");
        if (summary.rows != record->rows || summary.skipped != record->skipped ||
            summary.duplicates != record->duplicates ||
            summary.monthsWithData != MonthsWithData(*record))
            Fail("the summary's counts differ from the reading's");
        return;
    }
    if (!summary.problem) Fail("the summary misses the reading's fault: " + *error);
    if (model::Text(summary.problem->message) != *error)
        Fail("the summary's fault differs: " + model::Text(summary.problem->message) + " / " +
             *error);
    if (summary.problem->line < 0) Fail("a fault on a negative line");
    if (summary.rows || summary.skipped || summary.duplicates || summary.monthsWithData)
        Fail("counts beside a fault");
}

void CheckPreview(const RecordPreview& preview) {
    if (preview.rows.size() > static_cast<std::size_t>(kPreviewRows) ||
        preview.lines.size() != preview.rows.size())
        Fail("a preview of too many rows");
    for (std::size_t i = 0; i < preview.lines.size(); ++i)
        if (preview.lines[i] < 1 || (i > 0 && preview.lines[i] <= preview.lines[i - 1]))
            Fail("preview lines not ascending");
    for (const int column : preview.timeColumns)
        if (column < 0 || static_cast<std::size_t>(column) >= preview.columns.size())
            Fail("a time column outside the header");
    if (preview.temperatureColumn < -1 ||
        (preview.temperatureColumn >= 0 &&
         static_cast<std::size_t>(preview.temperatureColumn) >= preview.columns.size()))
        Fail("a temperature column outside the header");
    if (preview.problem) CheckMessage(preview.problem->message, "a preview's fault");
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

template <typename Number> bool Read(std::string_view text, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

int FuzzJson(std::string_view text, const Folder& folder) {
    const std::string path = folder.File("station.json");
    Write(path, text);
    StationFile file;
    if (ErrorOf([&] { file = ReadStationFile(path); })) return 0;
    CheckStationFile(file);
    CheckRoundTrip(file, folder);
    return 0;
}

int FuzzRecord(const std::vector<std::string_view>& words, std::string_view text,
               const Folder& folder) {
    StationFile file;
    file.path = folder.File("station.json");
    file.name = "fuzz";
    file.observations = folder.File("record.csv");
    if (words.size() < 2 || words.size() > 5) return -1;
    if (words[1] != "auto") {
        if (!IsFormat(std::string(words[1]))) return -1;
        file.record.format = std::string(words[1]);
    }
    // The plain layout has no preset of columns.
    if (words[1] == "csv") {
        file.record.time_column = std::vector<std::string>{"date"};
        file.record.temperature_column = "temperature";
    }
    if (words.size() > 2 &&
        (!Read(words[2], file.bin_minutes) || file.bin_minutes < 1 || file.bin_minutes > 1440))
        return -1;
    if (words.size() > 3 && (!Read(words[3], file.min_count) || file.min_count < 1)) return -1;
    if (words.size() > 4 &&
        (!Read(words[4], file.utc_offset) || !(file.utc_offset >= -14 && file.utc_offset <= 14)))
        return -1;
    Write(file.observations, text);

    const RecordPreview preview = NoThrow(
        [&] { return PreviewRecord(file.observations, file.record, kPreviewRows); }, "the preview");
    CheckPreview(preview);
    std::optional<Record> record;
    const auto error = ErrorOf([&] { record = ReadObservations(file); });
    if (record) {
        CheckRecord(*record, file);
        const RecordHead head =
            NoThrow([&] { return RecogniseSource(file.observations); }, "recognising the source");
        if (record->recognised != (!file.record.format && !head.format.empty()))
            Fail("recognised is not what the head says");
        if (preview.problem) Fail("the preview finds a fault the reading did not");
    }
    CheckSummary(NoThrow([&] { return SummariseRecord(file); }, "the summary"),
                 record ? &*record : nullptr, error);
    return 0;
}

int FuzzTime(std::string_view format, std::string_view text) {
    // One reader for all the lines, as a record's rows are read: what it read before must not
    // change what it reads now.
    TimeReader kept{std::string(format)};
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        RecordTime time, fresh;
        const TimeReading reading = NoThrow([&] { return kept.Read(line, time); }, "a time");
        const TimeReading again =
            NoThrow([&] { return TimeReader{std::string(format)}.Read(line, fresh); }, "a time");
        if (reading != again) Fail("a time reads otherwise on a fresh reader");
        if (reading != TimeReading::ok) continue;
        if (time.local != fresh.local || time.offset != fresh.offset)
            Fail("a time reads otherwise on a fresh reader");
        if (!format.empty()) continue;
        // An ISO time read is one of the calendar: written back, it reads as the same second.
        const date::sys_seconds local{time.local};
        const date::year_month_day day{date::floor<date::days>(local)};
        if (!day.ok()) Fail("an ISO time of no day");
        if (int(day.year()) > 9999) continue; // 9999-12-31T24:00
        RecordTime back;
        const std::string written = date::format("%Y-%m-%dT%H:%M:%S", local);
        if (ReadIsoTime(written, back) != TimeReading::ok || back.local != time.local)
            Fail("an ISO time does not read back: " + written);
    }
    return 0;
}

int FuzzStation(bool cancel, std::string_view text, const Folder& folder) {
    const std::string stationPath = folder.File("station.json");
    const std::size_t split = text.find(kRecordSeparator);
    Write(stationPath, text.substr(0, split));
    if (split != std::string_view::npos)
        Write(folder.File("record.csv"), text.substr(split + kRecordSeparator.size()));
    StationFile file;
    if (ErrorOf([&] { file = ReadStationFile(stationPath); })) return 0;
    CheckStationFile(file);

    double last = 0;
    int reports = 0;
    const auto progress = [&](double fraction) {
        if (!(fraction >= last && fraction <= 1)) Fail("progress goes back or beyond 1");
        last = fraction;
        ++reports;
        if (cancel) throw model::Cancelled("cancelled");
    };
    std::optional<Station> loaded;
    bool cancelled = false;
    const auto error =
        ErrorOf([&] { loaded = LoadStation(file, progress); }, cancel ? &cancelled : nullptr);
    if (loaded) {
        // A record that loads is not empty, so its reading reports progress at least once.
        if (cancel) Fail("a cancelled load went on");
        if (reports == 0 || last != 1) Fail("a load ended before its progress reached 1");
        CheckRecord(loaded->record, loaded->file);
        if (MonthsWithData(loaded->record) == 0) Fail("a station without a month of data");
    }
    if (cancel) return 0;
    // The summary reads what the load reads; the load refuses a record without temperatures or
    // without a month of data besides.
    const RecordSummary summary = NoThrow([&] { return SummariseRecord(file); }, "the summary");
    if (loaded) {
        CheckSummary(summary, &loaded->record, std::nullopt);
    } else if (!summary.problem) {
        const bool noTemperature = summary.rows > 0 && summary.skipped == summary.rows;
        if (!noTemperature && summary.monthsWithData > 0)
            Fail("the load failed where the summary finds no fault: " + *error);
    } else if (model::Text(summary.problem->message) != *error) {
        Fail("the summary's fault differs: " + model::Text(summary.problem->message) + " / " +
             *error);
    }
    return 0;
}

// The daily reader keeps what the days span, never more than its bound, and every day it keeps
// is whole or empty in the air's range.
int FuzzDaily(const std::vector<std::string_view>& words, std::string_view text,
              const Folder& folder) {
    if (words.size() > 3) return -1;
    DailyOptions options;
    options.file = folder.File("daily.csv");
    if (words.size() > 1 && words[1] != "auto") {
        if (words[1] != "csv" && words[1] != "ghcn-daily") return -1;
        options.format = std::string(words[1]);
    }
    const bool cancel = words.size() == 3;
    if (cancel && words[2] != "cancel") return -1;
    Write(options.file, text);
    std::optional<DailyRecord> record;
    bool cancelled = false;
    ErrorOf(
        [&] {
            record = ReadDailyRecord(options, [&](double fraction) {
                if (!(fraction >= 0 && fraction <= 1)) Fail("daily progress beyond 0…1");
                if (cancel) throw model::Cancelled("cancelled");
            });
        },
        cancel ? &cancelled : nullptr);
    if (!record) return 0;
    if (cancel) Fail("a cancelled daily reading went on");
    if (record->tmin.size() != record->tmax.size() || record->tmin.empty())
        Fail("the daily record's Tmin and Tmax differ in length");
    if (record->tmin.size() > 1000000) Fail("the daily record spans more than its bound");
    long long days = 0;
    for (std::size_t i = 0; i < record->Size(); ++i) {
        for (const double value : {record->tmin[i], record->tmax[i]})
            if (!std::isnan(value) && !(value >= -100 && value <= 70))
                Fail("a daily value out of the air's range");
        if (!record->Complete(i)) continue;
        if (record->tmin[i] > record->tmax[i]) Fail("a day's Tmin above its Tmax");
        ++days;
    }
    if (days != record->days) Fail("the daily record's count of days is wrong");
    if (static_cast<int>(std::chrono::year_month_day{record->Date(0)}.year()) < 1)
        Fail("a daily record of a year before 1");
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return -1;
    const std::string_view choice = input.substr(0, newline);
    const std::string_view text = input.substr(newline + 1);
    const std::vector<std::string_view> words = Words(choice);
    if (words.empty()) return -1;
    const Folder& folder = TheFolder();
    folder.Clear();
    if (words[0] == "json" && words.size() == 1) return FuzzJson(text, folder);
    if (words[0] == "record") return FuzzRecord(words, text, folder);
    if (words[0] == "time") {
        const std::size_t at = choice.find("time") + 4;
        return FuzzTime(at < choice.size() ? choice.substr(at + 1) : std::string_view(), text);
    }
    if (words[0] == "daily") return FuzzDaily(words, text, folder);
    if (words[0] == "station" && words.size() <= 2) {
        if (words.size() == 2 && words[1] != "cancel") return -1;
        return FuzzStation(words.size() == 2, text, folder);
    }
    return -1;
}
