#pragma once
// The help text of diurnal-temp-cli, made from the commands and options as declared with CLI11:
// the usage of each command, what each command does, every option once, and the footer.

#include <CLI/CLI.hpp>

namespace cli {

class HelpText : public CLI::FormatterBase {
public:
    // The program's help for the program, one command's help for a command.
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
};

} // namespace cli
