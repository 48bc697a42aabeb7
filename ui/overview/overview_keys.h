#pragma once
// The overview's keys, named once for its commands and for the guide that lists them. They mean
// what the main window's do: Ctrl+S saves the chart shown, Ctrl+Shift+S the table, Ctrl+C copies.

#include "window_keys.h"

#include <QKeySequence>

namespace ui::overview {

// "Сохранить рисунок…": the chart of the tab shown as a figure (PNG, SVG or PDF).
inline QKeySequence SaveFigureKey() {
    return SaveChartKey();
}
// "Таблица в CSV…": the table for a script.
inline QKeySequence SaveTableKey() {
    return SaveCsvKey();
}
// "Копировать таблицу".
inline QKeySequence CopyTableKey() {
    return QKeySequence::Copy;
}
// "Пересчитать" (the table at the step typed, offered when it changed) and "Сбросить масштаб"
// (every chart whole again) are window_keys.h's RecomputeKey and ResetZoomKey.
using ui::RecomputeKey;
using ui::ResetZoomKey;

} // namespace ui::overview
