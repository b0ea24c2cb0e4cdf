#pragma once
// Modbus TCP frames as this server reads and answers them: where a frame ends
// in a byte stream, and the reply to one whole frame. Bytes in, bytes out.
//
// Field units never had to fill the header correctly, so any transaction,
// protocol and unit identifier is taken; functions 3 and 16 are framed by
// their function code, the length field is only cross-checked. Every other
// function is framed by its length field and answered with exception 01.
#include "modbus/register_store.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lumetrix {

constexpr std::uint8_t function_read_registers = 3;
constexpr std::uint8_t function_write_registers = 16;

// A function-3 reply carries its length and byte count in single bytes.
constexpr int read_quantity_max = 126;
// A function-16 request of this quantity filled the units' 1024-byte frames.
constexpr int write_quantity_max = 505;

constexpr std::size_t read_frame_size = 12;
constexpr std::size_t write_head_size = 12;  // up to and with the quantity
constexpr std::size_t write_frame_size(int quantity)
{
    return 13 + 2 * static_cast<std::size_t>(quantity);
}
// Length fields that frame the other functions: unit id + function at least, a 260-byte ADU at most.
constexpr int length_field_min = 2;
constexpr int length_field_max = 254;

enum class modbus_exception : std::uint8_t {
    none = 0,
    illegal_function = 1,
    illegal_address = 2,
    illegal_value = 3,
};

// The header fields by wire offset; a field beyond the bytes given reads 0.
struct frame_fields {
    std::uint16_t transaction = 0;
    std::uint16_t protocol = 0;
    std::uint16_t length = 0;
    std::uint8_t unit = 0;
    std::uint8_t function = 0;
    std::uint16_t start = 0;     // bytes 8-9
    std::uint16_t quantity = 0;  // bytes 10-11
};
frame_fields read_fields(std::span<const std::uint8_t> bytes);

enum class cut_kind {
    need_more,        // the head of the bytes is an unfinished frame
    frame,            // a whole frame of `size` bytes
    oversized_write,  // function 16 above 505 registers: its 12-byte head answers, `size` bytes in all are dropped
    bad_length,       // another function with a length field outside 2..254: the stream cannot be followed
};
struct frame_cut {
    cut_kind kind = cut_kind::need_more;
    std::size_t size = 0;
};
// Where the first frame of `bytes` ends.
frame_cut cut_frame(std::span<const std::uint8_t> bytes);

struct frame_outcome {
    frame_fields fields;
    bool answered = false;  // false only for a frame shorter than its function needs (nothing sent)
    modbus_exception exception = modbus_exception::none;
    // The length field disagrees with the frame's size; logged, otherwise ignored.
    bool length_mismatch = false;
    std::uint16_t expected_length = 0;
};

// Answers one frame as cut_frame cut it (or an oversized write's head):
// function 3 reads, function 16 writes the store (only when the whole range
// exists), any other function gets exception 01. The reply is appended to
// `reply`; it carries the request's transaction, protocol and unit identifiers.
frame_outcome answer_frame(std::span<const std::uint8_t> frame, register_store& store,
                           std::vector<std::uint8_t>& reply);

}  // namespace lumetrix
