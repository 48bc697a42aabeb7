#pragma once
// The guide: what the program does beyond the help text over the chart, for a user who meets it
// for the first time. Stations, the station dialog, both fits, the overview, exports, the command
// line and the keys, in the user's language.

#include <QString>

namespace ui {

// The guide as HTML for a text browser. The keys are named as the system names them
// (QKeySequence's native text), so the guide and the menus agree.
QString GuideHtml();

} // namespace ui
