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

namespace lumetrix {

namespace {

// Keeps the window's load state right on every way out of a load.
class load_state_guard {
public:
    load_state_guard(varnox_reader_host& host, bool& loading) : host_(host), loading_(loading)
    {
        host_.set_load_enabled(false);
        host_.set_busy_pointer(true);
        loading_ = true;
    }
    ~load_state_guard()
    {
        loading_ = false;
        host_.set_cancel_visible(false);
        host_.set_busy_pointer(false);
        host_.set_load_enabled(true);
    }
    load_state_guard(const load_state_guard&) = delete;
    load_state_guard& operator=(const load_state_guard&) = delete;

private:
    varnox_reader_host& host_;
    bool& loading_;
};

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
    : log_(log), chart_(chart), host_(host), feed_(log, chart, host, pacer_), elements_(log, chart, host, feed_)
{
}

load_result tagged_reader::open_logfile(const QString& path)
{
    if (loading_)
        return load_result::declined;  // one load at a time

    // Everything that can refuse the load is settled before anything of the
    // window or of the loaded log changes.
    const QString name = get_filename(path);
    double date = 0;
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

    log_.hour_index.fill(0);
    log_.log_date = date;
    host_.prepare_load(path);
    load_result result = load_result::loaded;
    {
        load_state_guard guard(host_, loading_);
        host_.set_cancel_visible(true);
        reset_parser();
        chart_.RemoveAllChannels();
        chart_.ClearData();
        log_.log_file_length = static_cast<double>(file_.size());
        last_progress_ = -1;
        header_stop_ = false;
        stop_why_ = "";
        pacer_.restart();

        std::string_view line;
        const int r = parse_element(line, std::string_view(), 0, 0);
        file_.close();
        if (r == parse_failed) {
            result = load_result::ended_early;
            host_.set_progress_text(QStringLiteral("log read only up to byte %1: %2")
                                          .arg(line_pos_ > 0 ? line_pos_ - 1 : 0)
                                          .arg(header_stop_ ? QStringLiteral("error inside HEADER")
                                                            : QString::fromLatin1(stop_why_)));
        } else if (log_.abort_load || program_ending()) {
            result = load_result::cancelled;
        }
    }
    log_.abort_load = 0;
    feed_.chart_end_update();
    return result;
}

void tagged_reader::reset_parser()
{
    log_.parser.clear();
    elements_.definitions_changed();
}

bool tagged_reader::read_next_line(std::string_view& line)
{
    const std::int64_t start = file_.position();
    if (!file_.read_line(line))
        return false;
    line_pos_ = start + 1;
    if (file_.last_line_cut())
        debug_trace(QStringLiteral("line at byte %1 cut to %2 bytes").arg(start).arg(line.size()));
    // The share of the whole file read so far, whatever element the line is in.
    if (log_.log_file_length > 0) {
        const double read = double(file_.position());
        const auto percent = static_cast<std::int64_t>(round_half_even_as_double(read * 100.0 / log_.log_file_length));
        if (percent != last_progress_) {
            last_progress_ = percent;
            host_.set_progress_text((percent == 0 ? QString() : QString::number(percent)) + QStringLiteral(" %"));
        }
    }
    line = trim_blanks(line);
    pacer_.maybe_turn(static_cast<std::size_t>(file_.position() - start));
    return true;
}

bool tagged_reader::header_open() const
{
    for (const std::string& open : log_.parser.tag_stack)
        if (open.size() == 6 && starts_with_upper(open, "HEADER"))
            return true;
    return false;
}

int tagged_reader::failure_exit(std::string_view& line, const char* why)
{
    // The last failure is the one that ended the reading at the top level.
    stop_why_ = why;
    line = std::string_view();
    if (!log_.parser.tag_stack.empty())
        log_.parser.tag_stack.pop_back();
    return parse_failed;
}

int tagged_reader::parse_element(std::string_view& line, std::string_view expected, std::int64_t open_line_pos,
                                 int depth)
{
    if (depth > max_depth)
        return failure_exit(line, "elements nested too deep");
    std::string content;
    for (;;) {
        if (log_.abort_load || program_ending())
            return parse_none;
        if (line.empty() && !read_next_line(line))
            return parse_none;

        std::size_t open_pos = 0, open_len = 0, close_from = 0;
        std::string_view tname;
        if (scan_open_tag(line, open_pos, open_len, tname, close_from) != tag_found) {
            if (close_from == std::string_view::npos)
                close_from = line.size();
        } else {
            close_from = 0;  // the line is replaced by what follows the tag
            if (open_pos > 0)
                append_trimmed(content, line.substr(0, open_pos));
            line = line.substr(open_pos + open_len + 2);
            if (starts_with_upper(tname, "#--")) {
                // ignored
            } else if (starts_with_upper(tname, "!--")) {
                // "<!-->" and "<!--->" are too short to hold a text: nothing.
                if (tname.size() >= 5 && tname.substr(tname.size() - 2) == "--") {
                    const QString text = from_ansi(tname.substr(3, tname.size() - 5));
                    log_.parser.comment_list.append(text);
                    host_.add_comment(text);
                }
            } else {
                const std::string child(tname);
                log_.parser.tag_stack.push_back(child);
                const int c = parse_element(line, child, line_pos_, depth + 1);
                if (c == parse_none)
                    return parse_none;
                if (c == parse_failed && header_open()) {
                    header_stop_ = true;
                    return parse_failed;
                }
            }
        }

        std::size_t close_pos = 0, close_len = 0;
        std::string_view cname;
        const int r2 = scan_close_tag(line, close_from, close_pos, close_len, cname);
        if (r2 == tag_none || r2 == tag_unclosed) {
            // A "</" without ">" is content too, so such a line cannot stall the reader.
            append_trimmed(content, line);
            line = std::string_view();
            if (content.size() > max_content)
                return failure_exit(line, depth == 0 ? "too much text outside any element (not a Varnox log?)"
                                                     : "an element holds too much text");
        } else if (r2 == tag_found) {
            if (cname != expected || expected.empty())
                return failure_exit(line, "unexpected close tag");
            std::string_view element_content;
            if (content.empty()) {
                element_content = trim_blanks(line.substr(0, close_pos));
            } else {
                append_trimmed(content, line.substr(0, close_pos));
                element_content = content;
            }
            elements_.process_element(cname, element_content, open_line_pos);
            if (!log_.parser.tag_stack.empty())
                log_.parser.tag_stack.pop_back();
            line = trim_blanks(line.substr(close_pos + close_len + 2));
            return parse_closed;
        }
    }
}

}  // namespace lumetrix
