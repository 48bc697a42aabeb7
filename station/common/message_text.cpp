// The user's text made safe for a message: escaped, cut short and valid UTF-8.
#include "message_text.h"

#include "escape.h"
#include "regular_file.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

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
        // Runs of ASCII (most of a record) eight bytes at a time.
        std::uint64_t word;
        while (length - i >= 8 &&
               (std::memcpy(&word, bytes + i, 8), (word & 0x8080808080808080u) == 0))
            i += 8;
        while (i < length && bytes[i] < 0x80)
            ++i;
        if (i == length) break;
        // Two-byte sequences (Cyrillic, Greek, accented Latin) without a call.
        if (bytes[i] >= 0xC2 && bytes[i] <= 0xDF && length - i >= 2 &&
            (bytes[i + 1] & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        const std::int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return static_cast<std::size_t>(start);
    }
    return std::string_view::npos;
}

model::Message FileErrorReason(int error) {
    switch (error) {
    case ENOENT:
        return {kMessageContext, QT_TRANSLATE_NOOP("Station", "такого файла нет")};
    case EACCES:
        return {kMessageContext, QT_TRANSLATE_NOOP("Station", "нет прав на чтение")};
    case EISDIR:
        return {kMessageContext, QT_TRANSLATE_NOOP("Station", "это папка, а не файл")};
    case kNotRegularFile:
        return {kMessageContext,
                QT_TRANSLATE_NOOP("Station", "это не обычный файл (канал, устройство или сокет)")};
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
