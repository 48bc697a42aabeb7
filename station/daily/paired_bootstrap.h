#pragma once
// The ratio of two methods' median day errors over the same days, with a 95 % interval from a
// paired moving-block bootstrap (Künsch 1989): blocks of consecutive days are drawn with
// replacement, each block carrying both methods' errors of its days, so that the interval keeps
// the pairing and the weather's persistence from day to day.

#include <cstdint>
#include <span>

namespace station {

inline constexpr std::uint64_t kDefaultBootstrapSeed = 20260401;
inline constexpr int kBootstrapBlockDays = 7;
inline constexpr int kBootstrapReplicates = 1000;

struct RatioInterval {
    long long days = 0; // the days both methods have
    double ratio = 0;   // median(first) / median(second)
    double low = 0;     // 2.5 % and 97.5 % quantiles of the ratio over the replicates
    double high = 0;
    double firstBetter = 0; // share of the days with first below second (ties count half)
};

// `first` and `second` are the two methods' errors of the same days in date order (NaN where a
// method has none; such days are left out of both). The blocks run over the days left, in
// order, wrapping round at the end (circular blocks, so each day is drawn as often as any other);
// `seed` fixes the draws (a 64-bit Mersenne twister, the same figures on every machine). NaN
// figures when no day is left.
RatioInterval PairedMedianRatio(std::span<const double> first, std::span<const double> second,
                                std::uint64_t seed, int blockDays = kBootstrapBlockDays,
                                int replicates = kBootstrapReplicates);

} // namespace station
