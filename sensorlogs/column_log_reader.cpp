#include "sensorlogs/column_log_reader.h"

#include "instruments/strip_chart_model.h"
#include "platform/ansi_text.h"
#include "platform/debug_trace.h"
#include "platform/event_loop.h"
#include "platform/number_text.h"
#include "sensorlogs/sensorlogs_state.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace lumetrix {

namespace {
// Event text goes to the window in pieces of at most this many characters
// besides the flush at every step, so a log of huge event lines stays bounded.
constexpr qsizetype event_flush_chars = 1 << 20;

// A payload of up to a hundred-odd bytes, in 16-byte moves: an inlined copy
// of a size the compiler cannot see costs more than the rest of the line.
inline void copy_payload(char* to, std::string_view payload)
{
    const char* from = payload.data();
    const std::size_t n = payload.size();
    if (n >= 16) {
        for (std::size_t i = 0; i + 16 <= n; i += 16)
            std::memcpy(to + i, from + i, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        to[i] = from[i];
}
// A byte that decodes to a control character (C0, DEL, or one of the C1
// codes Windows-1252 leaves unassigned) other than tab is not text.
const std::array<bool, 256> not_text_bytes = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b) {
        const char16_t c = ansi_char(static_cast<unsigned char>(b));
        t[static_cast<std::size_t>(b)] = c != u'\t' && (c < 0x20 || (c >= 0x7F && c < 0xA0));
    }
    return t;
}();

}  // namespace

bool is_text_line(std::string_view line)
{
    for (const char c : line)
        if (not_text_bytes[static_cast<unsigned char>(c)])
            return false;
    return true;
}

QString events_not_shown_line(std::int64_t count)
{
    return QStringLiteral("*** %1 further event lines not shown ***").arg(grouped_number(count));
}

QString no_record_lines_text(const reader_summary& summary)
{
    if (summary.lines == 0)
        return QStringLiteral("no record lines; the file is empty");
    QString text = QStringLiteral("no record lines; %1 lines not read as records")
                       .arg(grouped_number(summary.lines - summary.records_read));
    if (summary.not_text_lines > 0)
        text += QStringLiteral(", %1 of them not text").arg(grouped_number(summary.not_text_lines));
    return text;
}

column_log_reader::column_log_reader(sensor_system system, strip_chart_model& chart, reader_host& host,
                                     reader_options options)
    : system_(system), chart_(chart), host_(host), options_(options), file_(max_line_bytes)
{
    if (!options_.eva)
        options_.eva = &eva_para(system);
    if (!options_.max_nrsens)
        options_.max_nrsens = &viewer_state(system).max_nrsens;
    group_.reserve(max_group_lines);
    group_bytes_.resize(static_cast<std::size_t>(max_group_lines) * payload_bytes);
}

column_log_reader::~column_log_reader() = default;

bool column_log_reader::prepare(const QString& file_name, const value_flags& value_checked,
                                const sensor_flags& sensor_checked, const std::array<std::int32_t, 16>& colours,
                                channel_layout& layout)
{
    summary_ = reader_summary{};
    status_ = load_status::failed;
    cancel_requested_ = false;
    bytes_read_ = 0;
    file_.close();
    file_name_ = file_name;
    if (!file_.open(file_name)) {
        summary_.error = file_.error().isEmpty() ? QStringLiteral("The file cannot be opened.") : file_.error();
        return false;
    }
    file_bytes_ = file_.size();
    summary_.big_file = file_bytes_ > options_.big_file_bytes;

    chart_.ClearData();
    chart_.RemoveAllChannels();
    chart_.setRowLimit(21'000'000);
    chart_.setRowCapacity(22'500'000);
    chart_.setReserveRows(22'000'000);

    fix_channel_layout(layout, system_, value_checked, sensor_checked);
    add_layout_channels(chart_, layout, system_, colours);
    layout_ = &layout;
    charted_count_ = 0;
    for (int v = 1; v <= value_count(system_); ++v)
        if (layout.quantity_charted[v])
            charted_[static_cast<std::size_t>(charted_count_++)] = v;

    group_open_ = false;
    group_.clear();
    stamp_memo_ = stamp_memo{};
    x0_memo_ = x0_memo{};
    last_drawn_x_ = 0;
    pending_events_.clear();
    event_chars_shown_ = 0;
    date_cache_ = date_cache{};
    status_ = load_status::reading;
    return true;
}

