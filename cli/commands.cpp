// The commands of diurnal-temp-cli.
#include "commands.h"

#include "alternative_fits.h"
#include "auto_fit.h"
#include "day_run.h"
#include "fits/least_squares.h"
#include "float_error.h"
#include "help_language.h"
#include "hourly_command.h"
#include "json_line.h"
#include "least_squares_command.h"
#include "month_setup.h"
#include "network_command.h"
#include "number_text.h"
#include "observed_day.h"
#include "options.h"
#include "output.h"
#include "param_fields.h"
#include "progress.h"
#include "progress_line.h"
#include "state.h"
#include "station_command.h"
#include "station_model.h"
#include "station_setup.h"
#include "user_language.h"
#include "validate_command.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <span>
#include <sstream>
#include <vector>

namespace cli {

namespace {

// The window's texts that the commands' descriptions quote, each in its context of the window.
struct WindowText {
    const char* context;
    const char* text;
};
// Each text must match, letter for letter, what stands between the quotation marks in a command's
// description, or Described finds nothing to replace.
constexpr WindowText kWindowTexts[] = {
    {"TForm1", QT_TRANSLATE_NOOP("TForm1", "Автоподбор")},
};

} // namespace

// Translates the description first, then swaps each quoted window text for the window's own
// translation, so that the help names a button as the user sees it. The quotation marks are part
// of the search, so the same word without them stays as it is.
std::string Described(const Command& command) {
    std::string text = HelpTranslated(command.description);
    for (const WindowText& name : kWindowTexts) {
        const std::string quoted = '"' + std::string(name.text) + '"';
        const std::string shown = '"' + messages::Translate(name.context, name.text) + '"';
        // The search resumes after the inserted text. Without that step a text whose translation
        // equals its source would be found at the same place again and the loop would never end.
        for (std::size_t at = 0; (at = text.find(quoted, at)) != std::string::npos;
             at += shown.size())
            text.replace(at, quoted.size(), shown);
    }
    return text;
}

// The list is built on the first call and lives until the program ends, so references to its
// entries stay valid. An entry ties a name and its description to the function that declares the
// options and the one that runs the command; the two must agree on the option names.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"run",
         HELP_TEXT(
             "CliHelp",
             "Integrates the model day by day with the explicit Euler method and prints one JSON\n"
             "object per day (JSON Lines): day, steps, t, Tbeg, Tend, Tmax, Tmin, Rms, MaxDev, "
             "Ti."),
         DeclareRun, RunCommand, true},
        {"fit",
         HELP_TEXT(
             "CliHelp",
             "Fits kDay automatically, as the button \"Автоподбор\" does, and runs the day that "
             "the\n"
             "window draws after it. Prints one JSON object per month: month, kDay, TGround, T0 "
             "(the\n"
             "start temperature shown after the fit), t, days (all days simulated, the last one\n"
             "included), and the last day's Tbeg, Tend, Tmax, Tmin, Rms, MaxDev; with --station\n"
             "also kNight and samples ([hour, model T, observed mean] for every bin).\n"
             "--method least-squares fits kDay and TGround (and with --free-knight kNight) in the\n"
             "least-squares sense over the exact periodic day of round(1/dt) steps, and prints\n"
             "month, kDay, TGround, kNight, T0 (the periodic start temperature), Rms, MaxDev,\n"
             "samples and method.\n"
             "--model extended fits the extended model (kDay, TGround, kNight and kMix, the\n"
             "deepening of the sun-mixed layer) by least squares and prints month, kDay, TGround,\n"
             "kNight, kMix, T0, Rms, MaxDev, samples, method and model. --method parton-logan,\n"
             "linvill, wave or cesaraccio fits that empirical shape's Tmin, Tmax and TminNext "
             "(the\n"
             "minimum the night falls toward), --method harmonic one harmonic of the day (Tmean,\n"
             "A1, peak1) and harmonic2 two (and A2, peak2), and prints month, the parameters,\n"
             "sunrise and sunset (the daily shapes), Rms, MaxDev, samples and method."),
         DeclareFit, FitCommand, true},
        {"station",
         HELP_TEXT(
             "CliHelp",
             "Reads a user's station file and its record, or a record with --record and the\n"
             "station file's keys as options, and prints each month's observed day: month, bins\n"
             "(the start hours of the clock-time bins), observed (their means), counts, "
             "sun_height\n"
             "(the sun's height in degrees at each bin start), and on the first line skipped "
             "(rows\n"
             "without a temperature), duplicates (rows of a time read before), warnings (a clock "
             "or\n"
             "a sign that looks mistaken) and source (when the record's source was recognised); a\n"
             "month without data is {\"month\":m,\"no_data\":true}. --write-station OUT.json "
             "writes\n"
             "the station file of --record and prints what station --station OUT.json prints."),
         DeclareStation, StationRun, false},
        {"network",
         HELP_TEXT(
             "CliHelp",
             "Fits every month of every station given (or named in the --list file, one a line),\n"
             "--jobs stations at a time, and writes one table, a row per station and month, in "
             "the\n"
             "order given: station, name, latitude, longitude, month, bins, observed_mean,\n"
             "observed_range, method, kDay, TGround, kNight, T0, Rms, MaxDev, kNight_at_edge,\n"
             "warnings (no_data: a month without data; ill_conditioned;<why>: numbers the\n"
             "observations cannot determine), error. Each month is fitted as fit\n"
             "--station fits it, with --method least-squares unless --method auto. A station or "
             "month "
             "that fails gets rows that say why, the others\n"
             "are still written, and the exit status is 1. CSV (UTF-8, \".\", a header row) on\n"
             "standard output, or --output FILE.csv or FILE.jsonl, written whole or not at all."),
         DeclareNetwork, NetworkCommand, true},
        {"hourly",
         HELP_TEXT(
             "CliHelp",
             "Rebuilds the hours of every day of a daily record that has both its Tmin and Tmax\n"
             "(--daily FILE, else the station's \"daily\" record) and writes the CSV date,hour,T:\n"
             "a row per day and hour 0..23 of the station's standard time, T in °C at the full\n"
             "hour. --method model (the default) runs the model's day with the station's month\n"
             "coefficients fitted from its hourly record (defaults by latitude and season without\n"
             "one), scaled to each day's Tmin and Tmax; parton-logan, linvill, wave and "
             "cesaraccio\n"
             "are the empirical shapes with their published constants. To standard output, or\n"
             "--output FILE, written whole or not at all. Values left out of the daily record\n"
             "(quality flags, missing) are counted on standard error."),
         DeclareHourly, HourlyCommand, false},
        {"validate",
         HELP_TEXT(
             "CliHelp",
             "Measures how well each method rebuilds the station's own hours: fits the model's\n"
             "coefficients on the hourly record without the test years (--test-years A-B, default\n"
             "the last year), rebuilds every test day that its values cover (no gap over 3 h) "
             "from\n"
             "its lowest and highest value, and compares with every value of the day. Prints one\n"
             "JSON object per month and method: month, method, days, values, rmse, bias (°C,\n"
             "rebuilt minus observed), median_day_rmse, max_time_error and max_time_abs_error\n"
             "(hours, time of the rebuilt minus the observed maximum); then a summary line:\n"
             "summary, test_years, fit_years, test_days, days_left_out, methods (the same figures\n"
             "over all months)."),
         DeclareValidate, ValidateCommand, false},
    };
    return commands;
}

