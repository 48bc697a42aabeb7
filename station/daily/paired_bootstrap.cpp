// The paired block bootstrap of a ratio of medians.

#include "paired_bootstrap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace station {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Median(std::vector<double>& values) {
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                     values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    return (*std::max_element(values.begin(),
                              values.begin() + static_cast<std::ptrdiff_t>(middle)) +
            upper) /
           2;
}

// The median of a resample given by how often each value was drawn (`counts`, summing to n),
// the values' indices in ascending order of value in `order`.
double ResampledMedian(const std::vector<std::size_t>& order, const std::vector<double>& values,
                       const std::vector<unsigned>& counts, std::size_t n) {
    const std::size_t lowerRank = (n - 1) / 2, upperRank = n / 2;
    std::size_t seen = 0;
    double lower = 0;
    for (const std::size_t i : order) {
        const std::size_t before = seen;
        seen += counts[i];
        if (before <= lowerRank && lowerRank < seen) lower = values[i];
        if (upperRank < seen) return (lower + values[i]) / 2;
    }
    return lower;
}

std::vector<std::size_t> Ascending(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return values[x] < values[y]; });
    return order;
}

// The q-quantile of sorted values, linear between order statistics (type 7).
double Quantile(const std::vector<double>& sorted, double q) {
    const double position = q * static_cast<double>(sorted.size() - 1);
    const std::size_t below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] +
           (position - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

} // namespace

RatioInterval PairedMedianRatio(std::span<const double> first, std::span<const double> second,
                                std::uint64_t seed, int blockDays, int replicates) {
    std::vector<double> a, b;
    double better = 0;
    for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i)
        if (std::isfinite(first[i]) && std::isfinite(second[i])) {
            a.push_back(first[i]);
            b.push_back(second[i]);
            better += first[i] < second[i] ? 1.0 : first[i] == second[i] ? 0.5 : 0.0;
        }
    RatioInterval interval;
    interval.days = static_cast<long long>(a.size());
    if (a.empty()) {
        interval.ratio = interval.low = interval.high = interval.firstBetter = kNaN;
        return interval;
    }
    const std::size_t n = a.size();
    interval.firstBetter = better / static_cast<double>(n);
    {
        std::vector<double> ca = a, cb = b;
        interval.ratio = Median(ca) / Median(cb);
    }
    const std::size_t block = static_cast<std::size_t>(std::max(1, blockDays));
    // A resample is how often each day is drawn: the medians follow from the counts walked in
    // each method's order of values, without sorting the resample.
    const std::vector<std::size_t> orderA = Ascending(a), orderB = Ascending(b);
    std::mt19937_64 draws(seed);
    std::vector<double> ratios;
    ratios.reserve(static_cast<std::size_t>(std::max(1, replicates)));
    std::vector<unsigned> counts(n);
    for (int r = 0; r < replicates; ++r) {
        std::fill(counts.begin(), counts.end(), 0u);
        for (std::size_t filled = 0; filled < n;) {
            // The 64-bit draw reduced to a start: a bias below n/2^64, the same everywhere.
            std::size_t day = static_cast<std::size_t>(draws() % n);
            for (std::size_t k = 0; k < block && filled < n; ++k, ++filled) {
                ++counts[day];
                if (++day == n) day = 0;
            }
        }
        ratios.push_back(ResampledMedian(orderA, a, counts, n) /
                         ResampledMedian(orderB, b, counts, n));
    }
    std::sort(ratios.begin(), ratios.end());
    interval.low = Quantile(ratios, 0.025);
    interval.high = Quantile(ratios, 0.975);
    return interval;
}

} // namespace station