load_status column_log_reader::step(int budget)
{
    if (status_ != load_status::reading)
        return status_;
    host_.read_controls(controls_);
    // The swap may have changed since the last step.
    stamp_memo_.filled = false;
    // Nothing inside a step can ask for a stop: one look before its lines.
    if (cancel_requested_ || controls_.stop_loading || program_ending()) {
        summary_.stopped = true;
        return finish(load_status::cancelled);
    }
    std::string_view line;
    for (int n = 0; n < std::max(budget, 1); ++n) {
        // The end of the file is where no further line comes.
        if (!file_.read_line(line)) {
            if (!file_.error().isEmpty()) {
                summary_.read_error = true;
                summary_.error = file_.error();
                return finish(load_status::failed);
            }
            return finish(load_status::done);
        }
        ++summary_.lines;
        if (file_.last_line_cut()) {
            ++summary_.cut_lines;
            debug_trace(
                QStringLiteral("DisplayFileData: line %1 cut at %2 bytes").arg(summary_.lines).arg(max_line_bytes));
        }
        handle_line(line);
    }
    ++summary_.event_loop_turns;
    end_step();
    return status_;
}

const reader_summary& column_log_reader::read()
{
    while (step() == load_status::reading) {
    }
    return summary_;
}

void column_log_reader::end_step()
{
    flush_events();
    if (chart_updating_) {
        chart_updating_ = false;
        chart_.EndUpdate();
    }
    bytes_read_ = file_.position();
}

load_status column_log_reader::finish(load_status status)
{
    place_group();
    if (summary_.events_not_shown > 0)
        pending_events_ += events_not_shown_line(summary_.events_not_shown) + QStringLiteral("\r\n");
    end_step();
    file_.close();
    status_ = status;
    if (summary_.malformed_lines > 0)
        debug_trace(QStringLiteral("DisplayFileData: %1 malformed lines skipped").arg(summary_.malformed_lines));
    if (summary_.late_lines > 0)
        debug_trace(QStringLiteral("DisplayFileData: %1 lines skipped: not later than the last drawn")
                        .arg(summary_.late_lines));
    return status_;
}

void column_log_reader::flush_events()
{
    if (pending_events_.isEmpty())
        return;
    host_.append_event_text(pending_events_);
    pending_events_.clear();
}

void column_log_reader::handle_line(std::string_view line)
{
    if (!is_record_line(line)) {
        // Binary bytes never reach the box: such a line is a damaged one.
        if (!is_text_line(line)) {
            ++summary_.not_text_lines;
            skip_malformed(summary_.lines, "not text");
            return;
        }
        ++summary_.event_lines;
        // The box holds what a user can read; the rest is counted.
        const qsizetype chars = static_cast<qsizetype>(line.size()) + 2;
        if (summary_.events_not_shown > 0 || summary_.event_lines > max_event_lines_shown
            || event_chars_shown_ + chars > max_event_chars_shown) {
            ++summary_.events_not_shown;
            return;
        }
        event_chars_shown_ += chars;
        append_ansi(pending_events_, line);
        pending_events_ += QStringLiteral("\r\n");
        if (pending_events_.size() >= event_flush_chars)
            flush_events();
        return;
    }
    handle_record(line);
}

const QDate* column_log_reader::cached_date(const line_fields& fields)
{
    date_cache& c = date_cache_;
    if (!c.filled || c.first != fields.first || c.second_field != fields.second_field || c.year != fields.year
        || c.swap != controls_.swap_day_month) {
        c.filled = true;
        c.first = fields.first;
        c.second_field = fields.second_field;
        c.year = fields.year;
        c.swap = controls_.swap_day_month;
        c.date = line_date(fields, c.swap);
    }
    return c.date ? &*c.date : nullptr;
}

void column_log_reader::handle_record(std::string_view line)
{
    ++summary_.record_lines;
    stamp_memo& memo = stamp_memo_;
    if (!memo.filled || std::memcmp(memo.bytes, line.data() + 1, sizeof memo.bytes) != 0) {
        memo.filled = true;
        std::memcpy(memo.bytes, line.data() + 1, sizeof memo.bytes);
        memo.valid = false;
        // A time stamp out of range would open a group at a wrong moment and
        // could hide the lines after it behind the "later than the last drawn" rule.
        const auto fields = read_line_fields(line);
        if (fields && time_of_day_valid(*fields)) {
            if (const QDate* date = cached_date(*fields)) {
                memo.valid = true;
                memo.key = time_key{date->toJulianDay(), fields->hour * 3600 + fields->minute * 60 + fields->second};
                memo.day_offset = record_day_offset(*date);
            }
        }
    }
    if (!memo.valid) {
        skip_malformed(summary_.lines, "time stamp out of range");
        return;
    }
    const time_key key = memo.key;

    // Lines of one time stamp share its second; above the big-file size a line
    // joins only one second on (in the same minute), which thins the chart.
    bool joins = false;
    if (group_open_ && static_cast<int>(group_.size()) < max_group_lines && key.day == group_key_.day) {
        if (summary_.big_file)
            joins = key.seconds == group_key_.seconds + 1 && key.seconds / 60 == group_key_.seconds / 60;
        else
            joins = key.seconds == group_key_.seconds;
    }
    if (!joins) {
        place_group();
        group_open_ = true;
        group_key_ = key;
        group_day_offset_ = memo.day_offset;
    }

    std::string_view payload = record_payload(line);
    const record_code code = read_record_code(system_, payload);
    if (code.kind != record_kind::malformed)
        ++summary_.records_read;
    group_line& entry = group_.emplace_back();
    entry.kind = code.kind;
    entry.sensor = static_cast<std::uint8_t>(code.kind == record_kind::sensor ? code.sensor : 0);
    entry.line = summary_.lines;
    entry.payload_size = 0;
    if (code.kind == record_kind::malformed) {
        skip_malformed(summary_.lines, "record code");
    } else if (code.kind == record_kind::parameters || code.kind == record_kind::sensor) {
        if (code.kind == record_kind::parameters)
            ++summary_.parameter_records;
        // Nothing is read beyond position 118; one more keeps a long payload long.
        payload = payload.substr(0, payload_bytes);
        entry.payload_size = static_cast<std::uint32_t>(payload.size());
        copy_payload(group_bytes_.data() + (group_.size() - 1) * payload_bytes, payload);
    }
}

