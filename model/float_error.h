#pragma once
// Arithmetic errors of the model. The model treats an overflow, an invalid operation or a
// division by zero as an error the user must see, never as an infinity or NaN that quietly
// spreads into the chart and the labels.

#include "message.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace model {

// An error whose text is meant for the user.
class UserError : public std::runtime_error {
public:
    // A text formed elsewhere, shown as it stands.
    explicit UserError(const std::string& text) : std::runtime_error(text) {}
    explicit UserError(const char* text) : std::runtime_error(text) {}
    // A message of the model: what() is its own text, and the message stays at hand for a
    // window that shows it in another language.
    explicit UserError(Message message)
        : std::runtime_error(Text(message)),
          message_(std::make_shared<const Message>(std::move(message))) {}

    // The message the error was formed from; null for a text formed elsewhere.
    const Message* Format() const { return message_.get(); }

private:
    std::shared_ptr<const Message> message_; // shared: an exception is copied without throwing
};

class FloatError : public UserError {
public:
    using UserError::UserError;
};

// The texts of the arithmetic errors, English in every language the window speaks so far.
inline constexpr const char* kFloatErrorContext = "FloatError";
inline constexpr const char* kOverflowText =
    QT_TRANSLATE_NOOP("FloatError", "Floating point overflow");
inline constexpr const char* kInvalidText =
    QT_TRANSLATE_NOOP("FloatError", "Invalid floating point operation");
inline constexpr const char* kZeroDivideText =
    QT_TRANSLATE_NOOP("FloatError", "Floating point division by zero");

[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowInvalid();
[[noreturn]] void ThrowZeroDivide();

// Rounds an extended-precision intermediate to the double that is stored. The inputs of every
// checked expression are finite, so an infinite result is an overflow and a NaN an invalid
// operation (such as infinity minus infinity after an intermediate overflow).
inline double Checked(long double value) {
    const double stored = static_cast<double>(value);
    if (std::isfinite(stored)) [[likely]]
        return stored;
    if (std::isnan(stored))
        ThrowInvalid();
    ThrowOverflow();
}

// x / y with the error texts of the arithmetic: 0/0 is invalid, x/0 a division by zero.
inline long double Divide(long double x, long double y) {
    if (y == 0) {
        if (x == 0 || std::isnan(x))
            ThrowInvalid();
        ThrowZeroDivide();
    }
    return x / y;
}

// Square root; a negative argument is an invalid operation.
inline long double Sqrt(long double x) {
    if (x < 0 || std::isnan(x))
        ThrowInvalid();
    return std::sqrt(x);
}

} // namespace model
