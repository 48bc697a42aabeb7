// The command "station": a station's observed day of every month.
#include "station_command.h"

#include "escape.h"
#include "help_language.h"
#include "json_line.h"
#include "observations.h"
#include "options.h"
#include "place_sun.h"
#include "progress_line.h"
#include "record/record.h"
#include "record/record_clock.h"
#include "station_file.h"
#include "user_language.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace cli {

namespace {

// The station file's keys that the options give as text, by option.
struct TextKey {
    // The same spelling serves for declaring the option and for looking it up afterwards, so a row
    // needs its name in one place.
    const char* option;
    // The key of the station file's JSON under which KeysOfOptions stores the option's text.
    const char* key;
    const char* valueName;
    // Kept untranslated, marked with HELP_TEXT; Options::AddValue translates it when the option is
    // declared.
    const char* help;
};
// A row here is enough for a plain text option: DeclareStationCommand declares it, KeysOfOptions
// copies it into the JSON and StationOfOptions refuses it beside --station. Two rows get further
// treatment by name: --format has its "%1" filled in, and the delimiter's typed "\t" becomes a
// real tab.
constexpr TextKey kTextKeys[] = {
    {"--name", "name", "NAME",
     HELP_TEXT("CliHelp", "the station's name (default: the source's, or the file's name)")},
    {"--format", "format", "F",
     HELP_TEXT("CliHelp",
               "csv, or the record's source: %1 (default: recognised from the record's head)")},
    {"--temperature-column", "temperature_column", "NAME",
     HELP_TEXT("CliHelp", "the temperature's column")},
    {"--delimiter", "delimiter", "D",
     HELP_TEXT("CliHelp", "\",\", \";\", \"\\t\" (tab), \"|\", or \" \" for runs of blanks")},
    {"--comment", "comment", "TEXT", HELP_TEXT("CliHelp", "a line that starts with it is skipped")},
    {"--encoding", "encoding", "NAME",
     HELP_TEXT("CliHelp", "the record's encoding, e.g. windows-1251 (default UTF-8)")},
    {"--decimal", "decimal", "C", HELP_TEXT("CliHelp", "the decimal mark, \".\" or \",\"")},
    {"--time-format", "time_format", "FORMAT",
     HELP_TEXT("CliHelp", "strftime-style, e.g. \"%d.%m.%Y %H:%M\" (default ISO 8601)")},
    {"--time-zone", "time_zone", "ZONE",
     HELP_TEXT("CliHelp", "the clock of times without an offset: UTC, +07:00 or an IANA name such "
                          "as Europe/Moscow")},
    {"--temperature-unit", "temperature_unit", "U", HELP_TEXT("CliHelp", "C, F or K")},
    {"--binning", "binning", "RULE",
     HELP_TEXT("CliHelp", "start (a value in the bin that starts at or before it) or "
                          "nearest (in the bin whose start is nearest)")},
    {"--station-id", "station_id", "ID",
     HELP_TEXT(
         "CliHelp",
         "the station read from a record of several (its station, STATION or location_id column)")},
    {"--suspect", "suspect", "keep|drop",
     HELP_TEXT(
         "CliHelp",
         "values the archive flags suspect: keep (default) or drop; erroneous ones are always left "
         "out")},
    {"--nonexistent-times", "nonexistent_times", "error|skip",
     HELP_TEXT("CliHelp",
               "local times that a spring change of --time-zone skips: error (default) or skip")},
};

// The keys that the options give as numbers.
struct NumberKey {
    const char* option;
    const char* key;
    const char* valueName;
    const char* help;
    bool whole;
};
// Works as kTextKeys does, but the values are read through Options::Number, so text that is no
// number, or is out of range, is a UsageError naming the option.
constexpr NumberKey kNumberKeys[] = {
    {"--latitude", "latitude", "DEG",
     HELP_TEXT("CliHelp", "degrees north (default: the source's, where it has one)"), false},
    {"--longitude", "longitude", "DEG",
     HELP_TEXT("CliHelp", "degrees east (default: the source's)"), false},
    {"--utc-offset", "utc_offset", "H",
     HELP_TEXT(
         "CliHelp",
         "hours: the station's standard time is UTC + H (default with an IANA --time-zone: its "
         "standard offset)"),
     false},
    {"--skip-lines", "skip_lines", "N", HELP_TEXT("CliHelp", "lines skipped at the start"), true},
    {"--temperature-scale", "temperature_scale", "X",
     HELP_TEXT("CliHelp", "the record's numbers times X (e.g. 0.1)"), false},
    {"--bin-minutes", "bin_minutes", "N",
     HELP_TEXT("CliHelp", "width of the clock-time bins (default 60)"), true},
    {"--min-count", "min_count", "N", HELP_TEXT("CliHelp", "fewest values a bin needs (default 3)"),
     true},
    {"--knight", "kNight", "K", HELP_TEXT("CliHelp", "kNight of every month, 1/day (default 3)"),
     false},
};

// A comma-separated list option: its items.
std::vector<std::string> Items(const std::string& text) {
    // Empty items are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty item,
    // so the result has at least one element.
    std::vector<std::string> items;
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = text.find(',', at);
        // With "year,month" the first comma is at 4, so substr(0, 4) gives "year"; the search from
        // 5 then finds none, and a length of npos takes the rest, "month".
        items.push_back(text.substr(at, comma == std::string::npos ? comma : comma - at));
        if (comma == std::string::npos) break;
        // After a trailing comma this equals text.size(), which substr still accepts: the last
        // item is then empty.
        at = comma + 1;
    }
    return items;
}

