#pragma once
// Numbers as the program reads and shows them. None of this depends on the C library's locale:
// the parameter fields always use "." whatever the user's locale is.

#include <optional>
#include <string>
#include <string_view>

namespace model {

// Reads the parameter fields' number syntax: leading spaces (the space only), an optional sign,
// a mantissa of digits with an optional "." and more digits (any of them may be absent; a
// mantissa without digits reads as 0), an optional exponent "E"/"e" with an optional sign and at
// least one digit, and nothing after it. Returns nothing for a text outside this syntax. A value
// beyond the range of a double raises "Floating point overflow"; one too small reads as the
// nearest double, possibly 0.
std::optional<double> ParseReal(std::string_view text);

// The shortest text that reads back as the same double ("0.1", "1e+300", "-0.054").
std::string FormatShortest(double value);

// Fixed notation with three decimals, halves rounded away from zero on the shortest decimal form
// of the value, padded on the left with spaces to six characters: " 3.000", "-12.554".
std::string FormatFixed3(double value);

// The result labels' number: one decimal and at most five significant digits, halves away from
// zero; no minus sign on a value that rounds to zero; exponent form ("1.2346E5") from 100000 on.
// The separator is the user's decimal separator. Refuses non-finite values as FormatFixed3 does.
std::string FormatResult(double value, std::string_view decimalSeparator);

} // namespace model
