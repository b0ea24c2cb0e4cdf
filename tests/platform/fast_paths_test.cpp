// Each fast path of a text or rounding rule gives the rule's own result, on
// generated inputs across its whole range.
#include "platform/ansi_text.h"
#include "platform/hex_digits.h"
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace lumetrix;

namespace {

// One fixed-seed generator is shared by the whole file, so a failing input comes back in the same
// run order.
std::mt19937_64& generator()
{
    static std::mt19937_64 g(20240312);
    return g;
}

void expect_rounding_agrees(double v)
{
    // The fast path's double must equal the integer rule's result converted to double, compared
    // exactly.
    const double fast = round_half_even_as_double(v);
    const double rule = static_cast<double>(round_half_even(v));
    EXPECT_EQ(fast, rule) << std::setprecision(17) << v;
}

TEST(FastPaths, RoundingAsDouble)
{
    auto& g = generator();
    std::uniform_real_distribution<double> small(-1000.0, 1000.0);
    // Integers up to 2^50 keep x + 0.5 exact, because doubles below 2^52 still have a bit for the
    // half.
    std::uniform_int_distribution<std::int64_t> whole(-(std::int64_t(1) << 50), std::int64_t(1) << 50);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    for (int i = 0; i < 200000; ++i) {
        const double v = small(g);
        expect_rounding_agrees(v);
        // Halves and their neighbours: the deciding cases, on both sides of zero.
        const double half = static_cast<double>(whole(g)) + 0.5;
        expect_rounding_agrees(half);
        // One step below and one step above the tie must round away from it.
        expect_rounding_agrees(std::nextafter(half, 0.0));
        expect_rounding_agrees(std::nextafter(half, half * 2));
        // Builds a tie with v's sign, for example -3.7 gives -3.5.
        expect_rounding_agrees(std::trunc(v) + (v < 0 ? -0.5 : 0.5));
        // Every size, from tiny to far beyond the int64 range.
        expect_rounding_agrees((v < 0 ? -1 : 1) * std::pow(10.0, exponent(g)) * (1 + small(g) / 1000));
        // Any bit pattern, NaNs and infinities included.
        expect_rounding_agrees(std::bit_cast<double>(g()));
    }
    const double inf = std::numeric_limits<double>::infinity();
    // 4503599627370495.5 is the largest tie below 2^52. 9007199254740993.0 is not representable
    // and becomes 2^53. 9223372036854774784 is the largest double below 2^63, and
    // ±9223372036854775808 is ±2^63.
    for (double v : {0.0,
                     -0.0,
                     0.5,
                     -0.5,
                     1.5,
                     -1.5,
                     1e15,
                     -1e15,
                     1e15 - 0.5,
                     -1e15 + 0.5,
                     999999999999999.5,
                     4503599627370495.5,
                     9007199254740993.0,
                     9223372036854774784.0,
                     9223372036854775808.0,
                     -9223372036854775808.0,
                     1e300,
                     -1e300,
                     inf,
                     -inf,
                     std::nan(""),
                     std::numeric_limits<double>::denorm_min(),
                     -std::numeric_limits<double>::denorm_min()})
        expect_rounding_agrees(v);
}

TEST(FastPaths, TenthsRounding)
{
    // Covers every tenth from 0.0 to 32767.4, and ASSERT stops at the first mismatch.
    for (int tenths = 0; tenths <= 327674; ++tenths)
        ASSERT_EQ(round_half_even_tenths(tenths), round_half_even(tenths / 10.0)) << tenths;
}

TEST(FastPaths, EightHexDigits)
{
    auto& g = generator();
    const std::string digits = "0123456789abcdefABCDEF";
    std::uniform_int_distribution<std::size_t> pick(0, digits.size() - 1);
    // The expected words are built one hex_digit at a time. Characters 0–3 form first and 4–7 form
    // second, and hex_digits8 signals success by returning 0.
    auto check = [](const char* p) {
        int first = -1, second = -1;
        const bool fast_ok = hex_digits8(p, first, second) == 0;
        bool ok = true;
        int expected[2] = {0, 0};
        for (int i = 0; i < 8; ++i) {
            const int d = hex_digit(p[i]);
            ok = ok && d >= 0;
            // A -1 digit spoils expected, but expected is compared only when every digit was
            // valid.
            expected[i / 4] = expected[i / 4] * 16 + d;
        }
        ASSERT_EQ(fast_ok, ok) << std::string(p, 8);
        if (ok) {
            EXPECT_EQ(first, expected[0]) << std::string(p, 8);
            EXPECT_EQ(second, expected[1]) << std::string(p, 8);
        }
    };
    // text has no terminating NUL. Only its eight bytes are read, as std::string(p, 8) shows.
    char text[8];
    // Every byte at every position among digits.
    for (int pos = 0; pos < 8; ++pos) {
        for (int b = 0; b < 256; ++b) {
            for (char& c : text)
                c = digits[pick(g)];
            // The other positions hold random digits, so this one byte alone decides acceptance.
            text[pos] = static_cast<char>(b);
            check(text);
        }
    }
    // Every digit character at every position, then random digit words.
    for (int pos = 0; pos < 8; ++pos) {
        // Every other position is '0', which isolates each digit's weight: 'f' at position 5 gives
        // second = 0x0F00.
        for (char d : digits) {
            for (char& c : text)
                c = '0';
            text[pos] = d;
            check(text);
        }
    }
    for (int i = 0; i < 100000; ++i) {
        for (char& c : text)
            c = digits[pick(g)];
        check(text);
    }
    // Random bytes: nearly all refused, never misread.
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t w = g();
        // Eight random bytes are seldom all hex digits.
        std::memcpy(text, &w, 8);
        check(text);
    }
}

