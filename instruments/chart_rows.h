#pragma once
// The rows of a strip chart: their x date-times (8-byte doubles) in chunks,
// so a 21-million-row log never needs one huge block and a live window's
// ring frees its oldest rows chunk by chunk. Rows are absolute numbers,
// counted from the last clear; the ring moves the first one on.
//
// An x below the one before it is drawn at the running maximum and read back
// as given: the drawn x values never fall, so a look-up by x can bisect them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace lumetrix {

class chart_rows {
public:
    chart_rows() = default;
    // It points into its own chunks.
    chart_rows(const chart_rows&) = delete;
    chart_rows& operator=(const chart_rows&) = delete;

    std::int64_t first() const { return first_; }
    std::int64_t end() const { return end_; }
    std::int64_t size() const { return end_ - first_; }
    bool empty() const { return end_ == first_; }
    // The drawn x of the newest row; 0 before the first row.
    double last_x() const { return last_x_; }

    // Appends a row at x (finite). An x below last_x() is drawn at last_x().
    // Inline: a log load appends millions of rows.
    void append(double x)
    {
        if (x < last_x_ && end_ > first_) [[unlikely]] {
            step_back(x);
            x = last_x_;
        }
        if (end_ == chunk_end_) [[unlikely]]
            start_chunk(x);
        open_chunk_->push_back(x);
        ++end_;
        last_x_ = x;
    }
    // Drops the oldest rows (the ring); never more than there are.
    void drop_front(std::int64_t count);
    void clear();

    // The x a row is drawn at; row in [first(), end()).
    double drawn_x(std::int64_t row) const
    {
        const std::int64_t off = row - base_;
        return chunks_[std::size_t(off >> chunk_shift)][std::size_t(off & chunk_mask)];
    }
    // The x a row was given, also where it stepped back.
    double given_x(std::int64_t row) const;

    // The first row whose drawn x is >= x, or end().
    std::int64_t lower_bound(double x) const { return bound(x, false); }
    // The first row whose drawn x is > x, or end().
    std::int64_t upper_bound(double x) const { return bound(x, true); }

    // Splits [x_min, x_max] into `columns` equal columns: out[p] is the first
    // row of column p, out[columns] the first row past x_max. Columns come in
    // order, so each bound is galloped to from the one before it.
    void column_bounds(double x_min, double x_max, int columns, std::vector<std::int64_t>& out) const;

    std::size_t bytes() const;

private:
    static constexpr int chunk_shift = 14;
    static constexpr std::int64_t chunk_rows = std::int64_t(1) << chunk_shift;
    static constexpr std::int64_t chunk_mask = chunk_rows - 1;

    std::int64_t bound(double x, bool strict) const;
    void step_back(double given);
    void start_chunk(double first_x);

    std::deque<std::vector<double>> chunks_;
    std::vector<double> chunk_fronts_;  // first drawn x of each chunk, searched first
    std::int64_t base_ = 0;             // the absolute row of chunks_[0][0]
    std::int64_t first_ = 0;
    std::int64_t end_ = 0;
    double last_x_ = 0;
    // The chunk appends go to, and the row that will need a new one.
    std::vector<double>* open_chunk_ = nullptr;
    std::int64_t chunk_end_ = 0;
    // Rows whose x stepped back, with the x as given, in row order.
    std::deque<std::pair<std::int64_t, double>> backsteps_;
};

}  // namespace lumetrix
