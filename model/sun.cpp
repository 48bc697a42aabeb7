// Sun height: the upper branch of a hyperbola in the hour of the day.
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
#include <stdexcept>
#include <vector>

namespace model {

namespace {

struct Abd {
    double a, b, d;
};

// a, b and d on day serial D, interpolated between the 22nd-of-month nodes.
Abd AbdOn(double D) {
    for (int i = 0; i <= 12; ++i) {
        if (Date22[i] <= D && D < Date22[i + 1]) {
            const double w1 = D - Date22[i];     // days since the earlier node
            const double w0 = Date22[i + 1] - D; // days to the later node
            const long double sum = static_cast<long double>(w1) + w0;
            return {Checked((static_cast<long double>(Tab_a[i + 1]) * w1 +
                             static_cast<long double>(Tab_a[i]) * w0) /
                            sum),
                    Checked((static_cast<long double>(Tab_b[i + 1]) * w1 +
                             static_cast<long double>(Tab_b[i]) * w0) /
                            sum),
                    Checked((static_cast<long double>(Tab_d[i + 1]) * w1 +
                             static_cast<long double>(Tab_d[i]) * w0) /
                            sum)};
        }
    }
    // Cannot happen with the built-in tables: every month's 15th lies between two nodes.
    throw UserError(Message("Sun", QT_TRANSLATE_NOOP("Sun", "Непредусмотренный случай.")));
}

// The hours of sunrise and sunset depend on the month alone; they are worked out once for the
// a, b, d and date in force, in the same steps and with the same errors as at every call.
struct DayLength {
    double a, b, d, CurDate, SummerBegin, SummerEnd; // what they were worked out for
    long double noon;
    double sunrise, sunset;
};

DayLength DayLengthOf(double a, double b, double d, double date) {
    // Summer time moves the sun's noon by one hour on the clock.
    const long double noon = (SummerBegin < date && date < SummerEnd) ? 13.5L : 12.5L;
    const long double ratio = Divide(d, a);
    const long double half = b * Sqrt(ratio * ratio - 1.0L); // half the day length, hours
    const double sunrise = Checked(noon - half);
    const double sunset = Checked(noon + half);
    return DayLength{a, b, d, date, SummerBegin, SummerEnd, noon, sunrise, sunset};
}

// Inlined where a day's terms are computed ahead, so that a step in the night costs a comparison.
[[gnu::always_inline]] inline double HyperbolaHeight(const DayLength& day, double x) {
    const double h = 24.0 * x;
    if (h <= day.sunrise || h >= day.sunset) return 0.0;
    const long double q = Divide(h - day.noon, day.b);
    const double height = Checked(day.d - day.a * Sqrt(q * q + 1.0L));
    // 3.14158 rather than pi: the sun-height tables were fitted with this factor.
    return Checked(height / 180.0L * 3.14158L);
}

std::optional<DayLength> dayLength;

const DayLength& CurrentDayLength() {
    if (dayLength && dayLength->a == a && dayLength->b == b && dayLength->d == d &&
        dayLength->CurDate == CurDate && dayLength->SummerBegin == SummerBegin &&
        dayLength->SummerEnd == SummerEnd) [[likely]]
        return *dayLength;
    dayLength.reset();
    dayLength = DayLengthOf(a, b, d, CurDate);
    return *dayLength;
}

} // namespace

void Refresh_abd(int m) {
    const Abd abd = AbdOn(Date15[m]);
    a = abd.a;
    b = abd.b;
    d = abd.d;
}

double Fi(double x) {
    if (const SunHeight* sun = PlaceSun()) return (*sun)(x);
    return HyperbolaHeight(CurrentDayLength(), x);
}

namespace {

// The built-in station's sun as a function of its own; a named type, so that a day's terms
// computed ahead can evaluate it without a call per step.
struct Hyperbola {
    DayLength day;
    double operator()(double x) const { return HyperbolaHeight(day, x); }
};

// sin of a height; the sun is below the horizon for much of a day, and sin(±0) is ±0 exactly.
long double SineOf(double height) {
    return height == 0 ? height : std::sin(static_cast<long double>(height));
}

} // namespace

SunHeight BuiltInSun(int m) {
    const Abd abd = AbdOn(Date15[m]);
    return Hyperbola{DayLengthOf(abd.a, abd.b, abd.d, Date15[m])};
}

namespace {

// The sun under which the program's cached terms were computed.
struct SunKey {
    double a, b, d, CurDate, SummerBegin, SummerEnd;
    unsigned long generation;
    bool operator==(const SunKey&) const = default;
};

SunKey CurrentSunKey() {
    return {model::a, model::b, model::d, CurDate, SummerBegin, SummerEnd, SunGeneration()};
}

// At most this many steps in all are remembered by one SunTerms (24 bytes each), so that a tiny
// step cannot fill the memory; beyond them the terms are computed every time.
constexpr std::size_t kMaxCachedSteps = std::size_t{1} << 21;

std::size_t BinadeOf(double dayStart, std::size_t binades) {
    if (!(dayStart >= 1)) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(std::ilogb(dayStart)) + 1, binades - 1);
}

SunKey globalKey{};
bool globalKeyValid = false;

} // namespace

