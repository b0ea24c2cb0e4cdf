/*
 * Keeps a strip chart's channels, rows and settings behind a private impl, and answers the queries
 * its painter makes. Rows carry x values in a shared chart_rows and are numbered absolutely since
 * the last ClearData. Each channel keeps its float cells in a channel_series keyed by those
 * numbers. AddRow and NextSampleIndex both append through append_row, which refuses rows past the
 * limits, slides the x window to follow new rows and, for NextSampleIndex's live ring, drops the
 * oldest rows past SampleCapacity. Values reach the newest row through fast paths and any other
 * row through the general path, and ignored input is traced with a cap for each kind.
 */
#include "instruments/strip_chart_model.h"

#include "instruments/chart_rows.h"

#include "platform/date_time.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace lumetrix {

namespace {

constexpr int max_major_ticks = 100;
constexpr int max_minor_ticks = 50;

// With x counted in days this is one second, so default_span is one minute and the default window
// of 1/720 is two minutes.
constexpr double one_second = 1.0 / 86400.0;
constexpr double default_span = 60.0 * one_second;

// A float read back as the double that its shortest decimal form names, so
// 12.3 stored reads 12.3 again (and x10 gives 123, not 123.0000019).
double widen(float value)
{
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    double out = value;
    // If the conversion fails, the plainly widened value stands.
    if (res.ec == std::errc())
        std::from_chars(buf, res.ptr, out);
    return out;
}

// Kinds of ignored input, each traced a few times: settings come once per
// load, data can come millions of times.
enum trace_kind {
    bad_value,
    bad_row,
    bad_channel,
    bad_x,
    x_backwards,
    row_limit,
    bad_setting,
};
constexpr int traces_per_kind = 5;

}  // namespace

struct strip_chart_model::impl {
    struct channel {
        QString title;
        std::uint32_t colour = 0;
        int line_style = 0, line_width = 1;
        bool visible = true, active = true;
        channel_series cells;
    };
    std::vector<channel> channels;

    // Rows are absolute numbers counted since ClearData; the ring drops
    // from the front.
    chart_rows rows;
    // Set when append_row refuses a row and cleared by the next row it keeps. While it is set,
    // writes to row -1 are dropped so they do not land on the last kept row.
    bool last_add_refused = false;
    // Rows came through NextSampleIndex since the last ClearData: the chart
    // is a live window's ring and SampleCapacity drops its oldest rows.
    bool ring = false;

    int cursor = 0;
    double x_min = 0, x_max = 1.0 / 720.0, y_min = 0, y_max = 100;
    // The width the view keeps while it follows new rows, taken when the
    // range is set so that following never drifts.
    double x_width = 1.0 / 720.0;
    int x_ticks = 6, x_minor = 3, y_ticks = 7, y_minor = 1;
    QString x_format = "hh:nn:ss";
    // A sample_capacity or row_limit of 0 means no cap.
    int sample_capacity = 0, row_limit = 0, row_capacity = 0, reserve_rows = 0;

    QString title;
    bool legend_visible = true;
    int legend_width = 100;
    bool view_mode = false;
    bool chart_active = true;

    std::function<double()> clock;

    // Column bounds of the last trace, reused across the channels of one paint.
    mutable std::vector<std::int64_t> bounds;
    mutable double bounds_min = 0, bounds_max = 0;
    // -1 forces a recompute. drop_front and clear_rows set it because, after a clear, the same
    // first and end row numbers can come back with other x values.
    mutable int bounds_columns = -1;
    mutable std::int64_t bounds_first = -1, bounds_end = -1;

    // Row index as given by a caller to an absolute row; -1 = last row.
    bool resolve_row(int row, std::int64_t& abs) const
    {
        if (rows.empty())
            return false;
        if (row == -1) {
            abs = rows.end() - 1;
            return true;
        }
        if (row < 0 || std::int64_t(row) >= rows.size())
            return false;
        // Caller rows count from the oldest kept row: with row 1000 the oldest, row 5 is absolute
        // row 1005.
        abs = rows.first() + row;
        return true;
    }
    void drop_front(std::int64_t count)
    {
        if (count <= 0)
            return;
        rows.drop_front(count);
        // The cursor moves back with the rows so it stays on the same row, stopping at 0.
        cursor = int(std::max<std::int64_t>(0, cursor - count));
        for (auto& c : channels)
            c.cells.drop_before(rows.first());
        bounds_columns = -1;
    }
    void clear_rows()
    {
        rows.clear();
        last_add_refused = false;
        ring = false;
        cursor = 0;
        for (auto& c : channels)
            c.cells.clear();
        bounds_columns = -1;
    }
};

