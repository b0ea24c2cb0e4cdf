/*
 * Collects one connection's bytes into a buffer capped at capacity and hands them out frame by
 * frame. append stores bytes, or drops those owed to an oversized write, and next asks cut_frame
 * where the head frame ends and moves head_ past it.
 */
#include "modbus/frame_stream.h"

#include <algorithm>
#include <cstring>

namespace lumetrix {

// Moves the unread bytes to the front, so the free room is capacity minus the bytes not yet handed
// out.
void frame_stream::compact()
{
    if (head_ == 0)
        return;
    const std::size_t rest = buffer_.size() - head_;
    if (rest > 0)
        std::memmove(buffer_.data(), buffer_.data() + head_, rest);
    buffer_.resize(rest);
    head_ = 0;
}

std::size_t frame_stream::append(std::span<const std::uint8_t> bytes)
{
    std::size_t taken = 0;
    // Bytes still owed to an oversized write are dropped first, yet counted as taken.
    if (skip_ > 0) {
        taken = std::min(skip_, bytes.size());
        skip_ -= taken;
        bytes = bytes.subspan(taken);
    }
    // Once the stream is lost, every byte is taken and thrown away.
    if (lost_)
        return taken + bytes.size();
    compact();
    const std::size_t n = std::min(bytes.size(), capacity - buffer_.size());
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    return taken + n;
}

frame_stream::item frame_stream::next()
{
    if (lost_ || skip_ > 0)
        return {};
    const std::span<const std::uint8_t> rest(buffer_.data() + head_, buffer_.size() - head_);
    const frame_cut cut = cut_frame(rest);
    switch (cut.kind) {
    case cut_kind::need_more: return {};
    case cut_kind::frame: head_ += cut.size; return {item_kind::frame, rest.first(cut.size)};
    case cut_kind::oversized_write: {
        // Only what is buffered is consumed now; for a 1213-byte write with 1000 bytes held, 213
        // are left to skip.
        const std::size_t held = std::min(cut.size, rest.size());
        head_ += held;
        skip_ = cut.size - held;
        return {item_kind::oversized_write, rest.first(write_head_size)};
    }
    case cut_kind::bad_length:
        lost_ = true;
        head_ = buffer_.size();
        // At most 8 bytes, up to the function code, are kept for the log.
        return {item_kind::bad_length, rest.first(std::min<std::size_t>(rest.size(), 8))};
    }
    return {};
}

}  // namespace lumetrix
