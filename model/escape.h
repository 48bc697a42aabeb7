#pragma once
// Text that the user gave (a path, an option's value) as it may be echoed in a message: control
// characters and terminal escapes shown, not obeyed, and bytes that are no UTF-8 shown, not lost.

#include <string>
#include <string_view>

namespace model {

// `text` with every byte below 0x20, the byte 0x7f and every byte that is not part of a valid
// UTF-8 sequence written as \xNN (two lower-case hex digits); valid UTF-8, Cyrillic included,
// and a backslash stay as they are. "\x1b[31m" comes out as the nine characters \x1b[31m.
std::string EscapeForMessage(std::string_view text);

} // namespace model
