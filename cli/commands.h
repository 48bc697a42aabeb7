#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// "run": days of the one-day run as JSON Lines. Returns the exit status; errors are thrown.
int RunCommand(const std::vector<std::string>& args, std::ostream& out);

} // namespace cli
