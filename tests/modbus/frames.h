/*
 * Builds Modbus TCP request bytes for the tests and converts between byte vectors, hex text and Qt
 * byte arrays. Every builder starts from `header`, which lays out the transaction, protocol and
 * length words and then the unit and function bytes; the request builders append their own data
 * after it. Multi-byte fields go through `put16`, so all of them are big-endian.
 */
#pragma once
// Request frames for the tests, built the way a client puts them on the wire.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace lumetrix::test {

using bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits of `value`, high byte first: 0x1234 gives 0x12 then 0x34. Higher bits
// are dropped.
inline void put16(bytes& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// The length word counts the unit byte, the function byte and the data that follows, so callers
// pass it already including those two bytes.
inline bytes header(unsigned transaction, unsigned protocol, unsigned length, unsigned unit, unsigned function)
{
    bytes b;
    put16(b, transaction);
    put16(b, protocol);
    put16(b, length);
    b.push_back(static_cast<std::uint8_t>(unit));
    b.push_back(static_cast<std::uint8_t>(function));
    return b;
}

inline bytes read_request(unsigned transaction, unsigned unit, unsigned start, unsigned quantity)
{
    // Function 3 with length 6: unit, function, two start bytes and two quantity bytes.
    bytes b = header(transaction, 0, 6, unit, 3);
    put16(b, start);
    put16(b, quantity);
    return b;
}

inline bytes write_request(unsigned transaction, unsigned unit, unsigned start,
                           const std::vector<std::uint16_t>& values)
{
    // Length is 7 + 2n: unit, function, start word, count word and a byte-count byte, then two
    // bytes per value. Three values give 13.
    bytes b = header(transaction, 0, 7 + 2 * static_cast<unsigned>(values.size()), unit, 16);
    put16(b, start);
    put16(b, static_cast<unsigned>(values.size()));
    b.push_back(static_cast<std::uint8_t>(2 * values.size()));
    for (std::uint16_t v : values)
        put16(b, v);
    return b;
}

// Another function, framed by its length field: `length` - 2 data bytes follow.
inline bytes other_request(unsigned transaction, unsigned function, unsigned length)
{
    bytes b = header(transaction, 0, length, 1, function);
    // Data bytes count up from 2 to `length` - 1. A length below 3 appends nothing.
    for (unsigned i = 2; i < length; ++i)
        b.push_back(static_cast<std::uint8_t>(i));
    return b;
}

// Reads pairs of hex digits in either case and skips every other character, so "0A 1b" gives 0x0A,
// 0x1B. A trailing unpaired digit is dropped.
inline bytes from_hex(std::string_view hex)
{
    bytes b;
    int high = -1;
    for (char ch : hex) {
        int v;
        if (ch >= '0' && ch <= '9')
            v = ch - '0';
        else if (ch >= 'A' && ch <= 'F')
            v = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f')
            v = ch - 'a' + 10;
        else
            continue;
        if (high < 0)
            high = v;
        else {
            b.push_back(static_cast<std::uint8_t>(high << 4 | v));
            high = -1;
        }
    }
    return b;
}

// Upper-case digit pairs joined by one space, with no trailing blank: {0x0A, 0xFF} gives "0A FF".
inline std::string to_hex(std::span<const std::uint8_t> b)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i)
            s += ' ';
        s += digits[b[i] >> 4];
        s += digits[b[i] & 15];
    }
    return s;
}

// Joins the parts in the order given. Empty parts add nothing.
inline bytes concat(std::initializer_list<bytes> parts)
{
    bytes all;
    for (const bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline QByteArray to_qbytes(const bytes& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

}  // namespace lumetrix::test
