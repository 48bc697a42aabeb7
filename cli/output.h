#pragma once
// Standard output of diurnal-temp-cli, written so that a failed write is never lost: the lines go
// out whole, and a write that fails (a full disk) is an OutputError naming the cause.

#include <stdexcept>
#include <string>
#include <string_view>

namespace cli {

class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Output {
public:
    // Lines are passed on at once when standard output is a terminal, else in large blocks.
    Output();

    // Text that ends a line, or several.
    void Write(std::string_view text);
    void Line(std::string_view text);
    // Everything written so far, out of the program. Throws OutputError.
    void Flush();

private:
    bool terminal_;
    std::string buffer_;
};

} // namespace cli
