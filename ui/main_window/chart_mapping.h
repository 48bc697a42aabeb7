#pragma once
// Where model values lie on the window's chart: the chart's own scales (chart/chart_scale.h),
// with the temperature scale of the station shown, which the paint box carries.

#include "chart_scale.h"
#include "day_run.h"

namespace ui {

class PaintBox;

using chart::kBottomRow;
using chart::kDayEndColumn;
using chart::kDayStartColumn;
using chart::kTopRow;
using chart::ToPixel;

// Draws a model day on `box` with its current pen: the first point the run reports moves the
// pen, every later one draws a line to it. Time runs from DayStart to DayEnd across the chart,
// temperature on the box's scale.
model::Observer DayCurveObserver(PaintBox& box);

} // namespace ui
