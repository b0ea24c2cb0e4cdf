/*
 * Keeps each row's drawn x in fixed chunks of chunk_rows values, addressed from base_.
 * chunk_fronts_ holds each chunk's first x, so a look-up by x bisects the fronts and then one
 * chunk. append opens chunks through start_chunk, and any x that fell is kept in backsteps_ for
 * given_x. drop_front moves first_ on and frees a chunk once all its rows lie before it.
 * column_bounds turns pixel edges into row bounds by galloping forward from the edge before.
 */
#include "instruments/chart_rows.h"

namespace lumetrix {

void chart_rows::step_back(double given)
{
    // end_ is still the row being appended, because append counts it only after this call. That
    // keeps backsteps_ in row order for the bisection in given_x.
    backsteps_.emplace_back(end_, given);
}

void chart_rows::start_chunk(double first_x)
{
    chunks_.emplace_back();
    chunk_fronts_.push_back(first_x);
    // Past the first chunk the chart is clearly big: take whole chunks.
    if (chunks_.size() > 1)
        chunks_.back().reserve(std::size_t(chunk_rows));
    // References to deque elements stay valid when elements are added or removed at either end, so
    // open_chunk_ survives later start_chunk and drop_front calls.
    open_chunk_ = &chunks_.back();
    // This is the row that fills the chunk: with base_ 0, a second chunk gives 2 * 16384 = 32768.
    chunk_end_ = base_ + std::int64_t(chunks_.size()) * chunk_rows;
}

void chart_rows::drop_front(std::int64_t count)
{
    // A zero or negative count drops nothing, and an oversized one drops every row but frees no
    // chunk beyond the rule below.
    count = std::min(count, size());
    if (count <= 0)
        return;
    first_ += count;
    std::size_t dropped = 0;
    // The newest chunk stays, whole or not: appends go on into it.
    while (chunks_.size() > 1 && base_ + chunk_rows <= first_) {
        chunks_.pop_front();
        base_ += chunk_rows;
        ++dropped;
    }
    // The fronts stay index-aligned with chunks_.
    chunk_fronts_.erase(chunk_fronts_.begin(), chunk_fronts_.begin() + std::ptrdiff_t(dropped));
    while (!backsteps_.empty() && backsteps_.front().first < first_)
        backsteps_.pop_front();
}

void chart_rows::clear()
{
    chunks_.clear();
    chunk_fronts_.clear();
    // chunk_end_ 0 equals end_ 0, so the next append opens a fresh chunk.
    base_ = first_ = end_ = 0;
    last_x_ = 0;
    open_chunk_ = nullptr;
    chunk_end_ = 0;
    backsteps_.clear();
}

double chart_rows::given_x(std::int64_t row) const
{
    if (!backsteps_.empty()) {
        const auto it = std::lower_bound(backsteps_.begin(), backsteps_.end(), row,
                                         [](const auto& b, std::int64_t r) { return b.first < r; });
        if (it != backsteps_.end() && it->first == row)
            return it->second;
    }
    return drawn_x(row);
}

// First over the chunks' first values, then inside one chunk.
std::int64_t chart_rows::bound(double x, bool strict) const
{
    if (empty())
        return end_;
    // strict counts a front equal to x as before it, as upper_bound needs.
    auto before = [strict](double v, double target) { return strict ? v <= target : v < target; };
    std::size_t lo = 0, hi = chunk_fronts_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (before(chunk_fronts_[mid], x))
            lo = mid + 1;
        else
            hi = mid;
    }
    // lo counts the fronts before x. At 0 the answer is the first row. Otherwise it lies in chunk
    // lo - 1 or just past its end, which is chunk lo's first row or end_. Example: fronts 0, 10,
    // 20 and x 15 give lo 2, so chunk 1 is searched.
    std::int64_t found = base_ + std::int64_t(lo) * chunk_rows;
    if (lo > 0) {
        const auto& chunk = chunks_[lo - 1];
        const auto it =
            strict ? std::upper_bound(chunk.begin(), chunk.end(), x) : std::lower_bound(chunk.begin(), chunk.end(), x);
        found = base_ + std::int64_t(lo - 1) * chunk_rows + (it - chunk.begin());
    }
    // The first chunk may still hold rows the ring has dropped.
    return std::clamp(found, first_, end_);
}

void chart_rows::column_bounds(double x_min, double x_max, int columns, std::vector<std::int64_t>& out) const
{
    out.resize(std::size_t(columns) + 1);
    const double dx = (x_max - x_min) / columns;
    std::int64_t prev = first_;
    for (int p = 0; p < columns; ++p) {
        const double edge = x_min + p * dx;
        std::int64_t lo = prev, step = 1, hi = prev;
        // Gallops in steps of 1, 2, 4 and so on past prev until hi reaches a row at or past the
        // edge, or end_. drawn_x(end_) is never read.
        while (hi < end_ && drawn_x(hi) < edge) {
            lo = hi + 1;
            hi = std::min(end_, hi + step);
            step *= 2;
        }
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (drawn_x(mid) < edge)
                lo = mid + 1;
            else
                hi = mid;
        }
        // Bounds never go back, so each search starts from the previous column's first row.
        out[std::size_t(p)] = prev = lo;
    }
    // upper_bound puts rows at exactly x_max in the last column, and max keeps the last bound from
    // falling below the one before it.
    out[std::size_t(columns)] = std::max(prev, upper_bound(x_max));
}

std::size_t chart_rows::bytes() const
{
    // Chunks count their reserved capacity, but backsteps count only the entries held.
    std::size_t b =
        chunk_fronts_.capacity() * sizeof(double) + backsteps_.size() * sizeof(std::pair<std::int64_t, double>);
    for (const auto& chunk : chunks_)
        b += chunk.capacity() * sizeof(double) + sizeof(chunk);  // NOLINT(bugprone-sizeof-container): its header
    return b;
}

}  // namespace lumetrix
