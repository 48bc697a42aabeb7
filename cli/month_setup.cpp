// A month selected on the command line: its tables, sun, fitted values and the options that
// override them.
#include "month_setup.h"

#include "float_error.h"
#include "help_language.h"
#include "observed_day.h"
#include "options.h"
#include "param_fields.h"
#include "state.h"
#include "station_setup.h"
#include "sun.h"
#include "tables.h"

namespace cli {

// Puts a chosen month into the model's global state in one of two ways: SetUpMonth assigns the
// parameters directly, SelectMonthInFields sends them through the window's fields. Both reset the
// model and rebuild its tables first, then take the start values from MonthStarts, with a given
// option winning over them. The option names are repeated as strings where they are declared and
// where they are read, so they have to be changed together.
void DeclareMonthOption(Options& options) {
    options.AddValue(
        "--month", "M",
        HELP_TEXT("CliHelp",
                  "month 1..12 whose sun height and observed averages are used (default 1)"));
}

void DeclareParameterOptions(Options& options) {
    options.AddValue("--step", "MIN",
                     HELP_TEXT("CliHelp", "integration step in minutes (default 10)"));
    options.AddValue("--tground", "X",
                     HELP_TEXT("CliHelp", "TGround, °C (default: the month's fitted value)"));
    options.AddValue(
        "--t0", "X",
        HELP_TEXT("CliHelp", "starting temperature T, °C (default: the month's fitted value)"));
    options.AddValue("--knight", "X",
                     HELP_TEXT("CliHelp", "kNight, 1/day (default: the month's fitted value)"));
    options.AddValue("--kday", "X",
                     HELP_TEXT("CliHelp", "kDay, °C/day (default: the month's fitted value)"));
}

namespace {

// The values a month selection starts from: the built-in fitted tables or the station's.
station::StartValues MonthStarts(int month, const StationChoice* station) {
    // The built-in tables are indexed by the month number itself, so it has to lie in 1..12.
    // SetUpMonth has Whole check that; SelectMonthInFields relies on its caller.
    if (station) return station->Starts(month);
    return {model::Fit_TGround[month], model::Fit_T0[month], model::Fit_kNight[month],
            model::Fit_kDay[month]};
}

} // namespace

void SetUpMonth(const Options& options, const StationChoice* station) {
    const int month = static_cast<int>(options.Whole("--month", 1, 1, 12));
    const double minutes = options.Number("--step").value_or(10.0);
    model::ResetState();
    model::BuildTables();
    const station::StartValues starts = MonthStarts(month, station);
    model::MonthNo = month;
    model::CurDate = model::Date15[month];
    model::TGround = options.Number("--tground").value_or(starts.TGround);
    model::T = options.Number("--t0").value_or(starts.T0);
    model::kNight = options.Number("--knight").value_or(starts.kNight);
    model::kDay = options.Number("--kday").value_or(starts.kDay);
    // Minutes become days, worked out in long double before Checked: 10 minutes are 10 / 60 / 24,
    // about 0.00694 day.
    model::dt = model::Checked(minutes / 60.0L / 24.0L); // the step field's conversion
    if (station)
        model::SelectStationMonth(station::ModelMonth(station->station, month));
    else
        model::Refresh_abd(month);
    model::t = 0;
}

FieldOptions ReadFieldOptions(const Options& options) {
    FieldOptions values;
    values.tground = options.Number("--tground");
    values.t0 = options.Number("--t0");
    values.knight = options.Number("--knight");
    values.kday = options.Number("--kday");
    // Number tells whether the option is there and reads it as a number; the text is what is kept,
    // so that the field does its own conversion.
    if (options.Number("--step")) values.step = options.Text("--step");
    return values;
}

void SelectMonthInFields(int month, const FieldOptions& values, model::FieldSet& fields,
                         const StationChoice* station) {
    using model::Field;
    model::ResetState();
    model::BuildTables();
    // Set before the month is selected. Without --step nothing is written to edDt here, so a
    // FieldSet used for several months brings its own step.
    if (values.step) fields.SetText(Field::edDt, *values.step);
    const station::StartValues starts = MonthStarts(month, station);
    // The values are matched by position, so TGround, T0, kNight, kDay has to remain the order of
    // the members of StartValues, as in MonthStarts.
    const station::StartValues chosen{
        values.tground.value_or(starts.TGround), values.t0.value_or(starts.T0),
        values.knight.value_or(starts.kNight), values.kday.value_or(starts.kDay)};
    station::SelectMonth(station ? &station->station : nullptr, chosen, month, fields);
}

} // namespace cli
