// Tag finding, whole-text numbers and times, ANSI decoding: the deciding cases.
#include "platform/ansi_text.h"
#include "platform/number_text.h"
#include "varnox/tag_scanner.h"
#include "varnox/value_text.h"

#include <gtest/gtest.h>
#include <optional>

using namespace lumetrix;

namespace {

// One table row: the input line, the code the finder must return, the expected position and
// length, and the expected tag name; which fields are compared depends on the code.
struct tag_case {
    const char* line;
    int code;
    std::size_t pos, length;
    const char* name;
};

TEST(FindTags, OpenTagTable)
{
    // Rows show that an open tag's name runs from after "<" to the first ">", blanks and "!"
    // included, and pos/length give the name's start and size. Example: "text <A B>rest" has "<"
    // at 5 and name "A B", so length 3.
    const tag_case cases[] = {
        {"", tag_no_line, 0, 0, ""},
        {"plain text", tag_none, 0, 10, ""},
        {"</REC1>", tag_none, 0, 7, ""},
        {"ab</X><Y>", tag_none, 0, 9, ""},  // only the first "<" is examined
        {"<REC1", tag_unclosed, 0, 0, ""},
        {"x <> y", tag_empty, 2, 0, ""},
        {"<REC1>12:00:05 750 31</REC1>", tag_found, 0, 4, "REC1"},
        {"text <A B>rest", tag_found, 5, 3, "A B"},  // blanks belong to the name
        {"<!-- a > b -->", tag_found, 0, 6, "!-- a "},
        {"<!-->", tag_found, 0, 3, "!--"},
    };
    // Position is compared only for found and empty tags, and length also for tag_none, where it
    // is the whole line's length ("plain text" gives 10). The name is compared only for a found
    // tag.
    for (const tag_case& c : cases) {
        std::size_t pos = 0, length = 0;
        std::string_view name;
        EXPECT_EQ(find_open_tag(c.line, pos, length, name), c.code) << c.line;
        if (c.code == tag_found || c.code == tag_empty) {
            EXPECT_EQ(pos, c.pos) << c.line;
        }
        if (c.code == tag_found || c.code == tag_none || c.code == tag_empty) {
            EXPECT_EQ(length, c.length) << c.line;
        }
        if (c.code == tag_found) {
            EXPECT_EQ(name, c.name) << c.line;
        }
    }
}

TEST(FindTags, CloseTagTable)
{
    // For a close tag the length counts the "/" as well as the name. Example: "750</REC1>" gives
    // pos 3 and length 5 for "/REC1", and "</>" gives length 1 with an empty name.
    const tag_case cases[] = {
        {"", tag_no_line, 0, 0, ""},
        {"750 31", tag_none, 0, 6, ""},
        {"abc </", tag_unclosed, 4, 0, ""},
        {"750</REC1>", tag_found, 3, 5, "REC1"},
        {"</>", tag_found, 0, 1, ""},
        {"a</UNIT>b</T1>", tag_found, 1, 5, "UNIT"},  // the first close tag, whatever follows
    };
    // Here pos, length and name are checked only for found tags, so the pos of 4 in the unclosed
    // row is never compared.
    for (const tag_case& c : cases) {
        std::size_t pos = 0, length = 0;
        std::string_view name;
        EXPECT_EQ(find_close_tag(c.line, pos, length, name), c.code) << c.line;
        if (c.code == tag_found) {
            EXPECT_EQ(pos, c.pos) << c.line;
            EXPECT_EQ(length, c.length) << c.line;
            EXPECT_EQ(name, c.name) << c.line;
        }
    }
}

// A number must fill the whole text apart from outer blanks. D works as an exponent letter like E,
// and &H and &O give hex and octal. Eight hex digits read as a signed 32-bit value, so &HFFFFFFFF
// is -1. Nine digits, or a value out of double range such as 1e999, give no number.
TEST(ValueText, WholeTextNumbers)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"750", 750.0},
        {" -12 ", -12.0},
        {"0.25", 0.25},
        {".5", 0.5},
        {"1.", 1.0},
        {"1E3", 1000.0},
        {"2.5D-1", 0.25},
        {"&HFF", 255.0},
        {"&HFF00", 65280.0},
        {"&HFFFFFFFF", -1.0},
        {"&O17", 15.0},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.2.3", std::nullopt},
        {"E5", std::nullopt},
        {"1E", std::nullopt},
        {"&H", std::nullopt},
        {"&H123456789", std::nullopt},
        {"1e999", std::nullopt},
        {"+", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_number(std::string_view(c.text)), c.value) << c.text;
}

// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4). 32768 lies one past the int16 range,
// so it gives no value.
TEST(ValueText, SixteenBitNumbersRoundHalfToEven)
{
    EXPECT_EQ(text_int16("2.5"), std::optional<std::int16_t>(2));
    EXPECT_EQ(text_int16("3.5"), std::optional<std::int16_t>(4));
    EXPECT_EQ(text_int16("32767"), std::optional<std::int16_t>(32767));
    EXPECT_EQ(text_int16("32768"), std::nullopt);
    EXPECT_EQ(text_int16("six"), std::nullopt);
}

// The result is seconds since midnight. "12:00:05" is 12*3600+5 = 43205. Two fields are hours and
// minutes, so " 9:05 " is 9*3600+5*60 = 32700. Hours above 23, minutes above 59, four fields or a
// three-digit hour give nothing.
TEST(ValueText, TimesOfDay)
{
    const struct {
        const char* text;
        std::optional<int> seconds;
    } cases[] = {
        {"12:00:05", 43205},        {"0:0:0", 0},
        {"23:59:59", 86399},        {" 9:05 ", 32700},
        {"24:00:00", std::nullopt}, {"12:60:00", std::nullopt},
        {"12:00:5x", std::nullopt}, {"", std::nullopt},
        {"12", std::nullopt},       {"12:00:00:00", std::nullopt},
        {"120:00", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_time_of_day(c.text), c.seconds) << c.text;
}

// from_ansi decodes bytes by the Windows-1252 table, as the expected string shows. split_blanks
// cuts at every single blank, so two blanks give an empty middle word, and it replaces the
// vector's old contents. trim_blanks strips only spaces, so the tabs survive.
TEST(AnsiText, DecodesWindows1252AndSplitsAtSingleBlanks)
{
    EXPECT_EQ(from_ansi("\x80 \xe4\x96"), QString::fromUtf8("€ ä–"));
    std::vector<std::string_view> words;
    split_blanks("a  b", words);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_TRUE(words[1].empty());
    split_blanks("", words);
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(trim_blanks("  \tx \t "), "\tx \t");
}

}  // namespace
