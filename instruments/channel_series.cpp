/*
 * Keeps one channel's values by row in a run of segments, each holding its rows either as
 * first_row plus a fixed stride or as a list of 16-bit offsets from first_row. Inside a segment,
 * values are summarised as min/max per block and per super block, and lo/hi for the whole segment,
 * so trace can find each screen column's envelope from a few summaries and the raw values at its
 * edges. Summaries cover only values [0, summed); range and trace scan anything past that raw.
 * append_other opens and converts segments, set overwrites a cell or rebuilds the segment it falls
 * in, and seal sums the last short block when a segment closes.
 */
#include "instruments/channel_series.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace lumetrix {

namespace {

// min/max of values [from, to) folded into mn/mx; four lanes so the loop
// is not one long chain of dependent compares.
void scan_min_max(const float* v, std::size_t from, std::size_t to, float& mn, float& mx)
{
    // Every lane starts from the incoming mn/mx, so values already folded in are kept; the four
    // lanes are merged at the end.
    float n0 = mn, n1 = mn, n2 = mn, n3 = mn, x0 = mx, x1 = mx, x2 = mx, x3 = mx;
    std::size_t i = from;
    for (; i + 4 <= to; i += 4) {
        n0 = v[i] < n0 ? v[i] : n0;
        x0 = v[i] > x0 ? v[i] : x0;
        n1 = v[i + 1] < n1 ? v[i + 1] : n1;
        x1 = v[i + 1] > x1 ? v[i + 1] : x1;
        n2 = v[i + 2] < n2 ? v[i + 2] : n2;
        x2 = v[i + 2] > x2 ? v[i + 2] : x2;
        n3 = v[i + 3] < n3 ? v[i + 3] : n3;
        x3 = v[i + 3] > x3 ? v[i + 3] : x3;
    }
    // The 0 to 3 values left over go through lane 0.
    for (; i < to; ++i) {
        n0 = v[i] < n0 ? v[i] : n0;
        x0 = v[i] > x0 ? v[i] : x0;
    }
    mn = std::min(std::min(n0, n1), std::min(n2, n3));
    mx = std::max(std::max(x0, x1), std::max(x2, x3));
}

void fold(const std::vector<std::pair<float, float>>& s, std::size_t from, std::size_t to, float& mn, float& mx)
{
    for (std::size_t k = from; k < to; ++k) {
        mn = s[k].first < mn ? s[k].first : mn;
        mx = s[k].second > mx ? s[k].second : mx;
    }
}

}  // namespace

// ---- one segment ----
// lower, upper and range are `inline` for the column walk (see the header).

inline std::size_t channel_series::segment::lower(std::int64_t r) const
{
    // Index of the first value whose row is >= r: with first_row 10 and stride 5, r = 12 gives (2
    // + 4) / 5 = 1, the value at row 15.
    if (r <= first_row)
        return 0;
    if (r > last_row)
        return size();
    if (stride > 0)
        return std::size_t((r - first_row + stride - 1) / stride);
    // Offsets hold row minus first_row, so r is searched in that form.
    auto it = std::lower_bound(offsets.begin(), offsets.end(), std::uint16_t(r - first_row));
    return std::size_t(it - offsets.begin());
}

inline std::size_t channel_series::segment::upper(std::int64_t r) const
{
    // Count of values whose row is <= r: with first_row 10 and stride 5, r = 17 gives 7 / 5 + 1 =
    // 2, rows 10 and 15.
    if (r < first_row)
        return 0;
    if (r >= last_row)
        return size();
    if (stride > 0)
        return std::size_t((r - first_row) / stride + 1);
    auto it = std::upper_bound(offsets.begin(), offsets.end(), std::uint16_t(r - first_row));
    return std::size_t(it - offsets.begin());
}

