// Arbitrary bytes as one connection's stream, cut into arrivals chosen by the
// input itself. Every frame that comes out is answered against a store; the
// replies and the store must stay consistent, the buffer within 2 KiB.
#include "modbus/frame_codec.h"
#include "modbus/frame_texts.h"
#include "modbus/frame_stream.h"
#include "modbus/register_store.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

using namespace lumetrix;

namespace {

// Aborting makes the fuzzer record the input as a crash whenever a check fails.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

std::uint16_t word(std::span<const std::uint8_t> b, std::size_t at)
{
    // The register is read big-endian at at and at + 1; the caller must keep at + 1 inside b.
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

void check_reply(std::span<const std::uint8_t> frame, const frame_outcome& out, const std::vector<std::uint8_t>& reply,
                 const register_store& store)
{
    if (!out.answered) {
        check(reply.empty());
        return;
    }
    // An answered frame must reach the function code (8 bytes), and the reply must hold at least
    // the exception code.
    check(reply.size() >= 9 && frame.size() >= 8);
    // Identifiers echoed, length right.
    check(std::memcmp(reply.data(), frame.data(), 4) == 0);
    check(reply[6] == frame[6]);
    // The length field counts the bytes after it, so a 9-byte exception reply carries 3.
    check(word(reply, 4) == reply.size() - 6);
    const std::uint8_t function = frame[7];
    if (out.exception != modbus_exception::none) {
        check(reply.size() == 9);
        // An exception reply sets the high bit of the function, so 16 becomes 0x90.
        check(reply[7] == (function | 0x80));
        check(reply[8] == static_cast<std::uint8_t>(out.exception));
        return;
    }
    const int start = out.fields.start, quantity = out.fields.quantity;
    check(register_store::holds(start, quantity));
    if (function == function_read_registers) {
        check(quantity <= read_quantity_max);
        check(reply.size() == 9 + 2 * static_cast<std::size_t>(quantity));
        check(reply[8] == 2 * quantity);
        for (int j = 0; j < quantity; ++j)
            check(word(reply, 9 + 2 * j) == store.word(start + j));
    } else {
        check(function == function_write_registers);
        check(quantity <= write_quantity_max && frame.size() == write_frame_size(quantity));
        check(reply.size() == 12);
        for (int j = 0; j < quantity; ++j)
            check(store.word(start + j) == word(frame, 13 + 2 * j));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The store persists across inputs; each check compares replies with its current contents.
    static register_store* store = new register_store;
    if (size < 2) {
        std::vector<std::uint8_t> reply;
        answer_frame(std::span<const std::uint8_t>(data, size), *store, reply);
        return 0;
    }
    // The first two bytes pick the arrival sizes; the rest is the stream.
    std::uint32_t seed = static_cast<std::uint32_t>(data[0] << 8 | data[1]) | 1;
    const std::span<const std::uint8_t> wire(data + 2, size - 2);

    // The whole input as one frame, whatever its size.
    {
        std::vector<std::uint8_t> reply;
        const frame_outcome out = answer_frame(wire, *store, reply);
        if (out.answered && out.fields.function != function_write_registers)
            check_reply(wire, out, reply, *store);
    }

    frame_stream stream;
    std::size_t at = 0, handed_out = 0;
    std::vector<std::uint8_t> reply;
    while (at < wire.size()) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t n = std::min<std::size_t>(1 + (seed >> 16) % 700, wire.size() - at);
        // The stream may take fewer bytes than offered when its buffer is full, so at advances by
        // what was taken. Taking none would loop forever, so taken must be at least 1.
        const std::size_t taken = stream.append(wire.subspan(at, n));
        check(taken > 0 && taken <= n);
        at += taken;
        check(stream.buffered() <= frame_stream::capacity);
        for (auto item = stream.next(); item.kind != frame_stream::item_kind::none; item = stream.next()) {
            if (item.kind == frame_stream::item_kind::bad_length)
                return 0;  // the connection would end here
            handed_out += item.bytes.size();
            // Bytes handed out as frames can never exceed the bytes appended so far.
            check(handed_out <= at);
            reply.clear();
            const frame_outcome out = answer_frame(item.bytes, *store, reply);
            check(out.answered);
            // A write too large to buffer must still be answered, with the illegal-value
            // exception.
            if (item.kind == frame_stream::item_kind::oversized_write)
                check(out.exception == modbus_exception::illegal_value);
            check_reply(item.bytes, out, reply, *store);
            std::size_t lines = 0;
            rx_dump_lines(item.bytes, [&](QString line) {
                check(line.size() <= 4 + 2 * static_cast<qsizetype>(dump_bytes_per_line));
                ++lines;
            });
            // The dump breaks a frame into full lines of dump_bytes_per_line plus one more line,
            // and the transmit line is 4 characters plus 2 per reply byte.
            check(lines == item.bytes.size() / dump_bytes_per_line + 1);
            check(tx_dump_line(reply).size() == 4 + 2 * static_cast<qsizetype>(reply.size()));
        }
    }
    return 0;
}
