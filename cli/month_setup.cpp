#include "month_setup.h"

#include "float_error.h"
#include "options.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

namespace cli {

std::vector<std::string> MonthOptionNames() {
    return {"--month", "--step", "--tground", "--t0", "--knight", "--kday"};
}

void SetUpMonth(const Options& options) {
    const int month = static_cast<int>(options.Whole("--month", 1, 1, 12));
    const double minutes = options.Number("--step").value_or(10.0);
    model::ResetState();
    model::BuildTables();
    model::MonthNo = month;
    model::CurDate = model::Date15[month];
    model::TGround = options.Number("--tground").value_or(model::Fit_TGround[month]);
    model::T = options.Number("--t0").value_or(model::Fit_T0[month]);
    model::kNight = options.Number("--knight").value_or(model::Fit_kNight[month]);
    model::kDay = options.Number("--kday").value_or(model::Fit_kDay[month]);
    model::dt = model::Checked(minutes / 60.0L / 24.0L); // the step field's conversion
    model::Refresh_abd(month);
    model::t = 0;
}

} // namespace cli
