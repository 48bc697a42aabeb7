#pragma once
// Text the user gave, made safe to show in a message on a terminal.

#include <string>
#include <string_view>

namespace model {

// `text` with every byte that could move the cursor, change colours or otherwise talk to a
// terminal written as "\xNN": the C0 controls (newline, ESC, ...), DEL, the C1 controls
// U+0080..U+009F, the invisible format characters (zero-width
// spaces and joiners, direction marks, overrides and isolates, the byte order mark), and every byte
// that is not part of valid UTF-8. A backslash is doubled so that an escape cannot be mistaken for
// text the user typed. All other UTF-8, Cyrillic included, stays as it is.
std::string EscapeForMessage(std::string_view text);

} // namespace model
