#pragma once
// "validate": the skill of every method that rebuilds hours from daily extremes, measured on a
// station's own hourly record.

#include <ostream>

namespace cli {

class Options;
class Output;

void DeclareValidate(Options& options);
int ValidateCommand(const Options& options, Output& out, std::ostream& err);

} // namespace cli