namespace {

// The results of the last one-day run, as both commands print them.
JsonLine& AddDayResults(JsonLine& line) {
    // Reads the model's globals, so it has to be called after the run it reports and before
    // anything runs or sets up the model again. Tend is simply model::T, the temperature the run
    // stopped at. Returns the same line so that calls can be chained.
    return line.Add("Tbeg", model::Tbeg)
        .Add("Tend", model::T)
        .Add("Tmax", model::Tmax)
        .Add("Tmin", model::Tmin)
        .Add("Rms", model::Rms)
        .Add("MaxDev", model::MaxDev);
}

// The model's T and the observed mean at every sample hour of the last run.
JsonLine& AddSamples(JsonLine& line) {
    // The spans and model::Ti are matched by index: Ti[i] is the model's temperature at hours[i].
    // Ti must therefore come from a run made with the sample hours that are set now.
    const std::span<const double> hours = model::SampleHours();
    const std::span<const double> observed = model::ObservedValues();
    std::vector<std::vector<double>> samples;
    for (std::size_t i = 0; i < hours.size(); ++i)
        samples.push_back({hours[i], model::Ti[i], observed[i]});
    return line.AddRows("samples", samples);
}

} // namespace

// The lower limit of --days is only described here; RunCommand enforces it when it reads the
// value.
void DeclareRun(Options& options) {
    DeclareMonthOption(options);
    options.AddValue("--days", "N",
                     HELP_TEXT("CliHelp", "number of days to run, at least 1 (default 1)"));
    DeclareParameterOptions(options);
    DeclareStationOption(options);
}