// One trace cap per trace_kind, in the enum's order: five traces for each data kind and fifty for
// bad_setting.
strip_chart_model::strip_chart_model()
    : batched_model("strip chart: ",
                    {traces_per_kind, traces_per_kind, traces_per_kind, traces_per_kind, traces_per_kind,
                     traces_per_kind, 10 * traces_per_kind},
                    "further input of this kind ignored without trace"),
      d(std::make_unique<impl>())
{}
strip_chart_model::~strip_chart_model() = default;

bool strip_chart_model::channel_ok(int ch, const char* what)
{
    if (ch >= 0 && ch < ChannelCount())
        return true;
    trace_ignored(QString("%1: channel %2 does not exist").arg(what).arg(ch), bad_channel);
    return false;
}

// ---- channels ----

int strip_chart_model::AddChannel(const QString& title, std::uint32_t colour, int line_style, int line_width)
{
    impl::channel c;
    c.title = title;
    // Only the low 24 bits of the colour are kept.
    c.colour = colour & 0xFFFFFF;
    // Styles outside 0..4 are traced and drawn solid; widths are clamped to 1..10.
    if (line_style < 0 || line_style > 4) {
        trace_ignored(QString("line style %1 drawn solid").arg(line_style), bad_setting);
        line_style = 0;
    }
    c.line_style = line_style;
    c.line_width = std::clamp(line_width, 1, 10);
    d->channels.push_back(std::move(c));
    notify();
    return int(d->channels.size()) - 1;
}

void strip_chart_model::RemoveAllChannels()
{
    d->channels.clear();
    notify();
}

void strip_chart_model::ClearData()
{
    d->clear_rows();
    // After a clear, each kind of ignored input can be traced again up to its cap.
    reset_traces();
    notify();
}

int strip_chart_model::ChannelCount() const
{
    return int(d->channels.size());
}

QString strip_chart_model::ChannelTitle(int ch) const
{
    return ch >= 0 && ch < ChannelCount() ? d->channels[std::size_t(ch)].title : QString();
}

void strip_chart_model::SetChannelTitle(int ch, const QString& title)
{
    if (!channel_ok(ch, "SetChannelTitle"))
        return;
    auto& t = d->channels[std::size_t(ch)].title;
    if (t == title)
        return;
    t = title;
    notify();
}

void strip_chart_model::SetChannelVisible(int ch, bool visible)
{
    if (!channel_ok(ch, "SetChannelVisible"))
        return;
    change(d->channels[std::size_t(ch)].visible, visible);
}

void strip_chart_model::SetChannelActive(int ch, bool active)
{
    if (!channel_ok(ch, "SetChannelActive"))
        return;
    d->channels[std::size_t(ch)].active = active;
}

void strip_chart_model::show_channel(int ch, bool shown)
{
    if (!channel_ok(ch, "show_channel"))
        return;
    auto& c = d->channels[std::size_t(ch)];
    c.active = shown;
    change(c.visible, shown);
}

bool strip_chart_model::ChannelVisible(int ch) const
{
    return ch >= 0 && ch < ChannelCount() && d->channels[std::size_t(ch)].visible;
}

bool strip_chart_model::ChannelActive(int ch) const
{
    return ch >= 0 && ch < ChannelCount() && d->channels[std::size_t(ch)].active;
}

std::uint32_t strip_chart_model::ChannelColor(int ch) const
{
    return ch >= 0 && ch < ChannelCount() ? d->channels[std::size_t(ch)].colour : 0;
}

void strip_chart_model::SetChannelColor(int ch, std::uint32_t colour)
{
    if (!channel_ok(ch, "SetChannelColor"))
        return;
    change_colour(d->channels[std::size_t(ch)].colour, colour);
}

