/*
 * Byte-level helpers for log text: a one-to-one Windows-1252 decoder, blank trimming and splitting
 * that return views into the caller's bytes, and an ASCII case-blind prefix test. Only from_ansi
 * and upper_name build new strings.
 */
#include "varnox/ansi_text.h"

namespace lumetrix {

namespace {
// 0x80..0x9F of Windows-1252; the unassigned ones keep their C1 value.
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}  // namespace

QString from_ansi(std::string_view bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the text is sized once and every slot is written
    // below.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Only 0x80..0x9F go through the table; every other byte keeps its value as the code
        // point.
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(cp1252_high[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

std::string_view trim_blanks(std::string_view text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.substr(begin, end - begin);
}

void split_blanks(std::string_view text, std::vector<std::string_view>& words)
{
    words.clear();
    if (text.empty())
        return;
    // Words of a record are a few bytes: a plain loop beats a library search per word.
    const char* const base = text.data();
    const std::size_t n = text.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (base[i] == ' ') {
            words.emplace_back(base + start, i - start);
            start = i + 1;
        }
    }
    // The part after the last blank is always added, so a trailing blank yields a final empty
    // word.
    words.emplace_back(base + start, n - start);
}

bool starts_with_upper(std::string_view text, std::string_view prefix_upper)
{
    if (text.size() < prefix_upper.size())
        return false;
    for (std::size_t i = 0; i < prefix_upper.size(); ++i) {
        char c = text[i];
        // Only the text is folded; the prefix is compared as given.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix_upper[i])
            return false;
    }
    return true;
}

QString upper_name(std::string_view bytes)
{
    // Unlike starts_with_upper, this folds all of Unicode, after decoding.
    return from_ansi(bytes).toUpper();
}

}  // namespace lumetrix
