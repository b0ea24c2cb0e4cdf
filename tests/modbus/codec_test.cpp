// The frame codec, the stream framing and the list texts, without sockets.
#include "modbus/frame_codec.h"
#include "modbus/frame_texts.h"
#include "modbus/frame_stream.h"
#include "modbus/block_base.h"
#include "modbus/frames.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <random>

using namespace lumetrix;
using namespace lumetrix::test;

namespace {

// Heap-held: 65001 registers are too many for the test's stack.
std::unique_ptr<register_store> fresh_store()
{
    // Each test starts with its own store; RefusedWriteLeavesTheStoreAlone expects every register
    // of a fresh one to read 0.
    return std::make_unique<register_store>();
}

// Runs answer_frame on one frame and returns only the reply bytes; the outcome is copied out only
// when asked for.
bytes answer(std::span<const std::uint8_t> frame, register_store& store, frame_outcome* outcome = nullptr)
{
    bytes reply;
    const frame_outcome out = answer_frame(frame, store, reply);
    if (outcome)
        *outcome = out;
    return reply;
}

}  // namespace

// Replies byte for byte: the request's identifiers come back, the length is right.
TEST(ModbusCodec, RepliesAreByteExact)
{
    struct row {
        const char* what;
        const char* request;
        const char* reply;
    };
    // Exception replies carry the function with bit 0x80 set and code 01 for an unknown function,
    // 02 for a range past register 65000 and 03 for a bad quantity. A function already at 0x83
    // keeps its code. A write with a wrong byte count, or a read with a wrong length field, is
    // still answered.
    const row rows[] = {
        {"read two registers, identifiers echoed", "0001 0000 0006 01 03 0064 0002",
         "0001 0000 0007 01 03 04 1234 0005"},
        {"any protocol and unit identifier", "BEEF 1234 0006 00 03 0064 0001", "BEEF 1234 0005 00 03 02 1234"},
        {"read quantity 0", "0007 0000 0006 FF 03 0064 0000", "0007 0000 0003 FF 03 00"},
        {"write two registers", "0002 0000 000B 01 10 0064 0002 04 1234 0005", "0002 0000 0006 01 10 0064 0002"},
        {"write quantity 0", "0003 0000 0007 01 10 0064 0000 00", "0003 0000 0006 01 10 0064 0000"},
        {"byte count not enforced", "0004 0000 000B 02 10 0064 0002 00 1234 0005", "0004 0000 0006 02 10 0064 0002"},
        {"length field ignored for function 3", "0005 0000 0002 01 03 0064 0001", "0005 0000 0005 01 03 02 1234"},
        {"last register", "0006 0000 0006 01 03 FDE8 0001", "0006 0000 0005 01 03 02 0000"},
        {"function 4: illegal function", "0008 0000 0006 01 04 0000 0001", "0008 0000 0003 01 84 01"},
        {"function 6: illegal function", "0009 0000 0006 01 06 0000 0001", "0009 0000 0003 01 86 01"},
        {"function 0x83 stays 0x83", "000A 0000 0002 01 83", "000A 0000 0003 01 83 01"},
        {"read past 65000", "000B 0000 0006 01 03 FDE8 0002", "000B 0000 0003 01 83 02"},
        {"read start above 65000", "000C 0000 0006 01 03 FDE9 0000", "000C 0000 0003 01 83 02"},
        {"read quantity 127", "000D 0000 0006 01 03 0000 007F", "000D 0000 0003 01 83 03"},
        {"read quantity 65535", "000E 0000 0006 01 03 0000 FFFF", "000E 0000 0003 01 83 03"},
        {"write past 65000", "000F 0000 000B 01 10 FDE8 0002 04 0001 0002", "000F 0000 0003 01 90 02"},
        {"write quantity 506 (head only)", "0010 0000 0401 01 10 0000 01FA", "0010 0000 0003 01 90 03"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        auto store = fresh_store();
        // Registers 100 (0x0064) and 101 hold 0x1234 and 5, the words the read rows expect; every
        // other register reads 0, as the last-register row shows.
        store->set(100, 0x1234);
        store->set(101, 5);
        EXPECT_EQ(to_hex(answer(from_hex(r.request), *store)), to_hex(from_hex(r.reply)));
    }
}

TEST(ModbusCodec, ReadOf126RegistersFillsTheSingleByteFields)
{
    auto store = fresh_store();
    for (int r = 0; r < 126; ++r)
        store->set(1000 + r, static_cast<std::uint16_t>(r * 257));
    const bytes reply = answer(read_request(1, 1, 1000, 126), *store);
    // 7 bytes of MBAP header plus function and byte count make 9, then 126 registers at 2 bytes
    // each.
    ASSERT_EQ(reply.size(), 9u + 252u);
    EXPECT_EQ(reply[4], 0);
    // Length is unit, function and byte count plus data: 3 + 252 = 255, the most the low length
    // byte holds with the high byte 0.
    EXPECT_EQ(reply[5], 255);  // length
    EXPECT_EQ(reply[8], 252);  // byte count
    for (int r = 0; r < 126; ++r) {
        // Each register comes back big-endian; r*257 puts the same value in both bytes, so a
        // swapped order would go unnoticed, but a shifted position would not.
        EXPECT_EQ(reply[9 + 2 * r], (r * 257) >> 8);
        EXPECT_EQ(reply[10 + 2 * r], (r * 257) & 0xFF);
    }
}

TEST(ModbusCodec, WriteChangesExactlyItsRange)
{
    auto store = fresh_store();
    // Every register is set to 0xAAAA first, so a stray write just outside the range is visible.
    for (int r = 0; r < register_store::count; ++r)
        store->set(r, 0xAAAA);
    std::vector<std::uint16_t> values;
    for (int j = 0; j < 505; ++j)
        values.push_back(static_cast<std::uint16_t>(j * 131));
    // 505 registers from 64496 end exactly on 65000, the last register; the reply echoes start
    // 0xFBF0 and quantity 0x01F9.
    const bytes reply = answer(write_request(1, 1, 64496, values), *store);
    EXPECT_EQ(to_hex(reply), to_hex(from_hex("0001 0000 0006 01 10 FBF0 01F9")));
    EXPECT_EQ((*store)[64495], 0xAAAA);
    for (int j = 0; j < 505; ++j)
        EXPECT_EQ((*store)[64496 + j], (j * 131) & 0xFFFF);
    // The last value written is 504*131 = 66024, truncated to 16 bits as 488; multiplication binds
    // tighter than the mask.
    EXPECT_EQ((*store)[65000], 504 * 131 & 0xFFFF);
}

// A range that reaches past 65000 is refused whole: not one register changes.
TEST(ModbusCodec, RefusedWriteLeavesTheStoreAlone)
{
    auto store = fresh_store();
    // 20 registers from 64990 would reach 65009, past the last register.
    const bytes reply = answer(write_request(1, 1, 64990, std::vector<std::uint16_t>(20, 0x5555)), *store);
    // Byte 7 is the function, 0x10 with the exception bit set, and byte 8 the exception code.
    EXPECT_EQ(reply[7], 0x90);
    EXPECT_EQ(reply[8], 2);
    for (int r = 64980; r <= 65000; ++r)
        EXPECT_EQ((*store)[r], 0) << r;
}

TEST(ModbusCodec, LengthFieldIsOnlyCrossChecked)
{
    auto store = fresh_store();
    frame_outcome out;
    // A length of 9 where a read needs 6: the frame is still answered, but the mismatch and the
    // expected value are reported.
    answer(from_hex("0001 0000 0009 01 03 0000 0001"), *store, &out);
    EXPECT_TRUE(out.answered);
    EXPECT_TRUE(out.length_mismatch);
    EXPECT_EQ(out.expected_length, 6);
    answer(write_request(1, 1, 0, {1, 2, 3}), *store, &out);
    EXPECT_FALSE(out.length_mismatch);
    // A write's expected length is 7 plus 2 per register: 7 + 6 = 13 for three values.
    EXPECT_EQ(out.expected_length, 13);
    answer(other_request(1, 4, 6), *store, &out);
    EXPECT_FALSE(out.length_mismatch);
}

// A frame shorter than its function needs is never answered or written from zeros.
TEST(ModbusCodec, ShortFramesAreNotAnswered)
{
    auto store = fresh_store();
    store->set(0, 7);
    const bytes write = write_request(1, 1, 0, {9, 9});
    // Every prefix, from empty up to one byte short of the whole frame, must be refused with no
    // reply and no register change.
    for (std::size_t n = 0; n < write.size(); ++n) {
        bytes reply;
        const frame_outcome out = answer_frame(std::span(write).first(n), *store, reply);
        EXPECT_FALSE(out.answered) << n;
        EXPECT_TRUE(reply.empty()) << n;
    }
    EXPECT_EQ((*store)[0], 7);
    const bytes read = read_request(1, 1, 0, 1);
    for (std::size_t n = 0; n < read.size(); ++n)
        EXPECT_TRUE(answer(std::span(read).first(n), *store).empty()) << n;
}

TEST(ModbusFraming, CutsByFunctionCodeOrLengthField)
{
    struct row {
        const char* what;
        bytes input;
        cut_kind kind;
        std::size_t size;
    };
    // Function 3 frames are always 12 bytes and function 16 frames 13 + 2q bytes, whatever the
    // length field says. For q = 506, 1025 bytes are reported as oversized_write, and for q =
    // 65535, 131083. Other functions are 6 plus the length field: 12 for length 6, 8 for 2, 260
    // for 254. Lengths 0, 1, 255 and 65535 are refused.
    const row rows[] = {
        {"7 bytes tell nothing", from_hex("0001 0000 0006 01"), cut_kind::need_more, 0},
        {"function 3 needs 12", from_hex("0001 0000 0006 01 03 0000 00"), cut_kind::need_more, 0},
        {"function 3 is 12 whatever the length", from_hex("0001 0000 FFFF 01 03 0000 0001 AA"), cut_kind::frame, 12},
        {"function 16 needs its quantity", from_hex("0001 0000 0006 01 10 0000 00"), cut_kind::need_more, 0},
        {"function 16 is 13 + 2q", concat({write_request(1, 1, 0, {1, 2, 3}), {0xAA}}), cut_kind::frame, 19},
        {"function 16 short data", from_hex("0001 0000 000D 01 10 0000 0003 06 0001"), cut_kind::need_more, 0},
        {"function 16 of 505", from_hex("0001 0000 0000 01 10 0000 01F9"), cut_kind::need_more, 0},
        {"function 16 of 506", from_hex("0001 0000 0000 01 10 0000 01FA"), cut_kind::oversized_write, 1025},
        {"function 16 of 65535", from_hex("0001 0000 0000 01 10 0000 FFFF"), cut_kind::oversized_write, 131083},
        {"function 4 by length", other_request(1, 4, 6), cut_kind::frame, 12},
        {"shortest other frame", from_hex("0001 0000 0002 01 2B"), cut_kind::frame, 8},
        {"longest other frame", other_request(1, 4, 254), cut_kind::frame, 260},
        {"other frame unfinished", from_hex("0001 0000 0006 01 04 00"), cut_kind::need_more, 0},
        {"length 0", from_hex("0001 0000 0000 01 04"), cut_kind::bad_length, 0},
        {"length 1", from_hex("0001 0000 0001 01 04"), cut_kind::bad_length, 0},
        {"length 255", from_hex("0001 0000 00FF 01 04"), cut_kind::bad_length, 0},
        {"length 65535", from_hex("0001 0000 FFFF 01 04"), cut_kind::bad_length, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const frame_cut cut = cut_frame(r.input);
        EXPECT_EQ(cut.kind, r.kind);
        // need_more and bad_length cuts carry no meaningful size, so only complete or oversized
        // cuts are checked for it.
        if (r.kind != cut_kind::need_more && r.kind != cut_kind::bad_length) {
            EXPECT_EQ(cut.size, r.size);
        }
    }
}

namespace {

// Requests of every framing, for the split and back-to-back tables.
std::vector<std::pair<const char*, bytes>> sample_requests()
{
    // 505 is the largest write quantity still framed normally; 506 is already oversized.
    std::vector<std::uint16_t> many(505);
    for (std::size_t j = 0; j < many.size(); ++j)
        many[j] = static_cast<std::uint16_t>(j * 3 + 1);
    return {
        {"read", read_request(0x0101, 1, 100, 2)},
        {"write 2", write_request(0x0202, 1, 100, {0x1234, 5})},
        {"write 110", write_request(0x0303, 7, 2000, std::vector<std::uint16_t>(110, 0x4242))},
        {"write 505", write_request(0x0404, 1, 10000, many)},
        {"function 4", other_request(0x0505, 4, 6)},
        {"function 43", other_request(0x0606, 43, 254)},
    };
}

std::vector<bytes> drain(frame_stream& stream)
{
    std::vector<bytes> frames;
    // Pulls items until none; any kind other than frame fails the test, and bytes are copied out
    // so the frames outlive the stream.
    for (auto item = stream.next(); item.kind != frame_stream::item_kind::none; item = stream.next()) {
        EXPECT_EQ(item.kind, frame_stream::item_kind::frame);
        frames.emplace_back(item.bytes.begin(), item.bytes.end());
    }
    return frames;
}

}  // namespace

// Every split offset: nothing comes out early, the frame comes out whole once.
TEST(ModbusFraming, EverySplitOffsetGivesTheWholeFrame)
{
    for (const auto& [what, request] : sample_requests()) {
        SCOPED_TRACE(what);
        for (std::size_t split = 1; split < request.size(); ++split) {
            frame_stream stream;
            // The whole first part must be taken, so the check that the frame then comes out whole
            // covers every split.
            ASSERT_EQ(stream.append(std::span(request).first(split)), split);
            EXPECT_TRUE(drain(stream).empty()) << split;
            EXPECT_TRUE(stream.holds_partial());
            ASSERT_EQ(stream.append(std::span(request).subspan(split)), request.size() - split);
            const std::vector<bytes> frames = drain(stream);
            ASSERT_EQ(frames.size(), 1u) << split;
            EXPECT_EQ(frames[0], request) << split;
            EXPECT_FALSE(stream.holds_partial());
        }
        // And one byte at a time.
        frame_stream stream;
        std::vector<bytes> frames;
        for (std::uint8_t b : request) {
            stream.append(std::span(&b, 1));
            for (bytes& f : drain(stream))
                frames.push_back(std::move(f));
        }
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], request);
    }
}

