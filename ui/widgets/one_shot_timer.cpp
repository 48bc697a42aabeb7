// A timer that ticks once, some milliseconds after it was enabled, and is disabled from then on.
#include "one_shot_timer.h"

#include "long_work.h"

namespace ui {

OneShotTimer::OneShotTimer(int intervalMs, QObject* parent) : QObject(parent) {
    // Single-shot, so that a tick handler stopped by an error does not leave a timer that fires
    // again every few milliseconds.
    timer_.setSingleShot(true);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Long work processes events in the middle of its handler; a tick then would draw
        // into a curve being drawn and reset the time of a day being run. It waits for the
        // work to end, the timer staying enabled meanwhile.
        if (LongWork::Running())
            timer_.start();
        else
            emit Tick();
    });
}

void OneShotTimer::SetEnabled(bool enabled) {
    if (!enabled)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start(); // QTimer::start would restart a waiting timer
}

} // namespace ui
