// A message of the model to the user, kept as its format and its arguments so that a window can
// show it in the user's language while the model stays free of Qt.
#include "message.h"

namespace model {

std::string Substitute(std::string_view format, const std::vector<std::string>& args) {
    std::string text;
    text.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' &&
            format[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(format[i + 1] - '1');
            if (index < args.size()) {
                text += args[index];
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

} // namespace model
