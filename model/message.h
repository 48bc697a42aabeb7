#pragma once
// A message of the model to the user, kept as its format and its arguments so that a window can
// show it in the user's language while the model stays free of Qt.
//
// Every format is written at its place as QT_TRANSLATE_NOOP("Context", "text with %1 … %9"),
// which Qt's lupdate finds in any source file; the context is the file's (DayRun, AutoFit …) and
// goes into the message beside the format. The model's own text, what() of its errors and what
// the command line prints, is the format as written, in Russian, with the arguments put in.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Qt's own definition token for token, so that a file that includes Qt as well sees no conflict.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace model {

struct Message {
    // Each argument is a text, or a message of its own (a reason within a sentence) that a
    // window translates together with this one.
    template <typename... Args>
    Message(const char* context, const char* format, Args&&... args)
        : context(context), format(format) {
        (Add(std::forward<Args>(args)), ...);
    }

    const char* context;           // lupdate's context of the format
    const char* format;            // UTF-8; %1 … %9 stand for args[0] … args[8]
    std::vector<std::string> args; // in the model's own language
    // The arguments that are messages, and their places in args.
    std::vector<Message> nested;
    std::vector<std::size_t> nestedAt;

private:
    void Add(const Message& message);
    template <typename Text>
    requires(!std::is_same_v<std::remove_cvref_t<Text>, Message>) void Add(Text&& text) {
        args.emplace_back(std::forward<Text>(text));
    }
};

// `format` with every %1 … %9 replaced by its argument, in one pass: a "%2" inside the first
// argument stays as it is. A % not followed by the number of an argument stands for itself.
std::string Substitute(std::string_view format, const std::vector<std::string>& args);

// The message in the model's own language.
inline std::string Text(const Message& message) {
    return Substitute(message.format, message.args);
}

inline void Message::Add(const Message& message) {
    nestedAt.push_back(args.size());
    args.push_back(Text(message));
    nested.push_back(message);
}

} // namespace model
