#pragma once
// Text from the user's files in the program's messages. A path, a column name or a field may
// hold anything: control characters that would move the cursor or recolour a terminal, bytes
// that are not UTF-8, whole pages of text. Messages show such text escaped and cut short, so a
// message is always readable, valid UTF-8 and of a sane length.

#include "message.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace station {

// The first `maxChars` characters of `text` (a byte that is not UTF-8 counts as one) as
// model::EscapeForMessage shows them; a longer text ends in "…".
std::string EscapeForMessage(std::string_view text, std::size_t maxChars = 1000);

// The offset of the first byte of `text` (under 1 GiB) that is not well-formed UTF-8, or npos.
std::size_t FirstInvalidUtf8(std::string_view text);

// Every message about a file of a station is one sentence with its place and what is wrong in
// it, "Файл станции \"%1\", строка %2: …", in this context, so that the window can show it in
// the user's language.
inline constexpr const char* kMessageContext = "Station";

// Why a file could not be opened or read (an errno value): our words for the reasons users meet,
// the system's own text for the rest.
model::Message FileErrorReason(int error);

// A path, a line number for a message.
std::string PathArg(std::string_view path);
std::string LineArg(long long line);

} // namespace station
