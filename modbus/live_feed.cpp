/*
 * Writes one live tick into a slot's instrument models. The two sample feeders check that the
 * chart is active and wide enough, take the next row inside one BeginUpdate/EndUpdate bracket and
 * fill it. The bar functions rebuild or configure the cylinder plots, and show_gauge sets one
 * gauge's pointer.
 */
#include "modbus/live_feed.h"

#include "instruments/gauge_models.h"
#include "instruments/plot_model.h"
#include "instruments/strip_chart_model.h"
#include "modbus/live_design.h"
#include "varnox/bar_values.h"

#include <algorithm>

namespace lumetrix {

namespace {

bool takes_samples(const strip_chart_model& chart, int channels)
{
    // A chart with fewer channels than the sample is skipped rather than written past its
    // channels.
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
    // When no row is available, the bracket is closed before returning so the chart is not left
    // inside an update.
    if (row < 0) {
        chart.EndUpdate();
        return -1;
    }
    for (int channel = 0; channel < int(view.sample.size()); ++channel) {
        chart.SetChannelValue(channel, row, view.sample[std::size_t(channel)]);
        // Channel 1's title is reset on every sample, replacing the title set at load.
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
    // The cells are built before the bracket opens, so it holds only the row request and one bulk
    // write.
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
    // With fewer than two channels (a slot without a unit), only the span is updated and no bars
    // are drawn.
    if (plot.ChannelCount() < 2) {
        plot.XAxis(0)->setSpan(bars.span);
        return;
    }
    plot.ClearAllData();
    plot.XAxis(0)->setSpan(bars.span);
    plot_channel* values = plot.Channel(0);
    plot_channel* differences = plot.Channel(1);
    for (const auto& bar : bars.bars) {
        // Each bar gets its own update bracket. AddXY returns the point's index, which setBarWidth
        // then uses.
        plot.BeginUpdate();
        values->setBarWidth(values->AddXY(bar.x, bar.value), cylinder_bars::bar_width);
        differences->setBarWidth(differences->AddXY(bar.x, bar.difference), cylinder_bars::bar_width);
        plot.EndUpdate();
    }
}

void setup_cylinder_plot(plot_model& plot, cylinder_plot which, std::int32_t n_cyl)
{
    const bool speed = which == cylinder_plot::speed;
    const std::uint32_t colour = speed ? 0xFF0000 : 0xFF;
    bar_plot_setup s;
    s.title = speed ? QStringLiteral("Cylinder speed difference") : QStringLiteral("Cylinder thermosignal difference");
    // A negative cylinder count gives a span of 1, and 8 cylinders within the maximum give 9.
    s.x_span = std::clamp(n_cyl, 0, live_max_cylinders) + 1;
    const QString y0_title = speed ? QStringLiteral("RPM") : QStringLiteral("Thermosignal in % Alarmlevel");
    s.y0 = {QString(), 0, speed ? 6650.0 : 400.0, speed ? 500.0 : 20.0, colour, y0_title};
    s.absolute = {colour, speed ? QStringLiteral("speed") : QStringLiteral("thermosignal"), QString()};
    // The difference axis uses the same -60..80 range for both plots. Only its title changes.
    s.y1 = {QStringLiteral("diffspeed"),
            -60,
            80,
            0,
            0xC000C0,
            speed ? QStringLiteral("RPM") : QStringLiteral("Thermosignal difference in % to meanvalue")};
    s.difference = {0xC000C0, QStringLiteral("difference"), QStringLiteral("diffspeed")};
    apply_plot_setup(plot, s);
}

void show_gauge(linear_gauge_model& gauge, const gauge_cell& cell)
{
    // Colour and minimum are set outside the bracket, and only the position change is bracketed.
    gauge.setPointerColor(cell.colour);
    gauge.setPositionMin(0);
    gauge.BeginUpdate();
    gauge.setPosition(cell.position);
    gauge.EndUpdate();
}

}  // namespace lumetrix
