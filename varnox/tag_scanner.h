#pragma once
// Finding the tags of a tagged-log line: the first open tag, the first close
// tag. On bytes, without copying; the reader's line loop and the second pass
// both use it, so it stays inline.
#include <cstddef>
#include <string_view>

namespace lumetrix {

// Results of find_open_tag / find_close_tag.
enum tag_code : int { tag_found = 0, tag_none = -1, tag_unclosed = -2, tag_empty = -3, tag_no_line = -4 };

// find_open_tag that also tells where the line's first "<" is (npos when it
// has none): no close tag can start before it, so the close-tag search that
// follows need not read those bytes again.
inline int scan_open_tag(std::string_view line, std::size_t& pos, std::size_t& length, std::string_view& name,
                         std::size_t& first_lt)
{
    first_lt = std::string_view::npos;
    if (line.empty())
        return tag_no_line;
    const std::size_t p = line.find('<');
    first_lt = p;
    if (p == std::string_view::npos || (p + 1 < line.size() && line[p + 1] == '/')) {
        length = line.size();
        return tag_none;
    }
    pos = p;
    const std::size_t q = line.find('>', p);
    if (q == std::string_view::npos)
        return tag_unclosed;
    length = q - p - 1;
    if (length == 0)
        return tag_empty;
    name = line.substr(p + 1, length);
    return tag_found;
}

// find_close_tag for a line known to hold no "</" before from.
inline int scan_close_tag(std::string_view line, std::size_t from, std::size_t& pos, std::size_t& length,
                          std::string_view& name)
{
    if (line.empty())
        return tag_no_line;
    const std::size_t p = from < line.size() ? line.find("</", from) : std::string_view::npos;
    if (p == std::string_view::npos) {
        length = line.size();
        return tag_none;
    }
    pos = p;
    const std::size_t q = line.find('>', p);
    if (q == std::string_view::npos)
        return tag_unclosed;
    length = q - p - 1;
    name = line.substr(p + 2, length - 1);
    return tag_found;
}

// The first "<" of the line (not followed by "/") and the first ">" after it:
// pos is its 0-based offset, length the name's length, name the text between.
inline int find_open_tag(std::string_view line, std::size_t& pos, std::size_t& length, std::string_view& name)
{
    std::size_t first_lt;
    return scan_open_tag(line, pos, length, name, first_lt);
}

// The first "</" of the line and the first ">" after it: length is the name's
// length plus one (the close tag spans length + 2 bytes from pos).
inline int find_close_tag(std::string_view line, std::size_t& pos, std::size_t& length, std::string_view& name)
{
    return scan_close_tag(line, 0, pos, length, name);
}

}  // namespace lumetrix
