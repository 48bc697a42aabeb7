#include "commands.h"

#include "day_run.h"
#include "float_error.h"
#include "json_line.h"
#include "month_setup.h"
#include "options.h"
#include "state.h"

namespace cli {

int RunCommand(const std::vector<std::string>& args, std::ostream& out) {
    std::vector<std::string> valued = MonthOptionNames();
    valued.push_back("--days");
    const Options options(args, valued, {});
    const long long days = options.Whole("--days", 1, 1, 1'000'000'000);
    SetUpMonth(options);
    for (long long day = 1; day <= days; ++day) {
        long long points = 0;
        model::RunOneDay([&](double, double) { ++points; });
        out << JsonLine()
                   .Add("day", day)
                   .Add("steps", points - 1) // the first point is the start of the day
                   .Add("t", model::t)
                   .Add("Tbeg", model::Tbeg)
                   .Add("Tend", model::T)
                   .Add("Tmax", model::Tmax)
                   .Add("Tmin", model::Tmin)
                   .Add("Rms", model::Rms)
                   .Add("MaxDev", model::MaxDev)
                   .Add("Ti", {model::Ti[0], model::Ti[1], model::Ti[2], model::Ti[3]})
                   .Text()
            << '\n';
    }
    out.flush();
    return 0;
}

} // namespace cli