// Summarises block k over values [k * block_values, end) and everything
// before it; a super block is summed when its last block is.
void channel_series::segment::sum_block(std::size_t k, std::size_t end)
{
    const std::size_t a = k * block_values;
    // The block's first value seeds mn/mx and the rest are scanned.
    float mn = values[a], mx = values[a];
    scan_min_max(values.data(), a + 1, end, mn, mx);
    // A block summed again as it grows is overwritten; a new one is appended.
    if (k < blocks.size())
        blocks[k] = {mn, mx};
    else
        blocks.emplace_back(mn, mx);
    // lo/hi are folded in, not recomputed, because summing only ever adds values.
    if (summed == 0) {
        lo = mn;
        hi = mx;
    } else {
        lo = mn < lo ? mn : lo;
        hi = mx > hi ? mx : hi;
    }
    summed = end;
    constexpr std::size_t per = super_values / block_values;
    // A super block is summarised only when this block is full and is the last of its group of
    // super_values / block_values blocks.
    if (end - a == block_values && (k + 1) % per == 0) {
        const std::size_t sb = k / per;
        float smn = blocks[sb * per].first, smx = blocks[sb * per].second;
        fold(blocks, sb * per, (sb + 1) * per, smn, smx);
        if (sb < supers.size())
            supers[sb] = {smn, smx};
        else
            supers.emplace_back(smn, smx);
    }
}

// A closed segment gets its last, shorter block summed too.
void channel_series::segment::seal()
{
    // Sums from the block holding the first unsummed value up to the end.
    if (summed < values.size())
        sum_block(summed / block_values, values.size());
}

void channel_series::segment::resummarise_block(std::size_t b)
{
    const std::size_t a = b * block_values;
    // Nothing to redo for a block past summed; range scans those values raw.
    if (a >= summed)
        return;  // not summed yet: read from the values themselves
    // The block may be partial, ending at summed.
    const std::size_t e = std::min(summed, a + block_values);
    float mn = values[a], mx = values[a];
    scan_min_max(values.data(), a, e, mn, mx);
    blocks[b] = {mn, mx};
    constexpr std::size_t per = super_values / block_values;
    const std::size_t sb = b / per;
    // Only a complete group has a super block to redo.
    if (sb < supers.size()) {
        mn = blocks[sb * per].first;
        mx = blocks[sb * per].second;
        fold(blocks, sb * per, (sb + 1) * per, mn, mx);
        supers[sb] = {mn, mx};
    }
    // lo/hi are rebuilt from every summary, since the overwritten value may have been the old
    // extreme: block 0, then the super blocks, then the blocks after the last complete group.
    lo = blocks[0].first;
    hi = blocks[0].second;
    fold(supers, 0, supers.size(), lo, hi);
    fold(blocks, supers.size() * per, blocks.size(), lo, hi);
}

// min/max of values [a, b), a < b.
inline void channel_series::segment::range(std::size_t a, std::size_t b, float& mn, float& mx) const
{
    // The whole segment: lo/hi for the summed part, then a raw scan of any tail.
    if (a == 0 && b == values.size()) {
        if (summed > 0) {
            mn = std::min(mn, lo);
            mx = std::max(mx, hi);
        }
        if (summed < b)
            scan_min_max(values.data(), summed, b, mn, mx);
        return;
    }
    // ba is the first whole block at or after a, bb the block holding b; with block_values 64, a =
    // 10 and b = 300 give ba = 1 and bb = 4, so values 10..63 and 256..299 are scanned raw and
    // blocks 1..3 are folded.
    const std::size_t ba = (a + block_values - 1) / block_values;
    const std::size_t bb = b / block_values;
    // No whole block inside [a, b): a raw scan only.
    if (ba >= bb) {
        scan_min_max(values.data(), a, b, mn, mx);
        return;
    }
    scan_min_max(values.data(), a, ba * block_values, mn, mx);
    scan_min_max(values.data(), bb * block_values, b, mn, mx);
    constexpr std::size_t per = super_values / block_values;
    const std::size_t sa = (ba + per - 1) / per;
    const std::size_t sb = bb / per;
    // No whole super block inside: the whole blocks alone.
    if (sa >= sb) {
        fold(blocks, ba, bb, mn, mx);
        return;
    }
    fold(blocks, ba, sa * per, mn, mx);
    fold(supers, sa, sb, mn, mx);
    fold(blocks, sb * per, bb, mn, mx);
}

std::size_t channel_series::segment::bytes() const
{
    // Capacity, not size, so space reserved but unused is counted too.
    return sizeof(segment) + values.capacity() * sizeof(float) + offsets.capacity() * sizeof(std::uint16_t)
           + (blocks.capacity() + supers.capacity()) * sizeof(min_max);
}

// ---- the series ----

void channel_series::start_segment(std::int64_t row, float v)
{
    // The segment being closed is sealed first, so its last short block gets summarised.
    if (!segs_.empty())
        segs_.back().seal();
    segment s;
    s.first_row = row;
    s.stride = 0;
    // Once any segment has filled, every later one reserves a full segment's space at once.
    if (steady_) {
        s.values.reserve(segment_values);
        s.blocks.reserve(segment_values / block_values);
        s.supers.reserve(segment_values / super_values);
    }
    s.push(row, v);
    segs_.push_back(std::move(s));
}

