#pragma once
// What the gauge, display, LED and plot models share: change notices held
// back between BeginUpdate and EndUpdate, and traces of ignored input kept
// to a few.
#include "platform/debug_trace.h"

#include <QString>
#include <functional>

namespace lumetrix {

class batched_model {
public:
    void BeginUpdate() { ++update_depth_; }
    // One EndUpdate closes any number of BeginUpdate calls.
    void EndUpdate()
    {
        update_depth_ = 0;
        notify();
    }
    bool updating() const { return update_depth_ > 0; }

    // Called after every change outside an update (the widget repaints).
    std::function<void()> changed;

    void notify()
    {
        if (update_depth_ == 0 && changed)
            changed();
    }
    void trace_ignored(const QString& what)
    {
        if (traces_ < 20)
            debug_trace(QString::fromLatin1(trace_prefix_) + what);
        ++traces_;
    }

protected:
    explicit batched_model(const char* trace_prefix) : trace_prefix_(trace_prefix) {}

private:
    const char* trace_prefix_;
    int update_depth_ = 0;
    int traces_ = 0;
};

}  // namespace lumetrix
