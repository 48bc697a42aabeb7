#pragma once
// Where model values lie on the chart. The background pictures are drawn to the same scales, so
// the red day and the green sun curve meet the observed month average where they should.

#include "day_run.h"

namespace ui {

class PaintBox;

// Pixel columns of the start and the end of a day; one day always spans the same 430 pixels,
// so successive days are drawn over each other.
inline constexpr int kDayStartColumn = 48;
inline constexpr int kDayEndColumn = 478;
// Pixel rows of the temperature scale: 30 °C at the top, −30 °C at the bottom.
inline constexpr int kTopRow = 27;
inline constexpr int kBottomRow = 484;
inline constexpr double kTopTemperature = 30;
inline constexpr double kBottomTemperature = -30;

// The pixel of `value` on an axis where valueA lies at pixelA and valueB at pixelB
// (valueA ≠ valueB). Kept within ±32000, far outside the box, so that a wild value still draws
// a line leaving it in the right direction; rounded to the nearest pixel, halves to even.
int ToPixel(int pixelA, int pixelB, double value, double valueA, double valueB);

// Draws a model day on `box` with its current pen: the first point the run reports moves the
// pen, every later one draws a line to it. Time runs from DayStart to DayEnd across the chart,
// temperature on the scale above.
model::Observer DayCurveObserver(PaintBox& box);

} // namespace ui
