#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumetrix;

struct leading_case {
    const char* text;
    double expected;
};

class LeadingNumber : public ::testing::TestWithParam<leading_case> {};

TEST_P(LeadingNumber, ReadsTheNumberTheTextBeginsWith)
{
    const leading_case& c = GetParam();
    EXPECT_DOUBLE_EQ(leading_number(std::string_view(c.text)), c.expected) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(leading_number(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeadingNumber,
    ::testing::Values(leading_case{"", 0}, leading_case{"abc", 0}, leading_case{"42", 42},
                      leading_case{" 999", 999}, leading_case{"2024 0301", 20240301},
                      leading_case{"\t1\n2", 12}, leading_case{"12abc", 12}, leading_case{"-7", -7},
                      leading_case{"+7", 7}, leading_case{"- 7", -7}, leading_case{"--7", 0},
                      leading_case{"3.25", 3.25}, leading_case{".5", 0.5}, leading_case{"1.2.3", 1.2},
                      leading_case{"1,5", 1}, leading_case{"1E3", 1000}, leading_case{"1e-2", 0.01},
                      leading_case{"2D2", 200}, leading_case{"1E", 1}, leading_case{"1E+", 1},
                      leading_case{"&HFF", 255}, leading_case{"&hff", 255}, leading_case{"&O17", 15},
                      leading_case{"&H", 0}, leading_case{"&X1", 0}, leading_case{"inf", 0},
                      leading_case{"nan", 0}, leading_case{"1E999", 0}, leading_case{".", 0},
                      leading_case{"-", 0}, leading_case{"20240301Va_u1.xlg", 20240301},
                      leading_case{"00000000Va.xlg", 0}, leading_case{"\r5", 0}));

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, std::int64_t> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0},
                                                     {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {7, 7}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(round_half_even(value), expected) << value;
    EXPECT_EQ(round_half_even(std::nan("")), 0);
    EXPECT_EQ(round_half_even(1e300), std::numeric_limits<std::int64_t>::max());
}

TEST(ToInt16, OutOfRangeIsNoValue)
{
    EXPECT_EQ(to_int16(32767.4), std::optional<std::int16_t>(32767));
    EXPECT_EQ(to_int16(-32768), std::optional<std::int16_t>(-32768));
    EXPECT_EQ(to_int16(32767.5), std::nullopt);  // rounds to 32768
    EXPECT_EQ(to_int16(1e12), std::nullopt);
    EXPECT_EQ(to_int16(std::nan("")), std::nullopt);
}

TEST(NumberText, LeadingBlankForZeroAndAbove)
{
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
    EXPECT_EQ(join_lines({QStringLiteral("a"), QString(), QStringLiteral("b")}), QStringLiteral("a\r\n\r\nb"));
}

TEST(OneDecimalText, OneDecimalAtLeastOneDigitNoBlank)
{
    const struct {
        double value;
        const char* dot;
        const char* comma;
    } cases[] = {
        {12.3, "12.3", "12,3"}, {0.0, "0.0", "0,0"},     {-0.5, "-0.5", "-0,5"},
        {-1.5, "-1.5", "-1,5"}, {1234.5, "1234.5", "1234,5"}, {85.3, "85.3", "85,3"},
        {25, "25.0", "25,0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(one_decimal_text(c.value, QLatin1Char('.')), QString::fromLatin1(c.dot)) << c.value;
        EXPECT_EQ(one_decimal_text(c.value, QLatin1Char(',')), QString::fromLatin1(c.comma)) << c.value;
    }
}