void channel_series::append_other(std::int64_t row, float v)
{
    if (segs_.empty()) {
        start_segment(row, v);
        return;
    }
    segment& s = segs_.back();
    const std::size_t n = s.size();
    if (n >= segment_values) {
        steady_ = true;
        start_segment(row, v);
        return;
    }
    const std::int64_t delta = row - s.first_row;
    // A strided segment getting a row off its stride turns into an offsets list if it still has
    // fewer than stride_keep_threshold values and the row fits the 16-bit span: stride 5 with
    // offsets 0, 5, 10 and a new row 12 on gives 0, 5, 10, 12.
    if (s.stride > 0) {
        if (n < stride_keep_threshold && delta <= max_offset_span) {
            s.offsets.resize(n);
            for (std::size_t i = 0; i < n; ++i)
                s.offsets[i] = std::uint16_t(std::int64_t(i) * s.stride);
            s.stride = -1;
            s.offsets.push_back(std::uint16_t(delta));
            s.push(row, v);
            return;
        }
        start_segment(row, v);
        return;
    }
    // A one-value segment takes its stride from the second value.
    if (s.stride == 0) {
        s.stride = delta;
        s.push(row, v);
        return;
    }
    // Reached for an offsets segment; the value opens a new segment.
    start_segment(row, v);
}

std::ptrdiff_t channel_series::segment_at_or_before(std::int64_t r) const
{
    // The last segment whose first_row is <= r, or -1 when r comes before all of them.
    auto it = std::upper_bound(segs_.begin(), segs_.end(), r,
                               [](std::int64_t row, const segment& s) { return row < s.first_row; });
    return std::ptrdiff_t(it - segs_.begin()) - 1;
}

void channel_series::set(std::int64_t row, float v)
{
    if (after_last(row)) {
        append(row, v);
        return;
    }
    std::ptrdiff_t si = segment_at_or_before(row);
    // A row before every segment goes into a rebuild of the first one.
    if (si < 0)
        si = 0;
    segment& s = segs_[std::size_t(si)];
    // A row the segment already holds is overwritten in place and only its block is summed again.
    if (row >= s.first_row && row <= s.last_row) {
        const std::size_t j = s.lower(row);
        if (j < s.size() && s.row_at(j) == row) {
            s.values[j] = v;
            s.resummarise_block(j / block_values);
            return;
        }
    }
    // A cell set out of order: rebuild this one segment around it.
    std::vector<std::pair<std::int64_t, float>> cells;
    // The segment's cells in row order, with the new cell put where its row belongs.
    cells.reserve(s.size() + 1);
    for (std::size_t i = 0; i < s.size(); ++i)
        cells.emplace_back(s.row_at(i), s.values[i]);
    auto pos =
        std::lower_bound(cells.begin(), cells.end(), row, [](const auto& c, std::int64_t r) { return c.first < r; });
    cells.insert(pos, {row, v});
    // Appending the cells to a fresh series splits them into segments by the usual rules; those
    // segments then take the place of segment si.
    channel_series rebuilt;
    for (const auto& c : cells)
        rebuilt.append(c.first, c.second);
    // Append seals only the segments before the last, so the last is sealed here.
    rebuilt.segs_.back().seal();
    segs_.erase(segs_.begin() + si);
    segs_.insert(segs_.begin() + si, std::make_move_iterator(rebuilt.segs_.begin()),
                 std::make_move_iterator(rebuilt.segs_.end()));
}

bool channel_series::at_or_before(std::int64_t r, std::int64_t& found_row, float& v) const
{
    const std::ptrdiff_t si = segment_at_or_before(r);
    if (si < 0)
        return false;
    const segment& s = segs_[std::size_t(si)];
    const std::size_t j = s.upper(r);
    // upper(r) counts the values at or before r, so j - 1 is the last of them.
    if (j == 0)
        return false;  // cannot happen: first_row <= r
    found_row = s.row_at(j - 1);
    v = s.values[j - 1];
    return true;
}

void channel_series::drop_before(std::int64_t first_kept)
{
    // Only whole segments are dropped: one that spans first_kept is kept, so rows before it can
    // remain.
    while (!segs_.empty() && segs_.front().last_row < first_kept)
        segs_.pop_front();
}

