#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// "run": days of the one-day run as JSON Lines. Returns the exit status; errors are thrown.
int RunCommand(const std::vector<std::string>& args, std::ostream& out);

// "fit": the automatic fit of kDay for one month or all twelve, one JSON line per fitted month.
// A month whose fit is refused or fails puts its message on `err` and makes the status 1; with
// --all the other months still run. Misuse of the options is thrown as a UsageError.
int FitCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace cli
