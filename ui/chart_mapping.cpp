/*
 * Maps model times and temperatures linearly to pixels and draws them on a paint box as one
 * connected line.
 */
#include "chart_mapping.h"

#include "paint_box.h"

#include <algorithm>
#include <cmath>

namespace ui {

int ToPixel(int pixelA, int pixelB, double value, double valueA, double valueB) {
    // At 0 °C on the temperature scale this gives (−30·484 − 30·27) / −60 = 255.5, which rounds to
    // row 256.
    const long double p = ((static_cast<long double>(value) - valueA) * pixelB +
                           (static_cast<long double>(valueB) - value) * pixelA) /
                          (static_cast<long double>(valueB) - valueA);
    // Clamped before it is held as a double, so a huge value cannot overflow on the way.
    const double held = static_cast<double>(std::clamp(p, -32000.0L, 32000.0L));
    return static_cast<int>(std::nearbyint(held));
}

model::Observer DayCurveObserver(PaintBox& box) {
    // The flag lives in the closure, so a new observer starts a new line; `box` is held by
    // reference and must outlive it.
    return [&box, started = false](double time, double temperature) mutable {
        const int x = ToPixel(kDayStartColumn, kDayEndColumn, time, model::DayStart, model::DayEnd);
        const int y =
            ToPixel(kTopRow, kBottomRow, temperature, kTopTemperature, kBottomTemperature);
        if (started) {
            box.LineTo(x, y);
        } else {
            box.MoveTo(x, y);
            started = true;
        }
    };
}

} // namespace ui
