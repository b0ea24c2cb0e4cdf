#pragma once
// Data of one strip chart, free of widgets. Rows carry an x date-time (8-byte
// double, kept in chart_rows); each channel keeps its cells in a
// channel_series, whose block summaries let a repaint read a bounded number
// of values per pixel column however many rows there are.
#include "instruments/batched_model.h"
#include "instruments/channel_series.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace lumetrix {

// One cell of the newest row for strip_chart_model::SetNewestRowValues.
// No member initialisers: a reader's array of them on the stack costs nothing
// until it is filled.
struct channel_cell {
    int channel;
    double value;
};

// The parts of a strip chart that have a colour of their own.
enum class chart_part {
    axis_grid,
    background,
    grid_background,
    x_tick_major,
    x_tick_minor,
    y_tick_major,
    y_tick_minor,
    title_font,
    x_label_font,
    y_label_font,
    legend_font,
    data_cursor,
};
constexpr std::size_t chart_part_count = std::size_t(chart_part::data_cursor) + 1;

class strip_chart_model : public batched_model {
public:
    strip_chart_model();
    virtual ~strip_chart_model();
    strip_chart_model(const strip_chart_model&) = delete;
    strip_chart_model& operator=(const strip_chart_model&) = delete;

    // channels
    int AddChannel(const QString& title, std::uint32_t colour, int line_style = 0, int line_width = 1);
    void RemoveAllChannels();
    void ClearData();  // all rows gone, channels kept
    int ChannelCount() const;
    QString ChannelTitle(int channel) const;
    void SetChannelTitle(int channel, const QString& title);
    void SetChannelVisible(int channel, bool visible);
    void SetChannelActive(int channel, bool active);
    // Shows or hides a channel: SetChannelActive and SetChannelVisible with
    // the same flag, in that order, as the windows always pair them.
    void show_channel(int channel, bool shown);
    bool ChannelVisible(int channel) const;
    bool ChannelActive(int channel) const;
    std::uint32_t ChannelColor(int channel) const;
    void SetChannelColor(int channel, std::uint32_t colour);
    int ChannelLineStyle(int channel) const;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int ChannelLineWidth(int channel) const;

    // rows (BeginUpdate nests, one EndUpdate closes all and repaints once)
    int AddRow(double x);                                      // the new row; -1 when refused (RowLimit reached)
    void SetChannelValue(int channel, int row, double value);  // row -1 = the row added last
    // Bulk form of SetChannelValue(cell.channel, -1, cell.value) for every
    // cell in order, with one change notification: the way for log readers
    // to fill the row they have just added (AddRow, then this). Same rules as
    // the single call: a cell of a channel that does not exist, or with a NaN,
    // infinite or out-of-float-range value, is skipped and traced; after an
    // AddRow refused at RowLimit nothing is written; a channel named twice
    // keeps its later value. Cells may name channels in any order. Much
    // cheaper per value than single calls, so a reader should gather a row's
    // cells (a small array on the stack will do) and pass them at once.
    void SetNewestRowValues(std::span<const channel_cell> cells);
    // Sample-and-hold: the value set last at or before the row, 0 when none.
    double ChannelValue(int channel, int row) const;
    bool ChannelValueSet(int channel, int row) const;  // only cells really set
    double RowX(int row) const;
    int RowCount() const;
    // Live windows: appends a row stamped now and returns it. Rows added this
    // way form a ring of SampleCapacity rows: the oldest are dropped.
    int NextSampleIndex();
    int CursorIndex() const;
    void setCursorIndex(int row);
    int RowAtX(double x) const;  // the last row with x <= the given x, 0 when none

    // axes
    double XAxisMin() const;
    void setXAxisMin(double v);
    double XAxisMax() const;
    void setXAxisMax(double v);
    double YAxisMin() const;
    void setYAxisMin(double v);
    double YAxisMax() const;
    void setYAxisMax(double v);
    void SetXAxisRange(double min, double max);
    void SetYAxisRange(double min, double max);
    int XAxisTickMajorCount() const;
    void setXAxisTickMajorCount(int n);
    int XAxisTickMinorCount() const;
    void setXAxisTickMinorCount(int n);
    int YAxisTickMajorCount() const;
    void setYAxisTickMajorCount(int n);
    int YAxisTickMinorCount() const;
    void setYAxisTickMinorCount(int n);
    QString XAxisDateTimeFormatString() const;
    void setXAxisDateTimeFormatString(const QString& format);

    // capacities: limits and hints, never up-front allocation.
    // SampleCapacity bounds only a chart fed through NextSampleIndex (the
    // live windows' ring); for rows added with AddRow it is a hint and no row
    // is ever dropped, so a viewer keeps a whole log whatever it sets here.
    int SampleCapacity() const;
    void setSampleCapacity(int n);
    int RowLimit() const;
    void setRowLimit(int n);
    int RowCapacity() const;
    void setRowCapacity(int n);
    int ReserveRows() const;
    void setReserveRows(int n);

