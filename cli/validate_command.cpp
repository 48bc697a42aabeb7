// The command "validate": the skill of every method that rebuilds hours from daily extremes.
#include "validate_command.h"

#include "daily/daily_skill.h"
#include "escape.h"
#include "help_language.h"
#include "json_line.h"
#include "options.h"
#include "output.h"
#include "progress_line.h"
#include "station_file.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <regex>

namespace cli {

namespace {

// "2019" or "2018-2020".
station::TestYears ParseYears(const std::string& text) {
    // Compiled once and kept. At most four digits a year keeps std::stoi well inside int, so it
    // cannot throw out of range. The second group stays unmatched for a single year.
    static const std::regex years(R"(^(\d{1,4})(?:-(\d{1,4}))?$)");
    std::smatch match;
    if (!std::regex_match(text, match, years))
        throw UsageError("--test-years must be a year or two years A-B, not '" + text + "'");
    // A single year becomes a span that starts and ends with it: "2019" gives {2019, 2019},
    // "2018-2020" gives {2018, 2020}.
    const station::TestYears parsed{std::stoi(match.str(1)), match[2].matched
                                                                 ? std::stoi(match.str(2))
                                                                 : std::stoi(match.str(1))};
    // Equal years pass, so "2019-2019" means the same as "2019", while "2020-2018" is refused.
    if (parsed.first > parsed.last)
        throw UsageError("--test-years " + text + ": the first year is after the last");
    return parsed;
}

// JSON has no NaN or infinity, so a figure that is not finite is written as null and its key still
// appears in the line.
JsonLine& AddNumber(JsonLine& line, const std::string& key, double value) {
    return std::isfinite(value) ? line.Add(key, value) : line.AddNull(key);
}

// The figures of one row, without its month.
JsonLine Figures(const station::SkillRow& row) {
    JsonLine line;
    line.AddText("method", model::DailyMethodName(row.method))
        .Add("days", row.days)
        .Add("values", row.values);
    AddNumber(line, "rmse", row.rmse);
    AddNumber(line, "bias", row.bias);
    AddNumber(line, "median_day_rmse", row.medianDayRmse);
    AddNumber(line, "max_time_error", row.maxTimeError);
    AddNumber(line, "max_time_abs_error", row.maxTimeAbsError);
    return line;
}

// The month's figures; the model's row says where its coefficients come from.
std::string MonthLine(const station::SkillRow& row, const station::CourseMonths& fitted) {
    JsonLine month;
    month.Add("month", static_cast<long long>(row.month));
    // Only rows of the Model method get this key; it is looked up for the row's own month, so it
    // can differ from month to month.
    if (row.method == model::DailyMethod::Model)
        month.AddText("source", model::CoefficientSourceName(model::SourceOf(fitted, row.month)));
    // {"month":m} and the figures' members after it.
    std::string text = month.Text();
    // The two objects are joined as text: {"month":7} loses its closing brace and the figures
    // their opening one, giving {"month":7,"method":...}. The comma is right only because neither
    // object is empty.
    text.pop_back();
    return text + "," + Figures(row).Text().substr(1);
}

// Builds the last line of the output: the years and day counts, then one object of figures per
// entry of report.overall, without month or source. The array of objects is assembled as text and
// spliced in before the closing brace.
std::string SummaryLine(const station::SkillReport& report) {
    std::vector<long long> fitYears(report.fitYears.begin(), report.fitYears.end());
    JsonLine line;
    line.Add("summary", true)
        .Add("test_years", std::vector<long long>{report.test.first, report.test.last})
        .Add("fit_years", fitYears)
        .Add("test_days", report.testDays)
        .Add("days_left_out", report.daysLeftOut);
    std::string methods;
    for (const station::SkillRow& row : report.overall) {
        JsonLine figures = Figures(row);
        // A comma goes before every object but the first; with no overall rows the array comes out
        // as [].
        methods += (methods.empty() ? "" : ",") + figures.Text();
    }
    std::string text = line.Text();
    text.pop_back();
    return text + ",\"methods\":[" + methods + "]}";
}

} // namespace

void DeclareValidate(Options& options) {
    options
        .AddValue("--station", "FILE",
                  HELP_TEXT("CliHelp", "validate: the station file (JSON) with its hourly record"))
        ->required();
    options.AddValue(
        "--test-years", "A-B",
        HELP_TEXT("CliHelp",
                  "validate: the years rebuilt and compared (default: the record's last year); "
                  "the fit is made on the others"));
}

int ValidateCommand(const Options& options, Output& out, std::ostream&) {
    const std::optional<std::string> stationPath = options.Text("--station");
    // The option is declared required, yet Text returns an optional, so it is checked before the
    // dereferences below.
    if (!stationPath) throw UsageError("validate needs --station FILE");
    std::optional<station::TestYears> years;
    // Parsed before the station file is read, so a malformed span fails first. Without the option,
    // years stays empty and ValidateStation is left to choose.
    if (const std::optional<std::string> text = options.Text("--test-years"))
        years = ParseYears(*text);
    const station::StationFile file = station::ReadStationFile(*stationPath);
    if (file.observations.empty())
        throw UsageError("validate needs a station with an hourly record (\"observations\"): " +
                         model::EscapeForMessage(*stationPath) + " has none");
    ProgressLine progress("validate");
    const station::SkillReport report =
        station::ValidateStation(file, years, [&](double done) { progress.Report(done); });
    // Lines are written only once the whole validation has returned, so a failure or exception in
    // it leaves no partial results on the output.
    for (const station::SkillRow& row : report.rows)
        out.Line(MonthLine(row, report.fitted));
    out.Line(SummaryLine(report));
    return 0;
}

} // namespace cli