SunTerms::SunTerms(SunHeight height) : height_(std::move(height)) {}

void SunTerms::Clear() {
    for (Cache& cache : caches_) {
        cache.times.clear();
        cache.terms.clear();
    }
    cachedSteps_ = 0;
}

void SunTerms::BeginDay(double dayStart) {
    current_ = &caches_[BinadeOf(dayStart, kBinades)];
}

[[gnu::always_inline]] inline void SunTerms::Remember(Cache& cache, double x, long double term) {
    // A time is remembered only with its term, even when memory runs out between the two.
    cache.terms.push_back(term);
    try {
        cache.times.push_back(x);
    } catch (...) {
        cache.terms.pop_back();
        throw;
    }
}

long double SunTerms::Compute(std::size_t step, double x) {
    Cache& cache = *current_;
    const long double term = SineOf(Height(x));
    if (step < cache.times.size()) {
        cache.times[step] = x;
        cache.terms[step] = term;
    } else if (step == cache.times.size() && cachedSteps_ < kMaxCachedSteps) {
        Remember(cache, x, term);
        ++cachedSteps_;
    }
    return term;
}

void SunTerms::BeginDay(double dayStart, double t, double dt, double dayEnd) {
    BeginDay(dayStart);
    if (current_->times.empty()) Fill(dayStart, t, dt, dayEnd);
}

void SunTerms::Fill(double dayStart, double t, double dt, double dayEnd) {
    Cache& cache = *current_;
    cache.terms.clear();
    const std::size_t room = kMaxCachedSteps - cachedSteps_;
    // First the steps' times and the sun's heights, the heights kept in their terms' places (a
    // double is exact as a long double), as far as they can be computed: from an error on, the
    // steps are left to the day's loop, which meets the error at its own step.
    try {
        const double steps = (dayEnd - t) / dt + 2;
        if (steps > 0) {
            const std::size_t reserve =
                steps < static_cast<double>(room) ? static_cast<std::size_t>(steps) : room;
            cache.times.reserve(reserve);
            cache.terms.reserve(reserve);
        }
        const Hyperbola* hyperbola = height_ ? height_.target<Hyperbola>() : nullptr;
        std::optional<Hyperbola> programSun;
        if (!height_ && !PlaceSun()) hyperbola = &programSun.emplace(Hyperbola{CurrentDayLength()});
        // The loop's own steps: t += dt from the day's first step while t < dayEnd.
        do {
            if (cache.times.size() >= room) break;
            const double x = t - dayStart;
            Remember(cache, x, hyperbola ? (*hyperbola)(x) : Height(x));
            const double next = t + dt;
            if (next == t || !std::isfinite(next)) break;
            t = next;
        } while (t < dayEnd);
    } catch (const std::exception&) {
    }
    // Then their sines, in a pass of their own.
    for (long double& term : cache.terms)
        term = SineOf(static_cast<double>(term));
    cachedSteps_ += cache.times.size();
}

SunTerms& GlobalSunTerms() {
    static SunTerms terms;
    const SunKey key = CurrentSunKey();
    if (!globalKeyValid || !(key == globalKey)) {
        terms.Clear();
        globalKey = key;
        globalKeyValid = true;
    }
    return terms;
}

void BeginSunDay(double dayStart) {
    GlobalSunTerms().BeginDay(dayStart);
}

long double SunTerm(std::size_t step, double x) {
    return GlobalSunTerms().Term(step, x);
}

} // namespace model
