#pragma once
// Where the user wants a file saved: the platform's save dialog, or a hook that answers in its
// place so that a test runs without a dialog waiting for a click.

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Asks where to save, proposing `proposed` (a full path); the suffix of `proposed` is added to
// a name typed without one. Returns the chosen path, or an empty string when the user cancels.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter);

// Replaces the dialog: the hook receives the caption, the proposed path and the filter and
// returns the path chosen. An empty hook restores the dialog. Returns the hook set before.
using SaveFileDialogHook =
    std::function<QString(const QString& caption, const QString& proposed, const QString& filter)>;
SaveFileDialogHook SetSaveFileDialogHook(SaveFileDialogHook hook);

} // namespace ui