TEST(FastPaths, AnsiAllBytes)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // Every byte becomes one character, so 256 bytes give 256 characters.
    const QString whole = from_ansi(all);
    ASSERT_EQ(whole.size(), 256);
    QString appended = QStringLiteral("x");
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const char16_t expected = ansi_char(static_cast<unsigned char>(b));
        EXPECT_EQ(whole.at(b).unicode(), expected) << b;
        // Appending byte by byte must match converting all 256 bytes at once.
        append_ansi(appended, std::string_view(&byte, 1));
        // Outside 0x80-0x9F the code page is Latin-1.
        if (b < 0x80 || b >= 0xA0) {
            EXPECT_EQ(expected, char16_t(b)) << b;
        }
    }
    EXPECT_EQ(appended, QStringLiteral("x") + whole);
    QString in_one = QStringLiteral("x");
    append_ansi(in_one, all);
    EXPECT_EQ(in_one, appended);
}

// The general reader: a blank in front takes the text past every shortcut.
std::optional<double> general_text_number(const std::string& text)
{
    return text_number(" " + text);
}

// Compares bit patterns, so 0.0 and -0.0 differ. Two empty results count as equal.
bool same_double(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
}

TEST(FastPaths, PlainDecimals)
{
    auto& g = generator();
    std::uniform_int_distribution<int> length(1, 18), digit(0, 9), coin(0, 3);
    auto random_decimal = [&] {
        std::string text;
        if (coin(g) == 0)
            text.push_back('-');
        const int n = length(g);
        // -1 means no point, n means a trailing point, and any other i means a point before digit
        // i.
        const int point = std::uniform_int_distribution<int>(-1, n)(g);  // -1: no point
        for (int i = 0; i < n; ++i) {
            if (i == point)
                text.push_back('.');
            // One digit in four is forced to 9 to provoke carries while rounding.
            text.push_back(static_cast<char>('0' + (coin(g) == 0 ? 9 : digit(g))));
        }
        if (point == n)
            text.push_back('.');
        return text;
    };
    for (int i = 0; i < 200000; ++i) {
        const std::string text = random_decimal();
        const auto fast = text_number(text);
        ASSERT_TRUE(same_double(fast, general_text_number(text))) << text;
        // And the correctly rounded value of the decimal.
        double exact = 0;
        // The sign is skipped here and reapplied when comparing, so exact holds the magnitude.
        const char* first = text.data() + (text[0] == '-');
        const auto [end, ec] = std::from_chars(first, text.data() + text.size(), exact);
        ASSERT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
        ASSERT_EQ(*fast, text[0] == '-' ? -exact : exact) << text;
    }
    for (const char* text :
         {"0", "-0", "0.", ".0", "-.0", "999999999999999", "-999999999999999", "99999999999999.9", ".999999999999999",
          "0.000000000000001", "1234567890123456", "-", ".", "-.", "", "1.2.", "1-"})
        EXPECT_TRUE(same_double(text_number(std::string_view(text)), general_text_number(text))) << text;
}

TEST(FastPaths, TimeOfDayShape)
{
    auto& g = generator();
    auto two = [](int v) { return std::string{char('0' + v / 10), char('0' + v % 10)}; };
    for (int s = 0; s < 86400; ++s) {
        const std::string text = two(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
        // Every time of day maps to seconds since midnight: "01:02:03" gives 3723.
        ASSERT_EQ(text_time_of_day(text), s) << text;
    }
    // Eight-character texts near the logger's shape: the shortcut agrees with
    // the general reader (reached through a blank in front).
    const std::string alphabet = "0123456789:: x";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> hour(0, 99), minute(0, 99);
    for (int i = 0; i < 200000; ++i) {
        // Fields up to 99 give out-of-range times too. Odd rounds also overwrite one character
        // with a digit, colon, blank or 'x'.
        std::string text = two(hour(g)) + ":" + two(minute(g)) + ":" + two(minute(g));
        if (i % 2)
            text[std::uniform_int_distribution<std::size_t>(0, 7)(g)] = alphabet[pick(g)];
        ASSERT_EQ(text_time_of_day(text), text_time_of_day(" " + text)) << text;
    }
}

}  // namespace
