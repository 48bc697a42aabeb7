// The command "hourly": the hours of every day of a daily record, rebuilt from its Tmin and Tmax.
#include "hourly_command.h"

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

#include <cstdio>
#include <optional>

namespace cli {

namespace {

std::vector<std::string> MethodNames() {
    std::vector<std::string> names;
    for (const model::DailyMethod method : model::DailyMethods())
        names.emplace_back(model::DailyMethodName(method));
    return names;
}

std::string DateText(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

} // namespace

void DeclareHourly(Options& options) {
    options.AddValue("--station", "FILE", HELP_TEXT("CliHelp", "hourly: the station file (JSON)"))
        ->required();
    options.AddValue(
        "--daily", "FILE",
        HELP_TEXT("CliHelp", "hourly: the daily record (default: the station's \"daily\")"));
    std::string methods;
    for (const std::string& name : MethodNames())
        methods += (methods.empty() ? "" : "|") + name;
    options
        .AddValue("--method", methods,
                  HELP_TEXT("CliHelp", "hourly: how the hours are rebuilt (default model)"))
        ->check(CLI::IsMember(MethodNames()));
    options.AddValue(
        "--output", "FILE",
        HELP_TEXT("CliHelp", "hourly: write the table to FILE (default: standard output)"));
}

int HourlyCommand(const Options& options, Output& out, std::ostream& err) {
    const std::optional<std::string> stationPath = options.Text("--station");
    if (!stationPath) throw UsageError("hourly needs --station FILE");
    const model::DailyMethod method =
        *model::ParseDailyMethod(options.Text("--method").value_or("model"));
    const std::optional<std::string> output = options.Text("--output");

    station::StationFile file = station::ReadStationFile(*stationPath);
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
    file.daily.reset();

    ProgressLine progress("hourly");
    progress.SetPart(0, 0.5);
    const station::CourseMonths months =
        method == model::DailyMethod::Model
            ? station::StationCourseMonths(file, [&](double read) { progress.Report(0.5 * read); })
            : station::CourseMonths{};
    const station::DailyRecord record = station::ReadDailyRecord(daily);
    station::RequireDays(record, daily.file);
    progress.Report(0.7);
    const std::vector<model::HourlyDay> days =
        station::HoursFromDaily(file, station::ExtremesOf(record), method, months);
    progress.Report(0.9);

    std::optional<TableFile> table;
    if (output) table.emplace(*output);
    std::string text = "date,hour,T\n";
    const auto flush = [&] {
        if (table)
            table->Write(text);
        else
            out.Write(text);
        text.clear();
    };
    for (const model::HourlyDay& day : days) {
        const std::string date = DateText(day.date) + ",";
        for (int hour = 0; hour < 24; ++hour) {
            text += date;
            text += std::to_string(hour);
            text += ',';
            text += model::FormatShortest(day.T[static_cast<std::size_t>(hour)]);
            text += '\n';
        }
        if (text.size() > (1 << 16)) flush();
    }
    flush();
    if (table) table->Commit();
    if (const std::optional<model::Message> note = station::LeftOutNote(record, daily.file)) {
        out.Flush();
        ClearProgressLine();
        err << messages::UserText(*note) << std::endl;
    }
    if (method == model::DailyMethod::Model) {
        out.Flush();
        ClearProgressLine();
        err << messages::UserText(station::CourseSourcesNote(months)) << std::endl;
    }
    return 0;
}

} // namespace cli
