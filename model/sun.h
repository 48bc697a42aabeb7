#pragma once
// Sun height: the upper branch of a hyperbola in the hour of the day,
//   height(h) = d − a·√(1 + ((h − noon)/b)²) degrees, 0 while the sun is down.

#include "observed_day.h"

#include <array>
#include <cstddef>
#include <vector>

namespace model {

// Interpolates a, b and d linearly between the 22nd-of-month nodes for Date15[m].
void Refresh_abd(int m);

// Sun height in radians at x days after the start of the day (0.5 is noon on the clock).
// With a, b and d still 0 (no month selected) this raises "Invalid floating point operation".
// With a user's station selected, the height is that station's sun instead.
double Fi(double x);

// The built-in station's sun in month m (1..12) as a function of its own: the hyperbola that
// Refresh_abd(m) and Fi give on Date15[m], with the same arithmetic and the same numbers, but
// holding its coefficients itself, so that it reads no global state once made. Requires
// BuildTables(); safe to call from any thread afterwards.
SunHeight BuiltInSun(int m);

// sin(Fi(x)) in extended precision for the step numbered `step` (from 0) of a day, x days after
// the day's start. Within one fit the times of the steps repeat day after day; where the time of
// a step is exactly the one seen at that step before, under the same sun, the value computed
// then is the value, so the results are those of computing it anew.
//
// SunTerms remembers them for one sun. The program's own (GlobalSunTerms) follows Fi and forgets
// what belonged to another sun (another month, station or a, b, d); a fit with explicit inputs
// keeps one for its sun and its thread.
class SunTerms {
public:
    // `height` is the sun; null stands for Fi.
    explicit SunTerms(SunHeight height = nullptr);
    // Before a day's first step, with the day's start.
    void BeginDay(double dayStart);
    // The same, for a day whose loop starts at t and steps by dt while t < dayEnd: when none of
    // the day's terms is remembered yet, they are all computed first at the steps' times the
    // loop will take (the loop then finds them): the heights, the built-in hyperbola without a
    // call per step, then their sines. What cannot be computed ahead is left to the loop, which
    // then meets the error at its own step.
    void BeginDay(double dayStart, double t, double dt, double dayEnd);
    void Clear();
    // The sun's height in radians x days after the day's start.
    double Height(double x) const { return height_ ? height_(x) : Fi(x); }

    long double Term(std::size_t step, double x) {
        const Cache& cache = *current_;
        if (step < cache.times.size() && cache.times[step] == x) [[likely]]
            return cache.terms[step];
        return Compute(step, x);
    }

private:
    // The times of the steps repeat exactly only among days whose start lies in the same binade
    // (the same power of two), since t + dt rounds to that binade's spacing; one remembered day
    // per binade.
    static constexpr std::size_t kBinades = 64;
    struct Cache {
        std::vector<double> times;
        std::vector<long double> terms;
    };
    long double Compute(std::size_t step, double x);
    static void Remember(Cache& cache, double x, long double term);
    void Fill(double dayStart, double t, double dt, double dayEnd);

    SunHeight height_;
    std::array<Cache, kBinades> caches_;
    Cache* current_ = &caches_[0];
    std::size_t cachedSteps_ = 0;
};

// The program's SunTerms, emptied first when the sun that Fi follows has changed since its last
// use.
SunTerms& GlobalSunTerms();

// The program's SunTerms as a day's run uses it: BeginSunDay, then SunTerm for each step.
void BeginSunDay(double dayStart);
long double SunTerm(std::size_t step, double x);

} // namespace model
