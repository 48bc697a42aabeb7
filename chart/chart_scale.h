#pragma once
// Where model values lie on the chart: the chart's pixel columns and rows and the temperatures
// they stand for. The background pictures are drawn to the same scales, so the red day and the
// green sun curve meet the observed month average where they should.

#include <span>

namespace chart {

// The chart's size in pixels: the window shows it 513 × 511 at its top left corner.
inline constexpr int kWidth = 513;
inline constexpr int kHeight = 511;

// Pixel columns of the start and the end of a day; one day always spans the same 430 pixels,
// so successive days are drawn over each other.
inline constexpr int kDayStartColumn = 48;
inline constexpr int kDayEndColumn = 478;
// Pixel rows of the temperature scale: its top temperature at the top, its bottom one at the
// bottom.
inline constexpr int kTopRow = 27;
inline constexpr int kBottomRow = 484;

// The temperatures of the top and the bottom row, °C.
struct TemperatureScale {
    double top = 30;
    double bottom = -30;
    friend bool operator==(const TemperatureScale&, const TemperatureScale&) = default;
};

// The built-in station's scale: 30 °C at the top, −30 °C at the bottom.
inline constexpr TemperatureScale kBuiltInScale{30, -30};

// The scale of a station whose observations are `observed` (°C, not empty): the whole 10 °C
// steps that hold every value with at least 5 °C to spare above and below.
TemperatureScale StationScale(std::span<const double> observed);

// The pixel of `value` on an axis where valueA lies at pixelA and valueB at pixelB
// (valueA ≠ valueB). Kept within ±32000, far outside the chart, so that a wild value still
// draws a line leaving it in the right direction; rounded to the nearest pixel, halves to even.
int ToPixel(int pixelA, int pixelB, double value, double valueA, double valueB);

// The row of a temperature on `scale`.
inline int TemperatureRow(const TemperatureScale& scale, double celsius) {
    return ToPixel(kTopRow, kBottomRow, celsius, scale.top, scale.bottom);
}

} // namespace chart
