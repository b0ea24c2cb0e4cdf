#pragma once
// Gives the event loop a turn while a log loads: at most one per interval, so
// a day-long log is not slowed down by thousands of idle turns, and at least
// one per interval whatever the lines hold, so Cancel and the window stay live.
#include <QElapsedTimer>
#include <cstddef>

namespace lumetrix {

class event_pacer {
public:
    explicit event_pacer(int interval_ms = 20) : interval_ms_(interval_ms) { timer_.start(); }

    // 0: a turn at every call (the behaviour tests drive step by step).
    void set_interval(int interval_ms) { interval_ms_ = interval_ms; }
    int interval() const { return interval_ms_; }

    void restart() { timer_.restart(); }
    // A turn when the interval has passed since the last one.
    // bytes_read: what the caller read since its last call, so a run of very
    // long lines cannot hold the window for many intervals.
    void maybe_turn(std::size_t bytes_read = 0)
    {
        if (interval_ms_ <= 0) {
            turn();
            return;
        }
        // Reading the clock costs more than a short line: look at it every 16th
        // call, or once a quarter megabyte has been read.
        bytes_ += bytes_read;
        if ((++calls_ & 15) != 0 && bytes_ < (std::size_t(1) << 18))
            return;
        bytes_ = 0;
        if (timer_.elapsed() >= interval_ms_)
            turn();
    }
    void turn();

private:
    int interval_ms_;
    unsigned calls_ = 0;
    std::size_t bytes_ = 0;
    QElapsedTimer timer_;
};

}  // namespace lumetrix
