#include "message_text.h"

#include "escape.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace station {

std::string EscapeForMessage(std::string_view text, std::size_t maxChars) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // ICU's offsets are 32-bit; a message never needs more than the first part of a long text.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 1 << 30));
    std::size_t chars = 0;
    std::int32_t i = 0;
    while (i < length && chars < maxChars) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c); // a byte that is not UTF-8 counts as one character
        ++chars;
    }
    std::string shown = model::EscapeForMessage(text.substr(0, static_cast<std::size_t>(i)));
    if (static_cast<std::size_t>(i) < text.size()) shown += "…";
    return shown;
}

std::size_t FirstInvalidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // ICU's offsets are 32-bit; the texts checked here are small files.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 1 << 30));
    std::int32_t i = 0;
    while (i < length) {
        const std::int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return static_cast<std::size_t>(start);
    }
    return std::string_view::npos;
}

std::string FilePrefix(std::string_view kind, std::string_view path, long long line) {
    std::string prefix(kind);
    prefix += " \"" + EscapeForMessage(path) + "\"";
    if (line > 0) prefix += ", строка " + std::to_string(line);
    return prefix + ": ";
}

} // namespace station