// Two and three frames in one arrival all come out, in order, with a
// partial fourth kept for the next arrival.
TEST(ModbusFraming, SeveralFramesInOneArrival)
{
    const auto requests = sample_requests();
    for (std::size_t count : {2u, 3u}) {
        for (std::size_t first = 0; first < requests.size(); ++first) {
            std::vector<bytes> sent;
            bytes arrival;
            for (std::size_t k = 0; k < count; ++k) {
                const bytes& r = requests[(first + k) % requests.size()].second;
                sent.push_back(r);
                arrival.insert(arrival.end(), r.begin(), r.end());
            }
            // Arrivals longer than the stream's capacity are skipped because the test requires
            // append to take every byte at once.
            if (arrival.size() > frame_stream::capacity)
                continue;
            frame_stream stream;
            ASSERT_EQ(stream.append(arrival), arrival.size());
            EXPECT_EQ(drain(stream), sent);
            // A read request split after 5 bytes checks that the stream keeps a partial frame and
            // completes it on the next arrival.
            const bytes tail = read_request(9, 9, 9, 9);
            stream.append(std::span(tail).first(5));
            EXPECT_TRUE(drain(stream).empty());
            stream.append(std::span(tail).subspan(5));
            EXPECT_EQ(drain(stream), std::vector<bytes>{tail});
        }
    }
}

