#pragma once
// The cells of one strip-chart channel: 4-byte floats only for the rows
// really set, in segments of at most a few thousand values, each with min/max
// summaries per block and per super block, so that a pixel column covering
// thousands of rows is read in a few steps. Rows here are absolute numbers;
// the chart maps them to the rows its callers see.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

namespace lumetrix {

// The first/min/max/last of one channel's points inside one pixel column.
struct column_envelope {
    bool any = false;
    float first = 0, min = 0, max = 0, last = 0;
    int first_row = 0, last_row = 0;  // rows of the first and last point
};

// One channel's picture over a range of pixel columns, plus its nearest
// points outside the range so the line can enter and leave the view.
struct channel_trace {
    std::vector<column_envelope> columns;
    bool has_before = false, has_after = false;
    int before_row = 0, after_row = 0;
    float before_value = 0, after_value = 0;
};

class channel_series {
public:
    // Appends a value at a row past every cell set so far (see after_last).
    // The usual case, the next value of the open segment, is decided here,
    // inline; the rest out of line.
    [[gnu::always_inline]] void append(std::int64_t row, float v)
    {
        if (!segs_.empty()) {
            segment& s = segs_.back();
            const std::size_t n = s.size();
            const std::int64_t delta = row - s.first_row;
            if (n < segment_values) {
                if (s.stride > 0 && delta == std::int64_t(n) * s.stride) {
                    s.push(row, v);
                    return;
                }
                if (s.stride < 0 && delta <= max_offset_span) {
                    s.offsets.push_back(std::uint16_t(delta));
                    prefetch_for_write(s.offsets.data() + s.offsets.size(), 128);
                    s.push(row, v);
                    return;
                }
            }
        }
        append_other(row, v);
    }
    // True when the row lies past every cell set, so append may take it.
    bool after_last(std::int64_t row) const { return segs_.empty() || row > segs_.back().last_row; }
    // Sets a cell anywhere: overwrites one already set, or fits a new one in.
    void set(std::int64_t row, float v);
    // The value set last at or before r, if any, with its row.
    bool at_or_before(std::int64_t r, std::int64_t& found_row, float& v) const;
    // Drops the segments that end before first_kept (the ring's oldest rows).
    void drop_before(std::int64_t first_kept);
    void clear() { segs_.clear(); }

    // Every cell from row `first` on as (row - first, value), in row order.
    void points(std::int64_t first, std::vector<std::pair<int, float>>& out) const;
    // Fills out.columns[p] with the cells of rows [bounds[p], bounds[p + 1])
    // and out.has_before/has_after with the nearest cells outside, rows
    // counted from `first` (cells before it are gone for the caller). The
    // columns and the before/after flags must come in cleared. Where a column
    // holds hundreds of cells its end is moved to the nearest block edge (a
    // few cells, a fraction of a pixel) so only summaries are read; `exact`
    // keeps every end where the bounds put it.
    void trace(std::span<const std::int64_t> bounds, std::int64_t first, bool exact, channel_trace& out) const;

    std::size_t bytes() const;

private:
    // A segment holds up to this many values; its min/max blocks let a pixel
    // column covering thousands of rows be read in a few steps.
    static constexpr std::size_t segment_values = 2048;
    static constexpr std::size_t block_values = 32;
    static constexpr std::size_t super_values = 512;
    // Explicit row offsets are 16 bits wide.
    static constexpr std::int64_t max_offset_span = 65535;
    // A regular (strided) segment that breaks its stride this early becomes
    // an explicit one instead of leaving many tiny segments behind.
    static constexpr std::size_t stride_keep_threshold = 32;

    using min_max = std::pair<float, float>;

    // Asks for the cache line `ahead` bytes past p; an address, never
    // dereferenced, so it may lie beyond the block.
    static void prefetch_for_write(const void* p, std::uintptr_t ahead)
    {
        // Integer arithmetic: a pointer beyond the block may not be formed.
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p) + ahead;
        __builtin_prefetch(reinterpret_cast<const void*>(at), 1, 1);  // NOLINT(performance-no-int-to-ptr)
    }

    struct segment {
        std::int64_t first_row = 0;
        std::int64_t last_row = 0;
        // > 0: value i sits at first_row + i * stride; 0: a single value so
        // far; -1: explicit 16-bit offsets from first_row.
        std::int64_t stride = 0;
        std::vector<float> values;
        std::vector<std::uint16_t> offsets;
        // Summaries of values [0, summed): one per whole block (and a last,
        // shorter one once the segment is sealed), one per whole super block,
        // and lo/hi over all of them. Appending only stores the value; a
        // block is summed when it fills, so the append path stays a few
        // instructions.
        std::vector<min_max> blocks;  // per block_values values
        std::vector<min_max> supers;  // per super_values values
        float lo = 0, hi = 0;
        std::size_t summed = 0;

        std::size_t size() const { return values.size(); }
        std::int64_t row_at(std::size_t i) const
        {
            if (stride > 0)
                return first_row + std::int64_t(i) * stride;
            if (stride == 0)
                return first_row;
            return first_row + offsets[i];
        }
        // The column walk reads a segment through these thousands of times
        // per paint: they are inlined into it, and defined `inline` beside it
        // because a position-independent build never inlines a function that
        // could be replaced at link time.
        [[gnu::always_inline]] std::size_t lower(std::int64_t r) const;  // first value with row >= r
        [[gnu::always_inline]] std::size_t upper(std::int64_t r) const;  // first value with row > r
        [[gnu::always_inline]] void push(std::int64_t row, float v)
        {
            values.push_back(v);
            // A chart fills a hundred-odd channels at once, too many streams
            // for the hardware to see: ask for the line after the next one
            // early, so a new line is there when the channel's next values
            // come.
            prefetch_for_write(values.data() + values.size(), 128);
            last_row = row;
            if ((values.size() & (block_values - 1)) == 0)
                sum_block(values.size() / block_values - 1, values.size());
        }
        [[gnu::noinline]] void sum_block(std::size_t k, std::size_t end);
        void seal();
        void resummarise_block(std::size_t b);
        [[gnu::always_inline]] void range(std::size_t a, std::size_t b, float& mn, float& mx) const;
        std::size_t bytes() const;
    };

    [[gnu::noinline]] void append_other(std::int64_t row, float v);
    void start_segment(std::int64_t row, float v);
    // Index of the last segment whose first row is <= r; -1 when none.
    std::ptrdiff_t segment_at_or_before(std::int64_t r) const;

    std::deque<segment> segs_;
    bool steady_ = false;  // a segment filled up: new ones start at full size
};

}  // namespace lumetrix
