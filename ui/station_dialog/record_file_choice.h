#pragma once
// The choice of a record to make a station of: the standard file dialog, or whatever a test
// puts in its place so that no modal dialog waits for a click.

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Asks for a record of observations over `parent`; an empty text when the user cancels.
QString ChooseRecordFile(QWidget* parent);

// Replaces the dialog: the hook gets the parent and returns the chosen path, or an empty text.
// An empty hook restores the dialog. Returns the hook that was set before.
using RecordFileChoice = std::function<QString(QWidget* parent)>;
RecordFileChoice SetRecordFileChoice(RecordFileChoice choice);

} // namespace ui