// An oversized write is answered from its head; its announced bytes are
// dropped as they come, never held, and the next frame is found after them.
TEST(ModbusFraming, OversizedWriteIsSkippedWithoutBuffering)
{
    for (unsigned quantity : {506u, 1017u, 65535u}) {
        SCOPED_TRACE(quantity);
        // The frame's length field and its true size agree, 7 + 2q and 13 + 2q, with a byte count
        // of 0 and filler 0x77 for the data.
        bytes frame = header(0x0A0A, 0, 7 + 2 * quantity, 1, 16);
        put16(frame, 0);
        put16(frame, quantity);
        frame.push_back(0);
        frame.resize(13 + 2 * static_cast<std::size_t>(quantity), 0x77);
        const bytes after = read_request(0x0B0B, 1, 0, 1);
        const bytes all = concat({frame, after});

        frame_stream stream;
        std::size_t at = 0;
        int oversized = 0;
        std::vector<bytes> frames;
        while (at < all.size()) {
            // Chunks of up to 700 bytes; append may take fewer than offered, so the position
            // advances only by what was taken, and a call that takes nothing would stall the loop.
            const std::size_t n = std::min<std::size_t>(700, all.size() - at);
            const std::size_t taken = stream.append(std::span(all).subspan(at, n));
            ASSERT_GT(taken, 0u);
            at += taken;
            ASSERT_LE(stream.buffered(), frame_stream::capacity);
            for (auto item = stream.next(); item.kind != frame_stream::item_kind::none; item = stream.next()) {
                if (item.kind == frame_stream::item_kind::oversized_write) {
                    ++oversized;
                    // The oversized item hands over only the 12-byte head: header, function, start
                    // and quantity.
                    EXPECT_EQ(bytes(item.bytes.begin(), item.bytes.end()), bytes(frame.begin(), frame.begin() + 12));
                } else {
                    frames.emplace_back(item.bytes.begin(), item.bytes.end());
                }
            }
        }
        EXPECT_EQ(oversized, 1);
        EXPECT_EQ(frames, std::vector<bytes>{after});
        EXPECT_FALSE(stream.holds_partial());
    }
}

