#pragma once
// A record's text in any encoding, turned into UTF-8 piece by piece as it is read.

#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace station {

// ICU has a converter of this name ("windows-1251", "UTF-16", "cp1252", …).
bool EncodingKnown(const std::string& name);

// Converts a stream of bytes in one encoding to UTF-8, keeping what a piece leaves unfinished
// (a character cut between two reads) for the next.
class ToUtf8 {
public:
    // Throws std::invalid_argument when ICU has no converter of that name.
    explicit ToUtf8(const std::string& encoding);
    ~ToUtf8();
    // Appends the UTF-8 of `bytes` to `out`; `last` ends the stream. A byte sequence that is not
    // a character of the encoding becomes U+FFFD.
    void Convert(std::string_view bytes, bool last, std::string& out);

private:
    UConverter* from_;
    UConverter* to_;
    std::unique_ptr<char16_t[]> pivot_;
    char16_t* pivotSource_;
    char16_t* pivotTarget_;
    bool started_ = false; // the first call resets both converters and the pivot
};

} // namespace station
