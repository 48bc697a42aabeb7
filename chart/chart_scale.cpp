// Where model values lie on the chart.
#include "chart_scale.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {
constexpr double kStep = 10;  // °C: the scale ends on whole steps
constexpr double kMargin = 5; // °C: the least room above the warmest and below the coldest value
} // namespace

TemperatureScale StationScale(std::span<const double> observed) {
    const auto [low, high] = std::minmax_element(observed.begin(), observed.end());
    return {std::ceil((*high + kMargin) / kStep) * kStep,
            std::floor((*low - kMargin) / kStep) * kStep};
}

int ToPixel(int pixelA, int pixelB, double value, double valueA, double valueB) {
    const long double p = ((static_cast<long double>(value) - valueA) * pixelB +
                           (static_cast<long double>(valueB) - value) * pixelA) /
                          (static_cast<long double>(valueB) - valueA);
    // Clamped before it is held as a double, so a huge value cannot overflow on the way.
    const double held = static_cast<double>(std::clamp(p, -32000.0L, 32000.0L));
    return static_cast<int>(std::nearbyint(held));
}

} // namespace chart
