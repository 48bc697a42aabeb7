// How an error reaches the user.
#include "error_dialog.h"

#include "float_error.h"
#include "window_font.h"

#include <QApplication>
#include <QMessageBox>
#include <QToolTip>

namespace ui {

namespace {
ErrorDialogHook& Hook() {
    // Built on the first call, and returned by reference so that SetErrorDialogHook can swap it in
    // place.
    static ErrorDialogHook hook;
    return hook;
}
} // namespace

QString WithFullStop(const QString& message) {
    // The empty test must come first, as back() needs a character. The comparison is by code: "w"
    // (U+0077) is above "." (U+002E) and gets a stop, ")" (U+0029) does not.
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

namespace {
// The message in the user's language, the messages among its arguments as well.
std::string Translated(const model::Message& message) {
    std::vector<std::string> args = message.args;
    // nestedAt[i] is the index in args that nested[i] fills, so it must lie within args. Inner
    // messages are translated first, each by its own context.
    for (std::size_t i = 0; i < message.nested.size(); ++i)
        args[message.nestedAt[i]] = Translated(message.nested[i]);
    // Looked up before the arguments go in, since the translation is keyed by the unfilled format;
    // without a translation the format itself comes back.
    const QString format = QCoreApplication::translate(message.context, message.format);
    return model::Substitute(format.toStdString(), args);
}
} // namespace

QString ErrorText(const std::exception& error) {
    const auto* userError = dynamic_cast<const model::UserError*>(&error);
    const model::Message* message = userError ? userError->Format() : nullptr;
    // Reached by errors of other types and by a UserError whose Format() is null.
    if (!message) return QString::fromUtf8(error.what());
    return MessageText(*message);
}

QString MessageText(const model::Message& message) {
    return QString::fromStdString(Translated(message));
}

QString UnknownErrorText() {
    return QCoreApplication::translate("ErrorDialog", "Неизвестная ошибка");
}

void ShowErrorDialog(const QString& message) {
    const QString text = WithFullStop(message);
    if (Hook()) {
        Hook()(text);
        return;
    }
    // Takes the raw message because MakeErrorDialog adds the stop itself. The temporary pointer
    // keeps the box alive until exec() returns, then deletes it.
    MakeErrorDialog(message)->exec();
}

void ShowCancelled(const QString& message) {
    const QString text = WithFullStop(message);
    if (Hook()) {
        Hook()(text);
        return;
    }
    // Long enough to read a sentence or two; the note goes by itself.
    constexpr int kShownMs = 6000;
    QWidget* window = QApplication::activeWindow();
    // With no active window the note goes to the point (0, 0).
    const QPoint at = window ? window->mapToGlobal(window->rect().center()) : QPoint();
    QToolTip::showText(at, text, window, QRect(), kShownMs);
}

std::unique_ptr<QMessageBox> MakeErrorDialog(const QString& message) {
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Critical, QApplication::applicationDisplayName(), WithFullStop(message),
        QMessageBox::Ok, QApplication::activeWindow());
    box->setFont(WindowFont());
    return box;
}

ErrorDialogHook SetErrorDialogHook(ErrorDialogHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

} // namespace ui