// Whether two paths name one file (the second may not exist yet).
bool SameFile(const std::string& a, const std::string& b) {
    // With an error code these calls report a missing file instead of throwing, which is the usual
    // case for a file about to be written.
    std::error_code ec;
    // Compares the files themselves, so two links to one file count as the same; it cannot answer
    // yes for a path that does not exist.
    if (std::filesystem::equivalent(a, b, ec)) return true;
    // For a path not there yet, the names are compared after links in the part that exists are
    // resolved. A failed call returns an empty path, so two failures would compare equal; the
    // error code, read after the comparison, turns that into false.
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec) &&
           !ec;
}

// A --time-zone that is a fixed offset, given with a source whose times keep their own clock,
// must be that clock: the station's standard time is --utc-offset's.
void CheckClockOptions(const Options& options, const station::StationFile& file,
                       const station::RecordHead& head) {
    // Without --time-zone there is nothing that could contradict the record's own clock.
    const std::optional<std::string> zone = options.Text("--time-zone");
    if (!zone) return;
    // The message below takes the format's name from these settings and not from --format, which
    // may have been left out.
    const station::RecordSettings settings = station::ResolveSettings(file.record, head);
    if (station::ZoneAgreesWithClock(settings, file)) return;
    throw UsageError("--time-zone " + model::EscapeForMessage(*zone) +
                     " cannot change the clock "
                     "of a " +
                     settings.format +
                     " record, whose times are read on their own "
                     "clock, " +
                     station::ClockText(settings, file) +
                     ": give the station's standard time with --utc-offset H (or --time-zone with "
                     "an IANA zone name), or read the file as plain CSV with --format csv");
}

// The description of --format with the sources that have a preset in place of its "%1".
std::string FormatsText(const CLI::Option* option) {
    // The list leaves out csv because the help text around "%1" already names it.
    std::string sources;
    for (const char* format : station::kFormats)
        if (std::string(format) != "csv")
            sources += (sources.empty() ? "" : ", ") + std::string(format);
    std::string text = option->get_description();
    // The description was translated when the option was declared, so the mark is looked for in
    // the translated text; a text without it is returned as it is.
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, sources);
    return text;
}

