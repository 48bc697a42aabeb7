#pragma once
// The windows' keys, named once for the commands that answer them and for the guide that lists
// them. Functions rather than constants: a standard key is looked up in the running
// application's platform, which does not exist while globals are made.
//
// The same key does the same kind of thing in every window: Ctrl+S saves the chart shown as a
// picture (PNG), Ctrl+Shift+S saves the numbers behind it as CSV, Ctrl+C copies them.

#include <QKeySequence>

namespace ui {

inline QKeySequence OpenStationKey() {
    return QKeySequence::Open;
}
inline QKeySequence NewStationKey() {
    return QKeySequence::New;
}
inline QKeySequence OverviewKey() {
    return Qt::CTRL | Qt::Key_T;
}
// The chart as a picture: the main window's chart, the overview's chart of the tab shown.
inline QKeySequence SaveChartKey() {
    return QKeySequence::Save;
}
// The numbers as CSV: the main window's last day, the overview's table. Beside the chart's
// Ctrl+S. Not Ctrl+E, which moves to the end of a field's line on X11, so that the table could
// not be saved while a field has the focus.
inline QKeySequence SaveCsvKey() {
    return Qt::CTRL | Qt::SHIFT | Qt::Key_S;
}
inline QKeySequence CopyResultsKey() {
    return QKeySequence::Copy;
}
inline QKeySequence GuideKey() {
    return QKeySequence::HelpContents;
}
// The overview's own (ui/overview/overview_keys.h names them for its commands): the chart's
// zoom undone, the table computed anew.
inline QKeySequence ResetZoomKey() {
    return Qt::CTRL | Qt::Key_0;
}
inline QKeySequence RecomputeKey() {
    return QKeySequence::Refresh;
}
// Closes the guide.
inline QKeySequence CloseGuideKey() {
    return Qt::Key_Escape;
}
// The key that opens the context menu of the control with the focus; the system turns it into
// a context menu event.
inline QKeySequence ContextMenuKey() {
    return Qt::Key_Menu;
}

} // namespace ui
