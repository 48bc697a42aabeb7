#include "commands.h"

#include "auto_fit.h"
#include "day_run.h"
#include "float_error.h"
#include "json_line.h"
#include "month_setup.h"
#include "number_text.h"
#include "options.h"
#include "output.h"
#include "param_fields.h"
#include "progress.h"
#include "progress_line.h"
#include "state.h"

#include <CLI/CLI.hpp>

#include <optional>

namespace cli {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"run",
         "Integrates the model day by day with the explicit Euler method and prints one JSON\n"
         "object per day (JSON Lines): day, steps, t, Tbeg, Tend, Tmax, Tmin, Rms, MaxDev, Ti.",
         DeclareRun, RunCommand},
        {"fit",
         "Fits kDay automatically, as the button \"Автоподбор\" does, and runs the day that the\n"
         "window draws after it. Prints one JSON object per month: month, kDay, TGround, T0 (the\n"
         "start temperature shown after the fit), t, days (all days simulated, the last one\n"
         "included), and the last day's Tbeg, Tend, Tmax, Tmin, Rms, MaxDev.",
         DeclareFit, FitCommand},
    };
    return commands;
}

namespace {

// The results of the last one-day run, as both commands print them.
JsonLine& AddDayResults(JsonLine& line) {
    return line.Add("Tbeg", model::Tbeg)
        .Add("Tend", model::T)
        .Add("Tmax", model::Tmax)
        .Add("Tmin", model::Tmin)
        .Add("Rms", model::Rms)
        .Add("MaxDev", model::MaxDev);
}

} // namespace

void DeclareRun(Options& options) {
    DeclareMonthOption(options);
    options.AddValue("--days", "N", "number of days to run, at least 1 (default 1)");
    DeclareParameterOptions(options);
}

int RunCommand(const Options& options, Output& out, std::ostream&) {
    const long long days = options.Whole("--days", 1, 1, 1'000'000'000);
    SetUpMonth(options);
    ProgressLine progress("run");
    for (long long day = 1; day <= days; ++day) {
        const double done = static_cast<double>(day - 1) / static_cast<double>(days);
        progress.Report(done);
        progress.SetPart(done, static_cast<double>(day) / static_cast<double>(days));
        long long points = 0;
        model::RunOneDay([&](double, double) { ++points; });
        JsonLine line;
        line.Add("day", day)
            .Add("steps", points - 1) // the first point is the start of the day
            .Add("t", model::t);
        AddDayResults(line).Add("Ti", {model::Ti[0], model::Ti[1], model::Ti[2], model::Ti[3]});
        out.Line(line.Text());
    }
    return 0;
}

namespace {

std::string FitLine(int month, const model::FieldSet& fields, const model::FitTrace& trace) {
    const std::optional<double> shownT0 = model::ParseReal(fields.Text(model::Field::edT));
    JsonLine line;
    line.Add("month", static_cast<long long>(month))
        .Add("kDay", model::kDay)
        .Add("TGround", model::TGround)
        .Add("T0", shownT0.value_or(model::Tbeg))
        .Add("t", model::t)
        .Add("days", static_cast<long long>(trace.dayEnds.size()) + 1); // with the drawn day
    return AddDayResults(line).Text();
}

} // namespace

void DeclareFit(Options& options) {
    DeclareMonthOption(options);
    options
        .AddFlag("--all", "fit: every month, January to December, each from its own fitted values")
        ->excludes("--month");
    DeclareParameterOptions(options);
}

int FitCommand(const Options& options, Output& out, std::ostream& err) {
    const bool all = options.Has("--all");
    const int first = all ? 1 : static_cast<int>(options.Whole("--month", 1, 1, 12));
    const int last = all ? 12 : first;
    const FieldOptions values = ReadFieldOptions(options);

    ProgressLine progress("fit");
    const double months = last - first + 1;
    int status = 0;
    for (int month = first; month <= last; ++month) {
        const double done = (month - first) / months;
        progress.Report(done);
        progress.SetPart(done, (month - first + 1) / months);
        try {
            model::HeadlessFields fields;
            SelectMonthInFields(month, values, fields);
            model::FitTrace trace;
            model::AutoPodbor(fields, nullptr, &trace);
            out.Line(FitLine(month, fields, trace));
        } catch (const model::Cancelled&) {
            throw;
        } catch (const model::UserError& error) {
            out.Flush();
            ClearProgressLine();
            if (all) err << "Месяц " << month << ": ";
            err << error.what() << std::endl;
            status = 1;
        }
    }
    return status;
}

} // namespace cli
