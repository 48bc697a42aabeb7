#pragma once
// The times a record has given a value for, to find a time given again. Records are mostly in
// order, newest or oldest first, at a regular step: such a record is kept as a few runs of
// evenly spaced times, so that the memory stays flat however long the record is. Only a record
// out of order is kept time by time: in a sorted array of 8 bytes a time, with the latest times
// in a small hash set that is merged into the array whenever it has grown by an eighth, so that
// a shuffled record costs 8 to 16 bytes a time rather than a hash set's 50.

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace station {

class SeenTimes {
public:
    // Adds `time`; false when it was there already.
    bool Insert(long long time);
    bool Contains(long long time) const;
    // The times so far go down rather than up (a record newest first).
    bool Descending() const { return direction_ < 0; }
    // The bytes the times take (what the containers hold, not the allocator's own).
    std::size_t Bytes() const;

private:
    struct Run {
        long long first = 0;
        long long step = 0; // 0 while the run holds one time
        long long count = 0;
        long long Last() const { return first + step * (count - 1); }
    };
    bool InRuns(long long time) const;
    bool InAll(long long time) const;
    bool InsertUnordered(long long time);
    void Merge();

    std::vector<Run> runs_; // in the record's order, which is monotonic while unordered_ is false
    int direction_ = 0;     // +1 up, -1 down, 0 not yet known
    bool unordered_ = false;
    std::vector<long long> sorted_;        // out of order: every time but the latest, ascending
    std::unordered_set<long long> recent_; // and the latest, merged into sorted_ now and then
};

} // namespace station
