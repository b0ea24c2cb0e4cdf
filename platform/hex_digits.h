#pragma once
// Hexadecimal digits as every reader reads them: 0-9, A-F and a-f, nothing else.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace lumetrix {

namespace detail {
constexpr std::array<std::int8_t, 256> make_hex_digit_table()
{
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table)
        entry = -1;
    for (int c = '0'; c <= '9'; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
    return table;
}
inline constexpr auto hex_digit_table = make_hex_digit_table();
}  // namespace detail

// The digit's value 0-15; -1 for any other byte (negative, so several digits
// can be checked with one OR).
constexpr int hex_digit(char c)
{
    return detail::hex_digit_table[static_cast<unsigned char>(c)];
}

// Eight digits at p read as two four-digit numbers (first from p[0..3], second
// from p[4..7]), each exactly what hex_digit gives digit by digit. Returns 0
// when all eight are digits; otherwise the result is non-zero and first and
// second mean nothing. Branch-free, all bytes at once: the record fields of a
// day-long column log go through here.
inline std::uint64_t hex_digits8(const char* p, int& first, int& second)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);  // p[0] in the low byte
    const std::uint64_t top = 0x80 * ones;
    // Per byte below 0x80 no sum carries into the next byte; bytes from 0x80
    // on are refused whatever the sums give.
    const std::uint64_t digit = (w + 0x50 * ones) & ~(w + 0x46 * ones);  // '0'..'9'
    const std::uint64_t folded = w | (0x20 * ones);
    const std::uint64_t letter = (folded + 0x1F * ones) & ~(folded + 0x19 * ones);  // a..f, A..F
    const std::uint64_t bad = ((~(digit | letter)) | w) & top;
    const std::uint64_t nibbles = (w & (0x0F * ones)) + 9 * ((letter & top) >> 7);
    const std::uint64_t pairs = ((nibbles << 4) | (nibbles >> 8)) & 0x00FF00FF00FF00FFULL;
    const std::uint64_t words = ((pairs << 8) | (pairs >> 16)) & 0x0000FFFF0000FFFFULL;
    first = static_cast<int>(words & 0xFFFF);
    second = static_cast<int>((words >> 32) & 0xFFFF);
    return bad;
}

}  // namespace lumetrix
