#pragma once
// One connection's bytes: frames split over arrivals are put together, and
// several frames in one arrival come out one by one, in order. The buffer
// never holds more than 2 KiB; the largest frame it has to keep is 1023 bytes.
#include "modbus/frame_codec.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lumetrix {

class frame_stream {
public:
    static constexpr std::size_t capacity = 2048;

    frame_stream() { buffer_.reserve(capacity); }

    // How many bytes append() takes now: the buffer's free room, or all of
    // them while an oversized frame's rest is being dropped.
    std::size_t room() const { return skip_ > 0 ? SIZE_MAX : capacity - (buffer_.size() - head_); }
    // Takes up to room() bytes; returns how many it took.
    std::size_t append(std::span<const std::uint8_t> bytes);

    enum class item_kind { none, frame, oversized_write, bad_length };
    struct item {
        item_kind kind = item_kind::none;
        // The frame (or the oversized write's 12-byte head); valid until the next call.
        std::span<const std::uint8_t> bytes;
    };
    // The next whole frame, or none when the rest is unfinished. After
    // bad_length the stream is lost: the connection has to end.
    item next();

    // Bytes of an unfinished frame are held, or an oversized frame's rest is still due.
    bool holds_partial() const { return head_ < buffer_.size() || skip_ > 0; }
    std::size_t buffered() const { return buffer_.size() - head_; }

private:
    void compact();

    std::vector<std::uint8_t> buffer_;
    std::size_t head_ = 0;  // bytes before it were handed out already
    std::size_t skip_ = 0;  // bytes of an oversized frame still to drop
    bool lost_ = false;
};

}  // namespace lumetrix
