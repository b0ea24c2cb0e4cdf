#pragma once
// What the Varnox reader knows about the loaded log: the header, the parser's
// collections, the hour index and the date, plus the chart feed's state. The
// program has one (varnox/varnox_state.h); tests make their own.
#include "varnox/log_header.h"
#include "platform/keyed_collection.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumetrix {

// What one log may make the reader hold, far above any real log: real logs
// define tens of tags, a few records of tens of fields, polar records of 257
// (TIME and 256 samples) and two diagrams. A definition or data record beyond
// these is refused like a malformed line (traced with its line number and
// counted), and the rest of the log is read as usual; so memory follows the
// size of the file, never the width of a line.
namespace log_limits {
inline constexpr std::size_t record_fields = 4096;       // words of one record definition or data record
inline constexpr std::size_t all_record_fields = 65536;  // fields of all record definitions together
inline constexpr std::size_t tag_definitions = 4096;
inline constexpr std::size_t record_definitions = 4096;
inline constexpr std::size_t diagrams = 256;           // entries of the polar-diagram menu
inline constexpr std::size_t definition_text = 10000;  // a tag's NAME, UNIT, SCALE or COLOR
inline constexpr std::size_t kept_comments = 100000;   // comments kept in the comment list
}  // namespace log_limits

// Words of a text split at every single blank, as split_blanks counts them.
inline std::size_t blank_words(std::string_view text)
{
    return text.empty() ? 0 : std::size_t(std::count(text.begin(), text.end(), ' ')) + 1;
}
// More than `limit` words? A text shorter than the limit cannot hold that
// many, so the usual record is not even counted.
inline bool more_words_than(std::string_view text, std::size_t limit)
{
    return text.size() >= limit && blank_words(text) > limit;
}

// "TAG" (element name, upper case), "NAME", then "UNIT", "SCALE", "COLOR" as
// written (COLOR may be "0", added for a LINEAR field without a colour).
using tag_definition = keyed_collection<QString>;

struct parser_collections {
    keyed_collection<tag_definition> tag_defs;    // key: tag element name, upper case
    std::vector<std::string> tag_stack;           // open elements as written, innermost last
    QStringList diagram_list;                     // polar diagram names, upper case
    QStringList comment_list;                     // comment texts in file order
    keyed_collection<QString> record_kinds;       // key: record name, upper case; "LINEAR" / "POLAR"
    keyed_collection<QStringList> record_fields;  // entry 0: record name upper case, then the tag ids
    QStringList channel_list;                     // upper-case NAMEs of the chart channels, in order

    void clear()
    {
        tag_defs.clear();
        tag_stack.clear();
        diagram_list.clear();
        comment_list.clear();
        record_kinds.clear();
        record_fields.clear();
        channel_list.clear();
    }
};

// The Simulation menu's DC alarm level simulation: the record's first and
// fourth values as logged, doubled ("--1") or halved ("+1").
enum class dc_alarm_simulation : std::int16_t { off = 0, doubled = 1, halved = 2 };

struct varnox_log {
    log_header header;
    parser_collections parser;
    // File position (1-based) of the start of the line holding the first
    // record of each hour of the day; 0 = no record in that hour.
    std::array<std::int64_t, 24> hour_index{};
    // The log's day (serial date), 0 when neither the name nor LOGDATE gave one.
    double log_date = 0;
    double log_file_length = 0;

    // Chart feed: repeated record times, refresh flag, DC alarm simulation.
    std::string last_rec_time;
    std::int16_t same_time_count = 0;
    std::int16_t refresh_chart = 0;
    dc_alarm_simulation dc_alarm_sim = dc_alarm_simulation::off;
};

}  // namespace lumetrix
