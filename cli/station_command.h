#pragma once

#include <ostream>
#include <string>

namespace cli {

// "station": a station's observed day of every month as JSON Lines, January to December:
// month, bins (start hours), observed (the bins' means), counts, and on the first line skipped
// (rows of the whole record without a temperature); a month without data is
// {"month":m,"no_data":true}. Returns the exit status; a station that cannot be used is thrown as
// a station::StationError before anything is printed.
int StationCommand(const std::string& stationPath, std::ostream& out);

} // namespace cli
