#pragma once
// The questions before a figure is written: its size (width and height in centimetres, the
// resolution of a PNG) and, for "export all", its format; and the folder that "export all" writes
// into. Each is a dialog, or whatever a test puts in its place so that no modal dialog waits.

#include "figure.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace ui::overview {

struct FigureChoice {
    FigureSize size;
    FigureFormat format = FigureFormat::Png;
};

// Asks for the figure's size, starting from `proposed`; the resolution only for a PNG, the
// format only when `askFormat`. Nothing when the user cancels.
std::optional<FigureChoice> AskFigure(QWidget* parent, const FigureChoice& proposed,
                                      bool askFormat);

// Replaces the dialog: the hook gets what the dialog would start from and whether it asks the
// format. An empty hook restores the dialog; returns the hook set before.
using FigureHook =
    std::function<std::optional<FigureChoice>(const FigureChoice& proposed, bool askFormat)>;
FigureHook SetFigureHook(FigureHook hook);

// Asks for a folder, starting in `proposed`; an empty text when the user cancels.
QString AskFolder(QWidget* parent, const QString& caption, const QString& proposed);

using FolderHook = std::function<QString(const QString& proposed)>;
FolderHook SetFolderHook(FolderHook hook);

} // namespace ui::overview
