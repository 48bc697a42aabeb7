#pragma once
// The window's keys, named once for the commands that answer them and for the guide that lists
// them. Functions rather than constants: a standard key is looked up in the running
// application's platform, which does not exist while globals are made.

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
inline QKeySequence SaveChartKey() {
    return QKeySequence::Save;
}
// Beside the chart's Ctrl+S. Not Ctrl+E, which moves to the end of a field's line on X11, so
// that the table could not be saved while a field has the focus.
inline QKeySequence SaveCsvKey() {
    return Qt::CTRL | Qt::SHIFT | Qt::Key_S;
}
inline QKeySequence CopyResultsKey() {
    return QKeySequence::Copy;
}
inline QKeySequence GuideKey() {
    return QKeySequence::HelpContents;
}
// The key that opens the context menu of the control with the focus; the system turns it into
// a context menu event.
inline QKeySequence ContextMenuKey() {
    return Qt::Key_Menu;
}

} // namespace ui
