// The command "hourly": the hours of every day of a daily record, rebuilt from its Tmin and Tmax.
#include "hourly_command.h"

#include "daily/daily_baselines.h"
#include "daily/daily_hours.h"
#include "daily/daily_record.h"
#include "escape.h"
#include "float_error.h"
#include "help_language.h"
#include "number_text.h"
#include "options.h"
#include "output.h"
#include "progress_line.h"
#include "station.h"
#include "station_file.h"
#include "table_file.h"
#include "user_language.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <optional>

namespace cli {

namespace {

// Both the value name shown for --method and the check on it come from this list, so a method
// added to model::DailyMethods() reaches the help and the parsing together.
std::vector<std::string> MethodNames() {
    std::vector<std::string> names;
    for (const model::DailyMethod method : model::DailyMethods())
        names.emplace_back(model::DailyMethodName(method));
    return names;
}

// ISO order with zero padding, so 5 March 2024 gives "2024-03-05". The casts are needed because
// the chrono fields are class types, which snprintf can't take.
std::string DateText(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// A sum of each day's hours as --sum names it: hours-below:X (T ≤ X), hours-above:X (T > X),
// hours-in:LOW:HIGH (LOW < T ≤ HIGH), degree-hours-above:BASE, degree-hours-below:BASE.
model::HourSumSpec ParseSum(const std::string& text) {
    const std::size_t colon = text.find(':');
    const std::string kind = text.substr(0, colon);
    std::vector<double> numbers;
    bool numeric = colon != std::string::npos;
    // Each turn reads the number between one colon and the next. For "hours-in:0:7.2", `at` is 8
    // and `end` is 10, which gives "0"; then `end` is npos and the rest, "7.2", is read. The loop
    // stops at the first part that isn't a finite number. Without any colon it doesn't run, and
    // `numeric` is already false.
    for (std::size_t at = colon; numeric && at != std::string::npos;) {
        const std::size_t end = text.find(':', at + 1);
        const std::optional<double> number =
            model::ParseReal(text.substr(at + 1, end == std::string::npos ? end : end - at - 1));
        numeric = number && std::isfinite(*number);
        if (numeric) numbers.push_back(*number);
        at = end;
    }
    model::HourSumSpec sum;
    // The count must match exactly, so "hours-below:1:2" is refused just as "hours-in:5" is.
    const std::size_t wanted = kind == "hours-in" ? 2 : 1;
    const bool known = kind == "hours-below" || kind == "hours-above" || kind == "hours-in" ||
                       kind == "degree-hours-above" || kind == "degree-hours-below";
    if (!known || !numeric || numbers.size() != wanted ||
        (wanted == 2 && !(numbers[0] < numbers[1])))
        throw UsageError("--sum " + model::EscapeForMessage(text) +
                         ": hours-below:X, hours-above:X, hours-in:LOW:HIGH (LOW below HIGH), "
                         "degree-hours-above:BASE or degree-hours-below:BASE, in °C, several "
                         "joined by commas");
    // The hour counts set only the bounds they name and leave `kind` and the other bound as
    // HourSumSpec initialises them. A lower bound is exclusive and an upper one inclusive, so
    // hours-below:7 and hours-above:7 never count the same hour twice.
    if (kind == "hours-below") {
        sum.high = numbers[0];
    } else if (kind == "hours-above") {
        sum.low = numbers[0];
    } else if (kind == "hours-in") {
        sum.low = numbers[0];
        sum.high = numbers[1];
    } else {
        sum.kind = kind == "degree-hours-above" ? model::HourSum::DegreeHoursAbove
                                                : model::HourSum::DegreeHoursBelow;
        sum.base = numbers[0];
    }
    return sum;
}

} // namespace

// The descriptions start with "hourly: " because Prefixed() in the help looks for that and then
// doesn't put the command's name in front again. The usage line lists the options in the order
// declared here.
void DeclareHourly(Options& options) {
    options.AddValue("--station", "FILE", HELP_TEXT("CliHelp", "hourly: the station file (JSON)"))
        ->required();
    options.AddValue(
        "--daily", "FILE",
        HELP_TEXT("CliHelp", "hourly: the daily record (default: the station's \"daily\")"));
    // Joined as "a|b" for the value's name. Synopsis() cuts that name at its first colon, so a
    // method's name must not contain one.
    std::string methods;
    for (const std::string& name : MethodNames())
        methods += (methods.empty() ? "" : "|") + name;
    options
        .AddValue("--method", methods,
                  HELP_TEXT("CliHelp", "hourly: how the hours are rebuilt (default model)"))
        ->check(CLI::IsMember(MethodNames()));
    options.AddValue("--sum", "SUMS",
                     HELP_TEXT("CliHelp", "hourly: a row a day with sums of its hours, e.g. "
                                          "hours-below:7.2,degree-hours-above:10"));
    options.AddValue(
        "--output", "FILE",
        HELP_TEXT("CliHelp", "hourly: write the table to FILE (default: standard output)"));
}

int HourlyCommand(const Options& options, Output& out, std::ostream& err) {
    const std::optional<std::string> stationPath = options.Text("--station");
    if (!stationPath) throw UsageError("hourly needs --station FILE");
    // Dereferenced without a test: the IsMember check declared with the option has already refused
    // other words, and "model" stands in when the option is absent.
    const model::DailyMethod method =
        *model::ParseDailyMethod(options.Text("--method").value_or("model"));
    const std::optional<std::string> output = options.Text("--output");
    std::vector<std::string> sumNames;
    std::vector<model::HourSumSpec> sums;
    if (const std::optional<std::string> given = options.Text("--sum")) {
        // Splits at commas, keeping each piece as typed for the header. An empty piece, as after a
        // trailing comma, reaches ParseSum and is thrown as a UsageError before any file is read.
        for (std::size_t at = 0;;) {
            const std::size_t comma = given->find(',', at);
            sumNames.push_back(given->substr(at, comma == std::string::npos ? comma : comma - at));
            sums.push_back(ParseSum(sumNames.back()));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
    }

    station::StationFile file = station::ReadStationFile(*stationPath);
    // Every file the run reads, which the table never replaces.
    std::vector<std::string> inputs = station::StationInputs(file);
    inputs.push_back(*stationPath);
    station::DailyOptions daily;
    if (const std::optional<std::string> given = options.Text("--daily")) {
        // Read as the station's own daily record is read, its keys kept.
        if (file.daily) daily = *file.daily;
        daily.file = *given;
    } else if (file.daily) {
        daily = *file.daily;
    } else {
        throw UsageError("hourly needs --daily FILE: the station file " +
                         model::EscapeForMessage(*stationPath) + " has no \"daily\" record");
    }
    // Done only after the record's settings are copied into `daily`: the calibration and the
    // rebuilding below get the station without a daily record of its own.
    file.daily.reset();
    inputs.push_back(daily.file);
    // The table's file is checked before the long reading.
    std::optional<TableFile> table;
    // `inputs` must be complete by now, with the station file and the chosen daily record added.
    // Without --output the table stays empty and the rows go to `out`.
    if (output) table.emplace(*output, inputs, out);

    ProgressLine progress("hourly");
    // The calibration takes the first half of the progress and reading the record the next fifth:
    // a record half read shows 0.5 + 0.2 * 0.5 = 0.6.
    progress.SetPart(0, 0.5);
    const station::DailyCalibration calibration = station::StationCalibration(
        file, method, [&](double read) { progress.Report(0.5 * read); });
    const station::DailyRecord record =
        station::ReadDailyRecord(daily, [&](double read) { progress.Report(0.5 + 0.2 * read); });
    station::RequireDays(record, daily.file);
    progress.Report(0.7);
    const std::vector<model::HourlyDay> days =
        station::HoursFromDaily(file, station::ExtremesOf(record), method, calibration);
    progress.Report(0.9);

    std::string text = "date,hour,T\n";
    if (!sums.empty()) {
        text = "date";
        // The names were split at commas, so none can add a column by itself.
        for (const std::string& name : sumNames)
            text += "," + name;
        text += '\n';
    }
    const auto flush = [&] {
        if (table)
            table->Write(text);
        else
            out.Write(text);
        text.clear();
    };
    long long sunless = 0; // days a shape leaves empty: the sun neither rises nor sets
    std::string firstSunless;
    for (const model::HourlyDay& day : days) {
        const std::string date = DateText(day.date) + ",";
        // The first hour stands for the whole day. The count goes up only for an empty day, and
        // the date is kept only when the count was still 0.
        if (std::isnan(day.T[0]) && sunless++ == 0) firstSunless = DateText(day.date);
        if (!sums.empty()) {
            text += DateText(day.date);
            for (const model::HourSumSpec& sum : sums) {
                // The comma is written even for an empty day, so the columns stay aligned: with
                // two sums the row is "2024-12-21,,".
                text += ',';
                // A day a shape leaves empty has no sums either.
                if (!std::isnan(day.T[0]))
                    text += model::FormatShortest(model::SumOfHours(day.T, sum));
            }
            text += '\n';
            if (text.size() > (1 << 16)) flush();
            continue;
        }
        // An empty day still gets its 24 rows, each ending after the comma, as in "2024-12-21,0,".
        for (int hour = 0; hour < 24; ++hour) {
            text += date;
            text += std::to_string(hour);
            text += ',';
            const double T = day.T[static_cast<std::size_t>(hour)];
            if (!std::isnan(T)) text += model::FormatShortest(T);
            text += '\n';
        }
        // Tested once a day, so the buffer passes 65536 bytes by less than one day's rows.
        if (text.size() > (1 << 16)) flush();
    }
    // Writes what is left below the threshold, or the header alone when there are no days. It has
    // to come before Commit().
    flush();
    if (table) table->Commit();
    std::vector<model::Message> notes;
    if (const std::optional<model::Message> note = station::LeftOutNote(record, daily.file))
        notes.push_back(*note);
    if (sunless > 0)
        notes.emplace_back(
            "CommandLine",
            QT_TRANSLATE_NOOP("CommandLine",
                              "дней без восхода и заката солнца (полярная ночь или полярный "
                              "день): %1, первый %2; эмпирические кривые для них не годятся, и "
                              "их часы оставлены пустыми (--method model строит и их)"),
            std::to_string(sunless), firstSunless);
    for (const model::Message& note : notes) {
        // The table's rows go out before the note, so the two keep their order on a shared
        // terminal, and the progress line is cleared so the note doesn't run into it.
        out.Flush();
        ClearProgressLine();
        err << messages::UserText(note) << std::endl;
    }
    if (method == model::DailyMethod::Model) {
        out.Flush();
        ClearProgressLine();
        err << messages::UserText(station::CourseSourcesNote(calibration.months)) << std::endl;
    }
    // The notes don't change the status; failures leave this function as exceptions.
    return 0;
}

} // namespace cli
