#pragma once
// The reader of Varnox tagged logs (.xlg): one pass over the file, line by
// line, on bytes. It finds the elements (nested, over several lines, with
// comments), hands each whole one to the element semantics, which fill the
// loaded log and feed the chart, and keeps the window's load state, progress
// and comments up to date.
#include "platform/line_reader.h"
#include "varnox/chart_feed.h"
#include "varnox/element_semantics.h"
#include "varnox/event_pacer.h"
#include "varnox/varnox_log.h"

#include <QString>
#include <cstdint>
#include <string_view>

namespace lumetrix {

class strip_chart_model;
class varnox_reader_host;

enum class load_result {
    loaded,         // read to the end of the file
    cancelled,      // stopped by Cancel (or the program ending); rows so far stay
    ended_early,    // a failure at the top level or inside HEADER ended the reading
    declined,       // the user cancelled the question on a name without a date
    bad_file_date,  // the name begins with a number that is not a valid date
    open_failed,    // the file could not be opened
};

class tagged_reader {
public:
    tagged_reader(varnox_log& log, strip_chart_model& chart, varnox_reader_host& host);

    // Loads the log at path into the chart and the window. Nothing of the
    // window or the loaded log changes when the load is refused (declined,
    // bad date, file not openable).
    load_result open_logfile(const QString& path);

    void reset_parser();

    chart_feed& feed() { return feed_; }
    event_pacer& pacer() { return pacer_; }
    bool loading() const { return loading_; }

    static constexpr int max_depth = 256;
    static constexpr std::size_t max_content = 10000;

private:
    enum parse_result : int { parse_closed = 0, parse_failed = -1, parse_none = 1 };
    int parse_element(std::string_view& line, std::string_view expected, std::int64_t open_line_pos, int depth);
    int failure_exit(std::string_view& line, const char* why);
    bool read_next_line(std::string_view& line);
    bool header_open() const;

    varnox_log& log_;
    strip_chart_model& chart_;
    varnox_reader_host& host_;
    event_pacer pacer_;
    chart_feed feed_;
    element_semantics elements_;
    line_reader file_;
    std::int64_t line_pos_ = 0;  // 1-based position of the line being examined
    std::int64_t last_progress_ = -1;
    bool loading_ = false;
    bool header_stop_ = false;
    const char* stop_why_ = "";  // why the reading ended early
};

}  // namespace lumetrix
