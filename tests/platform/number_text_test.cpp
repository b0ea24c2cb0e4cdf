/*
 * Tests the conversions between text and numbers. leading_number reads whatever number a text
 * begins with and gives 0 when there is none. text_number and its text_int32 and text_int16 forms
 * accept a text only when all of it is one number. round_half_even sends halves to the even
 * neighbour and clamps to the int64 range. number_text, one_decimal_text, join_lines and
 * text_time_of_day write or read fixed formats. Wherever both std::string_view and QString
 * overloads exist, every case goes through both, so the two must agree.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

using namespace lumetrix;

// One table row: the text and the number leading_number must read from it.
struct leading_case {
    const char* text;
    double expected;
};

class LeadingNumber : public ::testing::TestWithParam<leading_case> {};

TEST_P(LeadingNumber, ReadsTheNumberTheTextBeginsWith)
{
    const leading_case& c = GetParam();
    // The QString is built from Latin-1, so both overloads see the same characters.
    EXPECT_DOUBLE_EQ(leading_number(std::string_view(c.text)), c.expected) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(leading_number(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

// Blanks, tabs and LF are skipped even between digits ("2024 0301" is 20240301, "\t1\n2" is 12)
// and after a sign, but a leading CR stops the read; D works like E as the exponent; &H and &O
// start hexadecimal and octal; an exponent with no digits is ignored; a comma ends the number;
// text with no number, inf, nan and 1E999 all give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LeadingNumber,
    ::testing::Values(leading_case{"", 0}, leading_case{"abc", 0}, leading_case{"42", 42}, leading_case{" 999", 999},
                      leading_case{"2024 0301", 20240301}, leading_case{"\t1\n2", 12}, leading_case{"12abc", 12},
                      leading_case{"-7", -7}, leading_case{"+7", 7}, leading_case{"- 7", -7}, leading_case{"--7", 0},
                      leading_case{"3.25", 3.25}, leading_case{".5", 0.5}, leading_case{"1.2.3", 1.2},
                      leading_case{"1,5", 1}, leading_case{"1E3", 1000}, leading_case{"1e-2", 0.01},
                      leading_case{"2D2", 200}, leading_case{"1E", 1}, leading_case{"1E+", 1},
                      leading_case{"&HFF", 255}, leading_case{"&hff", 255}, leading_case{"&O17", 15},
                      leading_case{"&H", 0}, leading_case{"&X1", 0}, leading_case{"inf", 0}, leading_case{"nan", 0},
                      leading_case{"1E999", 0}, leading_case{".", 0}, leading_case{"-", 0},
                      leading_case{"20240301Va_u1.xlg", 20240301}, leading_case{"00000000Va.xlg", 0},
                      leading_case{"\r5", 0}));

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    // Exact halves go to the even integer for both signs; values just off the half, such as 2.4999
    // and 2.5001, round to the nearer integer.
    const std::pair<double, std::int64_t> cases[] = {{2.5, 2}, {3.5, 4},    {-2.5, -2},  {-3.5, -4}, {0.5, 0},
                                                     {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {7, 7}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(round_half_even(value), expected) << value;
    // NaN gives 0, and a value far above the int64 range gives its maximum.
    EXPECT_EQ(round_half_even(std::nan("")), 0);
    EXPECT_EQ(round_half_even(1e300), std::numeric_limits<std::int64_t>::max());
}

TEST(RoundHalfEven, EndsOfTheRange)
{
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    const double inf = std::numeric_limits<double>::infinity();
    // Between 2^51 and 2^52 doubles step by 1/2, so 2^52 - 0.5 is the last half; between 2^62 and
    // 2^63 they step by 1024, so 2^63 - 1024 is the double just below 2^63.
    const std::pair<double, std::int64_t> cases[] = {
        {9007199254740991.0, 9007199254740991},  // 2^53 - 1: whole already
        {4503599627370495.5, 4503599627370496},  // the largest double with a half
        {4503599627370494.5, 4503599627370494},
        {-4503599627370495.5, -4503599627370496},
        {9223372036854774784.0, 9223372036854774784},  // the largest double below 2^63 is in range
        {9223372036854775808.0, max},                  // 2^63 is not
        {-9223372036854775808.0, min},
        {inf, max},
        {-inf, min},
        {-1e300, min},
        {0.49999999999999994, 0},  // the largest double below 0.5
        {-0.0, 0},
    };
    // setprecision(17) prints a failing double with enough digits to tell it from its neighbours.
    for (auto [value, expected] : cases)
        EXPECT_EQ(round_half_even(value), expected) << std::setprecision(17) << value;
}

TEST(RoundHalfEven, Tenths)
{
    // The argument is a count of tenths: 15 is 1.5 and rounds to 2, 25 is 2.5 and rounds to 2,
    // 4085 is 408.5 and rounds to 408, 4095 is 409.5 and rounds to 410, and 327674 is 32767.4 and
    // rounds to 32767.
    const std::pair<int, std::int16_t> cases[] = {{0, 0},      {4, 0},      {5, 0},          {6, 1},
                                                  {15, 2},     {25, 2},     {26, 3},         {35, 4},
                                                  {4095, 410}, {4085, 408}, {327665, 32766}, {327674, 32767}};
    for (auto [tenths, expected] : cases)
        EXPECT_EQ(round_half_even_tenths(tenths), expected) << tenths;
}

TEST(ToInt16, OutOfRangeIsNoValue)
{
    // The value is rounded before the int16 range check, so 32767.4 rounds to 32767 and fits.
    EXPECT_EQ(to_int16(32767.4), std::optional<std::int16_t>(32767));
    EXPECT_EQ(to_int16(-32768), std::optional<std::int16_t>(-32768));
    EXPECT_EQ(to_int16(32767.5), std::nullopt);  // rounds to 32768
    EXPECT_EQ(to_int16(1e12), std::nullopt);
    EXPECT_EQ(to_int16(std::nan("")), std::nullopt);
}

TEST(NumberText, LeadingBlankForZeroAndAbove)
{
    // Zero and positive numbers get a leading blank where a negative one has its minus; fractions
    // such as 0.03 are written with a leading 0 and no exponent.
    EXPECT_EQ(number_text(1), QStringLiteral(" 1"));
    EXPECT_EQ(number_text(999), QStringLiteral(" 999"));
    EXPECT_EQ(number_text(0), QStringLiteral(" 0"));
    EXPECT_EQ(number_text(-3), QStringLiteral("-3"));
    EXPECT_EQ(number_text(0.5), QStringLiteral(" 0.5"));
    EXPECT_EQ(number_text(0.03), QStringLiteral(" 0.03"));
    EXPECT_EQ(number_text(2024), QStringLiteral(" 2024"));
    // What is written reads back as the same number.
    for (double v : {0.1, 123.456, -0.25, 1e-7, 65535.0})
        EXPECT_DOUBLE_EQ(leading_number(number_text(v)), v);
}

TEST(JoinLines, UsesCrLf)
{
    // Lines are separated by CR LF with none after the last; an empty QString makes an empty line,
    // hence the doubled CR LF.
    EXPECT_EQ(join_lines({QStringLiteral("a"), QString(), QStringLiteral("b")}), QStringLiteral("a\r\n\r\nb"));
}

TEST(OneDecimalText, OneDecimalAtLeastOneDigitNoBlank)
{
    // Each value is written once with '.' and once with ',' as the separator; whole numbers still
    // get one decimal (25 gives 25.0), and unlike number_text there is no leading blank.
    const struct {
        double value;
        const char* dot;
        const char* comma;
    } cases[] = {
        {12.3, "12.3", "12,3"},       {0.0, "0.0", "0,0"},    {-0.5, "-0.5", "-0,5"}, {-1.5, "-1.5", "-1,5"},
        {1234.5, "1234.5", "1234,5"}, {85.3, "85.3", "85,3"}, {25, "25.0", "25,0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(one_decimal_text(c.value, QLatin1Char('.')), QString::fromLatin1(c.dot)) << c.value;
        EXPECT_EQ(one_decimal_text(c.value, QLatin1Char(',')), QString::fromLatin1(c.comma)) << c.value;
    }
}

TEST(WholeTextNumbers, TheTextMustBeTheNumber)
{
    // Unlike leading_number, a blank inside the number, a sign after it, a comma or a trailing LF
    // makes text_number refuse the whole text, while blanks and tabs around it are allowed. &H and
    // &O values are read as 32-bit signed, so &H80000000 is -2147483648 and &O37777777777 (2^32 -
    // 1) is -1; &O40000000000 is 2^32, does not fit in 32 bits, and is refused.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"\t 42 \t", 42.0},
        {"+.5", 0.5},
        {"-.5", -0.5},
        {"1d2", 100.0},
        {"1e+2", 100.0},
        {"25E-1", 2.5},
        {"&h1f", 31.0},
        {"&o777", 511.0},
        {"&O37777777777", -1.0},
        {"&H7FFFFFFF", 2147483647.0},
        {"&H80000000", -2147483648.0},
        {"&H00000001", 1.0},
        {"&O40000000000", std::nullopt},
        {"&O8", std::nullopt},
        {"&HG", std::nullopt},
        {"&X1", std::nullopt},
        {"& H1", std::nullopt},
        {"&H 1", std::nullopt},
        {"- 5", std::nullopt},
        {"5-", std::nullopt},
        {"1 E3", std::nullopt},
        {"1,5", std::nullopt},
        {"--1", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {" ", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"5\n", std::nullopt},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.1", 0.1},
        {"-0.000000000000001", -1e-15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text_number(std::string_view(c.text)), c.value) << '"' << c.text << '"';
        EXPECT_EQ(text_number(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
    }
    // Characters beyond Latin-1 are no part of a number.
    EXPECT_EQ(text_number(QString::fromUtf8("5€")), std::nullopt);
}

TEST(WholeTextNumbers, RoundedAndNarrowed)
{
    // Rounding to the even neighbour comes before the range check: 2147483647.5 becomes 2147483648
    // and is refused, while -2147483648.5 becomes -2147483648 and fits. &HFFFF reads as 65535,
    // which fits int32 but not int16.
    const struct {
        const char* text;
        std::optional<std::int32_t> int32;
        std::optional<std::int16_t> int16;
    } cases[] = {
        {"2147483647.4", 2147483647, std::nullopt},
        {"2147483647.5", std::nullopt, std::nullopt},
        {"-2147483648", -2147483648, std::nullopt},
        {"-2147483648.5", -2147483648, std::nullopt},  // halves to the even neighbour
        {"-32768.5", -32768, -32768},
        {"-32769", -32769, std::nullopt},
        {"&HFFFF", 65535, std::nullopt},
        {"-2.5", -2, -2},
        {" 1.5 ", 2, 2},
        {"x", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text_int32(std::string_view(c.text)), c.int32) << c.text;
        EXPECT_EQ(text_int32(QString::fromLatin1(c.text)), c.int32) << c.text;
        // text_int16 is given the const char* itself rather than a view or QString.
        EXPECT_EQ(text_int16(c.text), c.int16) << c.text;
    }
}

TEST(WholeTextTimes, HoursMinutesSeconds)
{
    // A time is H:M or H:M:S with blanks or tabs around it, given in seconds since midnight (1:2
    // is 3720). Each field has one or two digits, so 001 is refused; seconds of 60, empty fields,
    // signs, letters, anything after a blank and dots in place of colons are refused too.
    const struct {
        const char* text;
        std::optional<int> seconds;
    } cases[] = {
        {"\t01:02:03\t", 3723},
        {"1:2", 3720},
        {"01:02", 3720},
        {"00:00:00", 0},
        {"23:59:60", std::nullopt},
        {"1:2:", std::nullopt},
        {":1:2", std::nullopt},
        {"1::2", std::nullopt},
        {"001:02", std::nullopt},
        {"1:2:3 4", std::nullopt},
        {"-1:02", std::nullopt},
        {"12:0a:00", std::nullopt},
        {"12.00.00", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_time_of_day(c.text), c.seconds) << '"' << c.text << '"';
}