void channel_series::points(std::int64_t first, std::vector<std::pair<int, float>>& out) const
{
    for (const auto& s : segs_)
        for (std::size_t i = 0; i < s.size(); ++i) {
            const std::int64_t r = s.row_at(i);
            // Rows are given relative to first, and earlier rows are left out.
            if (r >= first)
                out.emplace_back(int(r - first), s.values[i]);
        }
}

void channel_series::trace(std::span<const std::int64_t> bounds, std::int64_t first, bool exact,
                           channel_trace& out) const
{
    if (segs_.empty())
        return;
    // bounds holds columns + 1 row edges; column p covers rows [bounds[p], bounds[p + 1]), and all
    // rows in out are relative to first.
    const int columns = int(bounds.size()) - 1;
    const std::int64_t start = bounds[0];
    // The first segment that reaches the start row.
    std::size_t si = std::size_t(std::lower_bound(segs_.begin(), segs_.end(), start,
                                                  [](const segment& s, std::int64_t r) { return s.last_row < r; })
                                 - segs_.begin());
    // Index, within segment si, of the first value at or after the start row.
    std::size_t vi = si < segs_.size() ? segs_[si].lower(start) : 0;

    // The point before the view.
    {
        std::size_t bs = si, bv = vi;
        bool found = false;
        // The value just before the view is the one before vi in the same segment, or else the
        // last of the segment before; it is reported only when its row is >= first.
        if (bs < segs_.size() && bv > 0) {
            --bv;
            found = true;
        } else if (bs > 0) {
            --bs;
            bv = segs_[bs].size() - 1;
            found = true;
        }
        if (found) {
            const std::int64_t r = segs_[bs].row_at(bv);
            if (r >= first) {
                out.has_before = true;
                out.before_row = int(r - first);
                out.before_value = segs_[bs].values[bv];
            }
        }
    }

    for (int p = 0; p < columns; ++p) {
        const std::int64_t e = bounds[std::size_t(p) + 1];
        column_envelope col;
        float mn = std::numeric_limits<float>::infinity(), mx = -mn;
        while (si < segs_.size()) {
            const segment& s = segs_[si];
            if (vi >= s.size()) {
                ++si;
                vi = 0;
                continue;
            }
            if (s.row_at(vi) >= e)
                break;
            // End of this column within the segment: all of it if the segment ends before the
            // column edge.
            std::size_t j = s.last_row < e ? s.size() : s.lower(e);
            // Only when not exact, not in the last column, with the segment going on past the
            // column and at least 4 blocks in it: with block_values 64, j = 130 snaps to (130 +
            // 32) / 64 * 64 = 128, so column edges move by up to half a block; the clamp keeps at
            // least one value.
            if (!exact && p + 1 < columns && j < s.size() && j - vi >= 4 * block_values) {
                // Snap to the nearest block edge: the raw values around the
                // edge are never read, only the summaries and the end points.
                const std::size_t snapped = (j + block_values / 2) / block_values * block_values;
                j = std::clamp(snapped, vi + 1, s.size());
            }
            if (!col.any) {
                col.any = true;
                col.first = s.values[vi];
                col.first_row = int(s.row_at(vi) - first);
            }
            // vi < j holds here, since the value at vi lies before the column edge.
            s.range(vi, j, mn, mx);
            col.last = s.values[j - 1];
            col.last_row = int(s.row_at(j - 1) - first);
            vi = j;
            // A column that ends inside the segment is done; otherwise it goes on into the next
            // segment.
            if (j < s.size())
                break;
        }
        // A column with no values keeps the defaults of column_envelope.
        if (col.any) {
            col.min = mn;
            col.max = mx;
        }
        out.columns[std::size_t(p)] = col;
    }
    // Segments already used up are skipped to find the first value after the view.
    while (si < segs_.size() && vi >= segs_[si].size()) {
        ++si;
        vi = 0;
    }
    if (si < segs_.size()) {
        out.has_after = true;
        out.after_row = int(segs_[si].row_at(vi) - first);
        out.after_value = segs_[si].values[vi];
    }
}

std::size_t channel_series::bytes() const
{
    std::size_t b = 0;
    // Sum over the segments only; the container holding them is not counted.
    for (const auto& s : segs_)
        b += s.bytes();
    return b;
}

}  // namespace lumetrix
