// Windows-1252 bytes to text.
#include "platform/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace lumetrix;

namespace {

// Each byte is checked through ansi_char and, as a one-byte text, through from_ansi, so both paths
// must agree with the table.
TEST(AnsiText, CodePageTable)
{
    const struct {
        unsigned char byte;
        char16_t expected;
    } cases[] = {
        {0x00, 0x0000},
        {0x41, u'A'},
        {0x7F, 0x007F},
        {0x80, u'€'},
        {0x82, u'‚'},
        {0x83, u'ƒ'},
        {0x85, u'…'},
        {0x8A, u'Š'},
        {0x8C, u'Œ'},
        {0x8E, u'Ž'},
        {0x91, u'‘'},
        {0x94, u'”'},
        {0x96, u'–'},
        {0x97, u'—'},
        {0x99, u'™'},
        {0x9C, u'œ'},
        {0x9F, u'Ÿ'},
        {0xA0, 0x00A0},
        {0xB0, u'°'},
        {0xE4, u'ä'},
        {0xFF, u'ÿ'},
        // Unassigned in the code page: the byte's own C1 code point.
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ansi_char(c.byte), c.expected) << int(c.byte);
        const char byte = static_cast<char>(c.byte);
        EXPECT_EQ(from_ansi(std::string_view(&byte, 1)), QString(QChar(c.expected))) << int(c.byte);
    }
}

TEST(AnsiText, WholeTextsAndAppending)
{
    // The literal is split so that "C" is not read as a further hex digit of "\xB0".
    EXPECT_EQ(from_ansi("Temp 85\xB0"
                        "C \x80 \x9C"),
              QString::fromUtf8("Temp 85°C € œ"));
    EXPECT_EQ(from_ansi(""), QString());
    // A NUL byte inside the text is kept, so from_ansi converts by the given length and not only
    // up to the first NUL.
    const std::string with_nul("a\0b", 3);
    EXPECT_EQ(from_ansi(with_nul).size(), 3);

    QString text = QStringLiteral("ab");
    // Each call converts only its own bytes and appends them; an empty text leaves the string
    // unchanged.
    append_ansi(text, "\x80x");
    append_ansi(text, "");
    append_ansi(text, "\xE4");
    EXPECT_EQ(text, QString::fromUtf8("ab€xä"));
}

}  // namespace