int strip_chart_model::ChannelLineStyle(int ch) const
{
    return ch >= 0 && ch < ChannelCount() ? d->channels[std::size_t(ch)].line_style : 0;
}

int strip_chart_model::ChannelLineWidth(int ch) const
{
    return ch >= 0 && ch < ChannelCount() ? d->channels[std::size_t(ch)].line_width : 1;
}

// ---- rows ----

int strip_chart_model::AddRow(double x)
{
    return append_row(x, false);
}

int strip_chart_model::append_row(double x, bool ring)
{
    chart_rows& rows = d->rows;
    const std::int64_t n = rows.size();
    // A full live ring takes one more row and drops its oldest, so the limits below do not stop
    // it.
    const bool full_ring = ring && d->sample_capacity > 0 && n >= d->sample_capacity;
    // Indexes are returned as int, hence the INT_MAX - 1 cap even without a row limit.
    if (!full_ring && ((d->row_limit > 0 && n >= d->row_limit) || n >= std::int64_t(INT_MAX) - 1)) {
        // Only the first refusal of a run is traced.
        if (!d->last_add_refused)
            trace_ignored(QString("row limit %1 reached: rows from x %2 on are not added")
                              .arg(d->row_limit > 0 ? d->row_limit : INT_MAX - 1)
                              .arg(x, 0, 'f', 8),
                          row_limit);
        d->last_add_refused = true;
        return -1;
    }
    if (!std::isfinite(x)) {
        trace_ignored(QString("row x %1 is not a number: the row is placed at the previous x").arg(x), bad_x);
        // A non-finite x takes the previous row's x.
        x = rows.last_x();
    }
    if (n > 0 && x < rows.last_x())
        trace_ignored(
            QString("row x %1 steps back from %2: drawn at %2").arg(x, 0, 'f', 8).arg(rows.last_x(), 0, 'f', 8),
            x_backwards);
    rows.append(x);
    // This is the x the row is drawn at: after a backward step it is the previous x, not the given
    // one.
    const double drawn = rows.last_x();
    d->last_add_refused = false;
    if (ring) {
        d->ring = true;
        // A ring over its capacity loses its oldest rows at once.
        if (d->sample_capacity > 0 && rows.size() > d->sample_capacity)
            d->drop_front(rows.size() - d->sample_capacity);
    }
    // Following new rows keeps the width the range set: a two-minute window ending at 10:00 with a
    // row at 10:01 becomes 9:59 to 10:01.
    if (drawn > d->x_max) {
        d->x_max = drawn;
        d->x_min = drawn - d->x_width;
    }
    notify();
    // The new row's index, counted from the oldest kept row.
    return int(rows.size() - 1);
}

void strip_chart_model::SetChannelValue(int ch, int row, double value)
{
    // The append path first: a real channel, the newest row, a finite value
    // beyond the channel's last cell. Everything else takes the general way.
    const chart_rows& rows = d->rows;
    // Casting ch through unsigned turns a negative channel into a huge one, so one compare rejects
    // both ends. With row -1 the fast path is taken only if the last row was kept; a given row
    // must be the newest.
    if (std::size_t(unsigned(ch)) < d->channels.size() && !rows.empty()
        && (row == -1 ? !d->last_add_refused : row >= 0 && rows.first() + row == rows.end() - 1)) {
        const float v = float(value);
        const std::int64_t newest = rows.end() - 1;
        channel_series& cells = d->channels[std::size_t(ch)].cells;
        // Only a finite float landing after the channel's last cell is appended here; anything
        // else takes the general way with its traces.
        if (std::isfinite(v) && cells.after_last(newest)) {
            cells.append(newest, v);
            notify();
            return;
        }
    }
    if (!channel_ok(ch, "SetChannelValue"))
        return;
    if (row == -1 && d->last_add_refused)
        return;  // the row it belongs to was refused; the last kept row stays intact
    std::int64_t abs = 0;
    if (!d->resolve_row(row, abs)) {
        trace_ignored(QString("SetChannelValue: row %1 does not exist (%2 rows)").arg(row).arg(rows.size()), bad_row);
        return;
    }
    const float v = float(value);
    // A double beyond float's range becomes infinite and is ignored, so 1e39 is traced here
    // although it is finite as given.
    if (!std::isfinite(value) || !std::isfinite(v)) {
        trace_ignored(QString("value %1 for channel %2 row %3 ignored").arg(value).arg(ch).arg(row), bad_value);
        return;
    }
    d->channels[std::size_t(ch)].cells.set(abs, v);
    notify();
}

