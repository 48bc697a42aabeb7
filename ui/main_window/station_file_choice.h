#pragma once
// The choice of a station file: the standard file dialog, or whatever a test puts in its place
// so that no modal dialog waits for a click.

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Asks for a station file (*.json) over `parent`; an empty text when the user cancels.
QString ChooseStationFile(QWidget* parent);

// Replaces the dialog: the hook gets the parent and returns the chosen path, or an empty text.
// An empty hook restores the dialog. Returns the hook that was set before.
using StationFileChoice = std::function<QString(QWidget* parent)>;
StationFileChoice SetStationFileChoice(StationFileChoice choice);

} // namespace ui
