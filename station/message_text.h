#pragma once
// Text from the user's files in the program's messages. A path, a column name or a field may
// hold anything: control characters that would move the cursor or recolour a terminal, bytes
// that are not UTF-8, whole pages of text. Messages show such text escaped and cut short, so a
// message is always readable, valid UTF-8 and of a sane length.

#include <cstddef>
#include <string>
#include <string_view>

namespace station {

// The first `maxChars` characters of `text` (a byte that is not UTF-8 counts as one) as
// model::EscapeForMessage shows them; a longer text ends in "…".
std::string EscapeForMessage(std::string_view text, std::size_t maxChars = 1000);

// The offset of the first byte of `text` (under 1 GiB) that is not well-formed UTF-8, or npos.
std::size_t FirstInvalidUtf8(std::string_view text);

// "Файл станции \"path\"" followed by ", строка N" when line > 0 and by ": ": the start of every
// message about a file. `kind` is the file's name for the user ("Файл станции").
std::string FilePrefix(std::string_view kind, std::string_view path, long long line = 0);

} // namespace station