void strip_chart_model::SetNewestRowValues(std::span<const channel_cell> cells)
{
    if (cells.empty())
        return;
    impl& m = *d;
    const std::size_t channel_count = m.channels.size();
    // Nothing is written without a kept newest row, and unknown channels are traced either way.
    // For a refused row, valid cells stay silent as SetChannelValue's row -1 does; with no rows at
    // all, each is traced as a bad row.
    if (m.last_add_refused || m.rows.empty()) {
        // Nothing is written; the cells are traced as the single calls would.
        for (const channel_cell& cell : cells) {
            if (std::size_t(unsigned(cell.channel)) >= channel_count)
                channel_ok(cell.channel, "SetNewestRowValues");
            else if (!m.last_add_refused)
                trace_ignored(QString("SetNewestRowValues: there is no row yet"), bad_row);
        }
        return;
    }
    const std::int64_t newest = m.rows.end() - 1;
    impl::channel* const channels = m.channels.data();
    bool changed_any = false;
    for (const channel_cell& cell : cells) {
        const float v = float(cell.value);
        // Cells for unknown channels, or with values beyond float's range, are skipped while the
        // rest still go in.
        if (std::size_t(unsigned(cell.channel)) >= channel_count || !std::isfinite(v)) [[unlikely]] {
            // channel_ok traces an unknown channel; a known channel that reaches this point had a
            // bad value.
            if (channel_ok(cell.channel, "SetNewestRowValues"))
                trace_ignored(QString("value %1 for channel %2 row -1 ignored").arg(cell.value).arg(cell.channel),
                              bad_value);
            continue;
        }
        channel_series& series = channels[std::size_t(cell.channel)].cells;
        if (series.after_last(newest)) [[likely]]
            series.append(newest, v);
        else
            series.set(newest, v);  // the same channel twice: the later value stays
        changed_any = true;
    }
    // One notify for the whole batch, and none if every cell was refused.
    if (changed_any)
        notify();
}

double strip_chart_model::ChannelValue(int ch, int row) const
{
    std::int64_t abs = 0;
    if (ch < 0 || ch >= ChannelCount() || !d->resolve_row(row, abs))
        return 0.0;
    std::int64_t found = 0;
    float v = 0;
    // A row without its own cell reads the last cell before it. With no cell before it, or only
    // one older than the oldest kept row, the result is 0.
    if (!d->channels[std::size_t(ch)].cells.at_or_before(abs, found, v) || found < d->rows.first())
        return 0.0;
    return widen(v);
}

bool strip_chart_model::ChannelValueSet(int ch, int row) const
{
    std::int64_t abs = 0;
    if (ch < 0 || ch >= ChannelCount() || !d->resolve_row(row, abs))
        return false;
    std::int64_t found = 0;
    float v = 0;
    // True only for a cell on exactly this row, not for a value carried forward.
    return d->channels[std::size_t(ch)].cells.at_or_before(abs, found, v) && found == abs;
}

double strip_chart_model::RowX(int row) const
{
    std::int64_t abs = 0;
    if (!d->resolve_row(row, abs))
        return 0.0;
    // This is the x as given; drawn_row_x gives the x the row is drawn at.
    return d->rows.given_x(abs);
}

double strip_chart_model::drawn_row_x(int row) const
{
    std::int64_t abs = 0;
    return d->resolve_row(row, abs) ? d->rows.drawn_x(abs) : 0.0;
}

int strip_chart_model::RowCount() const
{
    return int(d->rows.size());
}

int strip_chart_model::NextSampleIndex()
{
    // A clock set through set_clock replaces the current time.
    const double now = d->clock ? d->clock() : to_serial(QDateTime::currentDateTime());
    return append_row(now, true);
}

int strip_chart_model::CursorIndex() const
{
    // The cursor is kept within the rows present, and is 0 when there are none.
    return std::clamp<int>(d->cursor, 0, std::max(0, RowCount() - 1));
}

