// The options of one command of diurnal-temp-cli, declared on its CLI11 subcommand.
#include "options.h"

#include "escape.h"
#include "float_error.h"
#include "help_language.h"
#include "number_text.h"

#include <CLI/CLI.hpp>

#include <cmath>

namespace cli {

namespace {

// What the user typed, quoted, safe for a terminal.
std::string Quoted(const std::string& text) {
    return "'" + model::EscapeForMessage(text) + "'";
}

// CLI11 takes the word after "--t0" as its value whatever it is, so that "--t0 -5" works; a word
// that is itself one of the options means the value was left out.
bool LooksLikeOption(const std::string& text) {
    return text.size() > 2 && text.starts_with("--");
}

// A flag's result when it was given as "--name" (CLI11 gives the same for "--name=true").
constexpr const char* kFlagGiven = "true";

} // namespace

CLI::Option* Options::AddValue(const std::string& name, const std::string& valueName,
                               const std::string& help) {
    // Every occurrence is kept, so that Check() can refuse a repeated option by its name.
    const std::string description = HelpTranslated(help);
    return command_.add_option(name, description)
        ->type_name(valueName)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

CLI::Option* Options::AddFlag(const std::string& name, const std::string& help) {
    const std::string description = HelpTranslated(help);
    return command_.add_flag(name, description)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

CLI::Option* Options::AddWords(const std::string& name, const std::string& valueName,
                               const std::string& help) {
    const std::string description = HelpTranslated(help);
    return command_.add_option(name, description)
        ->type_name(valueName)
        ->expected(0, CLI::detail::expected_max_vector_size)
        ->allow_extra_args()
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

std::vector<std::string> Options::Words(const std::string& name) const {
    return command_.get_option(name)->results();
}

void Options::Check() const {
    // An option where a value should be comes first: the words after it are then strays.
    for (const CLI::Option* option : command_.get_options()) {
        if (option->count() == 0 || option->get_positional()) continue;
        const std::string name = option->get_name();
        for (const std::string& value : option->results()) {
            if (option->get_items_expected_max() == 0 && value != kFlagGiven)
                throw UsageError("option " + name +
                                 " takes no value: " + Quoted(name + "=" + value));
            if (option->get_items_expected_max() != 0 && LooksLikeOption(value))
                throw UsageError("option " + name + " needs a value before " + Quoted(value));
        }
    }
    for (const CLI::Option* option : command_.get_options())
        if (option->count() > 1 && !option->get_positional())
            throw UsageError("option " + option->get_name() + " is given more than once");
    const std::vector<std::string> unknown = command_.remaining();
    if (!unknown.empty()) throw UsageError("unknown argument " + Quoted(unknown.front()));
}

bool Options::Has(const std::string& name) const {
    return command_.get_option(name)->count() != 0;
}

std::optional<std::string> Options::Text(const std::string& name) const {
    const CLI::Option* option = command_.get_option(name);
    if (option->count() == 0) return std::nullopt;
    return option->results().front();
}

std::optional<double> Options::Number(const std::string& name) const {
    const std::optional<std::string> text = Text(name);
    if (!text) return std::nullopt;
    std::optional<double> value;
    try {
        value = model::ParseReal(*text);
    } catch (const model::FloatError&) {
        throw UsageError("number out of range for " + name + ": " + Quoted(*text));
    }
    if (!value) throw UsageError("invalid number for " + name + ": " + Quoted(*text));
    return value;
}

long long Options::Whole(const std::string& name, long long fallback, long long low,
                         long long high) const {
    const std::optional<double> value = Number(name);
    if (!value) return fallback;
    if (!(*value >= static_cast<double>(low) && *value <= static_cast<double>(high)) ||
        std::floor(*value) != *value)
        throw UsageError(name + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not " + Quoted(*Text(name)));
    return static_cast<long long>(*value);
}

} // namespace cli
