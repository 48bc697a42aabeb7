#pragma once
// Sun height: the upper branch of a hyperbola in the hour of the day,
//   height(h) = d − a·√(1 + ((h − noon)/b)²) degrees, 0 while the sun is down.

#include <cstddef>
#include <vector>

namespace model {

// Interpolates a, b and d linearly between the 22nd-of-month nodes for Date15[m].
void Refresh_abd(int m);

// Sun height in radians at x days after the start of the day (0.5 is noon on the clock).
// With a, b and d still 0 (no month selected) this raises "Invalid floating point operation".
// With a user's station selected, the height is that station's sun instead.
double Fi(double x);

// sin(Fi(x)) in extended precision for the step numbered `step` (from 0) of a day, x days after
// the day's start. Within one fit the times of the steps repeat day after day; where the time of
// a step is exactly the one seen at that step before, under the same sun, the value computed
// then is the value, so the results are those of computing it anew. BeginSunDay, called before
// a day's first step with the day's start, forgets what belonged to another sun (another month,
// station or a, b, d).
void BeginSunDay(double dayStart);
inline long double SunTerm(std::size_t step, double x);

// What SunTerm remembers: the time and the term of each step of a day, under one sun.
struct SunTermCache {
    std::vector<double> times;
    std::vector<long double> terms;
};
extern SunTermCache* sunTermCache; // the one for the current day
long double ComputeSunTerm(std::size_t step, double x);

inline long double SunTerm(std::size_t step, double x) {
    const SunTermCache& cache = *sunTermCache;
    if (step < cache.times.size() && cache.times[step] == x) [[likely]]
        return cache.terms[step];
    return ComputeSunTerm(step, x);
}

} // namespace model
