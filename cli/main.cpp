// diurnal-temp-cli: the temperature model without the window, for scripted runs.

#include "commands.h"
#include "escape.h"
#include "help_language.h"
#include "help_text.h"
#include "options.h"
#include "output.h"
#include "progress.h"
#include "progress_line.h"
#include "user_language.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Runs one command per process and turns its outcome into the exit status. main installs the
// languages and the interrupt handling, then Main declares the commands on a CLI11 program, parses
// the arguments, refuses leftover words and runs the command that was parsed. Results go through
// the one Output made in main, which Finish flushes before a status is returned; error messages go
// to standard error. A command reports failure by its return value or by an exception, and Main's
// catch clauses map the exceptions to statuses.
constexpr const char* kProgram = "diurnal-temp-cli";

// The end of the help of the commands that run the model's days, and of the program's.
constexpr const char* kModelTimeFooter = HELP_TEXT(
    "CliHelp",
    "Model time starts at 0, as after a month selection in the window. fit writes the start\n"
    "values into the window's fields, so they take effect with three decimals, as they would\n"
    "there.\n");

// The end of every help.
constexpr const char* kFooter = HELP_TEXT(
    "CliHelp",
    "Every option takes \"--name X\" or \"--name=X\" and is given at most once; X may begin\n"
    "with \"-\" but is never another option. Exit status: 0 done, 1 the model stopped with an "
    "error\n"
    "(the days or months completed are printed first; with fit --all the other months still run)\n"
    "or standard output could not be written, 2 a misuse of the command line (a number beyond the\n"
    "range of a double included), 130 stopped by Ctrl+C (the lines completed are printed). While\n"
    "the work lasts over a second, its progress is shown on standard error if that is a "
    "terminal.\n");

// The exit status of a misuse.
int Misuse(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n"
              << "Try '" << kProgram << " --help'.\n";
    return 2;
}

// CLI11's own text, except for an option at the end without its value, which is put as the
// other messages are.
std::string ParseErrorText(const CLI::ParseError& error) {
    // The whole text has to match: "--step: 1 required MIN missing" becomes "option --step needs a
    // value", while other texts pass through unchanged.
    static const std::regex missingValue("(--[^ :]+): 1 required .* missing");
    std::smatch match;
    const std::string text = error.what();
    if (std::regex_match(text, match, missingValue))
        return "option " + match.str(1) + " needs a value";
    return text;
}

// The exit status after what was written so far has gone out (1 if it could not).
int Finish(cli::Output& out, int status) {
    try {
        out.Flush();
    } catch (const cli::OutputError& error) {
        std::cerr << kProgram << ": " << error.what() << "\n";
        // A status that already tells of a failure or a stop is kept, so 130 stays 130; only 0
        // turns into 1.
        return status == 0 ? 1 : status;
    }
    return status;
}

int Main(int argc, char** argv, cli::Output& out) {
    CLI::App program("", kProgram);
    program.formatter(std::make_shared<cli::HelpText>());
    program.set_help_flag("-h,--help", cli::HelpTranslated(HELP_TEXT("CliHelp", "this text")));
    const std::string footer = cli::HelpTranslated(kFooter);
    const std::string modelTimeFooter = cli::HelpTranslated(kModelTimeFooter) + footer;
    program.footer(modelTimeFooter);
    // Zero subcommands are let through here so that the end of Main can report the missing command
    // in the program's own words.
    program.require_subcommand(0, 1);
    // Keeps the parser from throwing on unknown words; they are fetched with remaining() after the
    // parse and reported there.
    program.allow_extras();

    struct Declared {
        const cli::Command* command;
        CLI::App* app;
        // Held by pointer so that an Options stays at one address while the vector grows and its
        // entries move.
        std::unique_ptr<cli::Options> options;
    };
    std::vector<Declared> declared;
    for (const cli::Command& command : cli::Commands()) {
        CLI::App* app = program.add_subcommand(command.name, cli::Described(command));
        app->footer(command.runsModelDays ? modelTimeFooter : footer);
        auto options = std::make_unique<cli::Options>(*app);
        command.declare(*options);
        // The command's address is kept past this loop, so Commands() has to refer to a list that
        // lives on, not to a temporary one.
        declared.push_back({&command, app, std::move(options)});
    }

    try {
        program.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its catch has to come first or a request for help
        // would count as misuse. help() passes on to a selected subcommand, so "network --help"
        // prints that command's help.
        out.Write(program.help());
        return Finish(out, 0);
    } catch (const CLI::ParseError& error) {
        return Misuse(model::EscapeForMessage(ParseErrorText(error)));
    }

    const std::vector<std::string> unknown = program.remaining();
    if (!unknown.empty()) {
        // Only the first leftover word is named: "--foo" is called an argument, "foo" a command.
        const std::string what = unknown.front().starts_with("-") ? "argument" : "command";
        return Misuse("unknown " + what + " '" + model::EscapeForMessage(unknown.front()) + "'");
    }
    for (const Declared& each : declared) {
        if (!each.app->parsed()) continue;
        try {
            each.options->Check();
            return Finish(out, each.command->run(*each.options, out, std::cerr));
        } catch (const cli::UsageError& error) {
            return Misuse(error.what());
        } catch (const cli::OutputError& error) {
            // Finish is not called here: the output has already failed, and a flush would only try
            // it again.
            std::cerr << kProgram << ": " << error.what() << "\n";
            return 1;
        } catch (const model::Cancelled&) {
            return Finish(out, 130);
        } catch (const std::exception& error) {
            // The flush comes before the message, so the results completed so far are out before
            // the error is shown. The status is 1 whether or not the flush succeeds.
            const int status = Finish(out, 1);
            std::cerr << messages::UserText(error) << "\n";
            return status;
        }
    }
    return Misuse("a command is needed");
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> languages = messages::UserLanguages();
    // Both languages have to be in place before Main, which translates the help texts while it
    // declares the options.
    cli::InstallHelpLanguage(languages, messages::InstallLanguage(languages));
    cli::CatchInterrupt();
    cli::Output out;
    return Main(argc, argv, out);
}