void strip_chart_model::setCursorIndex(int row)
{
    const int clamped = std::clamp(row, 0, std::max(0, RowCount() - 1));
    if (clamped == d->cursor)
        return;
    d->cursor = clamped;
    notify_view();
}

int strip_chart_model::RowAtX(double x) const
{
    const chart_rows& rows = d->rows;
    if (rows.empty() || std::isnan(x))
        return 0;
    // Gives the last row whose x is at most x: rows at 1, 2, 3 and x 2.5 give index 1, and an x
    // before the first row gives 0.
    const std::int64_t b = rows.upper_bound(x);
    return b == rows.first() ? 0 : int(b - 1 - rows.first());
}

int strip_chart_model::nearest_row(double x) const
{
    const chart_rows& rows = d->rows;
    if (rows.empty() || std::isnan(x))
        return 0;
    const std::int64_t b = rows.lower_bound(x);
    if (b == rows.end())
        return int(rows.size() - 1);
    if (b == rows.first())
        return 0;
    // Ties go to the earlier row: rows at 1, 2, 3 and x 2.5 give index 1, and an x past the last
    // row gives the last row.
    const double after = rows.drawn_x(b) - x, before = x - rows.drawn_x(b - 1);
    return int((before <= after ? b - 1 : b) - rows.first());
}

// ---- axes ----

double strip_chart_model::XAxisMin() const
{
    return d->x_min;
}
void strip_chart_model::setXAxisMin(double v)
{
    if (finite_or_trace(v, "XAxisMin", bad_setting)) {
        d->x_min = v;
        // x_width follows every range change so that following new rows keeps this width. It may
        // be negative until max is set, and drawn_x_range then swaps the ends.
        d->x_width = d->x_max - d->x_min;
        notify();
    }
}
double strip_chart_model::XAxisMax() const
{
    return d->x_max;
}
void strip_chart_model::setXAxisMax(double v)
{
    if (finite_or_trace(v, "XAxisMax", bad_setting)) {
        d->x_max = v;
        d->x_width = d->x_max - d->x_min;
        notify();
    }
}
double strip_chart_model::YAxisMin() const
{
    return d->y_min;
}
void strip_chart_model::setYAxisMin(double v)
{
    if (finite_or_trace(v, "YAxisMin", bad_setting)) {
        d->y_min = v;
        notify();
    }
}
double strip_chart_model::YAxisMax() const
{
    return d->y_max;
}
void strip_chart_model::setYAxisMax(double v)
{
    if (finite_or_trace(v, "YAxisMax", bad_setting)) {
        d->y_max = v;
        notify();
    }
}
void strip_chart_model::SetXAxisRange(double min, double max)
{
    if (finite_or_trace(min, "XAxis range minimum", bad_setting)
        && finite_or_trace(max, "XAxis range maximum", bad_setting)) {
        d->x_min = min;
        d->x_max = max;
        d->x_width = max - min;
        notify();
    }
}
void strip_chart_model::SetYAxisRange(double min, double max)
{
    if (finite_or_trace(min, "YAxis range minimum", bad_setting)
        && finite_or_trace(max, "YAxis range maximum", bad_setting)) {
        d->y_min = min;
        d->y_max = max;
        notify();
    }
}

int strip_chart_model::XAxisTickMajorCount() const
{
    return d->x_ticks;
}
void strip_chart_model::setXAxisTickMajorCount(int n)
{
    // clamp_count keeps major counts in 0..100 and minor counts in 0..50.
    change(d->x_ticks, clamp_count(n, 0, max_major_ticks, "XAxisTickMajorCount", bad_setting));
}
int strip_chart_model::XAxisTickMinorCount() const
{
    return d->x_minor;
}
void strip_chart_model::setXAxisTickMinorCount(int n)
{
    change(d->x_minor, clamp_count(n, 0, max_minor_ticks, "XAxisTickMinorCount", bad_setting));
}
int strip_chart_model::YAxisTickMajorCount() const
{
    return d->y_ticks;
}
void strip_chart_model::setYAxisTickMajorCount(int n)
{
    change(d->y_ticks, clamp_count(n, 0, max_major_ticks, "YAxisTickMajorCount", bad_setting));
}
int strip_chart_model::YAxisTickMinorCount() const
{
    return d->y_minor;
}
void strip_chart_model::setYAxisTickMinorCount(int n)
{
    change(d->y_minor, clamp_count(n, 0, max_minor_ticks, "YAxisTickMinorCount", bad_setting));
}
QString strip_chart_model::XAxisDateTimeFormatString() const
{
    return d->x_format;
}
void strip_chart_model::setXAxisDateTimeFormatString(const QString& format)
{
    change(d->x_format, format);
}

