#pragma once

#include <string>
#include <vector>

namespace cli {

class Options;

// The options that choose a month and override its fitted parameters.
std::vector<std::string> MonthOptionNames();

// The state a month selection leaves in the window: the month's tables, sun coefficients and
// fitted parameters (or those given on the command line), the step, and t = 0.
void SetUpMonth(const Options& options);

} // namespace cli
