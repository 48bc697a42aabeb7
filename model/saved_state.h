#pragma once
// Everything the model holds, taken aside and put back: work that runs the model for its own
// ends (fitting the months of a station being loaded) leaves the state of the window or the
// command line as it found it, whether that work ends well or not.

#include "observed_day.h"

#include <optional>
#include <vector>

namespace model {

class SavedState {
public:
    SavedState(); // takes the state as it is now
    void Restore() const;

private:
    double TGround, kNight, kDay, dt, t, T, a, b, d;
    int MonthNo;
    double CurDate;
    std::vector<double> Ti;
    double DayStart, DayEnd, Tbeg, Tmax, Tmin, Rms, MaxDev;
    std::optional<StationMonth> station;
};

// Puts the saved state back when the scope ends, however it ends.
class StateGuard {
public:
    StateGuard() = default;
    ~StateGuard() { saved_.Restore(); }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    SavedState saved_;
};

} // namespace model