// ---- capacities ----

int strip_chart_model::SampleCapacity() const
{
    return d->sample_capacity;
}
void strip_chart_model::setSampleCapacity(int n)
{
    if (n < 0) {
        trace_ignored(QString("SampleCapacity %1 ignored").arg(n), bad_setting);
        return;
    }
    // 0 turns the cap off.
    d->sample_capacity = n;
    // Rows a viewer added with AddRow are never dropped: there the capacity
    // is only a hint.
    if (d->ring && n > 0 && d->rows.size() > n)
        d->drop_front(d->rows.size() - n);
    notify();
}
int strip_chart_model::RowLimit() const
{
    return d->row_limit;
}
void strip_chart_model::setRowLimit(int n)
{
    if (n < 0) {
        trace_ignored(QString("RowLimit %1 ignored").arg(n), bad_setting);
        return;
    }
    d->row_limit = n;
}
int strip_chart_model::RowCapacity() const
{
    return d->row_capacity;
}
void strip_chart_model::setRowCapacity(int n)
{
    d->row_capacity = std::max(0, n);
}
int strip_chart_model::ReserveRows() const
{
    return d->reserve_rows;
}
void strip_chart_model::setReserveRows(int n)
{
    d->reserve_rows = std::max(0, n);
}

// ---- look ----

std::uint32_t strip_chart_model::colour(chart_part part) const
{
    const std::uint32_t c = colours_[std::size_t(part)];
    // Only the data cursor has an automatic colour, marked by a value above 0xFFFFFF.
    if (part != chart_part::data_cursor || c <= 0xFFFFFF)
        return c;
    // Automatic: dark on a light grid background, light on a dark one.
    const std::uint32_t g = colours_[std::size_t(chart_part::grid_background)];
    // Red is in the low byte and blue in the high one, each weighted in thousandths. A white
    // background gives luma 255 and the dark cursor colour; a black one gives 0 and the light
    // colour.
    const int luma = (299 * int(g & 0xFF) + 587 * int((g >> 8) & 0xFF) + 114 * int((g >> 16) & 0xFF)) / 1000;
    return luma > 110 ? 0x000080 : 0x80FFFF;
}

QString strip_chart_model::TitleText() const
{
    return d->title;
}
void strip_chart_model::setTitleText(const QString& text)
{
    change(d->title, text);
}
bool strip_chart_model::LegendVisible() const
{
    return d->legend_visible;
}
void strip_chart_model::setLegendVisible(bool v)
{
    change(d->legend_visible, v);
}
int strip_chart_model::LegendWidth() const
{
    return d->legend_width;
}
void strip_chart_model::setLegendWidth(int w)
{
    change(d->legend_width, std::clamp(w, 0, 2000));
}
bool strip_chart_model::ViewMode() const
{
    return d->view_mode;
}
void strip_chart_model::setViewMode(bool v)
{
    change(d->view_mode, v);
}
bool strip_chart_model::ChartActive() const
{
    return d->chart_active;
}
void strip_chart_model::setChartActive(bool v)
{
    change(d->chart_active, v);
}

// ---- painter helpers ----

std::pair<double, double> strip_chart_model::drawn_x_range() const
{
    double lo = d->x_min, hi = d->x_max;
    // View mode shows every kept row, from the first row's x to the last.
    if (d->view_mode && !d->rows.empty()) {
        lo = d->rows.drawn_x(d->rows.first());
        hi = d->rows.last_x();
    }
    if (hi < lo)
        std::swap(lo, hi);
    if (!(hi - lo > 1e-9 * std::max(1.0, std::fabs(lo))) || !std::isfinite(hi - lo)) {
        // A zero span would show nothing: a minute around it, or as little
        // as the numbers can still tell apart when they are absurdly large.
        // One wider than the doubles reach cannot be divided into columns.
        const double mid = lo / 2 + hi / 2;
        const double half = std::max(default_span, std::fabs(mid) * 1e-9) / 2;
        lo = mid - half;
        hi = mid + half;
    }
    return {lo, hi};
}

