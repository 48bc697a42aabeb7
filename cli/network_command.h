#pragma once
// "network": every month of many stations fitted into one table.

#include <ostream>

namespace cli {

class Options;
class Output;

void DeclareNetwork(Options& options);
// Writes the table (CSV to standard output, or the --output file, written whole or not at all).
// Returns 1 when any station or month failed (its rows say why), else 0.
int NetworkCommand(const Options& options, Output& out, std::ostream& err);

} // namespace cli
