#pragma once
// The one font of the window and of everything it shows: its controls, its tool tips and the
// error dialog.

#include <QFont>

namespace ui {

// "MS Sans Serif", 13 pixels high, regular. The layout is in pixels for this font; where the
// machine lacks it, Liberation Sans (drawn to Arial's widths, close to the layout's) or else
// the system's sans-serif stands in.
QFont WindowFont();

} // namespace ui
