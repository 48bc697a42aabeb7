#pragma once
// Long work (a day of many small steps, a fit, a station load) tells how far it has come, and
// whoever listens may stop it by throwing Cancelled from the callback. The work then ends as it
// would on an arithmetic error: the state keeps what was reached.

#include "float_error.h"

#include <functional>

namespace model {

class Cancelled : public UserError {
public:
    using UserError::UserError;
};

// Called now and then by long work with the fraction done (0..1); may throw Cancelled.
using ProgressCallback = std::function<void(double fraction)>;
// One per thread: work on a thread reports to the listener of that thread (a fit started on a
// worker thread to nobody, unless the thread sets one).
inline thread_local ProgressCallback Progress; // empty: nobody listens

// The share of the whole work that the piece now running stands for: a day loop reports its
// progress through the day within it. A fit gives each trial its share of the search.
struct ProgressShare {
    double from = 0;
    double to = 1;
};
inline thread_local ProgressShare CurrentShare;

// Narrows CurrentShare to [from, to] of itself for the life of the scope.
class ProgressScope {
public:
    ProgressScope(double from, double to) : saved_(CurrentShare) {
        const double width = saved_.to - saved_.from;
        CurrentShare = {saved_.from + width * from, saved_.from + width * to};
    }
    ~ProgressScope() { CurrentShare = saved_; }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressShare saved_;
};

// Tells the listener, if any, that `within` (0..1) of the current share is done.
inline void ReportProgress(double within) {
    if (Progress) Progress(CurrentShare.from + (CurrentShare.to - CurrentShare.from) * within);
}

} // namespace model