// The record's options that are in neither table because each needs handling of its own: a list to
// split, a flag, a path. One more option of this kind belongs here too, or --station would
// silently ignore it.
constexpr const char* kRecordOnly[] = {"--time-column", "--missing", "--no-header", "--daily",
                                       "--write-station"};

// Builds the JSON object a station file would hold, so that a station made from options goes
// through the same StationFileFromJson. Options are stored first, the head then fills the gaps,
// and the checks for required keys come last, since they must see both.
nlohmann::json KeysOfOptions(const Options& options, const std::string& record,
                             const station::RecordHead& head) {
    nlohmann::json root = nlohmann::json::object();
    // Made absolute so that the path holds whatever directory the station file is written to. The
    // normalising works on the text alone: "a/../b" becomes "b" without a look at the disk.
    root["observations"] = std::filesystem::absolute(record).lexically_normal().string();
    for (const TextKey& key : kTextKeys)
        if (const auto text = options.Text(key.option)) root[key.key] = *text;
    // Numbers are stored as doubles, counts included: --bin-minutes 30 goes in as 30.0.
    for (const NumberKey& key : kNumberKeys)
        if (const auto number = options.Number(key.option)) root[key.key] = *number;
    // Becomes an array even for a single name.
    if (const auto text = options.Text("--time-column")) root["time_column"] = Items(*text);
    if (const auto text = options.Text("--missing")) root["missing"] = Items(*text);
    // Set only when the flag was given; otherwise the key stays absent.
    if (options.Has("--no-header")) root["header"] = false;
    // The daily record is named as the hourly one is; the station file writes it relative to
    // itself.
    if (const auto daily = options.Text("--daily"))
        root["daily"] = std::filesystem::absolute(*daily).lexically_normal().string();
    // A tab is hard to type on a command line: "\t" as two characters stands for it.
    if (root.contains("delimiter") && root["delimiter"] == "\\t") root["delimiter"] = "\t";
    // What the source's head holds fills in what the options leave out.
    if (!root.contains("name"))
        root["name"] = head.name ? *head.name : std::filesystem::path(record).stem().string();
    // Latitude and longitude are filled in separately, so one may come from an option and the
    // other from the head.
    if (!root.contains("latitude") && head.latitude) root["latitude"] = *head.latitude;
    if (!root.contains("longitude") && head.longitude) root["longitude"] = *head.longitude;
    // A station the record does not hold is named as such, with those it does, before the
    // place is asked for.
    const std::optional<std::string> id = options.Text("--station-id");
    // An empty list means the head names no stations, so there is nothing to check the id against
    // here.
    if (id && !head.stations.empty() &&
        std::find(head.stations.begin(), head.stations.end(), *id) == head.stations.end()) {
        // The names come from the record's own content, so they are escaped before they reach a
        // terminal.
        std::string listed;
        for (const std::string& station : head.stations)
            listed += (listed.empty() ? "" : ", ") + model::EscapeForMessage(station);
        throw UsageError("--station-id " + model::EscapeForMessage(*id) +
                         ": the record holds no such station; its stations are " + listed);
    }
    // Reached after the head has filled its gaps: it fails only when neither the options nor the
    // head give a coordinate.
    if (!root.contains("latitude") || !root.contains("longitude"))
        throw UsageError("station --record needs --latitude and --longitude: the record's head "
                         "does not hold them");
    // Without --utc-offset, a zone such as +07:00 is refused here and a missing zone just below;
    // Europe/Moscow passes, and utc_offset stays unset.
    const std::optional<std::string> zone = options.Text("--time-zone");
    if (!root.contains("utc_offset") && zone && station::FixedOffset(*zone))
        throw UsageError("station --record needs --utc-offset H as well: --time-zone " +
                         model::EscapeForMessage(*zone) +
                         " is a fixed offset, which says nothing of the station's standard time "
                         "(UTC + H)");
    if (!root.contains("utc_offset") && !zone)
        throw UsageError("station --record needs --utc-offset H (the station's standard time is "
                         "UTC + H) or --time-zone with an IANA zone name such as Europe/Berlin "
                         "(its standard offset)");
    // From here on the object holds observations, name, latitude and longitude, and either
    // utc_offset or a time_zone that is not a fixed offset.
    return root;
}

} // namespace

