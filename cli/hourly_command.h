#pragma once
// "hourly": the hours of every day of a daily record, rebuilt from its Tmin and Tmax.

#include <ostream>

namespace cli {

class Options;
class Output;

void DeclareHourly(Options& options);
int HourlyCommand(const Options& options, Output& out, std::ostream& err);

} // namespace cli
