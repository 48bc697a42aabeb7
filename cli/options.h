#pragma once
// Command-line options of diurnal-temp-cli: "--name value" or "--name=value"; a value may begin
// with "-". Numbers use the parameter fields' syntax.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// A misuse of the command line; its text goes to stderr and the exit status is 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Options {
public:
    // `valued` lists the options that take a value, `flags` those that do not.
    Options(const std::vector<std::string>& args, const std::vector<std::string>& valued,
            const std::vector<std::string>& flags);

    bool Has(const std::string& name) const;
    // The option's text as given, or nothing when it was not given.
    std::optional<std::string> Text(const std::string& name) const;
    // The option's number, or nothing when it was not given. Bad text: UsageError naming the
    // option and the text; beyond the range of a double: "Floating point overflow".
    std::optional<double> Number(const std::string& name) const;
    // A whole number within [low, high], or `fallback` when the option was not given.
    long long Whole(const std::string& name, long long fallback, long long low,
                    long long high) const;

private:
    std::map<std::string, std::string> values_;
};

} // namespace cli