TEST(ModbusFraming, BadLengthLosesTheStream)
{
    frame_stream stream;
    // A valid read, then a frame of length 1, then another valid read.
    const bytes all = concat({read_request(1, 1, 0, 1), from_hex("0002 0000 0001 01 04"), read_request(3, 1, 0, 1)});
    stream.append(all);
    auto item = stream.next();
    EXPECT_EQ(item.kind, frame_stream::item_kind::frame);
    item = stream.next();
    EXPECT_EQ(item.kind, frame_stream::item_kind::bad_length);
    // After bad_length nothing more comes out, so the third request is lost with the rest of the
    // stream.
    EXPECT_EQ(stream.next().kind, frame_stream::item_kind::none);
}

// Random streams of valid frames cut at random points: every frame comes out
// once, in order, and the buffer never holds more than 2 KiB.
TEST(ModbusFraming, RandomCutsKeepOrderAndBound)
{
    // A fixed seed makes the random cuts the same on every run.
    std::mt19937 rng(6);
    const auto requests = sample_requests();
    for (int round = 0; round < 50; ++round) {
        std::vector<bytes> sent;
        bytes wire;
        for (int k = 0; k < 40; ++k) {
            sent.push_back(requests[rng() % requests.size()].second);
            wire.insert(wire.end(), sent.back().begin(), sent.back().end());
        }
        frame_stream stream;
        std::vector<bytes> got;
        std::size_t at = 0;
        while (at < wire.size()) {
            // Chunks of 1 to 3000 bytes, clipped to what is left; bytes append does not take are
            // offered again on the next pass.
            const std::size_t n = std::min<std::size_t>(1 + rng() % 3000, wire.size() - at);
            const std::size_t taken = stream.append(std::span(wire).subspan(at, n));
            at += taken;
            ASSERT_LE(stream.buffered(), frame_stream::capacity);
            for (bytes& f : drain(stream))
                got.push_back(std::move(f));
        }
        EXPECT_EQ(got, sent);
    }
}

