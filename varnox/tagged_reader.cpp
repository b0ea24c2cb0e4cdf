#include "varnox/tagged_reader.h"

#include "app/log_names.h"
#include "instruments/strip_chart_model.h"
#include "platform/ansi_text.h"
#include "platform/debug_trace.h"
#include "platform/event_loop.h"
#include "platform/number_text.h"
#include "varnox/reader_host.h"
#include "varnox/value_text.h"

#include <QHash>
#include <bit>
#include <cstring>

namespace lumetrix {

// ---------------------------------------------------------------- tags

namespace {

// find_open_tag that also tells where the line's first "<" is (npos when it
// has none): no close tag can start before it, so the close-tag search that
// follows need not read those bytes again.
int scan_open_tag(std::string_view line, std::size_t& pos, std::size_t& length, std::string_view& name,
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

// The leading digits of the eight bytes at p (0 to 8 of them) and their
// whole number, without a loop: a record's values are short numbers of
// random length, whose end a byte loop's branch keeps mispredicting.
unsigned leading_digits8(const char* p, std::uint64_t& value)
{
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        x = __builtin_bswap64(x);  // p[0] in the low byte
    x ^= 0x3030303030303030u;      // the digits become 0..9
    const std::uint64_t non_digit = (((x & 0x7F7F7F7F7F7F7F7Fu) + 0x7676767676767676u) | x) & 0x8080808080808080u;
    const unsigned n = non_digit ? static_cast<unsigned>(std::countr_zero(non_digit)) / 8 : 8;
    if (n == 0) {
        value = 0;
        return 0;
    }
    // Zeros in front of the digits, then pairs, quads and the whole eight.
    x <<= 8 * (8 - n);
    x = x * 10 + (x >> 8);
    x = (((x & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
         (((x >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
        32;
    value = x;
    return n;
}

// find_close_tag for a line known to hold no "</" before from.
int scan_close_tag(std::string_view line, std::size_t from, std::size_t& pos, std::size_t& length,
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

}  // namespace

int find_open_tag(std::string_view line, std::size_t& pos, std::size_t& length, std::string_view& name)
{
    std::size_t first_lt;
    return scan_open_tag(line, pos, length, name, first_lt);
}

int find_close_tag(std::string_view line, std::size_t& pos, std::size_t& length, std::string_view& name)
{
    return scan_close_tag(line, 0, pos, length, name);
}

// ---------------------------------------------------------------- loading

namespace {

// Keeps the window's load state right on every way out of a load.
class load_state_guard {
public:
    load_state_guard(varnox_reader_host& viewer, bool& loading) : viewer_(viewer), loading_(loading)
    {
        viewer_.set_load_enabled(false);
        viewer_.set_busy_pointer(true);
        loading_ = true;
    }
    ~load_state_guard()
    {
        loading_ = false;
        viewer_.set_cancel_visible(false);
        viewer_.set_busy_pointer(false);
        viewer_.set_load_enabled(true);
    }
    load_state_guard(const load_state_guard&) = delete;
    load_state_guard& operator=(const load_state_guard&) = delete;

private:
    varnox_reader_host& viewer_;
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

tagged_reader::tagged_reader(varnox_log& log, strip_chart_model& chart, varnox_reader_host& viewer)
    : log_(log), chart_(chart), viewer_(viewer), feed_(log, chart, viewer, pacer_)
{
}

load_result tagged_reader::open_logfile(const QString& path)
{
    if (loading_)
        return load_result::declined;  // one load at a time

    // Everything that can refuse the load is settled before anything of the
    // viewer or of the loaded log changes.
    const QString name = get_filename(path);
    double date = 0;
    if (leading_number(name) != 0) {
        const auto file_date = get_filedate(name.left(8));
        if (!file_date) {
            viewer_.message(join_lines({QStringLiteral("The file name does not begin with a valid date (YYYYMMDD):"),
                                        name, QStringLiteral("The log is not loaded.")}),
                            msg_buttons::ok, title_notification);
            return load_result::bad_file_date;
        }
        date = *file_date;
    } else {
        const msg_result answer =
            viewer_.message(join_lines({QStringLiteral("Filename does not contain a date string !"),
                                        QStringLiteral("It seems that this filename is not created by Logger Software."),
                                        QStringLiteral("Continue with OK can cause unwanted effects !")}),
                            msg_buttons::ok_cancel, title_notification);
        if (answer == msg_result::cancel)
            return load_result::declined;
    }
    if (!file_.open(path)) {
        viewer_.message(join_lines({QStringLiteral("The log file cannot be opened:"), path, file_.error()}),
                        msg_buttons::ok, title_notification);
        return load_result::open_failed;
    }

    log_.hour_index.fill(0);
    log_.log_date = date;
    viewer_.prepare_load(path);
    load_result result = load_result::loaded;
    {
        load_state_guard guard(viewer_, loading_);
        viewer_.set_cancel_visible(true);
        reset_parser();
        chart_.RemoveAllChannels();
        chart_.ClearData();
        log_.log_file_length = static_cast<double>(file_.size());
        last_progress_ = -1;
        header_stop_ = false;
        pacer_.restart();

        std::string_view line;
        const int r = parse_element(line, std::string_view(), 0, 0);
        file_.close();
        if (r == parse_failed) {
            result = load_result::ended_early;
            viewer_.set_progress_text(QStringLiteral("log read only up to byte %1: %2")
                                          .arg(line_pos_ > 0 ? line_pos_ - 1 : 0)
                                          .arg(header_stop_ ? QStringLiteral("error inside HEADER")
                                                            : QStringLiteral("unexpected close tag")));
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
    definitions_changed();
}

bool tagged_reader::read_next_line(std::string_view& line, std::int64_t& bytes)
{
    const std::int64_t start = file_.position();
    if (!file_.read_line(line))
        return false;
    line_pos_ = start + 1;
    if (file_.last_line_cut())
        debug_trace(QStringLiteral("line at byte %1 cut to %2 bytes").arg(start).arg(line.size()));
    bytes += file_.position() - start;
    if (log_.log_file_length > 0) {
        const auto percent = static_cast<std::int64_t>(round_half_even_as_double(double(bytes) * 100.0 / log_.log_file_length));
        if (percent != last_progress_) {
            last_progress_ = percent;
            viewer_.set_progress_text((percent == 0 ? QString() : QString::number(percent)) + QStringLiteral(" %"));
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

int tagged_reader::failure_exit(std::string_view& line)
{
    line = std::string_view();
    if (!log_.parser.tag_stack.empty())
        log_.parser.tag_stack.pop_back();
    return parse_failed;
}

int tagged_reader::parse_element(std::string_view& line, std::string_view expected, std::int64_t open_line_pos,
                                 int depth)
{
    if (depth > max_depth)
        return failure_exit(line);
    std::string content;
    std::int64_t bytes = 0;
    for (;;) {
        if (log_.abort_load || program_ending())
            return parse_none;
        if (line.empty() && !read_next_line(line, bytes))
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
                    viewer_.add_comment(text);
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
                return failure_exit(line);
        } else if (r2 == tag_found) {
            if (cname != expected || expected.empty())
                return failure_exit(line);
            std::string_view element_content;
            if (content.empty()) {
                element_content = trim_blanks(line.substr(0, close_pos));
            } else {
                append_trimmed(content, line.substr(0, close_pos));
                element_content = content;
            }
            process_element(cname, element_content, open_line_pos);
            if (!log_.parser.tag_stack.empty())
                log_.parser.tag_stack.pop_back();
            line = trim_blanks(line.substr(close_pos + close_len + 2));
            return parse_closed;
        }
    }
}

// ---------------------------------------------------------------- elements

namespace {

enum class key_id {
    none, name, unit, scale, color, polar, linear,
    xaxismin, xaxisspan, xaxisticks, yaxismin, yaxisspan, yaxisticks,
    axisgridcolor, legendfontcolor, xaxislabelfontcolor, yaxislabelfontcolor, titlefontcolor, xaxistickcolor,
    xaxisdatetimeformat, backgroundcolor, gridbackgroundcolor,
    enginetype, cylconf, numzyl, alarmlevel, prealarmlevel, ratedspeed, overspeed, firingorder, firingangle,
    ialarmlevel1, ialarmlevel2, ialmrpm, ialarmlen, ialarmdelay, ialarmlevel, fwvers, impoffset, version,
    theff_cnt, theff_alm, alminhibit_time, evasnr, dcalarmpercent, logdate,
};

key_id key_of(const QString& key)
{
    static const QHash<QString, key_id> keys = {
        {"NAME", key_id::name}, {"UNIT", key_id::unit}, {"SCALE", key_id::scale}, {"COLOR", key_id::color},
        {"POLAR", key_id::polar}, {"LINEAR", key_id::linear},
        {"XAXISMIN", key_id::xaxismin}, {"XAXISSPAN", key_id::xaxisspan}, {"XAXISTICKS", key_id::xaxisticks},
        {"YAXISMIN", key_id::yaxismin}, {"YAXISSPAN", key_id::yaxisspan}, {"YAXISTICKS", key_id::yaxisticks},
        {"AXISGRIDCOLOR", key_id::axisgridcolor}, {"LEGENDFONTCOLOR", key_id::legendfontcolor},
        {"XAXISLABELFONTCOLOR", key_id::xaxislabelfontcolor}, {"YAXISLABELFONTCOLOR", key_id::yaxislabelfontcolor},
        {"TITLEFONTCOLOR", key_id::titlefontcolor}, {"XAXISTICKCOLOR", key_id::xaxistickcolor},
        {"XAXISDATETIMEFORMAT", key_id::xaxisdatetimeformat}, {"BACKGROUNDCOLOR", key_id::backgroundcolor},
        {"GRIDBACKGROUNDCOLOR", key_id::gridbackgroundcolor},
        {"ENGINETYPE", key_id::enginetype}, {"CYLCONF", key_id::cylconf}, {"NUMZYL", key_id::numzyl},
        {"ALARMLEVEL", key_id::alarmlevel}, {"PREALARMLEVEL", key_id::prealarmlevel},
        {"RATEDSPEED", key_id::ratedspeed}, {"OVERSPEED", key_id::overspeed},
        {"FIRINGORDER", key_id::firingorder}, {"FIRINGANGLE", key_id::firingangle},
        {"IALARMLEVEL1", key_id::ialarmlevel1}, {"IALARMLEVEL2", key_id::ialarmlevel2},
        {"IALMRPM", key_id::ialmrpm}, {"IALARMLEN", key_id::ialarmlen}, {"IALARMDELAY", key_id::ialarmdelay},
        {"IALARMLEVEL", key_id::ialarmlevel}, {"FWVERS", key_id::fwvers}, {"IMPOFFSET", key_id::impoffset},
        {"VERSION", key_id::version}, {"THEFF_CNT", key_id::theff_cnt}, {"THEFF_ALM", key_id::theff_alm},
        {"ALMINHIBIT_TIME", key_id::alminhibit_time}, {"EVASNR", key_id::evasnr},
        {"DCALARMPERCENT", key_id::dcalarmpercent}, {"LOGDATE", key_id::logdate},
    };
    return keys.value(key, key_id::none);
}

const QString k_tag = QStringLiteral("TAG");
const QString k_name = QStringLiteral("NAME");
const QString k_scale = QStringLiteral("SCALE");
const QString k_color = QStringLiteral("COLOR");
const QString k_time = QStringLiteral("TIME");

}  // namespace

int tagged_reader::process_element(std::string_view name, std::string_view content, std::int64_t pos)
{
    failure_ = nullptr;
    const auto& stack = log_.parser.tag_stack;
    const std::string_view parent_bytes =
        stack.size() >= 2 ? std::string_view(stack[stack.size() - 2]) : std::string_view();

    int result = 0;
    if (starts_with_upper(name, "REC"))
        result = process_data_record(name, content, pos);
    else
        process_key(upper_name(name), upper_name(parent_bytes), name, content);

    if (failure_) {
        debug_trace(QStringLiteral("Parser, tag ") + from_ansi(name) + QStringLiteral(": error: ") +
                    QString::fromLatin1(failure_));
        failure_ = nullptr;
    }
    return result;
}

void tagged_reader::process_key(const QString& key, const QString& parent, std::string_view name,
                                std::string_view content_bytes)
{
    const key_id id = key_of(key);
    if (id == key_id::none)
        return;  // HEADER, STRUCTURE, a tag's own element, a container
    auto& P = log_.parser;
    auto& H = log_.header;
    const QString content = from_ansi(content_bytes);
    const bool tag_parent = !parent.isEmpty() && parent.startsWith(QLatin1Char('T'));
    const bool rec_parent = parent.left(3) == QLatin1String("REC");

    auto number16 = [&](std::int16_t& field) {
        if (const auto v = text_int16(content_bytes))
            field = *v;
        else
            fail("content is not a 16-bit number");
    };
    auto chart_trace = [&] { debug_trace(key.toLower() + QLatin1Char(' ') + content); };
    auto colour32 = [&](std::int32_t& field) -> std::optional<std::uint32_t> {
        const auto v = text_int32(content_bytes);
        if (v)
            field = *v;
        else
            fail("content is not a 32-bit number");
        return v ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*v)) : std::nullopt;
    };
    auto ticks = [&](std::int16_t& field, auto set_chart) {
        number16(field);
        if (const auto v = text_int32(content_bytes))
            set_chart(*v);
        else
            fail("content is not a 32-bit number");
        chart_trace();
    };
    auto word_list = [&](const char* what, auto store) {
        split_blanks(content_bytes, words_);
        const std::size_t n = words_.size();
        if (n > 24)
            debug_trace(QString::fromLatin1(what) + QString::number(n) + QStringLiteral(" to 24"));
        for (std::size_t i = 0; i < n && i < 24; ++i)
            store(i, words_[i]);
    };

    switch (id) {
    case key_id::none:
        break;
    case key_id::name:
        if (tag_parent) {
            if (P.tag_defs.contains(parent)) {
                fail("the tag has a NAME already");
                break;
            }
            tag_definition definition;
            definition.add(parent, k_tag);
            definition.add(content, k_name);
            P.tag_defs.add(std::move(definition), parent);
            definitions_changed();
        }
        break;
    case key_id::unit:
    case key_id::scale:
    case key_id::color:
        if (tag_parent) {
            tag_definition* definition = P.tag_defs.item(parent);
            if (!definition)
                fail("the tag has no NAME yet");
            else if (!definition->add(content, key))
                fail("the tag has this entry already");
            else
                definitions_changed();
        }
        break;
    case key_id::polar:
        if (rec_parent) {
            if (!P.record_kinds.add(QStringLiteral("POLAR"), parent))
                fail("the record is defined already");
            split_blanks(content_bytes, words_);
            QStringList fields{parent};
            for (std::string_view w : words_)
                if (!w.empty())
                    fields.append(from_ansi(w));
            if (!P.record_fields.add(fields, parent))
                fail("the record is defined already");
            definitions_changed();
            const tag_definition* sample = words_.size() >= 3 ? P.tag_defs.item(from_ansi(words_[2])) : nullptr;
            if (!sample) {
                // No diagram without a name: no empty menu entry.
                fail("the diagram's sample tag is not defined");
                break;
            }
            const QString dname = *sample->item(k_name);
            const QString dname_upper = dname.toUpper();
            if (!P.diagram_list.contains(dname_upper)) {
                P.diagram_list.append(dname_upper);
                viewer_.add_diagram_menu(dname);
            }
        }
        break;
    case key_id::linear:
        if (rec_parent) {
            if (!P.record_kinds.add(QStringLiteral("LINEAR"), parent))
                fail("the record is defined already");
            split_blanks(content_bytes, words_);
            QStringList fields{parent};
            for (std::string_view w : words_) {
                if (w.empty())
                    continue;
                const QString tag = from_ansi(w);
                fields.append(tag);
                tag_definition* definition = P.tag_defs.item(tag);
                const QString tag_name = definition ? definition->item(k_name)->toUpper() : QString();
                if (definition && tag_name == k_time)
                    continue;
                failure_ = nullptr;
                if (!definition) {
                    fail("a field's tag is not defined");
                    continue;
                }
                const QString* colour = definition->item(k_color);
                if (!colour)
                    definition->add(QStringLiteral("0"), k_color);
                else if (!text_number(*colour))
                    fail("a field's COLOR is not a number");
                if (P.channel_list.lastIndexOf(tag_name) < 0) {
                    P.channel_list.append(tag_name);
                    feed_.add_chart_channel(*definition);
                }
            }
            if (!P.record_fields.add(fields, parent))
                fail("the record is defined already");
            definitions_changed();
        }
        break;
    case key_id::xaxismin:
        H.xaxismin = leading_number(content_bytes);
        chart_.setXAxisMin(H.xaxismin);
        chart_trace();
        break;
    case key_id::xaxisspan:
        H.xaxisspan = leading_number(content_bytes);
        chart_.setXAxisMax(chart_.XAxisMin() + H.xaxisspan);
        chart_trace();
        break;
    case key_id::xaxisticks:
        ticks(H.xaxisticks, [&](int v) { chart_.setXAxisTickMajorCount(v); });
        break;
    case key_id::yaxismin:
        H.yaxismin = leading_number(content_bytes);
        chart_.setYAxisMin(H.yaxismin);
        chart_trace();
        break;
    case key_id::yaxisspan:
        H.yaxisspan = leading_number(content_bytes);
        chart_.setYAxisMax(chart_.YAxisMin() + H.yaxisspan);
        chart_trace();
        break;
    case key_id::yaxisticks:
        ticks(H.yaxisticks, [&](int v) { chart_.setYAxisTickMajorCount(v); });
        break;
    case key_id::axisgridcolor:
        if (const auto c = colour32(H.axisgridcolor))
            chart_.setAxisGridColor(*c);
        chart_trace();
        break;
    case key_id::legendfontcolor:
        if (const auto c = colour32(H.legendfontcolor))
            chart_.setLegendFontColor(*c);
        chart_trace();
        break;
    case key_id::xaxislabelfontcolor:
        if (const auto c = colour32(H.xaxislabelfontcolor))
            chart_.setXAxisLabelFontColor(*c);
        chart_trace();
        break;
    case key_id::yaxislabelfontcolor:
        if (const auto c = colour32(H.yaxislabelfontcolor))
            chart_.setYAxisLabelFontColor(*c);
        chart_trace();
        break;
    case key_id::titlefontcolor:
        if (const auto c = colour32(H.titlefontcolor))
            chart_.setTitleFontColor(*c);
        chart_trace();
        break;
    case key_id::xaxistickcolor:
        if (const auto c = colour32(H.xaxistickcolor)) {
            chart_.setXAxisTickMajorColor(*c);
            chart_.setXAxisTickMinorColor(*c);
        }
        chart_trace();
        break;
    case key_id::xaxisdatetimeformat:
        H.xaxisdatetimeformat = content;
        chart_.setXAxisDateTimeFormatString(content);
        chart_trace();
        break;
    case key_id::backgroundcolor:
        if (const auto c = colour32(H.backgroundcolor))
            chart_.setBackGroundColor(*c);
        chart_trace();
        break;
    case key_id::gridbackgroundcolor:
        if (const auto c = colour32(H.gridbackgroundcolor))
            chart_.setGridBackGroundColor(*c);
        chart_trace();
        break;
    case key_id::enginetype: number16(H.enginetype); break;
    case key_id::cylconf: number16(H.cylconf); break;
    case key_id::numzyl: number16(H.numzyl); break;
    case key_id::alarmlevel: number16(H.alarmlevel); break;
    case key_id::prealarmlevel: number16(H.prealarmlevel); break;
    case key_id::ratedspeed: number16(H.ratedspeed); break;
    case key_id::overspeed: number16(H.overspeed); break;
    case key_id::firingorder:
        word_list("firing order array is truncated from ",
                  [&](std::size_t i, std::string_view w) { H.firingorder[i] = from_ansi(w); });
        break;
    case key_id::firingangle:
        word_list("firing angle array is truncated from ", [&](std::size_t i, std::string_view w) {
            if (const auto v = text_int16(w))
                H.firingangle[i] = *v;
            else
                fail("a firing angle is not a number");
        });
        break;
    case key_id::ialarmlevel1: number16(H.ialarmlevel1); break;
    case key_id::ialarmlevel2: number16(H.ialarmlevel2); break;
    case key_id::ialmrpm: number16(H.ialmrpm); break;
    case key_id::ialarmlen: number16(H.ialarmlen); break;
    case key_id::ialarmdelay: number16(H.ialarmdelay); break;
    case key_id::ialarmlevel: number16(H.ialarmlevel); break;
    case key_id::fwvers: H.fwvers = content; break;
    case key_id::impoffset: number16(H.impoffset); break;
    case key_id::version: H.version = content; break;
    case key_id::theff_cnt: number16(H.theff_cnt); break;
    case key_id::theff_alm: number16(H.theff_alm); break;
    case key_id::alminhibit_time: number16(H.alminhibit_time); break;
    case key_id::evasnr: H.evasnr = content; break;
    case key_id::dcalarmpercent: number16(H.dcalarmpercent); break;
    case key_id::logdate:
        H.logdate = content;
        // The file name's date, when it had one, wins.
        if (log_.log_date == 0) {
            if (const auto date = get_filedate(content.left(8)))
                log_.log_date = *date;
            else
                fail("LOGDATE is not a date");
        }
        break;
    }
}

const tagged_reader::record_layout& tagged_reader::layout_of(std::string_view name)
{
    // Keyed by the name as written: most logs write every record alike.
    for (const recent_layout& r : recent_layouts_)
        if (r.layout && name == r.name)
            return *r.layout;
    recent_layout& slot = recent_layouts_[next_recent_++ % recent_layouts_.size()];
    slot.name.assign(name);
    auto found = layouts_.find(slot.name);
    if (found != layouts_.end()) {
        slot.layout = &found->second;
        return found->second;
    }

    record_layout L;
    const auto& P = log_.parser;
    const QString key = upper_name(name);
    if (const QString* kind = P.record_kinds.item(key)) {
        L.has_kind = true;
        L.linear = *kind == QLatin1String("LINEAR");
    }
    auto tag_of = [&](const QString& id) { return P.tag_defs.item(id); };
    if (const QStringList* fields = P.record_fields.item(key)) {
        L.has_fields = true;
        L.field_count = static_cast<int>(fields->size()) - 1;
        for (qsizetype i = 1; i < fields->size(); ++i) {
            record_layout::field f;
            if (const tag_definition* t = tag_of(fields->at(i))) {
                f.tag_found = true;
                const QString tag_name = t->item(k_name)->toUpper();
                f.is_time = tag_name == k_time;
                if (const QString* scale = t->item(k_scale)) {
                    f.has_scale = true;
                    f.scale_value = leading_number(std::string_view(scale->toLatin1().toStdString()));
                }
                f.channel = static_cast<int>(P.channel_list.lastIndexOf(tag_name));
            }
            L.fields.push_back(f);
        }
        if (!L.fields.empty() && L.fields[0].tag_found)
            L.first = L.fields[0].is_time ? record_layout::first_time : record_layout::first_other;
        if (fields->size() >= 3) {
            if (const tag_definition* t = tag_of(fields->at(2))) {
                L.name_ok = true;
                if (const QString* colour = t->item(k_color))
                    L.colour_ok = text_int32(*colour).has_value();
            }
        }
    }
    slot.layout = &layouts_.emplace(slot.name, std::move(L)).first->second;
    return *slot.layout;
}

int tagged_reader::process_data_record(std::string_view name, std::string_view content, std::int64_t pos)
{
    const auto& stack = log_.parser.tag_stack;
    if (stack.size() < 2)
        return 0;  // records at the top level are not data
    const std::string_view parent = stack[stack.size() - 2];
    if (parent.empty() || (parent.size() == 9 && starts_with_upper(parent, "STRUCTURE")))
        return 0;

    const record_layout& L = layout_of(name);
    if (!L.has_kind)
        fail("no record definition");

    if (L.linear) {
        if (!L.has_fields)
            return -1;
        // Up to two words more than the definition are taken; more drop the
        // record. Words are split at single blanks and paired with their fields
        // in one pass; the values stay views into the line.
        const std::size_t limit = static_cast<std::size_t>(L.field_count) + 2;
        std::string_view time;
        std::size_t unscaled = 0;
        values_.clear();
        if (!content.empty()) {
            const char* const end = content.data() + content.size();
            const char* start = content.data();
            for (std::size_t i = 0;; ++i) {
                if (i == limit)
                    return -1;
                // A plain whole number is read while its word is scanned;
                // anything else is left to the feed's number reader.
                const char* p = start;
                const bool negative = p != end && *p == '-';
                p += negative;
                const char* const digits = p;
                std::uint64_t whole = 0;
                if (end - p >= 8)
                    p += leading_digits8(p, whole);
                while (p != end && *p >= '0' && *p <= '9')
                    whole = whole * 10 + static_cast<unsigned>(*p++ - '0');
                const char* blank = p;
                while (blank != end && *blank != ' ')
                    ++blank;
                const std::string_view word(start, static_cast<std::size_t>(blank - start));
                const record_layout::field* f = i < L.fields.size() ? &L.fields[i] : nullptr;
                if (f && f->tag_found && f->is_time) {
                    time = word;
                } else {
                    const bool scaled = f && f->has_scale;
                    linear_value& v = values_.emplace_back();
                    v.text = word;
                    v.scale = scaled ? f->scale_value : 1.0;
                    v.channel = f ? f->channel : -1;
                    // Up to 15 digits a whole number is exact in a double.
                    if (p == blank && p != digits && p - digits <= 15)
                        v.number = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
                    unscaled += !scaled;
                }
                if (blank == end)
                    break;
                start = blank + 1;
            }
        }
        if (unscaled > 0) {
            const QString trace = QStringLiteral("No SCALE params for ") + from_ansi(name) + QStringLiteral(" record");
            for (std::size_t k = 0; k < unscaled; ++k)
                debug_trace(trace);
        }
        if (!L.name_ok || !L.colour_ok)
            debug_trace(QStringLiteral("No COLOR params for ") + from_ansi(name) + QStringLiteral(" record"));
        if (const char* why = feed_.add_linear_values(time, values_))
            fail(why);
    }

    if (L.first != record_layout::first_other) {
        if (L.first == record_layout::first_unknown)
            fail("the record's first field is not defined");
        // Only the first word matters here: no need to split long POLAR contents.
        const std::size_t blank = content.find(' ');
        const std::string_view first_word = content.substr(0, blank);
        const auto seconds = content.empty() ? std::nullopt : text_time_of_day(first_word);
        if (!seconds) {
            fail("the record's time is not a time");
        } else {
            const int h = *seconds / 3600;
            if (log_.hour_index[h] == 0) {
                log_.hour_index[h] = pos;
                debug_trace(QStringLiteral("hour : %1 %2").arg(h).arg(pos));
            }
        }
    }
    return 0;
}

}  // namespace lumetrix
