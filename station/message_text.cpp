/*
 * Makes text from files and the system fit to stand in a message, and finds where a text stops
 * being UTF-8. Escaping and checking share one ICU decoding loop, in which a negative code point
 * marks an ill-formed sequence. The helpers for message arguments and file errors keep no state,
 * so they can be called in any order.
 */
#include "message_text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace station {

namespace {

void AppendByteEscape(std::string& out, unsigned char byte) {
    // Backslash, x, two digits and the closing NUL: exactly five bytes.
    char buffer[5];
    std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
    out += buffer;
}

// C0 controls, DEL and the C1 range 0x80 to 0x9f, which some terminals also obey.
bool IsControl(UChar32 c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

} // namespace

std::string EscapeForMessage(std::string_view text, std::size_t maxChars) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // ICU's offsets are 32-bit; a message never needs more than the first part of a long text.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 1 << 30));
    std::string out;
    std::size_t chars = 0;
    std::int32_t i = 0;
    while (i < length) {
        // Tested before decoding, so a text of exactly `maxChars` gets no ellipsis: with 3, "abc"
        // stays whole and "abcd" gives "abc…". An escape counts as one character, however long it
        // is written.
        if (chars == maxChars) {
            out += "…";
            break;
        }
        const std::int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            // U8_NEXT may step over several bytes of a broken sequence; each gets its own escape.
            for (std::int32_t k = start; k < i; ++k)
                AppendByteEscape(out, bytes[k]);
        } else if (c < 0x80 && IsControl(c)) {
            AppendByteEscape(out, static_cast<unsigned char>(c));
        } else if (IsControl(c)) {
            char buffer[7];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            out.append(text.substr(start, i - start));
        }
        ++chars;
    }
    return out;
}

std::size_t FirstInvalidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // ICU's offsets are 32-bit; the texts checked here are small files.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 1 << 30));
    std::int32_t i = 0;
    while (i < length) {
        // Kept because U8_NEXT moves `i` past the bad bytes: "ab" followed by 0xff returns 2.
        const std::int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return static_cast<std::size_t>(start);
    }
    return std::string_view::npos;
}

// `error` is an errno value, to be saved before another call can overwrite it. QT_TRANSLATE_NOOP
// only marks the literal for translation and leaves it in the source language here.
model::Message FileErrorReason(int error) {
    switch (error) {
    case ENOENT:
        return {kMessageContext, QT_TRANSLATE_NOOP("Station", "такого файла нет")};
    case EACCES:
        return {kMessageContext, QT_TRANSLATE_NOOP("Station", "нет прав на чтение")};
    case EISDIR:
        return {kMessageContext, QT_TRANSLATE_NOOP("Station", "это папка, а не файл")};
    default:
        // The system's text is in the system's language already; "%1" is nothing to translate.
        return {kMessageContext, "%1", std::strerror(error)};
    }
}

std::string PathArg(std::string_view path) {
    return EscapeForMessage(path);
}

std::string LineArg(long long line) {
    return std::to_string(line);
}

} // namespace station