// Must run before the command line is parsed. Each name that StationOfOptions and KeysOfOptions
// look up has to be declared here, because CLI11 throws when asked for an option it does not know.
void DeclareStationCommand(Options& options) {
    CLI::Option* station =
        options.AddValue("--station", "FILE", HELP_TEXT("CliHelp", "the station file (JSON)"));
    CLI::Option* record = options.AddValue(
        "--record", "FILE",
        HELP_TEXT("CliHelp", "a record (CSV or a source's file) to make a station of, in place of "
                             "--station; the options below are the station file's keys"));
    // CLI11 itself refuses the two together, so StationOfOptions has only the case of neither left
    // to refuse.
    station->excludes(record);
    for (const TextKey& key : kTextKeys) {
        CLI::Option* option = options.AddValue(key.option, key.valueName, key.help);
        if (std::string(key.option) == "--format") option->description(FormatsText(option));
    }
    for (const NumberKey& key : kNumberKeys)
        options.AddValue(key.option, key.valueName, key.help);
    // A list is one value, split later by Items; Options::Check refuses the option given twice.
    options.AddValue(
        "--time-column", "NAMES",
        HELP_TEXT("CliHelp",
                  "the time's column, or columns joined with a blank in this order, "
                  "comma-separated (year,month,day,hour); numbers from 1 without a header"));
    options.AddValue("--missing", "TEXTS",
                     HELP_TEXT("CliHelp", "comma-separated texts that mean no value (-9999,M)"));
    options.AddFlag(
        "--no-header",
        HELP_TEXT("CliHelp", "the record has no header row: columns are numbered from 1"));
    options.AddValue("--daily", "FILE",
                     HELP_TEXT("CliHelp", "the station's daily record of Tmin and Tmax (its "
                                          "\"daily\" key), read by hourly"));
    options.AddValue(
        "--write-station", "OUT.json",
        HELP_TEXT("CliHelp",
                  "write the station file (the record's path relative to it), then print what "
                  "station --station OUT.json prints"));
}

// Two ways to one result. With --station the file is loaded directly. With --record the head and
// the options become JSON, then a StationFile, which is loaded and, with --write-station, written
// and read back. Misuse is a UsageError; the checks that need no file come first.
station::Station StationOfOptions(const Options& options) {
    const std::optional<std::string> stationPath = options.Text("--station");
    const std::optional<std::string> record = options.Text("--record");
    if (!stationPath && !record) throw UsageError("station needs --station FILE or --record FILE");
    if (stationPath) {
        // These three loops together cover the record's options, so one given with --station is
        // refused by name and not dropped without a word.
        for (const char* name : kRecordOnly)
            if (options.Has(name)) throw UsageError(std::string(name) + " goes with --record");
        for (const TextKey& key : kTextKeys)
            if (options.Has(key.option))
                throw UsageError(std::string(key.option) + " goes with --record");
        for (const NumberKey& key : kNumberKeys)
            if (options.Has(key.option))
                throw UsageError(std::string(key.option) + " goes with --record");
    }
    // Created after the checks above, and its destructor clears the line on a return as on an
    // exception. Its reports also carry Ctrl+C: after one, the next report throws model::Cancelled
    // out of the loading.
    ProgressLine progress("station");
    const auto report = [&](double read) { progress.Report(read); };
    if (stationPath) return station::LoadStation(*stationPath, report);

    // Only the source's own description is needed at this point: it supplies defaults for the
    // options left out and the list that --station-id is checked against.
    const station::RecordHead head =
        station::RecogniseSource(*record, options.Text("--station-id").value_or(""));
    const nlohmann::json root = KeysOfOptions(options, *record, head);
    const std::optional<std::string> out = options.Text("--write-station");
    // Writing would otherwise replace the observations with the station file made from them, so
    // this comes before anything is written.
    if (out && SameFile(*out, *record))
        throw UsageError("--write-station " + model::EscapeForMessage(*out) +
                         " names the record itself: the station file goes beside it, under a "
                         "name of its own");
    // Without --write-station there is no station file, and the record's path stands in for its
    // own.
    const station::StationFile file =
        station::StationFileFromJson(out ? *out : *record, root, std::string());
    // Needs the finished StationFile, and comes before LoadStation so that a conflicting clock is
    // refused without loading the station.
    CheckClockOptions(options, file, head);
    // The station is read before anything is written: a station that does not load leaves no
    // file behind.
    station::Station loaded = station::LoadStation(file, report);
    if (!out) return loaded;
    station::WriteStationFile(file, *out);
    try {
        // The file part is taken from what was written, so the printed output matches that of a
        // later --station with the same file. The record loaded above is kept, not read again.
        loaded.file = station::ReadStationFile(*out);
    } catch (...) {
        // A station file that cannot be read back is not left behind; the original exception then
        // goes on to the caller.
        std::remove(out->c_str());
        throw;
    }
    return loaded;
}

