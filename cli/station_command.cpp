#include "station_command.h"

#include "json_line.h"
#include "options.h"
#include "place_sun.h"
#include "progress_line.h"
#include "record/record.h"
#include "station_file.h"
#include "user_language.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace cli {

namespace {

// The station file's keys that the options give as text, by option.
struct TextKey {
    const char* option;
    const char* key;
    const char* valueName;
    const char* help;
};
constexpr TextKey kTextKeys[] = {
    {"--name", "name", "NAME", "the station's name (default: the source's, or the file's name)"},
    {"--format", "format", "F",
     "csv, or the record's source: rp5, meteostat, ghcnh, isd-lite, lcd, open-meteo, dwd, iem "
     "(default: recognised from the record's head)"},
    {"--temperature-column", "temperature_column", "NAME", "the temperature's column"},
    {"--delimiter", "delimiter", "D",
     "\",\", \";\", \"\\t\" (tab), \"|\", or \" \" for runs of blanks"},
    {"--comment", "comment", "TEXT", "a line that starts with it is skipped"},
    {"--encoding", "encoding", "NAME", "the record's encoding, e.g. windows-1251 (default UTF-8)"},
    {"--decimal", "decimal", "C", "the decimal mark, \".\" or \",\""},
    {"--time-format", "time_format", "FORMAT",
     "strftime-style, e.g. \"%d.%m.%Y %H:%M\" (default ISO 8601)"},
    {"--time-zone", "time_zone", "ZONE",
     "the clock of times without an offset: UTC, +07:00 or an IANA name such as Europe/Moscow"},
    {"--temperature-unit", "temperature_unit", "U", "C, F or K"},
    {"--binning", "binning", "RULE",
     "start (a value in the bin that starts at or before it) or "
     "nearest (in the bin whose start is nearest)"},
};

// The keys that the options give as numbers.
struct NumberKey {
    const char* option;
    const char* key;
    const char* valueName;
    const char* help;
    bool whole;
};
constexpr NumberKey kNumberKeys[] = {
    {"--latitude", "latitude", "DEG", "degrees north (default: the source's, where it has one)",
     false},
    {"--longitude", "longitude", "DEG", "degrees east (default: the source's)", false},
    {"--utc-offset", "utc_offset", "H",
     "hours: the station's standard time is UTC + H (default with an IANA --time-zone: its "
     "standard offset)",
     false},
    {"--skip-lines", "skip_lines", "N", "lines skipped at the start", true},
    {"--temperature-scale", "temperature_scale", "X", "the record's numbers times X (e.g. 0.1)",
     false},
    {"--bin-minutes", "bin_minutes", "N", "width of the clock-time bins (default 60)", true},
    {"--min-count", "min_count", "N", "fewest values a bin needs (default 3)", true},
    {"--knight", "kNight", "K", "kNight of every month, 1/day (default 3)", false},
};

// A comma-separated list option: its items.
std::vector<std::string> Items(const std::string& text) {
    std::vector<std::string> items;
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = text.find(',', at);
        items.push_back(text.substr(at, comma == std::string::npos ? comma : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return items;
}

constexpr const char* kRecordOnly[] = {"--time-column", "--missing", "--no-header",
                                       "--write-station"};

nlohmann::json KeysOfOptions(const Options& options, const std::string& record,
                             const station::RecordHead& head) {
    nlohmann::json root = nlohmann::json::object();
    root["observations"] = std::filesystem::absolute(record).lexically_normal().string();
    for (const TextKey& key : kTextKeys)
        if (const auto text = options.Text(key.option)) root[key.key] = *text;
    for (const NumberKey& key : kNumberKeys)
        if (const auto number = options.Number(key.option)) root[key.key] = *number;
    if (const auto text = options.Text("--time-column")) root["time_column"] = Items(*text);
    if (const auto text = options.Text("--missing")) root["missing"] = Items(*text);
    if (options.Has("--no-header")) root["header"] = false;
    // A tab is hard to type on a command line: "\t" as two characters stands for it.
    if (root.contains("delimiter") && root["delimiter"] == "\\t") root["delimiter"] = "\t";
    // What the source's head holds fills in what the options leave out.
    if (!root.contains("name"))
        root["name"] = head.name ? *head.name : std::filesystem::path(record).stem().string();
    if (!root.contains("latitude") && head.latitude) root["latitude"] = *head.latitude;
    if (!root.contains("longitude") && head.longitude) root["longitude"] = *head.longitude;
    if (!root.contains("latitude") || !root.contains("longitude"))
        throw UsageError("station --record needs --latitude and --longitude: the record's head "
                         "does not hold them");
    if (!root.contains("utc_offset") && !root.contains("time_zone"))
        throw UsageError("station --record needs --utc-offset H (the station's standard time is "
                         "UTC + H) or --time-zone with an IANA zone name");
    return root;
}

} // namespace

void DeclareStationCommand(Options& options) {
    CLI::Option* station = options.AddValue("--station", "FILE", "the station file (JSON)");
    CLI::Option* record =
        options.AddValue("--record", "FILE",
                         "a record (CSV or a source's file) to make a station of, in place of "
                         "--station; the options below are the station file's keys");
    station->excludes(record);
    for (const TextKey& key : kTextKeys)
        options.AddValue(key.option, key.valueName, key.help);
    for (const NumberKey& key : kNumberKeys)
        options.AddValue(key.option, key.valueName, key.help);
    options.AddValue("--time-column", "NAMES",
                     "the time's column, or columns joined with a blank in this order, "
                     "comma-separated (year,month,day,hour); numbers from 1 without a header");
    options.AddValue("--missing", "TEXTS", "comma-separated texts that mean no value (-9999,M)");
    options.AddFlag("--no-header", "the record has no header row: columns are numbered from 1");
    options.AddValue("--write-station", "OUT.json",
                     "write the station file (the record's path relative to it), then print what "
                     "station --station OUT.json prints");
}

station::Station StationOfOptions(const Options& options) {
    const std::optional<std::string> stationPath = options.Text("--station");
    const std::optional<std::string> record = options.Text("--record");
    if (!stationPath && !record) throw UsageError("station needs --station FILE or --record FILE");
    if (stationPath) {
        for (const char* name : kRecordOnly)
            if (options.Has(name)) throw UsageError(std::string(name) + " goes with --record");
        for (const TextKey& key : kTextKeys)
            if (options.Has(key.option))
                throw UsageError(std::string(key.option) + " goes with --record");
        for (const NumberKey& key : kNumberKeys)
            if (options.Has(key.option))
                throw UsageError(std::string(key.option) + " goes with --record");
    }
    ProgressLine progress("station");
    const auto report = [&](double read) { progress.Report(read); };
    if (stationPath) return station::LoadStation(*stationPath, report);

    const station::RecordHead head = station::RecogniseSource(*record);
    const nlohmann::json root = KeysOfOptions(options, *record, head);
    const std::optional<std::string> out = options.Text("--write-station");
    const station::StationFile file =
        station::StationFileFromJson(out ? *out : *record, root, std::string());
    if (!out) return station::LoadStation(file, report);
    station::WriteStationFile(file, *out);
    return station::LoadStation(*out, report);
}

void PrintStation(const station::Station& loaded, std::ostream& out) {
    const station::Record& record = loaded.record;
    for (int month = 1; month <= 12; ++month) {
        const station::MonthBins& bins = record.months[static_cast<std::size_t>(month)];
        JsonLine line;
        line.Add("month", static_cast<long long>(month));
        if (bins.HasData()) {
            std::vector<double> sun;
            const station::MonthSun monthSun(loaded.file, month);
            for (const double hour : bins.hours)
                sun.push_back(monthSun.HeightDegrees(hour));
            line.Add("bins", bins.hours)
                .Add("observed", bins.means)
                .Add("counts", bins.counts)
                .Add("sun_height", sun);
        } else {
            line.Add("no_data", true);
        }
        if (month == 1) {
            line.Add("skipped", record.skipped).Add("duplicates", record.duplicates);
            std::vector<std::string> warnings;
            for (const model::Message& warning : record.warnings)
                warnings.push_back(messages::UserText(warning));
            line.AddTexts("warnings", warnings);
            if (record.recognised) line.AddText("source", record.settings.format);
        }
        out << line.Text() << '\n';
    }
    out.flush();
}

int StationCommand(const std::string& stationPath, std::ostream& out) {
    ProgressLine progress("station");
    const station::Station loaded =
        station::LoadStation(stationPath, [&](double read) { progress.Report(read); });
    PrintStation(loaded, out);
    return 0;
}

} // namespace cli
