/*
 * Byte-level helpers for the log's text: trimming and splitting at plain blanks, a case-blind
 * prefix test and upper-casing names.
 */
#include "varnox/value_text.h"

#include "platform/ansi_text.h"

namespace lumetrix {

std::string_view trim_blanks(std::string_view text)
{
    std::size_t begin = 0, end = text.size();
    // Only the space byte counts; tabs are left in place.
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
            // The words are views into text, so text must outlive the vector.
            words.emplace_back(base + start, i - start);
            start = i + 1;
        }
    }
    // The last word is pushed after the loop, so a trailing blank yields a final empty word: "a b
    // " gives "a", "b", "".
    words.emplace_back(base + start, n - start);
}

bool starts_with_upper(std::string_view text, std::string_view prefix_upper)
{
    if (text.size() < prefix_upper.size())
        return false;
    for (std::size_t i = 0; i < prefix_upper.size(); ++i) {
        char c = text[i];
        // Only ASCII a-z are folded; the prefix itself is compared as written.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix_upper[i])
            return false;
    }
    return true;
}

QString upper_name(std::string_view bytes)
{
    // Decoded with from_ansi first, so the case change works on characters, not bytes.
    return from_ansi(bytes).toUpper();
}

}  // namespace lumetrix
