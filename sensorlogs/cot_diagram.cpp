/*
 * Turns COT temperatures and deviations, held in tenths of a degree, into a picture of bars, texts
 * and a limit line, and shows it on two plots. cot_diagram only computes the picture. cot_setup
 * gives the temperature plot one bar channel and the difference plot a bar channel (index 0) and a
 * limit-line channel (index 1). cot_apply fills those channels by index, so cot_setup must run on
 * the same plots first.
 */
#include "sensorlogs/cot_diagram.h"

#include "instruments/plot_model.h"
#include "platform/number_text.h"

#include <algorithm>

namespace lumetrix {

namespace {
constexpr int cot_sensors = 16;
constexpr std::uint32_t red = 0xFF;
constexpr std::uint32_t purple = 0xC000C0;
}  // namespace

cot_picture cot_diagram(std::int16_t a, std::int16_t n, std::int16_t L, const cot_tenths& temperatures,
                        const cot_tenths& deviations, QChar decimal_point)
{
    cot_picture p;
    // Registers and parameter records may name any range: only sensors
    // a..16 exist, so the count is cut there and a foreign first sensor
    // is treated as no COT set-up at all.
    const bool usable = a >= 1 && a <= cot_sensors && n >= 1;
    // Example: a=14, n=5 gives count=min(5,3)=3, so S14 - S16; an unusable set-up keeps n only for
    // the x span.
    const int count = usable ? std::min<int>(n, cot_sensors + 1 - a) : n;
    // The max keeps the span at least 1 when n is 0 or negative.
    p.x_span = std::max(count + 1, 1);
    // Returned with drawn left unset, so cot_apply only resizes the x axes.
    if (!usable)
        return p;
    p.drawn = true;
    p.first_sensor = a;
    p.last_sensor = a + count - 1;
    p.range_text = QStringLiteral("S%1 - S%2: ").arg(p.first_sensor).arg(p.last_sensor);
    for (int j = 0; j < count; ++j) {
        // Arrays are 0-based, so a-1+j is sensor a+j; 235 tenths reads as 23.5.
        const double t = temperatures[std::size_t(a - 1 + j)] / 10.0;
        const double d = deviations[std::size_t(a - 1 + j)] / 10.0;
        // Bars sit at x=1..count, half a unit wide, leaving x=0 and x=count+1 free as margins.
        p.temperatures.push_back({j + 1.0, t, 0.5});
        p.deviations.push_back({j + 1.0, d, 0.5});
        p.temperature_text += one_decimal_text(t, decimal_point) + QStringLiteral("C ");
        p.deviation_text += one_decimal_text(d, decimal_point) + QStringLiteral("C  ");
    }
    // The limit line spans the whole axis, 0 to count+1, which matches x_span.
    for (int x = 0; x <= count + 1; ++x)
        p.limit_line.push_back({double(x), L / 10.0});
    return p;
}

void cot_setup(plot_model& cot, plot_model& diff)
{
    cot.BeginUpdate();
    diff.BeginUpdate();
    cot.RemoveAllChannels();
    diff.RemoveAllChannels();

    for (plot_model* plot : {&cot, &diff}) {
        // Silver, no legend, no x axis: the labels below carry the sensor numbers.
        plot->setBackGroundColor(0xC0C0C0);
        plot->setLegendVisible(false);
        plot_axis* x = plot->XAxis(0);
        x->setMin(0.0);
        x->setSpan(2.0);
        x->setVisible(false);
    }

    // Channel 0 of the temperature plot, the one cot_apply fills.
    plot_channel* bars = cot.Channel(cot.AddChannel());
    bars->setBarEnabled(true);
    bars->setColor(red);
    bars->setTitleText(QStringLiteral("Signal absolut"));
    cot.setTitleText(QStringLiteral("COT temperature diagram"));
    plot_axis* y = cot.YAxis(0);
    y->setMin(0.0);
    y->setSpan(120.0);
    y->setDesiredIncrement(30.0);
    y->setMinorCount(5);
    y->setAxisColors(0);
    y->setTitle(QStringLiteral("Temperature in degree C"));
    y->setTitleShow(true);

    plot_channel* deviation_bars = diff.Channel(diff.AddChannel());
    deviation_bars->setBarEnabled(true);
    deviation_bars->setColor(purple);
    deviation_bars->setTitleText(QStringLiteral("Signal absolut"));
    // Channel 1 of the difference plot; cot_apply reaches it by that index, so the order of
    // AddChannel calls matters.
    plot_channel* limit = diff.Channel(diff.AddChannel());
    limit->setBarEnabled(false);
    limit->setColor(red);
    diff.setTitleText(QStringLiteral("COT temperature difference"));
    plot_axis* dy = diff.YAxis(0);
    dy->setMin(-10.0);
    dy->setSpan(25.0);
    dy->setDesiredIncrement(1.0);
    dy->setMinorCount(4);
    dy->setAxisColors(0);
    dy->setTitle(QStringLiteral("Temperature difference in degree C"));
    dy->setTitleShow(true);

    cot.EndUpdate();
    diff.EndUpdate();
}

void cot_apply(const cot_picture& picture, plot_model& cot, plot_model& diff)
{
    // One repaint per plot and call, however many sensors.
    cot.BeginUpdate();
    diff.BeginUpdate();
    // The span is set even for an undrawn picture.
    cot.XAxis(0)->setSpan(picture.x_span);
    diff.XAxis(0)->setSpan(picture.x_span);
    // An undrawn picture leaves the previous bars and line in place.
    if (picture.drawn) {
        cot.ClearAllData();
        plot_channel* bars = cot.Channel(0);
        for (const cot_bar& b : picture.temperatures)
            bars->setBarWidth(bars->AddXY(b.x, b.height), b.width);
        diff.ClearAllData();
        plot_channel* deviation_bars = diff.Channel(0);
        for (const cot_bar& b : picture.deviations)
            deviation_bars->setBarWidth(deviation_bars->AddXY(b.x, b.height), b.width);
        plot_channel* limit = diff.Channel(1);
        for (const auto& point : picture.limit_line)
            limit->AddXY(point[0], point[1]);
    }
    cot.EndUpdate();
    diff.EndUpdate();
}

}  // namespace lumetrix