int RunCommand(const Options& options, Output& out, std::ostream&) {
    // Default 1, then the accepted range from 1 to 1,000,000,000.
    const long long days = options.Whole("--days", 1, 1, 1'000'000'000);
    const std::optional<StationChoice> station = LoadStationOption(options);
    // Has to come before the step checks, which read model::dt rather than the option. Without
    // --station the pointer is null and the month is set up without a station.
    SetUpMonth(options, station ? &*station : nullptr);
    // Before any work, the step as typed in the message.
    const std::string step = options.Text("--step").value_or("10");
    // The message quotes minutes while model::dt counts days: the default of 10 minutes is about
    // 0.0069, and 1440 minutes correspond to 1, the first value the next test refuses.
    model::CheckStep(model::dt, step);
    // A day of one step or none has no result: refused, as the fits refuse it.
    if (model::dt >= 1)
        throw model::UserError(model::Message(
            "CommandLine",
            QT_TRANSLATE_NOOP("CommandLine", "Шаг по времени dt = %1 мин не короче суток: за "
                                             "сутки модель не сделает ни шага внутри дня, и "
                                             "итогов дня у неё нет."),
            step));
    ProgressLine progress("run");
    // The month is not set up again between days, so each pass works on the state the previous one
    // left in the model's globals.
    for (long long day = 1; day <= days; ++day) {
        // The bar gives every day an equal share. With 4 days, day 2 starts at 0.25 and its own
        // progress fills the part from 0.25 to 0.5.
        const double done = static_cast<double>(day - 1) / static_cast<double>(days);
        progress.Report(done);
        progress.SetPart(done, static_cast<double>(day) / static_cast<double>(days));
        long long points = 0;
        // The callback ignores the values and only counts the points. A day of 144 steps reports
        // 145 points, hence the subtraction below.
        model::RunOneDay([&](double, double) { ++points; });
        JsonLine line;
        line.Add("day", day)
            .Add("steps", points - 1) // the first point is the start of the day
            .Add("t", model::t);
        AddDayResults(line).Add("Ti", model::Ti);
        if (station) AddSamples(line);
        // Written inside the loop because the next run replaces the globals this line was made
        // from.
        out.Line(line.Text());
    }
    return 0;
}

namespace {

// Must follow AutoPodbor directly: it takes the coefficients and day results from the model's
// globals, the start temperature from the fields and the number of simulated days from the trace.
std::string FitLine(int month, const model::FieldSet& fields, const model::FitTrace& trace,
                    bool station) {
    // T0 is parsed back from the field's text, so it is the number as shown, with whatever
    // rounding the text has. If the text is no number, model::Tbeg stands in for it.
    const std::optional<double> shownT0 = model::ParseReal(fields.Text(model::Field::edT));
    JsonLine line;
    // If the trace holds 7 day ends, days is 8, because the day drawn after the fit is counted
    // too.
    line.Add("month", static_cast<long long>(month))
        .Add("kDay", model::kDay)
        .Add("TGround", model::TGround)
        .Add("T0", shownT0.value_or(model::Tbeg))
        .Add("t", model::t)
        .Add("days", static_cast<long long>(trace.dayEnds.size()) + 1); // with the drawn day
    AddDayResults(line);
    // kNight, samples and warnings are printed only with a station; without one the line keeps the
    // shorter set of keys.
    if (station) {
        AddSamples(line.Add("kNight", model::kNight));
        std::vector<std::string> warnings;
        if (const auto warning = station::FitWarning(month, model::kDay))
            warnings.push_back(messages::UserText(*warning));
        line.AddTexts("warnings", warnings);
    }
    // Written only when the judgement flags the fit, so a missing key means false.
    if (model::JudgeAutoFit().Flagged()) line.Add("ill_conditioned", true);
    return line.Text();
}

// These names are both the values the option checks accept and the ones FitCommand compares with.
// The value lists shown in the help are typed separately in DeclareFit and have to be kept in step
// by hand.
constexpr const char* kAutoMethod = "auto";
constexpr const char* kLeastSquaresMethod = "least-squares";
constexpr const char* kHeatBalanceModel = "heat-balance";
constexpr const char* kExtendedModel = "extended";

// The fit's methods: the model's two and the empirical shapes.
std::vector<std::string> FitMethods() {
    // The shape names are taken from the model's own list, so a shape added there is accepted by
    // --method at once; the help's value list still needs the new name.
    std::vector<std::string> methods{kAutoMethod, kLeastSquaresMethod};
    for (const model::ShapeMethod shape : model::ShapeMethods())
        methods.emplace_back(model::ShapeMethodName(shape));
    return methods;
}

} // namespace

void DeclareFit(Options& options) {
    DeclareMonthOption(options);
    // Giving both --all and --month is refused while the command line is parsed, so FitCommand
    // never has to choose between them.
    options
        .AddFlag(
            "--all",
            HELP_TEXT("CliHelp",
                      "fit: every month, January to December, each from its own fitted values"))
        ->excludes("--month");
    DeclareParameterOptions(options);
    DeclareStationOption(options);
    options
        .AddValue(
            "--method",
            "auto|least-squares|parton-logan|linvill|wave|cesaraccio|harmonic|harmonic2",
            HELP_TEXT(
                "CliHelp",
                "fit: auto, the window's automatic fit of kDay (default), least-squares, or an "
                "empirical shape"))
        ->check(CLI::IsMember(FitMethods()));
    // Which methods and models this flag goes with is checked in FitCommand, not here.
    options.AddFlag(
        "--free-knight",
        HELP_TEXT("CliHelp", "least-squares: fit kNight too (else the month's kNight)"));
    options
        .AddValue(
            "--model", "heat-balance|extended",
            HELP_TEXT(
                "CliHelp",
                "fit: heat-balance, the model (default), or extended, fitted by least squares"))
        ->check(CLI::IsMember({kHeatBalanceModel, kExtendedModel}));
}

// Checks the option combinations, loads the station, then fits month by month along one of four
// paths: a shape, the extended model, least squares or the automatic fit. A month that fails with
// a UserError is reported on err and makes the exit status 1, but the loop goes on; usage errors
// and cancelling end the command.
int FitCommand(const Options& options, Output& out, std::ostream& err) {
    const bool all = options.Has("--all");
    const int first = all ? 1 : static_cast<int>(options.Whole("--month", 1, 1, 12));
    // One month is a range of length one, so both cases share the loop.
    const int last = all ? 12 : first;
    const FieldOptions values = ReadFieldOptions(options);
    const std::string method = options.Text("--method").value_or(kAutoMethod);
    const bool leastSquares = method == kLeastSquaresMethod;
    // Empty for auto and least-squares, so below it also serves as the switch for the shape path.
    const std::optional<model::ShapeMethod> shape = model::ParseShapeMethod(method);
    const bool extended = options.Text("--model").value_or(kHeatBalanceModel) == kExtendedModel;
    // Only a typed --method can clash. Left out, method is "auto" here and the extended model
    // still runs; a typed "--method auto" is refused.
    if (extended && options.Has("--method") && !leastSquares)
        throw UsageError("--model extended is fitted by least squares: leave out --method or "
                         "give --method least-squares");
    // The flag is accepted only with least squares on the heat-balance model. Left out, --method
    // counts as auto, so --free-knight alone is refused too.
    if (options.Has("--free-knight") && (!leastSquares || extended))
        throw UsageError(extended ? "--free-knight is for the heat-balance model: the extended "
                                    "model's kNight is always fitted"
                                  : "--free-knight needs --method least-squares");
    // Loaded after the checks above, so a wrong combination of options is reported without reading
    // a station file.
    const std::optional<StationChoice> station = LoadStationOption(options);

    ProgressLine progress("fit");
    // A double, so that the divisions below keep their fractions. With --all, April starts at 3 /
    // 12 = 0.25 and its part ends at 4 / 12.
    const double months = last - first + 1;
    int status = 0;
    for (int month = first; month <= last; ++month) {
        const double done = (month - first) / months;
        progress.Report(done);
        progress.SetPart(done, (month - first + 1) / months);
        // Under --all a month without data is an ordinary result and leaves the exit status alone.
        // A single month asked for by number skips this branch and goes on to the setup.
        if (all && station && !station->HasData(month)) {
            out.Line(
                JsonLine().Add("month", static_cast<long long>(month)).Add("no_data", true).Text());
            continue;
        }
        try {
            // New fields for every month, so that no text left by one month's fit reaches the
            // next.
            model::HeadlessFields fields;
            // Every path below depends on this call: the fits work on the month set up in the
            // model and on model::dt, not on the month number.
            SelectMonthInFields(month, values, fields, station ? &*station : nullptr);
            // The shapes come before the step checks because ShapeFitLine takes no time step.
            if (shape) {
                out.Line(ShapeFitLine(month, *shape));
                continue;
            }
            if (extended) {
                model::CheckLeastSquaresStep(model::dt, fields.Text(model::Field::edDt));
                out.Line(ExtendedFitLine(month, model::dt, station.has_value()));
                continue;
            }
            if (leastSquares) {
                // Before any work, the step as typed in the message.
                model::CheckLeastSquaresStep(model::dt, fields.Text(model::Field::edDt));
                out.Line(
                    LeastSquaresFitLine(month, options.Has("--free-knight"), station.has_value()));
                continue;
            }
            model::FitTrace trace;
            // Leaves its results in the fields, the trace and the model's globals; FitLine reads
            // all three.
            model::AutoPodbor(fields, nullptr, &trace);
            out.Line(FitLine(month, fields, trace, station.has_value()));
        } catch (const model::Cancelled&) {
            // Cancelling is meant for the whole command, so it is passed on instead of being
            // counted as one failed month.
            throw;
        } catch (const model::UserError& error) {
            // The finished months' lines go out before the error text, and the progress line is
            // cleared so that the message does not land on top of it.
            out.Flush();
            ClearProgressLine();
            // With --all the message carries the month's number, since it could belong to any of
            // the twelve.
            if (all)
                err << messages::UserText(model::Message(
                           "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "Месяц %1: %2"),
                           std::to_string(month), messages::UserText(error)))
                    << std::endl;
            else
                err << messages::UserText(error) << std::endl;
            // Never set back to 0: one failed month decides the exit status even when later months
            // succeed.
            status = 1;
        }
    }
    return status;
}

void DeclareStation(Options& options) {
    DeclareStationCommand(options);
}

int StationRun(const Options& options, Output& out, std::ostream&) {
    // The station is loaded whole before anything is printed; a UserError from loading is not
    // caught here and goes to the caller.
    const station::Station loaded = StationOfOptions(options);
    // The lines are collected first and written in one go, so an exception halfway through
    // PrintStation leaves no partial output.
    std::ostringstream lines;
    PrintStation(loaded, lines);
    out.Write(lines.str());
    return 0;
}

} // namespace cli
