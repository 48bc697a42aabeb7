#pragma once
// The commands of diurnal-temp-cli. Each is two functions: one declares its options on its CLI11
// subcommand, the other runs it with the options as parsed. Commands() lists them for main() and
// the help text.

#include <ostream>
#include <string>
#include <vector>

namespace cli {

class Options;
class Output;

struct Command {
    const char* name;
    // For the help text; each line after the first is indented under the first.
    const char* description;
    void (*declare)(Options& options);
    // Returns the exit status. A misuse of the options is thrown as a UsageError, an error of the
    // model as a model::UserError (model::Cancelled after Ctrl+C), a failed write as an
    // OutputError.
    int (*run)(const Options& options, Output& out, std::ostream& err);
    // Whether the command runs the model's days from a month selection: its help ends with how
    // model time and the window's fields are taken.
    bool runsModelDays = false;
};

// In the order of the help text.
const std::vector<Command>& Commands();

// The command's description for the help text in the user's language: in the help's language
// (HelpTranslated), the names of the window's controls that it quotes ("Автоподбор") as the
// window shows them in the messages' language.
std::string Described(const Command& command);

// "run": days of the one-day run as JSON Lines.
void DeclareRun(Options& options);
int RunCommand(const Options& options, Output& out, std::ostream& err);

// "fit": the automatic fit of kDay for one month or all twelve, one JSON line per fitted month.
// A month whose fit is refused or fails puts its message on `err` and makes the status 1; with
// --all the other months still run.
void DeclareFit(Options& options);
int FitCommand(const Options& options, Output& out, std::ostream& err);

// "station": a user's station's observed day of every month.
void DeclareStation(Options& options);
int StationRun(const Options& options, Output& out, std::ostream& err);

} // namespace cli
