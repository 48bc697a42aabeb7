#pragma once
// "station": a station's observed day of every month, from a station file or from a record and
// the options that a station file would hold.

#include "station.h"

#include <ostream>
#include <string>

namespace cli {

class Options;

// The options of "station": --station FILE, or --record FILE with an option for every key of a
// station file, and --write-station OUT.json.
void DeclareStationCommand(Options& options);

// The station the options name: the station file of --station, or the record of --record with
// its options (a source's head fills in the name and place where it holds them). With
// --write-station the station file is written first and then read back, so that what is printed
// is what the file gives. Throws UsageError for a misuse, StationError for a station that cannot
// be used.
station::Station StationOfOptions(const Options& options);

// A station's observed day of every month as JSON Lines, January to December: month, bins (start
// hours), observed (the bins' means), counts, sun_height (the sun's height in degrees at each bin
// start); the first line also has skipped (rows without a temperature), duplicates (rows of a
// time read before), warnings (what looks wrong though it reads) and, when the record's source
// was recognised from its head, source. A month without data is {"month":m,"no_data":true}.
void PrintStation(const station::Station& loaded, std::ostream& out);

// PrintStation of the station file at `stationPath`. Returns the exit status; a station that
// cannot be used is thrown as a station::StationError before anything is printed.
int StationCommand(const std::string& stationPath, std::ostream& out);

} // namespace cli
