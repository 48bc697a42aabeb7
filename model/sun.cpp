#include "sun.h"

#include "float_error.h"
#include "observed_day.h"
#include "state.h"
#include "tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace model {

void Refresh_abd(int m) {
    const double D = Date15[m];
    for (int i = 0; i <= 12; ++i) {
        if (Date22[i] <= D && D < Date22[i + 1]) {
            const double w1 = D - Date22[i]; // days since the earlier node
            const double w0 = Date22[i + 1] - D; // days to the later node
            const long double sum = static_cast<long double>(w1) + w0;
            a = Checked((static_cast<long double>(Tab_a[i + 1]) * w1 +
                         static_cast<long double>(Tab_a[i]) * w0) / sum);
            b = Checked((static_cast<long double>(Tab_b[i + 1]) * w1 +
                         static_cast<long double>(Tab_b[i]) * w0) / sum);
            d = Checked((static_cast<long double>(Tab_d[i + 1]) * w1 +
                         static_cast<long double>(Tab_d[i]) * w0) / sum);
            return;
        }
    }
    // Cannot happen with the built-in tables: every month's 15th lies between two nodes.
    throw UserError(Message("Sun", QT_TRANSLATE_NOOP("Sun", "Непредусмотренный случай.")));
}

namespace {

// The hours of sunrise and sunset depend on the month alone; they are worked out once for the
// a, b, d and date in force, in the same steps and with the same errors as at every call.
struct DayLength {
    double a, b, d, CurDate, SummerBegin, SummerEnd; // what they were worked out for
    long double noon;
    double sunrise, sunset;
};
std::optional<DayLength> dayLength;

const DayLength& CurrentDayLength() {
    if (dayLength && dayLength->a == a && dayLength->b == b && dayLength->d == d &&
        dayLength->CurDate == CurDate && dayLength->SummerBegin == SummerBegin &&
        dayLength->SummerEnd == SummerEnd) [[likely]]
        return *dayLength;
    dayLength.reset();
    // Summer time moves the sun's noon by one hour on the clock.
    const long double noon = (SummerBegin < CurDate && CurDate < SummerEnd) ? 13.5L : 12.5L;
    const long double ratio = Divide(d, a);
    const long double half = b * Sqrt(ratio * ratio - 1.0L); // half the day length, hours
    const double sunrise = Checked(noon - half);
    const double sunset = Checked(noon + half);
    dayLength = DayLength{a, b, d, CurDate, SummerBegin, SummerEnd, noon, sunrise, sunset};
    return *dayLength;
}

} // namespace

double Fi(double x) {
    if (const SunHeight* sun = PlaceSun())
        return (*sun)(x);
    const double h = 24.0 * x;
    const DayLength& day = CurrentDayLength();
    if (h <= day.sunrise || h >= day.sunset)
        return 0.0;
    const long double q = Divide(h - day.noon, b);
    const double height = Checked(d - a * Sqrt(q * q + 1.0L));
    // 3.14158 rather than pi: the sun-height tables were fitted with this factor.
    return Checked(height / 180.0L * 3.14158L);
}

namespace {

// The sun under which the cached terms were computed.
struct SunKey {
    double a, b, d, CurDate, SummerBegin, SummerEnd;
    unsigned long generation;
    bool operator==(const SunKey&) const = default;
};

SunKey CurrentSunKey() {
    return {model::a, model::b, model::d, CurDate, SummerBegin, SummerEnd, SunGeneration()};
}

// The times of the steps repeat exactly only among days whose start lies in the same binade
// (the same power of two), since t + dt rounds to that binade's spacing; one remembered day per
// binade. At most this many steps in all are remembered (24 bytes each), so that a tiny step
// cannot fill the memory; beyond them the terms are computed every time.
constexpr std::size_t kBinades = 64;
constexpr std::size_t kMaxCachedSteps = std::size_t{1} << 21;

SunKey cacheKey{};
bool cacheValid = false;
std::array<SunTermCache, kBinades> binadeCaches;
std::size_t cachedSteps = 0;

std::size_t BinadeOf(double dayStart) {
    if (!(dayStart >= 1)) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(std::ilogb(dayStart)) + 1,
                                 kBinades - 1);
}

} // namespace

SunTermCache* sunTermCache = &binadeCaches[0];

void BeginSunDay(double dayStart) {
    const SunKey key = CurrentSunKey();
    if (!cacheValid || !(cacheKey == key)) {
        for (SunTermCache& cache : binadeCaches) {
            cache.times.clear();
            cache.terms.clear();
        }
        cachedSteps = 0;
        cacheKey = key;
        cacheValid = true;
    }
    sunTermCache = &binadeCaches[BinadeOf(dayStart)];
}

long double ComputeSunTerm(std::size_t step, double x) {
    SunTermCache& cache = *sunTermCache;
    const long double term = std::sin(static_cast<long double>(Fi(x)));
    if (step < cache.times.size()) {
        cache.times[step] = x;
        cache.terms[step] = term;
    } else if (step == cache.times.size() && cachedSteps < kMaxCachedSteps) {
        cache.times.push_back(x);
        cache.terms.push_back(term);
        ++cachedSteps;
    }
    return term;
}

} // namespace model

