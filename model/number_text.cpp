// Numbers as the program reads and shows them.
#include "number_text.h"

#include "float_error.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>

namespace model {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A finite double as decimal digits: value = ±0.digits · 10^(exponent + 1), that is, the first
// digit has place value 10^exponent. Built from the shortest round-trip text.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros unless the value is 0 ("0")
    int exponent = 0;

    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
    // Digit with place value 10^place, '0' beyond the stored digits.
    char DigitAt(int place) const {
        const int index = exponent - place;
        if (index < 0 || index >= static_cast<int>(digits.size()))
            return '0';
        return digits[static_cast<std::size_t>(index)];
    }
};

Decimal ToDecimal(double value) {
    // "inf" and "nan" have no digits to show: a shown number is never a made-up one.
    if (std::isnan(value)) ThrowInvalid();
    if (std::isinf(value)) ThrowOverflow();
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    Decimal decimal;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        decimal.negative = true;
        ++pos;
    }
    for (; pos < text.size() && text[pos] != 'e'; ++pos)
        if (IsDigit(text[pos]))
            decimal.digits += text[pos];
    std::from_chars(text.data() + pos + 1 + (text[pos + 1] == '+'), text.data() + text.size(),
                    decimal.exponent);
    return decimal;
}

// Keeps the first `kept` digits, rounding half away from zero.
void RoundToDigits(Decimal& decimal, int kept) {
    const int length = static_cast<int>(decimal.digits.size());
    if (kept >= length)
        return;
    if (kept < 0) {
        decimal.digits.assign(1, '0');
        return;
    }
    const bool up = decimal.digits[static_cast<std::size_t>(kept)] >= '5';
    decimal.digits.resize(static_cast<std::size_t>(kept));
    if (up) {
        int i = kept - 1;
        for (; i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9'; --i)
            decimal.digits[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++decimal.digits[static_cast<std::size_t>(i)];
        } else {
            decimal.digits.push_back('0');
            decimal.digits[0] = '1'; // all nines became zeros: 99.9 -> 100
            ++decimal.exponent;
        }
    }
    if (decimal.digits.empty())
        decimal.digits.assign(1, '0');
}

// Fixed notation with `decimals` digits after the separator.
std::string FixedText(const Decimal& decimal, int decimals, std::string_view separator) {
    std::string text;
    if (decimal.negative && !decimal.IsZero())
        text += '-';
    if (decimal.IsZero() || decimal.exponent < 0) {
        text += '0';
    } else {
        for (int place = decimal.exponent; place >= 0; --place)
            text += decimal.DigitAt(place);
    }
    if (decimals > 0) {
        text += separator;
        for (int place = -1; place >= -decimals; --place)
            text += decimal.IsZero() ? '0' : decimal.DigitAt(place);
    }
    return text;
}

} // namespace

std::optional<double> ParseReal(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt; // empty, spaces only, or a lone sign
    const std::size_t mantissaBegin = pos;
    bool anyDigit = false;
    bool nonZeroDigit = false;
    int order = 0; // decimal place of the first non-zero digit
    int intDigits = 0;
    int leadingFractionZeros = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        anyDigit = true;
        if (text[pos] != '0' || nonZeroDigit) {
            nonZeroDigit = true;
            ++intDigits;
        }
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
            anyDigit = true;
            if (!nonZeroDigit) {
                if (text[pos] == '0') {
                    ++leadingFractionZeros;
                } else {
                    nonZeroDigit = true;
                }
            }
        }
    }
    const std::size_t mantissaEnd = pos;
    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        if (pos == text.size())
            return std::nullopt;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos)
            exponent = std::min(exponent * 10 + (text[pos] - '0'), 1'000'000'000LL);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != text.size())
        return std::nullopt;
    if (!anyDigit || !nonZeroDigit)
        return negative ? -0.0 : 0.0;

    order = intDigits > 0 ? intDigits - 1 : -leadingFractionZeros - 1;
    // from_chars reads the same grammar once the sign is gone, except for a mantissa like "5."
    // or ".5", which it also accepts in general format.
    std::string number(text.substr(mantissaBegin, mantissaEnd - mantissaBegin));
    number += 'e';
    number += std::to_string(exponent);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (exponent + order > 0)
            ThrowOverflow();
        value = 0; // below the smallest denormal
    } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::string FormatShortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// FormatFixed3 for |value| below 1e15, where the shortest text in fixed notation holds the same
// digits as the shortest text in scientific notation: the digits are rounded in that text, with
// no Decimal built. The automatic fit writes a field once a model day, so this is its hot path.
std::string SmallFixed3(double value) {
    char buffer[400]; // 5e-324 has 324 decimals
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    // Below 1e15 the whole part has at most 15 digits.
    const std::size_t point = std::min({text.find('.'), text.size(), std::size_t{15}});
    const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
    // The whole part, then exactly three decimals.
    char digits[24];
    std::size_t length = point;
    std::memcpy(digits, text.data(), point);
    for (std::size_t i = 0; i < 3; ++i)
        digits[length++] = i < fraction.size() ? fraction[i] : '0';
    if (fraction.size() > 3 && fraction[3] >= '5') {
        std::size_t i = length;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            std::memmove(digits + 1, digits, length++);
            digits[0] = '1';
        } else {
            ++digits[i - 1];
        }
    }
    const bool zero = std::all_of(digits, digits + length, [](char c) { return c == '0'; });
    std::string shown;
    if (negative && !zero) shown += '-';
    shown.append(digits, length - 3);
    shown += '.';
    shown.append(digits + length - 3, 3);
    if (shown.size() < 6) shown.insert(0, 6 - shown.size(), ' ');
    return shown;
}

} // namespace

std::string FormatFixed3(double value) {
    if (std::fabs(value) < 1e15) return SmallFixed3(value);
    // NaN and the infinities go on to ToDecimal, which refuses them.
    Decimal decimal = ToDecimal(value);
    RoundToDigits(decimal, decimal.exponent + 3 + 1);
    std::string text = FixedText(decimal, 3, ".");
    if (text.size() >= 6)
        return text;
    std::string padded(6 - text.size(), ' ');
    padded += text;
    return padded;
}

std::string FormatResult(double value, std::string_view decimalSeparator) {
    Decimal decimal = ToDecimal(value);
    RoundToDigits(decimal, std::min(decimal.exponent + 1 + 1, 5));
    if (decimal.IsZero() || decimal.exponent < 5)
        return FixedText(decimal, 1, decimalSeparator);
    // From 100000 on: up to five significant digits, trailing zeros dropped, no plus sign.
    std::string digits = decimal.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string text = decimal.negative ? "-" : "";
    text += digits[0];
    if (digits.size() > 1) {
        text += decimalSeparator;
        text += digits.substr(1);
    }
    text += 'E';
    text += std::to_string(decimal.exponent);
    return text;
}

} // namespace model
