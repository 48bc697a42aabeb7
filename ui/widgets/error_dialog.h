#pragma once
// How an error reaches the user: the standard error dialog, and the wrapper that makes each
// event handler the one place where errors stop.

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

class QMessageBox;

namespace model {
struct Message;
}

namespace ui {

// The message as the dialog shows it: a full stop is appended when the last character sorts
// after ".", so that "Floating point overflow" reads as a sentence while a text that already
// ends in "." or "!" is left alone.
QString WithFullStop(const QString& message);

// The box ShowErrorDialog shows: WithFullStop(message), a stop icon, one OK button, the
// application's title as caption, in the window's font (a dialog is a window of its own and
// would take the system's).
std::unique_ptr<QMessageBox> MakeErrorDialog(const QString& message);

// Shows WithFullStop(message) in a modal box with a stop icon, one OK button and the
// application's title as caption, or hands it to the hook when one is set.
void ShowErrorDialog(const QString& message);

// Replaces the modal box, so that a test reads the message without a dialog waiting for a click.
// An empty hook restores the box. Returns the hook that was set before.
using ErrorDialogHook = std::function<void(const QString& message)>;
ErrorDialogHook SetErrorDialogHook(ErrorDialogHook hook);

// The text of an error in the user's language: a message of the model translated with its
// arguments put in, any other error's text as it stands.
QString ErrorText(const std::exception& error);
// A message of the model in the user's language, with its arguments put in.
QString MessageText(const model::Message& message);
// The text for an error that is no std::exception.
QString UnknownErrorText();

// Runs an event handler and shows any error that ends it. Nothing may propagate into Qt's event
// loop, which is not built to pass exceptions on.
template <typename Handler> void RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowErrorDialog(ErrorText(error));
    } catch (...) {
        ShowErrorDialog(UnknownErrorText());
    }
}

} // namespace ui
