#include "month_setup.h"

#include "float_error.h"
#include "options.h"
#include "param_fields.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

namespace cli {

void DeclareMonthOption(Options& options) {
    options.AddValue("--month", "M",
                     "month 1..12 whose sun height and observed averages are used (default 1)");
}

void DeclareParameterOptions(Options& options) {
    options.AddValue("--step", "MIN", "integration step in minutes (default 10)");
    options.AddValue("--tground", "X", "TGround, °C (default: the month's fitted value)");
    options.AddValue("--t0", "X", "starting temperature T, °C (default: the month's fitted value)");
    options.AddValue("--knight", "X", "kNight, 1/day (default: the month's fitted value)");
    options.AddValue("--kday", "X", "kDay, °C/day (default: the month's fitted value)");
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

FieldOptions ReadFieldOptions(const Options& options) {
    FieldOptions values;
    values.tground = options.Number("--tground");
    values.t0 = options.Number("--t0");
    values.knight = options.Number("--knight");
    values.kday = options.Number("--kday");
    if (options.Number("--step")) values.step = options.Text("--step");
    return values;
}

void SelectMonthInFields(int month, const FieldOptions& values, model::FieldSet& fields) {
    using model::Field;
    model::ResetState();
    model::BuildTables();
    if (values.step) fields.SetText(Field::edDt, *values.step);
    model::MonthNo = month;
    model::CurDate = model::Date15[month];
    model::WriteReal(fields, Field::edT0, values.tground.value_or(model::Fit_TGround[month]));
    model::WriteReal(fields, Field::edT, values.t0.value_or(model::Fit_T0[month]));
    model::WriteReal(fields, Field::edNight, values.knight.value_or(model::Fit_kNight[month]));
    model::WriteReal(fields, Field::edDay, values.kday.value_or(model::Fit_kDay[month]));
    model::ReadParams(fields);
    model::ReadReal(fields, Field::edT, model::T);
    model::Refresh_abd(month);
    model::t = 0;
}

} // namespace cli
