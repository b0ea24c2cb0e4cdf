#include "instruments/batched_model.h"

#include <algorithm>

namespace lumetrix {

batched_model::batched_model(const char* trace_prefix, std::initializer_list<int> limits, const char* closing)
    : trace_prefix_(trace_prefix), trace_closing_(closing)
{
    std::copy_n(limits.begin(), std::min(limits.size(), max_trace_kinds), trace_limits_.begin());
}

void batched_model::trace_ignored(const QString& what, int kind)
{
    if (trace_prefix_ == nullptr || kind < 0 || std::size_t(kind) >= max_trace_kinds)
        return;
    const int limit = trace_limits_[std::size_t(kind)];
    int& count = trace_counts_[std::size_t(kind)];
    if (count < limit)
        debug_trace(QString::fromLatin1(trace_prefix_) + what);
    else if (count == limit && trace_closing_ != nullptr)
        debug_trace(QString::fromLatin1(trace_prefix_) + QString::fromLatin1(trace_closing_));
    if (count <= limit)
        ++count;
}

}  // namespace lumetrix