// Prints twelve lines, one JSON object for each month, whether or not the month has data. Facts
// about the whole record go on the first line only.
void PrintStation(const station::Station& loaded, std::ostream& out) {
    const station::Record& record = loaded.record;
    for (int month = 1; month <= 12; ++month) {
        // Indexed by the month's number itself, 1 to 12, not from 0.
        const station::MonthBins& bins = record.months[static_cast<std::size_t>(month)];
        JsonLine line;
        line.Add("month", static_cast<long long>(month));
        if (bins.HasData()) {
            std::vector<double> sun;
            // Built once for the month, then asked for each bin's hour; the heights keep the order
            // of bins.hours, so equal positions belong to the same bin.
            const station::MonthSun monthSun(loaded.file, month);
            for (const double hour : bins.hours)
                sun.push_back(monthSun.HeightDegrees(hour));
            line.Add("bins", bins.hours)
                .Add("observed", bins.means)
                .Add("counts", bins.counts)
                .Add("sun_height", sun);
        } else {
            // A month without data has this key in place of the arrays, so a reader must test for
            // it before taking "bins".
            line.Add("no_data", true);
        }
        // Independent of the branch above: January's line carries these even when January has no
        // data.
        if (month == 1) {
            line.Add("skipped", record.skipped).Add("duplicates", record.duplicates);
            std::vector<std::string> warnings;
            for (const model::Message& warning : record.warnings)
                warnings.push_back(messages::UserText(warning));
            line.AddTexts("warnings", warnings);
            line.Add("flagged", record.flagged).Add("suspect", record.suspect);
            // Left out when it is zero, unlike "skipped" or "warnings", which are present even at
            // zero or empty; "source" and "stations" below are conditional too.
            if (record.nonexistent) line.Add("nonexistent", record.nonexistent);
            line.AddText("clock", record.clock);
            if (record.recognised) line.AddText("source", record.settings.format);
            if (!record.stations.empty()) line.AddTexts("stations", record.stations);
        }
        out << line.Text() << '\n';
    }
    out.flush();
}

// Loads and prints from a station file's path alone, without Options. A failure leaves as an
// exception, so the return value is 0 whenever there is one.
int StationCommand(const std::string& stationPath, std::ostream& out) {
    ProgressLine progress("station");
    const station::Station loaded =
        station::LoadStation(stationPath, [&](double read) { progress.Report(read); });
    PrintStation(loaded, out);
    return 0;
}

} // namespace cli
