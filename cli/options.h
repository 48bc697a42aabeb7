#pragma once
// The options of one command of diurnal-temp-cli, declared on its CLI11 subcommand: "--name value"
// or "--name=value"; a value may begin with "-". Numbers use the parameter fields' syntax.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace cli {

// A misuse of the command line; its text goes to stderr and the exit status is 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Options {
public:
    explicit Options(CLI::App& command) : command_(command) {}

    // Declares "--name VALUE" (`valueName` is the VALUE of the help text, `help` its description
    // as marked with HELP_TEXT, shown in the help's language); the value is kept as given. Returns
    // CLI11's option for more settings (excludes, a check of its own).
    CLI::Option* AddValue(const std::string& name, const std::string& valueName,
                          const std::string& help);
    // Declares "--name" without a value.
    CLI::Option* AddFlag(const std::string& name, const std::string& help);
    // Declares the words of the command that are not options ("STATION.json…"), any number of
    // them, shown in the help as `valueName`.
    CLI::Option* AddWords(const std::string& name, const std::string& valueName,
                          const std::string& help);

    // After parsing: an unknown argument, an option given twice, a value that is an option
    // ("--t0 --month") or a flag given a value are each a UsageError naming them.
    void Check() const;

    bool Has(const std::string& name) const;
    // The option's text as given, or nothing when it was not given.
    std::optional<std::string> Text(const std::string& name) const;
    // The option's number, or nothing when it was not given. Bad text, or a number beyond the
    // range of a double: UsageError naming the option and the text.
    std::optional<double> Number(const std::string& name) const;
    // A whole number within [low, high], or `fallback` when the option was not given.
    long long Whole(const std::string& name, long long fallback, long long low,
                    long long high) const;
    // The words declared with AddWords, in the order given.
    std::vector<std::string> Words(const std::string& name) const;

private:
    CLI::App& command_;
};

} // namespace cli