std::pair<double, double> strip_chart_model::drawn_y_range() const
{
    double lo = d->y_min, hi = d->y_max;
    if (hi < lo)
        std::swap(lo, hi);
    if (!(hi - lo > 1e-12 * std::max(1.0, std::fabs(lo))) || !std::isfinite(hi - lo)) {
        const double mid = lo / 2 + hi / 2;
        // Example: y from 50 to 50 gives half = max(1, 5) and a range of 45..55.
        const double half = std::max(1.0, std::fabs(mid) * 0.1);
        lo = mid - half;
        hi = mid + half;
    }
    return {lo, hi};
}

void strip_chart_model::trace_channel(int ch, double x_min, double x_max, int columns, channel_trace& out,
                                      bool exact) const
{
    // Columns are kept in 1..2^20 and out is reset to empty envelopes, so every early return
    // leaves an empty trace.
    columns = std::clamp(columns, 1, 1 << 20);
    out.columns.assign(std::size_t(columns), column_envelope{});
    out.has_before = out.has_after = false;
    const chart_rows& rows = d->rows;
    if (ch < 0 || ch >= ChannelCount() || rows.empty() || !(x_max > x_min) || !std::isfinite(x_min)
        || !std::isfinite(x_max))
        return;

    // The bounds are the same for every channel of one paint.
    if (d->bounds_columns != columns || d->bounds_min != x_min || d->bounds_max != x_max
        || d->bounds_first != rows.first() || d->bounds_end != rows.end()) {
        // The cache key is the column count, both x ends, and the first and end row numbers.
        rows.column_bounds(x_min, x_max, columns, d->bounds);
        d->bounds_columns = columns;
        d->bounds_min = x_min;
        d->bounds_max = x_max;
        d->bounds_first = rows.first();
        d->bounds_end = rows.end();
    }

    d->channels[std::size_t(ch)].cells.trace(d->bounds, rows.first(), exact, out);
}

void strip_chart_model::channel_points(int ch, std::vector<std::pair<int, float>>& out) const
{
    out.clear();
    if (ch < 0 || ch >= ChannelCount())
        return;
    d->channels[std::size_t(ch)].cells.points(d->rows.first(), out);
}

void strip_chart_model::scroll_into_view(double x)
{
    if (!std::isfinite(x))
        return;
    const double width = d->x_width;
    // The window shifts by its width so that x lands on the near edge. When x is already inside,
    // nothing changes and no notify goes out.
    if (x < d->x_min) {
        d->x_min = x;
        d->x_max = x + width;
    } else if (x > d->x_max) {
        d->x_max = x;
        d->x_min = x - width;
    } else {
        return;
    }
    notify();
}

legend_lines fit_legend(const strip_chart_model& chart, int line_count)
{
    legend_lines out;
    if (line_count <= 0)
        return out;
    int visible = 0;
    for (int ch = 0; ch < chart.ChannelCount(); ++ch)
        visible += chart.ChannelVisible(ch) ? 1 : 0;
    // All titles, or one line fewer and the count of the rest.
    const int titles = visible <= line_count ? visible : line_count - 1;
    for (int ch = 0; ch < chart.ChannelCount() && int(out.channels.size()) < titles; ++ch)
        if (chart.ChannelVisible(ch))
            out.channels.push_back(ch);
    out.more = visible - titles;
    return out;
}

void strip_chart_model::set_clock(std::function<double()> clock)
{
    d->clock = std::move(clock);
}

std::size_t strip_chart_model::memory_bytes() const
{
    // An estimate built from container capacities and the byte counts that rows and cells report.
    std::size_t b = sizeof(impl) + d->channels.capacity() * sizeof(impl::channel);
    b += d->rows.bytes();
    for (const auto& c : d->channels)
        b += c.cells.bytes();
    return b;
}

}  // namespace lumetrix
