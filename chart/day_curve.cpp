// The violet curve of a picture.
#include "day_curve.h"

#include <boost/math/interpolators/makima.hpp>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace chart {

namespace {

struct FourReadings {
    double mean, cos1, sin1, cos2;

    explicit FourReadings(std::span<const double, 4> v)
        : mean((v[0] + v[1] + v[2] + v[3]) / 4), cos1((v[0] - v[2]) / 2), sin1((v[1] - v[3]) / 2),
          cos2((v[0] - v[1] + v[2] - v[3]) / 4) {}

    double operator()(double hour) const {
        const double w = 2 * std::numbers::pi * hour / 24;
        return mean + cos1 * std::cos(w) + sin1 * std::sin(w) + cos2 * std::cos(2 * w);
    }
};

// The slope at a value of modified Akima depends on two intervals on either side; three values
// repeated on each side give every value inside the day its periodic neighbours.
constexpr std::size_t kWrapped = 3;

} // namespace

DayCurve FourReadingsCurve(std::span<const double, 4> readings) {
    return FourReadings(readings);
}

DayCurve BinsCurve(std::span<const double> hours, std::span<const double> values) {
    const std::size_t n = hours.size();
    std::vector<double> x;
    std::vector<double> y;
    for (std::size_t k = 0; k < n + 2 * kWrapped; ++k) {
        // Three values of the day before, the day's own, three of the day after (n ≥ 3).
        const auto i = static_cast<long long>(k) - static_cast<long long>(kWrapped);
        const long long days = i < 0 ? -1 : i >= static_cast<long long>(n) ? 1 : 0;
        const auto index = static_cast<std::size_t>(i - days * static_cast<long long>(n));
        x.push_back(hours[index] + 24.0 * static_cast<double>(days));
        y.push_back(values[index]);
    }
    using Makima = boost::math::interpolators::makima<std::vector<double>>;
    auto curve = std::make_shared<const Makima>(std::move(x), std::move(y));
    return [curve](double hour) { return (*curve)(hour); };
}

} // namespace chart
