#pragma once
// The reader of Varnox tagged logs (.xlg): one pass over the file, line by
// line, on bytes. It finds the elements (nested, over several lines, with
// comments), hands each whole one to the element semantics, which fill the
// loaded log and feed the chart, and keeps the window's load state, progress
// and comments up to date.
//
// A load is a job the window advances in steps from its event loop: every
// open element keeps its content on a stack of its own, so a step may end
// between any two lines, at any depth, and Cancel, a click or a close is
// handled between steps, never inside the reader.
#include "platform/line_reader.h"
#include "platform/load_status.h"
#include "varnox/chart_feed.h"
#include "varnox/element_semantics.h"
#include "varnox/varnox_log.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// How much one step may do before it hands control back. 0 means no limit;
// a step always reads at least one line.
struct step_budget {
    std::int64_t lines = 0;
    std::int64_t bytes = 0;
    int milliseconds = 0;
};

class tagged_reader {
public:
    tagged_reader(varnox_log& log, strip_chart_model& chart, varnox_reader_host& host);

    // Settles everything that can refuse the load (the questions included)
    // before anything of the window or the loaded log changes; then gets them
    // ready and opens the file. `loaded` means the load has started: step()
    // reads it. Any other result: nothing changed.
    load_result begin_load(const QString& path);
    // Reads on until the budget is spent, the file ends, the load is
    // cancelled or the reading fails. After the load has ended it does
    // nothing and says how it ended.
    load_status step(const step_budget& budget = {});
    // Stops the load before its next line (takes effect at the next step).
    void cancel();
    // A whole load in one go (tests, benchmarks, fuzzing).
    load_result open_logfile(const QString& path);

    bool loading() const { return loading_; }
    // Cancel was asked for and the load has not yet ended.
    bool abort_load() const { return abort_load_; }
    // How the last load ended (loaded, cancelled or ended_early).
    load_result result() const { return result_; }
    // Lines read by the load so far.
    std::int64_t lines_read() const { return lines_read_; }

    void reset_parser();

    chart_feed& feed() { return feed_; }
    const element_semantics& elements() const { return elements_; }

    static constexpr int max_depth = 256;
    static constexpr std::size_t max_content = 10000;
    // What one element may gather from all its lines together: as much as one
    // line may hold, so no single line loses what the format allows it.
    static constexpr std::size_t max_held_content = 64u * 1024 * 1024;

private:
    enum parse_result : int { parse_closed = 0, parse_failed = -1, parse_none = 1 };
    // One open element: its content so far and the position of its open tag's line.
    struct open_element {
        std::string content;
        std::int64_t open_pos = 0;
    };
    load_status finish(load_status how);
    void open_child(std::string_view name);
    int failure_exit(const char* why);
    // The innermost element fails: it is lost and its parent reads on. false
    // when it is the top level, whose failure ends the reading.
    bool fail_innermost(const char* why);
    void close_innermost();
    void add_comment(std::string_view text);
    void say_nothing_drawn(bool read_to_end);
    bool read_next_line(std::string_view& line);
    bool budget_spent(const step_budget& budget);
    bool header_open() const;

    varnox_log& log_;
    strip_chart_model& chart_;
    varnox_reader_host& host_;
    chart_feed feed_;
    element_semantics elements_;
    line_reader file_;
    // The open elements, outermost (the top level, named "") first. Entries
    // past depth_ are kept for their buffers.
    std::vector<open_element> open_;
    std::size_t depth_ = 0;
    // The innermost element's child has just ended with this result
    // (parse_none: no child pending, the loop starts at its top).
    int child_result_ = parse_none;
    std::string_view line_;      // the not yet examined rest of the current line
    std::int64_t line_pos_ = 0;  // 1-based position of the line being examined
    std::int64_t last_progress_ = -1;
    std::int64_t lines_read_ = 0;
    // Step accounting.
    std::int64_t step_lines_ = 0, step_bytes_ = 0, unclocked_bytes_ = 0;
    unsigned unclocked_lines_ = 0;
    QElapsedTimer step_clock_;
    QString progress_text_;  // the last progress text shown
    QString file_name_;
    bool comments_full_ = false;
    bool loading_ = false;
    bool abort_load_ = false;
    bool header_stop_ = false;
    load_result result_ = load_result::loaded;
    const char* stop_why_ = "";  // why the reading ended early
};

}  // namespace lumetrix
