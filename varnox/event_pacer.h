#pragma once
// Gives the event loop a turn while a log loads: at most one per interval, so
// a day-long log is not slowed down by thousands of idle turns, and at least
// one per interval whatever the lines hold, so Cancel and the window stay live.
#include <QElapsedTimer>

namespace lumetrix {

class event_pacer {
public:
    explicit event_pacer(int interval_ms = 20) : interval_ms_(interval_ms) { timer_.start(); }

    // 0: a turn at every call (the behaviour tests drive step by step).
    void set_interval(int interval_ms) { interval_ms_ = interval_ms; }
    int interval() const { return interval_ms_; }

    void restart() { timer_.restart(); }
    // A turn when the interval has passed since the last one.
    void maybe_turn()
    {
        // Reading the clock costs more than a short line: look at it every 16th call.
        if (interval_ms_ <= 0 || ((++calls_ & 15) == 0 && timer_.elapsed() >= interval_ms_))
            turn();
    }
    void turn();

private:
    int interval_ms_;
    unsigned calls_ = 0;
    QElapsedTimer timer_;
};

}  // namespace lumetrix
