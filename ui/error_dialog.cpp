#include "error_dialog.h"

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
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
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
    return std::exchange(Hook(), std::move(hook));
}

} // namespace ui
