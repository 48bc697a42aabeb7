// Where model values lie on the window's chart.
#include "chart_mapping.h"

#include "paint_box.h"

namespace ui {

model::Observer DayCurveObserver(PaintBox& box) {
    return [&box, scale = box.Scale(), started = false](double time, double temperature) mutable {
        const int x = ToPixel(kDayStartColumn, kDayEndColumn, time, model::DayStart, model::DayEnd);
        const int y = chart::TemperatureRow(scale, temperature);
        if (started) {
            box.LineTo(x, y);
        } else {
            box.MoveTo(x, y);
            started = true;
        }
    };
}

} // namespace ui
