/*
 * Reads and answers Modbus TCP frames held in a byte span. read_fields takes the header words and
 * the start and quantity words by offset, reading 0 past the end of the bytes. cut_frame finds
 * where a frame ends: from the function code for functions 3 and 16, otherwise from the length
 * field. answer_frame is then given a frame cut that way and builds its reply by reading or
 * writing the register_store. The helpers in the anonymous namespace write every word high byte
 * first, and every exception reply is a header plus two bytes.
 */
#include "modbus/frame_codec.h"

namespace lumetrix {

namespace {

// Each byte past the span's end counts as 0, so a short frame yields zeros instead of a read out
// of bounds; for example, bytes {0x12} at offset 0 give 0x1200.
std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    const std::uint16_t high = offset < bytes.size() ? bytes[offset] : 0;
    const std::uint16_t low = offset + 1 < bytes.size() ? bytes[offset + 1] : 0;
    return static_cast<std::uint16_t>(high << 8 | low);
}

std::uint8_t byte_at(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return offset < bytes.size() ? bytes[offset] : 0;
}

// High byte first, the order in which every Modbus word travels.
void put_word(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Transaction and protocol identifiers, length, unit identifier.
void put_header(std::vector<std::uint8_t>& out, const frame_fields& fields, std::uint16_t length)
{
    put_word(out, fields.transaction);
    put_word(out, fields.protocol);
    put_word(out, length);
    out.push_back(fields.unit);
}

// The length of 3 covers unit id, function and exception code. The function comes back with bit 7
// set, so 16 (0x10) returns as 0x90 and 3 returns as 0x83.
void put_exception(std::vector<std::uint8_t>& out, const frame_fields& fields, modbus_exception code)
{
    put_header(out, fields, 3);
    out.push_back(static_cast<std::uint8_t>(fields.function | 0x80));
    out.push_back(static_cast<std::uint8_t>(code));
}

}  // namespace

frame_fields read_fields(std::span<const std::uint8_t> bytes)
{
    frame_fields f;
    f.transaction = word_at(bytes, 0);
    f.protocol = word_at(bytes, 2);
    f.length = word_at(bytes, 4);
    f.unit = byte_at(bytes, 6);
    f.function = byte_at(bytes, 7);
    f.start = word_at(bytes, 8);
    f.quantity = word_at(bytes, 10);
    return f;
}

frame_cut cut_frame(std::span<const std::uint8_t> bytes)
{
    // Nothing can be told before the function code.
    if (bytes.size() < 8)
        return {};
    // The function code sits at offset 7, after the six header bytes and the unit id.
    const std::uint8_t function = bytes[7];
    if (function == function_read_registers) {
        // A read request is always 12 bytes, whatever its length field says.
        if (bytes.size() < read_frame_size)
            return {};
        return {cut_kind::frame, read_frame_size};
    }
    if (function == function_write_registers) {
        if (bytes.size() < write_head_size)
            return {};
        // The quantity at bytes 10-11 sets the size: 13 bytes of head and byte count plus two per
        // register, so a quantity of 2 gives 17 bytes.
        const int quantity = word_at(bytes, 10);
        const std::size_t size = write_frame_size(quantity);
        // The full size is reported even before those bytes arrive, so the stream knows how much
        // to drop.
        if (quantity > write_quantity_max)
            return {cut_kind::oversized_write, size};
        if (bytes.size() < size)
            return {};
        return {cut_kind::frame, size};
    }
    // For any other function the length counts the bytes after the first six, so a length of 6
    // gives a 12-byte frame.
    const int length = word_at(bytes, 4);
    if (length < length_field_min || length > length_field_max)
        return {cut_kind::bad_length, 0};
    const std::size_t size = 6 + static_cast<std::size_t>(length);
    if (bytes.size() < size)
        return {};
    return {cut_kind::frame, size};
}

frame_outcome answer_frame(std::span<const std::uint8_t> frame, register_store& store, std::vector<std::uint8_t>& reply)
{
    frame_outcome out;
    // The fields are stored in the outcome and read back through the reference, so the caller sees
    // exactly what was parsed.
    const frame_fields& f = out.fields = read_fields(frame);
    const int start = f.start;
    const int quantity = f.quantity;

    if (f.function == function_read_registers) {
        // Unit, function, start and quantity make 6 bytes.
        out.expected_length = 6;
        out.length_mismatch = f.length != out.expected_length;
        // If the frame is too short, answered stays false and no reply bytes are appended.
        if (frame.size() < read_frame_size)
            return out;
        out.answered = true;
        // The quantity is tested first, so a quantity of 200 gives exception 03 even when its
        // start is also out of range.
        if (quantity > read_quantity_max)
            out.exception = modbus_exception::illegal_value;
        else if (!register_store::holds(start, quantity))
            out.exception = modbus_exception::illegal_address;
        if (out.exception != modbus_exception::none) {
            put_exception(reply, f, out.exception);
            return out;
        }
        // The length is unit, function and byte count plus two per register; a quantity of 2 gives
        // a length of 7 and a byte count of 4.
        put_header(reply, f, static_cast<std::uint16_t>(3 + 2 * quantity));
        reply.push_back(function_read_registers);
        reply.push_back(static_cast<std::uint8_t>(2 * quantity));
        for (int r = start; r < start + quantity; ++r)
            put_word(reply, store.word(r));
        return out;
    }

    if (f.function == function_write_registers) {
        // Seven bytes of unit, function, start, quantity and byte count, plus two per register; 10
        // registers expect 27.
        out.expected_length = static_cast<std::uint16_t>(7 + 2 * quantity);
        out.length_mismatch = f.length != out.expected_length;
        if (frame.size() < write_head_size)
            return out;
        if (quantity > write_quantity_max) {
            // Its data are never looked at: the head is enough to refuse it.
            out.answered = true;
            out.exception = modbus_exception::illegal_value;
            put_exception(reply, f, out.exception);
            return out;
        }
        if (frame.size() < write_frame_size(quantity))
            return out;
        out.answered = true;
        // The whole range is checked before a single register changes.
        if (!register_store::holds(start, quantity)) {
            out.exception = modbus_exception::illegal_address;
            put_exception(reply, f, out.exception);
            return out;
        }
        // Register data follow the 13-byte head, high byte first.
        const std::uint8_t* data = frame.data() + 13;
        for (int j = 0; j < quantity; ++j)
            store.set(start + j, static_cast<std::uint16_t>(data[2 * j] << 8 | data[2 * j + 1]));
        put_header(reply, f, 6);
        reply.push_back(function_write_registers);
        // The reply echoes the request's start and quantity, bytes 8 to 11.
        reply.insert(reply.end(), frame.begin() + 8, frame.begin() + 12);
        return out;
    }

    // No expected length exists for other functions, so no mismatch is reported.
    out.expected_length = f.length;
    if (frame.size() < 8)
        return out;
    out.answered = true;
    out.exception = modbus_exception::illegal_function;
    put_exception(reply, f, out.exception);
    return out;
}

}  // namespace lumetrix
