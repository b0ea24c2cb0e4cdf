/*
 * Reads a tagged log in resumable steps. begin_load settles every refusal, opens the file and
 * resets the parser, chart and reading state. step then reads lines until its budget is spent or
 * the file ends, and finish closes the file, sets the result and gives the window back. Nesting is
 * kept without recursion: open_ holds one buffer per depth, tag_stack the names of the open
 * elements, and child_result_ carries a child's end to its parent's next pass. Each closed element
 * goes, with its content and opening position, to elements_; open_logfile runs the same load to
 * its end.
 */
#include "varnox/tagged_reader.h"

#include "app/log_names.h"
#include "instruments/strip_chart_model.h"
#include "platform/ansi_text.h"
#include "platform/debug_trace.h"
#include "platform/event_loop.h"
#include "platform/number_text.h"
#include "varnox/reader_host.h"
#include "varnox/tag_scanner.h"
#include "varnox/value_text.h"

#include <algorithm>

namespace lumetrix {

namespace {

// Only spaces are removed, and only from the end.
std::string_view trim_end_blanks(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.substr(0, end);
}

// Said after the progress when definitions or records were refused.
QString refused_text(int refused)
{
    return refused == 1 ? QStringLiteral(" (1 definition or record refused: too large)")
                        : QStringLiteral(" (%1 definitions or records refused: too large)").arg(refused);
}

// Joins piece directly onto the content and trims spaces off both ends of the whole, so the
// content never starts or ends with a blank and a blank at the start of piece becomes the
// separator: "ab" + " cd " gives "ab cd".
void append_trimmed(std::string& content, std::string_view piece)
{
    content.append(piece);
    std::size_t begin = 0;
    while (begin < content.size() && content[begin] == ' ')
        ++begin;
    std::size_t end = content.size();
    while (end > begin && content[end - 1] == ' ')
        --end;
    content.resize(end);
    content.erase(0, begin);
}

}  // namespace

tagged_reader::tagged_reader(varnox_log& log, strip_chart_model& chart, varnox_reader_host& host)
    : log_(log), chart_(chart), host_(host), feed_(log, chart, host), elements_(log, chart, host, feed_)
{}

load_result tagged_reader::begin_load(const QString& path)
{
    if (loading_)
        return load_result::declined;  // one load at a time

    // Everything that can refuse the load is settled before anything of the
    // window or of the loaded log changes.
    const QString name = get_filename(path);
    double date = 0;
    // A name beginning with a number must begin with a valid YYYYMMDD date; a name without one
    // goes on only when the answer is not Cancel, with log date 0.
    if (leading_number(name) != 0) {
        const auto file_date = get_filedate(name.left(8));
        if (!file_date) {
            host_.message(join_lines({QStringLiteral("The file name does not begin with a valid date (YYYYMMDD):"),
                                      name, QStringLiteral("The log is not loaded.")}),
                          msg_buttons::ok, title_notification);
            return load_result::bad_file_date;
        }
        date = *file_date;
    } else {
        const msg_result answer =
            host_.message(join_lines({QStringLiteral("Filename does not contain a date string !"),
                                      QStringLiteral("It seems that this filename is not created by Logger Software."),
                                      QStringLiteral("Continue with OK can cause unwanted effects !")}),
                          msg_buttons::ok_cancel, title_notification);
        if (answer == msg_result::cancel)
            return load_result::declined;
    }
    if (!file_.open(path)) {
        host_.message(join_lines({QStringLiteral("The log file cannot be opened:"), path, file_.error()}),
                      msg_buttons::ok, title_notification);
        return load_result::open_failed;
    }

    // From here the load is under way: hour index, log date and parser are reset, the chart is
    // emptied and the window is switched to loading before any line is read.
    log_.hour_index.fill(0);
    log_.log_date = date;
    file_name_ = name;
    host_.prepare_load(path);
    host_.set_load_enabled(false);
    host_.set_busy_pointer(true);
    loading_ = true;
    abort_load_ = false;
    host_.set_cancel_visible(true);
    reset_parser();
    chart_.RemoveAllChannels();
    chart_.ClearData();
    log_.log_file_length = static_cast<double>(file_.size());
    // -1 matches no percentage, so the first line read always shows progress.
    last_progress_ = -1;
    progress_text_.clear();
    lines_read_ = 0;
    header_stop_ = false;
    stop_why_ = "";
    result_ = load_result::loaded;
    line_ = std::string_view();
    depth_ = 0;
    // open_ keeps its buffers between loads; slot 0 holds the text outside any element and must
    // exist before step reads it.
    if (open_.empty())
        open_.emplace_back();
    open_[0].content.clear();
    open_[0].open_pos = 0;
    child_result_ = parse_none;
    return load_result::loaded;
}

void tagged_reader::cancel()
{
    if (loading_)
        abort_load_ = true;
}

load_result tagged_reader::open_logfile(const QString& path)
{
    const load_result begun = begin_load(path);
    if (begun != load_result::loaded)
        return begun;
    // Steps run until one returns other than reading; finish has then set result_.
    while (step() == load_status::reading) {
    }
    return result_;
}

load_status tagged_reader::finish(load_status how)
{
    file_.close();
    line_ = std::string_view();
    if (how == load_status::failed) {
        result_ = load_result::ended_early;
        // line_pos_ is one-based, so line_pos_ - 1 is the byte where the failing line began; a
        // failure with HEADER open is named as such instead of by its own reason.
        progress_text_ =
            QStringLiteral("log read only up to byte %1: %2")
                .arg(line_pos_ > 0 ? line_pos_ - 1 : 0)
                .arg(header_stop_ ? QStringLiteral("error inside HEADER") : QString::fromLatin1(stop_why_));
        host_.set_progress_text(progress_text_);
    } else if (how == load_status::cancelled) {
        result_ = load_result::cancelled;
    } else {
        result_ = load_result::loaded;
    }
    if (elements_.refused() > 0)
        host_.set_progress_text(progress_text_ + refused_text(elements_.refused()));
    // A cancelled load says nothing; a failed or finished one that gave the chart no row is
    // explained.
    if (how != load_status::cancelled && chart_.RowCount() == 0)
        say_nothing_drawn(how == load_status::done);
    loading_ = false;
    host_.set_cancel_visible(false);
    host_.set_busy_pointer(false);
    host_.set_load_enabled(true);
    abort_load_ = false;
    feed_.chart_end_update();
    return how;
}

void tagged_reader::say_nothing_drawn(bool read_to_end)
{
    // A file that gives no row is not "loaded" without a word: say what it held.
    int linear = 0;
    // Counts the record definitions of kind LINEAR; the comparison adds as 0 or 1.
    for (const QString& kind : log_.parser.record_kinds)
        linear += kind == QLatin1String("LINEAR");
    const QString found = QStringLiteral("%1 lines read; %2 record definitions, %3 of them LINEAR; %4 data records")
                              .arg(grouped_number(lines_read_), grouped_number(log_.parser.record_kinds.count()),
                                   grouped_number(linear), grouped_number(elements_.data_records()));
    QStringList lines{QStringLiteral("No record of this log could be drawn:"), file_name_, found};
    if (elements_.refused() > 0)
        lines.append(refused_text(elements_.refused()).trimmed());
    host_.message(join_lines(lines), msg_buttons::ok, title_notification);
    // The status bar text is set only when the whole file was read; after a failure it keeps the
    // byte position.
    if (read_to_end)
        host_.set_progress_text(QStringLiteral("no record drawn (%1 lines, %2 data records)")
                                    .arg(grouped_number(lines_read_), grouped_number(elements_.data_records())));
}

void tagged_reader::reset_parser()
{
    log_.parser.clear();
    elements_.reset();
    comments_full_ = false;
}

bool tagged_reader::read_next_line(std::string_view& line)
{
    const std::int64_t start = file_.position();
    if (!file_.read_line(line))
        return false;
    // One-based byte position of the line start, used for open positions and the failure text.
    line_pos_ = start + 1;
    ++lines_read_;
    if (file_.last_line_cut())
        debug_trace(QStringLiteral("line at byte %1 cut to %2 bytes").arg(start).arg(line.size()));
    // The share of the whole file read so far, whatever element the line is in.
    if (log_.log_file_length > 0) {
        const double read = double(file_.position());
        // Example: 512 of 2048 bytes read gives 25, shown as "25 %"; 0 shows as " %". The text
        // changes only when the rounded percent does.
        const auto percent = static_cast<std::int64_t>(round_half_even_as_double(read * 100.0 / log_.log_file_length));
        if (percent != last_progress_) {
            last_progress_ = percent;
            progress_text_ = (percent == 0 ? QString() : QString::number(percent)) + QStringLiteral(" %");
            host_.set_progress_text(progress_text_);
        }
    }
    // The counters use file positions, so blanks trimmed here still count as bytes read.
    line = trim_blanks(line);
    const std::int64_t bytes = file_.position() - start;
    ++step_lines_;
    step_bytes_ += bytes;
    ++unclocked_lines_;
    unclocked_bytes_ += bytes;
    return true;
}

bool tagged_reader::budget_spent(const step_budget& budget)
{
    if (step_lines_ == 0)
        return false;  // every step reads at least one line
    if (feed_.take_yield_request())
        return true;  // the chart was redrawn: let the window paint it
    // A limit of zero or less is not applied; any limit reached ends the step before the next line
    // is read.
    if (budget.lines > 0 && step_lines_ >= budget.lines)
        return true;
    if (budget.bytes > 0 && step_bytes_ >= budget.bytes)
        return true;
    if (budget.milliseconds > 0) {
        // Reading the clock costs more than a short line: look at it every
        // 16th line, or once a quarter megabyte has been read.
        if ((unclocked_lines_ & 15) != 0 && unclocked_bytes_ < (std::int64_t(1) << 18))
            return false;
        unclocked_lines_ = 0;
        unclocked_bytes_ = 0;
        if (step_clock_.elapsed() >= budget.milliseconds)
            return true;
    }
    return false;
}

bool tagged_reader::header_open() const
{
    // HEADER in any letter case on any open level; the size check rules out longer names that only
    // start with it.
    for (const std::string& open : log_.parser.tag_stack)
        if (open.size() == 6 && starts_with_upper(open, "HEADER"))
            return true;
    return false;
}

void tagged_reader::open_child(std::string_view name)
{
    log_.parser.tag_stack.emplace_back(name);
    ++depth_;
    // depth_ grows by one at a time, so one more slot is always enough.
    if (open_.size() <= depth_)
        open_.emplace_back();
    open_element& e = open_[depth_];
    e.content.clear();
    // The one-based position of the line that opened the element, handed on when it closes.
    e.open_pos = line_pos_;
}

int tagged_reader::failure_exit(const char* why)
{
    // The last failure is the one that ended the reading at the top level.
    stop_why_ = why;
    // The rest of the line is dropped, so reading resumes with the next line, and the failing
    // element's name is taken off the tag stack.
    line_ = std::string_view();
    if (!log_.parser.tag_stack.empty())
        log_.parser.tag_stack.pop_back();
    return parse_failed;
}

bool tagged_reader::fail_innermost(const char* why)
{
    failure_exit(why);
    // At depth 0 there is no element to give up, so the caller ends the load; otherwise only the
    // innermost element is dropped and its parent hears of it on its next pass.
    if (depth_ == 0)
        return false;
    close_innermost();
    child_result_ = parse_failed;
    return true;
}

void tagged_reader::add_comment(std::string_view text_bytes)
{
    const QString text = from_ansi(text_bytes);
    // The box keeps only its last lines anyway; the list stops growing.
    if (std::size_t(log_.parser.comment_list.size()) < log_limits::kept_comments) {
        // Every comment still reaches the host; only the kept list stops at kept_comments, traced
        // once per load.
        log_.parser.comment_list.append(text);
    } else if (!comments_full_) {
        comments_full_ = true;
        debug_trace(QStringLiteral("Parser, line %1: comment list full at %2 comments")
                        .arg(lines_read_)
                        .arg(log_limits::kept_comments));
    }
    host_.add_comment(text);
}

void tagged_reader::close_innermost()
{
    // Big buffers are not kept for the next element at this depth.
    std::string& content = open_[depth_].content;
    // Capacity above four times max_content is released; a smaller buffer keeps its capacity for
    // the next element at this depth.
    if (content.capacity() > 4 * max_content)
        std::string().swap(content);
    --depth_;
}

load_status tagged_reader::step(const step_budget& budget)
{
    if (!loading_) {
        // After the load has ended, step only reports how it ended; loaded counts as done.
        switch (result_) {
        case load_result::cancelled: return load_status::cancelled;
        case load_result::ended_early: return load_status::failed;
        default: return load_status::done;
        }
    }
    // Counters are per step; the budget covers only the lines this call reads.
    step_lines_ = 0;
    step_bytes_ = 0;
    unclocked_lines_ = 0;
    unclocked_bytes_ = 0;
    if (budget.milliseconds > 0)
        step_clock_.start();

    for (;;) {
        // Taken again on every pass, since open_child can grow open_ and move its elements.
        open_element& here = open_[depth_];
        std::size_t close_from = 0;
        if (child_result_ == parse_none) {
            // The top of the innermost element's reading loop.
            if (abort_load_ || program_ending())
                return finish(load_status::cancelled);
            if (line_.empty()) {
                // The budget is looked at only before a new line is read, so a step never stops
                // inside a line and the next step resumes with line_ empty.
                if (budget_spent(budget))
                    return load_status::reading;
                if (!read_next_line(line_))
                    return finish(load_status::done);
            }

            std::size_t open_pos = 0, open_len = 0;
            std::string_view tname;
            if (scan_open_tag(line_, open_pos, open_len, tname, close_from) != tag_found) {
                // No open tag: close tags are searched from the first "<", which scan_open_tag
                // found, or nowhere when the line has none.
                if (close_from == std::string_view::npos)
                    close_from = line_.size();
            } else {
                close_from = 0;  // the line is replaced by what follows the tag
                if (open_pos > 0) {
                    append_trimmed(here.content, line_.substr(0, open_pos));
                    // Text before an open tag is checked against max_held_content after it is
                    // gathered.
                    if (here.content.size() > max_held_content) {
                        if (!fail_innermost("an element holds too much text"))
                            return finish(load_status::failed);
                        continue;
                    }
                }
                // Skips "<", the name and ">": "<a>5</a>" leaves "5</a>".
                line_ = line_.substr(open_pos + open_len + 2);
                if (starts_with_upper(tname, "#--")) {
                    // ignored
                } else if (starts_with_upper(tname, "!--")) {
                    // "<!-->" and "<!--->" are too short to hold a text: nothing.
                    if (tname.size() >= 5 && tname.substr(tname.size() - 2) == "--")
                        add_comment(tname.substr(3, tname.size() - 5));
                } else {
                    open_child(tname);
                    // open_child has already pushed the name and grown depth_; failure_exit pops
                    // the name and the depth is taken back here.
                    if (depth_ > std::size_t(max_depth)) {
                        // Too deep: the child fails before it reads anything.
                        failure_exit("elements nested too deep");
                        --depth_;
                        child_result_ = parse_failed;
                    }
                    // The child starts at the top of its own pass with the rest of the line.
                    continue;
                }
            }
        } else {
            // Back in this element after its child ended.
            const int c = child_result_;
            child_result_ = parse_none;
            // The failed child's name is already off the stack, so this looks at the elements
            // still open around it; with HEADER among them the load ends, otherwise only that
            // child is dropped and reading goes on.
            if (c == parse_failed && header_open()) {
                header_stop_ = true;
                return finish(load_status::failed);
            }
        }

        std::size_t close_pos = 0, close_len = 0;
        std::string_view cname;
        const int r2 = scan_close_tag(line_, close_from, close_pos, close_len, cname);
        if (r2 == tag_none || r2 == tag_unclosed) {
            // A "</" without ">" is content too, so such a line cannot stall the reader.
            // Content that would be too long fails without being gathered first.
            const std::string_view piece = here.content.empty() ? trim_blanks(line_) : trim_end_blanks(line_);
            // The size is checked with the piece as it would be trimmed, before appending, so
            // oversized text is never gathered.
            if (here.content.size() + piece.size() > max_content) {
                if (!fail_innermost(depth_ == 0 ? "too much text outside any element (not a Varnox log?)"
                                                : "an element holds too much text"))
                    return finish(load_status::failed);
                continue;
            }
            append_trimmed(here.content, line_);
            line_ = std::string_view();
        } else if (r2 == tag_found) {
            const std::string_view expected =
                depth_ == 0 ? std::string_view() : std::string_view(log_.parser.tag_stack.back());
            // A close tag at depth 0, or one naming other than the innermost open element (exact
            // bytes), gives up the innermost element.
            if (depth_ == 0 || cname != expected) {
                if (!fail_innermost("unexpected close tag"))
                    return finish(load_status::failed);
                continue;
            }
            std::string_view element_content;
            // Content lying wholly on the closing line is passed as a view into that line, without
            // copying.
            if (here.content.empty()) {
                element_content = trim_blanks(line_.substr(0, close_pos));
            } else {
                append_trimmed(here.content, line_.substr(0, close_pos));
                element_content = here.content;
            }
            elements_.set_line(lines_read_);
            elements_.process_element(cname, element_content, here.open_pos);
            if (!log_.parser.tag_stack.empty())
                log_.parser.tag_stack.pop_back();
            // Goes past "</name>": close_len is the name's length plus one, so close_pos +
            // close_len + 2 is just past ">"; for "5</a> x" that is 1 + 2 + 2 = 5, leaving "x".
            line_ = trim_blanks(line_.substr(close_pos + close_len + 2));
            close_innermost();
            // The parent picks this up on its next pass and searches the rest of the line for its
            // own close tag.
            child_result_ = parse_closed;
        }
        // Otherwise (a close tag without ">" that is not the first "</", or no
        // line): the loop goes on with the same line.
    }
}

}  // namespace lumetrix