void column_log_reader::skip_malformed(std::int64_t line, const char* what)
{
    // The first few by name, so a damaged log can be found; the count at the end.
    if (++summary_.malformed_lines <= traced_malformed_lines)
        debug_trace(QStringLiteral("DisplayFileData: line %1 skipped: %2").arg(line).arg(QLatin1String(what)));
}

void column_log_reader::skip_late(std::int64_t line)
{
    if (++summary_.late_lines <= traced_malformed_lines)
        debug_trace(QStringLiteral("DisplayFileData: line %1 skipped: not later than the last drawn").arg(line));
}

void column_log_reader::place_group()
{
    if (!group_open_)
        return;
    const channel_layout& layout = *layout_;
    const double n = static_cast<double>(group_.size());
    // The group's first line sits on its second; under the big-file rule the
    // groups of one second share it, so it is worked out once per second.
    if (!x0_memo_.filled || x0_memo_.day_offset != group_day_offset_ || x0_memo_.seconds != group_key_.seconds) {
        x0_memo_.filled = true;
        x0_memo_.day_offset = group_day_offset_;
        x0_memo_.seconds = group_key_.seconds;
        x0_memo_.x = record_x(group_day_offset_, group_key_.seconds, 0.0);
    }
    raw_values raw{};
    for (std::size_t j = 0; j < group_.size(); ++j) {
        const group_line& entry = group_[j];
        if (entry.kind != record_kind::parameters && entry.kind != record_kind::sensor)
            continue;
        const std::string_view payload(group_bytes_.data() + j * payload_bytes, entry.payload_size);
        if (entry.kind == record_kind::parameters) {
            // Decoded whole first: a record that fails changes nothing.
            const auto decoded = decode_parameter_record(system_, payload, *options_.eva);
            if (!decoded) {
                --summary_.records_read;
                skip_malformed(entry.line, "parameter record");
                continue;
            }
            *options_.eva = *decoded;
            if (decoded->eva_nrsens > *options_.max_nrsens)
                *options_.max_nrsens = decoded->eva_nrsens;
            continue;
        }
        const int s = entry.sensor;
        if (!controls_.sensor_checked[s] || !layout.sensor_visible[s])
            continue;
        const double x =
            j == 0 ? x0_memo_.x : record_x(group_day_offset_, group_key_.seconds, static_cast<double>(j) / n);
        if (!(x > last_drawn_x_)) {
            // The big-file rule drops lines of a second already drawn; a line
            // from an earlier moment (a clock set back, or a far-future line
            // before it) is lost data and is reported like a malformed one.
            if (key_before(group_key_, last_drawn_key_))
                skip_late(entry.line);
            continue;
        }
        if (!decode_sensor_values(system_, payload, raw)) {
            --summary_.records_read;
            skip_malformed(entry.line, "sensor values");
            continue;
        }
        if (!chart_updating_) {
            chart_.BeginUpdate();
            chart_updating_ = true;
        }
        const int row = chart_.AddRow(x);
        if (row < 0) {
            ++summary_.rows_refused;
            continue;
        }
        ++summary_.rows_added;
        // The row's cells in one call: the chart's append path.
        std::array<channel_cell, max_values> cells;
        const int first = layout.first_channel[s];
        for (int k = 0; k < charted_count_; ++k) {
            const int v = charted_[static_cast<std::size_t>(k)];
            cells[static_cast<std::size_t>(k)] = {first + layout.quantity_slot[v],
                                                  chart_value(system_, v, raw[static_cast<std::size_t>(v - 1)])};
        }
        chart_.SetNewestRowValues(std::span(cells.data(), static_cast<std::size_t>(charted_count_)));
        last_drawn_x_ = x;
        last_drawn_key_ = group_key_;
    }
    group_.clear();
    group_open_ = false;
}

}  // namespace lumetrix
