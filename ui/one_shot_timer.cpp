#include "one_shot_timer.h"

namespace ui {

OneShotTimer::OneShotTimer(int intervalMs, QObject* parent) : QObject(parent) {
    // Single-shot, so that a tick handler stopped by an error does not leave a timer that fires
    // again every few milliseconds.
    timer_.setSingleShot(true);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &OneShotTimer::Tick);
}

void OneShotTimer::SetEnabled(bool enabled) {
    if (!enabled)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start(); // QTimer::start would restart a waiting timer
}

} // namespace ui