TEST(ModbusListTexts, DumpLinesWrapAfter36Bytes)
{
    struct row {
        std::size_t size;
        QStringList lines;
    };
    const QString pairs36 = QStringLiteral("00").repeated(36);
    // 36 bytes fill the first line, and each later line starts with ">". A length that is an exact
    // multiple of 36 still ends with a bare ">" line, while 0 bytes give "RX: " alone.
    const row rows[] = {
        {0, {"RX: "}},
        {12, {"RX: " + QStringLiteral("00").repeated(12)}},
        {35, {"RX: " + QStringLiteral("00").repeated(35)}},
        {36, {"RX: " + pairs36, ">"}},
        {37, {"RX: " + pairs36, ">00"}},
        {72, {"RX: " + pairs36, ">" + pairs36, ">"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.size);
        QStringList lines;
        const bytes data(r.size, 0);
        rx_dump_lines(data, [&](QString line) { lines.append(std::move(line)); });
        EXPECT_EQ(lines, r.lines);
    }
}

TEST(ModbusListTexts, HexIsUpperCaseWithoutSeparators)
{
    QStringList lines;
    rx_dump_lines(from_hex("0001 0000 0006 01 03 0064 0002"), [&](QString line) { lines.append(line); });
    EXPECT_EQ(lines, QStringList{"RX: 000100000006010300640002"});
    // Lower-case input hex comes out upper case, with no spaces between bytes.
    EXPECT_EQ(tx_dump_line(from_hex("00 0A FF 10 ab")), "TX: 000AFF10AB");
    EXPECT_EQ(rx_line("10.0.0.7", "1234"), "RX: 10.0.0.7 (1234)");
    // The second argument is always wrapped in parentheses, even when empty.
    EXPECT_EQ(tx_line("10.0.0.7", ""), "TX: 10.0.0.7 ()");
}

TEST(ModbusBlockBase, LeadingNumberHalvesToEvenWithinLimits)
{
    // A leading number is read after leading spaces, with &H hex and exponent forms, halves
    // rounded to even (1000.5 to 1000, 1001.5 to 1002) and results clamped to 0..62300. Text with
    // no number gives 0.
    const std::pair<const char*, std::int32_t> rows[] = {
        {"-5", 0},      {"70000", 62300}, {"abc", 0},         {"", 0},      {"1000.5", 1000}, {"1001.5", 1002},
        {" 12abc", 12}, {"62300", 62300}, {"62300.5", 62300}, {"&H10", 16}, {"1e3", 1000},    {"-0.4", 0},
    };
    for (const auto& [text, base] : rows)
        EXPECT_EQ(block_base_from_text(QString::fromLatin1(text)), base) << text;
}
