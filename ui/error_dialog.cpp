/*
 * Makes message text from exceptions and shows messages in a modal box, or hands them to one
 * process-wide hook when that is set.
 */
#include "error_dialog.h"

#include "float_error.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {
ErrorDialogHook& Hook() {
    static ErrorDialogHook hook;
    return hook;
}
} // namespace

QString WithFullStop(const QString& message) {
    // Compares character codes: a final letter or digit gains a full stop, while '.', '!' or ')'
    // does not.
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

QString ErrorText(const std::exception& error) {
    const auto* userError = dynamic_cast<const model::UserError*>(&error);
    const model::Message* message = userError ? userError->Format() : nullptr;
    if (!message) return QString::fromUtf8(error.what());
    // Translated before the arguments go in, since the lookup needs the unfilled format.
    const QString format = QCoreApplication::translate(message->context, message->format);
    return QString::fromStdString(model::Substitute(format.toStdString(), message->args));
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
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

ErrorDialogHook SetErrorDialogHook(ErrorDialogHook hook) {
    // Returns the old hook so the caller can restore it; an empty hook brings back the message
    // box.
    return std::exchange(Hook(), std::move(hook));
}

} // namespace ui
