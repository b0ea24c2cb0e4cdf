// Hexadecimal digits as every reader reads them.
#include "platform/hex_digits.h"

#include <gtest/gtest.h>

using namespace lumetrix;

namespace {

TEST(HexDigits, DigitTable)
{
    // Valid characters are 0–9, a–f and A–F. '/', ':', '@', 'G', '`' and 'g' lie just outside
    // those ranges.
    const struct {
        char c;
        int expected;
    } cases[] = {
        {'0', 0},
        {'9', 9},
        {'A', 10},
        {'F', 15},
        {'a', 10},
        {'f', 15},
        {'c', 12},
        {'/', -1},
        {':', -1},
        {'@', -1},
        {'G', -1},
        {'`', -1},
        {'g', -1},
        {' ', -1},
        {'\0', -1},
        {'x', -1},
        {'-', -1},
        // Bytes with the high bit set never read as their low seven bits.
        {static_cast<char>(0xB0), -1},
        {static_cast<char>(0xC1), -1},
        {static_cast<char>(0xE6), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex_digit(c.c), c.expected) << int(static_cast<unsigned char>(c.c));

    int digits = 0;
    for (int b = 0; b < 256; ++b)
        digits += hex_digit(static_cast<char>(b)) >= 0;
    // 10 decimal digits plus 6 lowercase and 6 uppercase letters make 22.
    EXPECT_EQ(digits, 22);
}

TEST(HexDigits, EightDigitsAsTwoWords)
{
    // "8000007F" gives first 0x8000, which is 32768 as an int.
    const struct {
        const char* text;
        bool ok;
        int first, second;
    } cases[] = {
        {"00000000", true, 0, 0},           {"FFFFffff", true, 0xFFFF, 0xFFFF}, {"12ab34CD", true, 0x12AB, 0x34CD},
        {"8000007F", true, 0x8000, 0x007F}, {"0000000G", false, 0, 0},          {" 0000000", false, 0, 0},
        {"1234 678", false, 0, 0},          {"1234567:", false, 0, 0},
    };
    for (const auto& c : cases) {
        int first = -1, second = -1;
        // Any result other than 0 counts as refused. Values are compared only when both the reader
        // and the case accept the text.
        const bool ok = hex_digits8(c.text, first, second) == 0;
        EXPECT_EQ(ok, c.ok) << c.text;
        if (ok && c.ok) {
            EXPECT_EQ(first, c.first) << c.text;
            EXPECT_EQ(second, c.second) << c.text;
        }
    }
}

}  // namespace
