// Where the user wants a file saved.
#include "save_file_dialog.h"

#include "window_font.h"

#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace ui {

namespace {
// Answers a save-path request from one shared, replaceable hook if it is set, otherwise from a
// modal file dialog.
SaveFileDialogHook& Hook() {
    static SaveFileDialogHook hook;
    return hook;
}
} // namespace

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter) {
    if (Hook()) return Hook()(caption, proposed, filter);
    QFileDialog dialog(parent, caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // suffix() takes what follows the last dot, without the dot: "/tmp/day.csv" gives "csv", so a
    // typed "july" comes back as "july.csv".
    dialog.setDefaultSuffix(QFileInfo(proposed).suffix());
    dialog.setFont(WindowFont());
    if (dialog.exec() != QDialog::Accepted) return {};
    // value(0) yields an empty string for an empty list, where indexing would be out of range.
    return dialog.selectedFiles().value(0);
}

SaveFileDialogHook SetSaveFileDialogHook(SaveFileDialogHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

} // namespace ui
