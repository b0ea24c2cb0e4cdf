#pragma once
// What the Varnox reader knows about the loaded log: the header, the parser's
// collections, the hour index and the date, plus the chart feed's state. The
// program has one (varnox/varnox_state.h); tests make their own.
#include "varnox/log_header.h"
#include "platform/keyed_collection.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lumetrix {

// "TAG" (element name, upper case), "NAME", then "UNIT", "SCALE", "COLOR" as
// written (COLOR may be "0", added for a LINEAR field without a colour).
using tag_definition = keyed_collection<QString>;

struct parser_collections {
    keyed_collection<tag_definition> tag_defs;  // key: tag element name, upper case
    std::vector<std::string> tag_stack;         // open elements as written, innermost last
    QStringList diagram_list;                   // polar diagram names, upper case
    QStringList comment_list;                   // comment texts in file order
    keyed_collection<QString> record_kinds;     // key: record name, upper case; "LINEAR" / "POLAR"
    keyed_collection<QStringList> record_fields;  // entry 0: record name upper case, then the tag ids
    QStringList channel_list;                   // upper-case NAMEs of the chart channels, in order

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
    // Set by the viewer's Cancel; the reader stops before its next line.
    std::int16_t abort_load = 0;

    // Chart feed: repeated record times, refresh flag, DC alarm simulation.
    std::string last_rec_time;
    std::int16_t same_time_count = 0;
    std::int16_t refresh_chart = 0;
    dc_alarm_simulation dc_alarm_sim = dc_alarm_simulation::off;
};

}  // namespace lumetrix
