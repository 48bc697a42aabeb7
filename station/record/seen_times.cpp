// The times a record has given a value for, kept as runs of evenly spaced times where it can.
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

namespace {

// The hash set of the latest times grows to an eighth of the sorted array (at least this many)
// before it is merged in: each time is moved about eight times in all, and the set stays small.
constexpr std::size_t kLeastRecent = 1 << 12;

} // namespace

bool SeenTimes::InAll(long long time) const {
    return recent_.count(time) != 0 || std::binary_search(sorted_.begin(), sorted_.end(), time);
}

void SeenTimes::Merge() {
    std::vector<long long> fresh(recent_.begin(), recent_.end());
    recent_ = {};
    std::sort(fresh.begin(), fresh.end());
    const std::size_t old = sorted_.size();
    const std::size_t size = old + fresh.size();
    // A quarter to spare: the array is copied a few times as it grows, never held twice over.
    if (sorted_.capacity() < size) sorted_.reserve(size + size / 4);
    sorted_.resize(size);
    // From the back, so that nothing is moved twice and no second array is needed.
    std::size_t i = old, j = fresh.size(), k = size;
    while (j > 0) {
        if (i > 0 && sorted_[i - 1] > fresh[j - 1])
            sorted_[--k] = sorted_[--i];
        else
            sorted_[--k] = fresh[--j];
    }
}

bool SeenTimes::InsertUnordered(long long time) {
    if (InAll(time)) return false;
    recent_.insert(time);
    if (recent_.size() >= std::max(kLeastRecent, sorted_.size() / 8)) Merge();
    return true;
}

std::size_t SeenTimes::Bytes() const {
    // A node of the hash set holds its time and a link; the buckets a pointer each.
    return runs_.capacity() * sizeof(Run) + sorted_.capacity() * sizeof(long long) +
           recent_.size() * (sizeof(long long) + sizeof(void*)) +
           recent_.bucket_count() * sizeof(void*);
}

bool SeenTimes::Contains(long long time) const {
    return unordered_ ? InAll(time) : InRuns(time);
}

bool SeenTimes::Insert(long long time) {
    if (unordered_) return InsertUnordered(time);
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
                sorted_.push_back(run.first + run.step * i);
        std::sort(sorted_.begin(), sorted_.end());
        runs_.clear();
        runs_.shrink_to_fit();
        return InsertUnordered(time);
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
