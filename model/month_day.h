#pragma once
// A month's model day with a state of its own: the form of the program's day (day_run.h) that
// reads no global state, for work that runs on several threads at once, one MonthDay per thread
// (or per task). Run it with RunOneDay(day.Context()) and the like, or hand its context to
// FindPeriodic and AutoPodbor with fields that read into day.state (HeadlessFields(day.state)).

#include "day_run.h"
#include "observed_day.h"
#include "state.h"
#include "sun.h"

#include <vector>

namespace model {

// The built-in station's month m (1..12): the samples at 0, 6, 12 and 18 h, AverT[m] and the
// hyperbola of that month (BuiltInSun). Requires BuildTables().
StationMonth BuiltInMonth(int m);

class MonthDay {
public:
    // Ti of the state is sized to the month's sample hours, everything else 0.
    explicit MonthDay(StationMonth month);
    MonthDay(const MonthDay&) = delete;
    MonthDay& operator=(const MonthDay&) = delete;

    ModelState state;
    const StationMonth& Month() const { return month_; }
    DayContext Context() { return {state, times_, month_.observed, sun_}; }

private:
    StationMonth month_;
    std::vector<long double> times_; // the sample hours as fractions of a day
    SunTerms sun_;
};

} // namespace model
