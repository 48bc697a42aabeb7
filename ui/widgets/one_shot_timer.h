#pragma once
// A timer that ticks once, some milliseconds after it was enabled, and is disabled from then on.
// The window uses it to draw after the pending repaint of a new picture has happened. It never
// ticks while long work (long_work.h) runs: the tick comes after it.

#include <QObject>
#include <QTimer>

namespace ui {

class OneShotTimer : public QObject {
    Q_OBJECT
public:
    OneShotTimer(int intervalMs, QObject* parent);

    bool Enabled() const { return timer_.isActive(); }
    int Interval() const { return timer_.interval(); }
    // Enabling a timer that is already waiting leaves its tick where it was: a second request
    // before the tick neither restarts nor postpones it.
    void SetEnabled(bool enabled);

signals:
    void Tick();

private:
    QTimer timer_;
};

} // namespace ui
