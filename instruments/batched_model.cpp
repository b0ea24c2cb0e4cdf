/*
 * Holds back trace lines about ignored input to a per-kind limit, and checks settings before a
 * model takes them. trace_ignored counts calls for each kind; finite_or_trace and clamp_count test
 * a value and pass a message to it only when the value is rejected or changed.
 */
#include "instruments/batched_model.h"

#include <algorithm>
#include <cmath>

namespace lumetrix {

batched_model::batched_model(const char* trace_prefix, std::initializer_list<int> limits, const char* closing)
    : trace_prefix_(trace_prefix), trace_closing_(closing)
{
    // Limits past the eighth are dropped; kinds given no limit keep 0, so they trace only the
    // closing line, when there is one.
    std::copy_n(limits.begin(), std::min(limits.size(), max_trace_kinds), trace_limits_.begin());
}

void batched_model::trace_ignored(const QString& what, int kind)
{
    // A kind outside 0..7 is neither traced nor counted.
    if (trace_prefix_ == nullptr || kind < 0 || std::size_t(kind) >= max_trace_kinds)
        return;
    const int limit = trace_limits_[std::size_t(kind)];
    int& count = trace_counts_[std::size_t(kind)];
    // With limit 20, calls 1 to 20 are traced, the 21st writes the closing line, and the count
    // stops at 21, so later calls stay silent and the counter cannot overflow.
    if (count < limit)
        debug_trace(QString::fromLatin1(trace_prefix_) + what);
    else if (count == limit && trace_closing_ != nullptr)
        debug_trace(QString::fromLatin1(trace_prefix_) + QString::fromLatin1(trace_closing_));
    if (count <= limit)
        ++count;
}

bool batched_model::finite_or_trace(double v, const char* what, int kind)
{
    if (std::isfinite(v))
        return true;
    trace_ignored(QString("%1 %2 ignored").arg(what).arg(v), kind);
    return false;
}

int batched_model::clamp_count(int n, int lo, int hi, const char* what, int kind)
{
    const int c = std::clamp(n, lo, hi);
    // Only a value that was actually moved is traced: 40 clamped to 1..24 traces "... 40 drawn as
    // 24" and returns 24.
    if (c != n)
        trace_ignored(QString("%1 %2 drawn as %3").arg(what).arg(n).arg(c), kind);
    return c;
}

}  // namespace lumetrix
