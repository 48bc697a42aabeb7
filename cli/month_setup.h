#pragma once

// A month selected on the command line: its options and the state the selection leaves.

#include <optional>
#include <string>

namespace model {
class FieldSet;
}

namespace cli {

class Options;
struct StationChoice;

// "--month M": the month whose sun height and observed averages are used.
void DeclareMonthOption(Options& options);
// The step and the four parameters that override the month's fitted values.
void DeclareParameterOptions(Options& options);

// The state a month selection leaves in the window: the month's tables, sun coefficients and
// fitted parameters (or those given on the command line), the step, and t = 0. With a user's
// station, its month's bins, sun and start values instead of the built-in ones.
void SetUpMonth(const Options& options, const StationChoice* station = nullptr);

// The parameter options as given, checked before any month runs.
struct FieldOptions {
    std::optional<double> tground;
    std::optional<double> t0;
    std::optional<double> knight;
    std::optional<double> kday;
    std::optional<std::string> step; // minutes, the text as typed into the step field
};
FieldOptions ReadFieldOptions(const Options& options);

// A month selection through the fields, as the window makes it: the step text into edDt, the
// month's fitted values (or the options' values) written into edT0, edT, edNight and edDay with
// three decimals, the parameters and T read back from them, the sun coefficients, and t = 0.
// Starts from a fresh model state. With a user's station, the month selection of that station
// (its bins and sun, its start values where no option overrides them).
void SelectMonthInFields(int month, const FieldOptions& values, model::FieldSet& fields,
                         const StationChoice* station = nullptr);

} // namespace cli
