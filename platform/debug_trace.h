#pragma once
// Debug traces: one line per call, no line end. They go to the Qt logging
// category "lumetrix.trace"; tests install a capture.
#include <QString>
#include <QStringList>
#include <functional>

namespace lumetrix {

void debug_trace(const QString& line);

// The trace of a chart cursor move, the same in every viewer:
// "cursor: " + row + " " + x with up to 15 significant digits.
QString cursor_trace(int row, double x);

// Every trace line goes to the sink as well while one is installed.
using trace_sink = std::function<void(const QString&)>;
void set_trace_sink(trace_sink sink);

// Collects trace lines for the lifetime of the object (tests).
class trace_capture {
public:
    trace_capture();
    ~trace_capture();
    trace_capture(const trace_capture&) = delete;
    trace_capture& operator=(const trace_capture&) = delete;
    const QStringList& lines() const { return lines_; }
    bool contains(const QString& fragment) const;
    void clear() { lines_.clear(); }

private:
    QStringList lines_;
};

}  // namespace lumetrix
