/*
 * Decodes single-byte text into QString, one character per byte: bytes 0x80..0x9F go through the
 * 32-entry table, and every other byte keeps its own value as the code point.
 */
#include "platform/ansi_text.h"

namespace lumetrix {

namespace {

constexpr char16_t high_block[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

inline char16_t to_char(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? high_block[b - 0x80] : char16_t(b);
}

void decode_into(QChar* out, std::string_view bytes)
{
    for (char c : bytes)
        *out++ = QChar(to_char(static_cast<unsigned char>(c)));
}

}  // namespace

char16_t ansi_char(unsigned char byte)
{
    return to_char(byte);
}

QString from_ansi(std::string_view bytes)
{
    // Left uninitialized because decode_into writes every one of the size characters.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    decode_into(text.data(), bytes);
    return text;
}

void append_ansi(QString& text, std::string_view bytes)
{
    const qsizetype start = text.size();
    // Resizes first and takes data() after, since the resize may move the buffer.
    text.resize(start + static_cast<qsizetype>(bytes.size()));
    decode_into(text.data() + start, bytes);
}

}  // namespace lumetrix
