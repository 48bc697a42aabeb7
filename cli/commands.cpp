#include "commands.h"

#include "auto_fit.h"
#include "day_run.h"
#include "float_error.h"
#include "json_line.h"
#include "month_setup.h"
#include "number_text.h"
#include "options.h"
#include "param_fields.h"
#include "state.h"

#include <optional>

namespace cli {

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

int RunCommand(const std::vector<std::string>& args, std::ostream& out) {
    std::vector<std::string> valued = MonthOptionNames();
    valued.push_back("--days");
    const Options options(args, valued, {});
    const long long days = options.Whole("--days", 1, 1, 1'000'000'000);
    SetUpMonth(options);
    for (long long day = 1; day <= days; ++day) {
        long long points = 0;
        model::RunOneDay([&](double, double) { ++points; });
        JsonLine line;
        line.Add("day", day)
            .Add("steps", points - 1) // the first point is the start of the day
            .Add("t", model::t);
        AddDayResults(line).Add("Ti", {model::Ti[0], model::Ti[1], model::Ti[2], model::Ti[3]});
        out << line.Text() << '\n';
    }
    out.flush();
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

int FitCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Options options(args, MonthOptionNames(), {"--all"});
    const bool all = options.Has("--all");
    if (all && options.Has("--month")) throw UsageError("--month and --all exclude each other");
    const int first = all ? 1 : static_cast<int>(options.Whole("--month", 1, 1, 12));
    const int last = all ? 12 : first;
    const FieldOptions values = ReadFieldOptions(options);

    int status = 0;
    for (int month = first; month <= last; ++month) {
        try {
            model::HeadlessFields fields;
            SelectMonthInFields(month, values, fields);
            model::FitTrace trace;
            model::AutoPodbor(fields, nullptr, &trace);
            out << FitLine(month, fields, trace) << '\n';
        } catch (const model::UserError& error) {
            out.flush();
            if (all) err << "Месяц " << month << ": ";
            err << error.what() << '\n';
            status = 1;
        }
    }
    out.flush();
    return status;
}

} // namespace cli
