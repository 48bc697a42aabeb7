#include "seen_times.h"

#include <algorithm>

namespace station {

bool SeenTimes::InRuns(long long time) const {
    // The runs follow one another in one direction: the last one whose first time is at or
    // before `time` (in that direction) is the only one that can hold it.
    const auto before = [this](const Run& run, long long t) {
        return direction_ >= 0 ? run.first <= t : run.first >= t;
    };
    auto it = std::partition_point(runs_.begin(), runs_.end(),
                                   [&](const Run& run) { return before(run, time); });
    if (it == runs_.begin()) return false;
    const Run& run = *(it - 1);
    if (run.count == 1 || run.step == 0) return run.first == time;
    const long long distance = time - run.first;
    return distance % run.step == 0 && distance / run.step < run.count;
}

bool SeenTimes::Contains(long long time) const {
    return unordered_ ? all_.count(time) != 0 : InRuns(time);
}

bool SeenTimes::Insert(long long time) {
    if (unordered_) return all_.insert(time).second;
    if (runs_.empty()) {
        runs_.push_back({time, 0, 1});
        return true;
    }
    Run& last = runs_.back();
    const long long previous = last.Last();
    if (time == previous) return false;
    const int direction = time > previous ? 1 : -1;
    if (direction_ == 0) direction_ = direction;
    if (direction != direction_) {
        if (InRuns(time)) return false;
        // Out of order: from now on every time is kept on its own.
        unordered_ = true;
        for (const Run& run : runs_)
            for (long long i = 0; i < run.count; ++i)
                all_.insert(run.first + run.step * i);
        runs_.clear();
        return all_.insert(time).second;
    }
    if (last.count == 1) {
        last.step = time - last.first;
        last.count = 2;
    } else if (time - previous == last.step) {
        ++last.count;
    } else {
        runs_.push_back({time, 0, 1});
    }
    return true;
}

} // namespace station
