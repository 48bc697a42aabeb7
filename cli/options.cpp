#include "options.h"

#include "number_text.h"

#include <algorithm>
#include <cmath>

namespace cli {

Options::Options(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                 const std::vector<std::string>& flags) {
    const auto contains = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (contains(flags, name) && equals == std::string::npos) {
            values_[name] = "";
        } else if (contains(valued, name)) {
            if (equals != std::string::npos) {
                values_[name] = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                values_[name] = args[++i];
            } else {
                throw UsageError("option " + name + " needs a value");
            }
        } else {
            throw UsageError("unknown argument '" + arg + "'");
        }
    }
}

bool Options::Has(const std::string& name) const { return values_.count(name) != 0; }

std::optional<std::string> Options::Text(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::optional<double> Options::Number(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end())
        return std::nullopt;
    const std::optional<double> value = model::ParseReal(found->second);
    if (!value)
        throw UsageError("invalid number for " + name + ": '" + found->second + "'");
    return value;
}

long long Options::Whole(const std::string& name, long long fallback, long long low,
                         long long high) const {
    const std::optional<double> value = Number(name);
    if (!value)
        return fallback;
    if (!(*value >= static_cast<double>(low) && *value <= static_cast<double>(high)) ||
        std::floor(*value) != *value)
        throw UsageError(name + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not '" + values_.at(name) + "'");
    return static_cast<long long>(*value);
}

} // namespace cli
