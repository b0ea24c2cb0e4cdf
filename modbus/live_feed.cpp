#include "modbus/live_feed.h"

#include "instruments/gauge_models.h"
#include "instruments/plot_model.h"
#include "instruments/strip_chart_model.h"
#include "modbus/live_design.h"

namespace lumetrix {

namespace {

bool takes_samples(const strip_chart_model& chart, int channels)
{
    return chart.ChartActive() && chart.ChannelCount() >= channels;
}

}  // namespace

int feed_varnox_sample(strip_chart_model& chart, const varnox_view& view)
{
    if (!takes_samples(chart, int(view.sample.size())))
        return -1;
    // The new row inside the bracket too: one repaint per sample.
    chart.BeginUpdate();
    const int row = chart.NextSampleIndex();
    if (row < 0) {
        chart.EndUpdate();
        return -1;
    }
    for (int channel = 0; channel < int(view.sample.size()); ++channel) {
        chart.SetChannelValue(channel, row, view.sample[std::size_t(channel)]);
        if (channel == 1)
            chart.SetChannelTitle(1, rpm_channel_title);
    }
    chart.EndUpdate();
    return row;
}

int feed_rudlex_sample(strip_chart_model& chart, const LiveRecRU& rec)
{
    if (!takes_samples(chart, rudlex_channels))
        return -1;
    const auto sample = chart_sample_RU(rec);
    std::array<channel_cell, rudlex_channels> cells;
    for (int channel = 0; channel < rudlex_channels; ++channel)
        cells[std::size_t(channel)] = {channel, sample[std::size_t(channel)]};
    chart.BeginUpdate();
    const int row = chart.NextSampleIndex();
    if (row < 0) {
        chart.EndUpdate();
        return -1;
    }
    chart.SetNewestRowValues(cells);
    chart.EndUpdate();
    return row;
}

void draw_cylinder_bars(plot_model& plot, const cylinder_bars& bars)
{
    if (plot.ChannelCount() < 2) {
        plot.XAxis(0)->setSpan(bars.span);
        return;
    }
    plot.ClearAllData();
    plot.XAxis(0)->setSpan(bars.span);
    plot_channel* values = plot.Channel(0);
    plot_channel* differences = plot.Channel(1);
    for (const auto& bar : bars.bars) {
        plot.BeginUpdate();
        values->setBarWidth(values->AddXY(bar.x, bar.value), cylinder_bars::bar_width);
        differences->setBarWidth(differences->AddXY(bar.x, bar.difference), cylinder_bars::bar_width);
        plot.EndUpdate();
    }
}

void show_gauge(linear_gauge_model& gauge, const gauge_cell& cell)
{
    gauge.setPointerColor(cell.colour);
    gauge.setPositionMin(0);
    gauge.BeginUpdate();
    gauge.setPosition(cell.position);
    gauge.EndUpdate();
}

}  // namespace lumetrix