    // look (colours &HBBGGRR)
    QString TitleText() const;
    void setTitleText(const QString& text);
    // Every colour of the chart; the cursor's is automatic (contrasting
    // with the grid background) until one is set.
    std::uint32_t colour(chart_part part) const;
    void set_colour(chart_part part, std::uint32_t c) { change_colour(colours_[std::size_t(part)], c); }
    // The names the windows and the log's chart keys use.
    std::uint32_t AxisGridColor() const { return colour(chart_part::axis_grid); }
    void setAxisGridColor(std::uint32_t c) { set_colour(chart_part::axis_grid, c); }
    std::uint32_t BackGroundColor() const { return colour(chart_part::background); }
    void setBackGroundColor(std::uint32_t c) { set_colour(chart_part::background, c); }
    std::uint32_t GridBackGroundColor() const { return colour(chart_part::grid_background); }
    void setGridBackGroundColor(std::uint32_t c) { set_colour(chart_part::grid_background, c); }
    std::uint32_t XAxisTickMajorColor() const { return colour(chart_part::x_tick_major); }
    void setXAxisTickMajorColor(std::uint32_t c) { set_colour(chart_part::x_tick_major, c); }
    std::uint32_t XAxisTickMinorColor() const { return colour(chart_part::x_tick_minor); }
    void setXAxisTickMinorColor(std::uint32_t c) { set_colour(chart_part::x_tick_minor, c); }
    std::uint32_t YAxisTickMajorColor() const { return colour(chart_part::y_tick_major); }
    void setYAxisTickMajorColor(std::uint32_t c) { set_colour(chart_part::y_tick_major, c); }
    std::uint32_t YAxisTickMinorColor() const { return colour(chart_part::y_tick_minor); }
    void setYAxisTickMinorColor(std::uint32_t c) { set_colour(chart_part::y_tick_minor, c); }
    std::uint32_t TitleFontColor() const { return colour(chart_part::title_font); }
    void setTitleFontColor(std::uint32_t c) { set_colour(chart_part::title_font, c); }
    std::uint32_t XAxisLabelFontColor() const { return colour(chart_part::x_label_font); }
    void setXAxisLabelFontColor(std::uint32_t c) { set_colour(chart_part::x_label_font, c); }
    std::uint32_t YAxisLabelFontColor() const { return colour(chart_part::y_label_font); }
    void setYAxisLabelFontColor(std::uint32_t c) { set_colour(chart_part::y_label_font, c); }
    std::uint32_t LegendFontColor() const { return colour(chart_part::legend_font); }
    void setLegendFontColor(std::uint32_t c) { set_colour(chart_part::legend_font, c); }
    std::uint32_t DataCursorColor() const { return colour(chart_part::data_cursor); }
    void setDataCursorColor(std::uint32_t c) { set_colour(chart_part::data_cursor, c); }
    bool LegendVisible() const;
    void setLegendVisible(bool v);
    int LegendWidth() const;  // pixels
    void setLegendWidth(int w);
    // False: the x range set on the axis (following the newest row);
    // True: every row at once.
    bool ViewMode() const;
    void setViewMode(bool v);
    bool ChartActive() const;  // False: a slot without a unit; data is drawn nowhere
    void setChartActive(bool v);

    // --- helpers for the painter, the widget, tests and benchmarks ---

    // The x range drawn: the axis range (or all rows in ViewMode), with a
    // usable span whatever was set.
    std::pair<double, double> drawn_x_range() const;
    std::pair<double, double> drawn_y_range() const;
    // Envelopes of a channel over `columns` equal pixel columns from x_min to
    // x_max. Where a column holds hundreds of points its edge is moved to the
    // nearest summary block (a few points, a fraction of a pixel) so that only
    // summaries are read; `exact` keeps every edge where the x values put it.
    void trace_channel(int channel, double x_min, double x_max, int columns, channel_trace& out,
                       bool exact = false) const;
    // Every point of a channel as (row, value), in row order.
    void channel_points(int channel, std::vector<std::pair<int, float>>& out) const;
    // The x a row is drawn at: its own, or the running maximum where x stepped back.
    double drawn_row_x(int row) const;
    // The row whose x lies closest to x (0 when there are none).
    int nearest_row(double x) const;
    // Moves the axis range so that x is inside it, keeping its width.
    void scroll_into_view(double x);
    // Live-window clock (date-time serial); tests pin it.
    void set_clock(std::function<double()> clock);
    // Bytes held for rows and values (benchmarks).
    std::size_t memory_bytes() const;

private:
    int append_row(double x, bool ring);
    bool channel_ok(int channel, const char* what);
    // In chart_part order; the cursor's above 24 bits until set (automatic).
    std::array<std::uint32_t, chart_part_count> colours_{0, 0xC0C0C0, 0xC0C0C0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF};
    struct impl;
    std::unique_ptr<impl> d;
};

// The lines of a chart's legend: the visible channels in order, as many as
// there are lines, and when not all fit, the last line says how many more
// there are (`more`) instead of a title.
struct legend_lines {
    std::vector<int> channels;
    int more = 0;
};
legend_lines fit_legend(const strip_chart_model& chart, int line_count);

}  // namespace lumetrix
