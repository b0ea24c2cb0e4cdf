// Arbitrary numbers through the sensor viewers' window-free pieces: the COT
// diagrams (first sensor, count and level as live registers may send them),
// both cursor read-outs over any channel layout, and the Zentor layout. None
// may reach past 16 sensors (6 Zentor gauges) or give a negative size.
#include "instruments/plot_model.h"
#include "instruments/strip_chart_model.h"
#include "sensorlogs/cot_diagram.h"
#include "sensorlogs/cursor_readout.h"
#include "sensorlogs/zentor_layout.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace lumetrix;

namespace {

// Reads the input front to back; zeros once it runs out.
struct input {
    // Not owned; must hold at least size bytes for as long as take is called.
    const std::uint8_t* data;
    std::size_t size;
    // Index of the next unread byte; it stops at size, because reads past the end yield zeros and
    // do not advance.
    std::size_t at = 0;
    template <class T>
    T take()
    {
        T value{};
        // Bytes are zero-filled, then copied in input order, so a take<std::int16_t>() with one
        // byte left gets that byte and a zero.
        std::uint8_t bytes[sizeof(T)] = {};
        for (auto& b : bytes)
            b = at < size ? data[at++] : 0;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    // Only the low bit counts, yet each flag uses up a whole byte of input.
    bool flag() { return take<std::uint8_t>() & 1; }
};

void require(bool ok)
{
    if (!ok)
        std::abort();
}

void cot(input& in)
{
    const auto a = in.take<std::int16_t>(), n = in.take<std::int16_t>(), level = in.take<std::int16_t>();
    cot_tenths temperatures, deviations;
    for (auto& t : temperatures)
        t = in.take<std::int16_t>();
    for (auto& d : deviations)
        d = in.take<std::int16_t>();
    const cot_picture p =
        cot_diagram(a, n, level, temperatures, deviations, in.flag() ? QLatin1Char(',') : QLatin1Char('.'));
    // A picture that is not drawn must still have an x span of at least 1.
    require(p.x_span >= 1);
    require(p.temperatures.size() <= 16 && p.deviations.size() == p.temperatures.size());
    if (p.drawn) {
        // When drawn, the sensors first..last lie within 1..16 with one temperature each, two more
        // limit-line points and an x span one past the count: sensors 3..5 give 3 temperatures, 5
        // limit points and a span of 4.
        require(p.first_sensor >= 1 && p.last_sensor <= 16 && p.first_sensor <= p.last_sensor);
        require(int(p.temperatures.size()) == p.last_sensor - p.first_sensor + 1);
        require(p.limit_line.size() == p.temperatures.size() + 2);
        require(p.x_span == int(p.temperatures.size()) + 1);
    } else {
        require(p.temperatures.empty() && p.limit_line.empty());
    }
    plot_model cot_plot, diff_plot;
    cot_setup(cot_plot, diff_plot);
    cot_apply(p, cot_plot, diff_plot);
    // Channel 0 of the COT plot must not exceed 16 points, and channel 1 of the difference plot
    // must not exceed 18.
    require(cot_plot.Channel(0)->Count() <= 16 && diff_plot.Channel(1)->Count() <= 18);
    require(cot_plot.x_axis().Span() >= 1);
}

// Any layout, even one no reader would fix, over a chart of a few rows.
void readouts(input& in)
{
    channel_layout layout;
    for (int s = 0; s <= max_sensors; ++s) {
        layout.sensor_visible[std::size_t(s)] = in.flag();
        // The C++ % keeps the sign, so first channels fall in -199..199 and quantity slots in
        // -11..11; negative indexes are fed in as they are.
        layout.first_channel[std::size_t(s)] = in.take<std::int16_t>() % 200;
    }
    for (int v = 0; v <= max_values; ++v) {
        layout.quantity_charted[std::size_t(v)] = in.flag();
        layout.quantity_slot[std::size_t(v)] = in.take<std::int16_t>() % 12;
    }
    layout.shown_sensors = in.take<std::int16_t>();
    sensor_flags checked;
    for (auto& c : checked)
        c = in.flag();

    strip_chart_model chart;
    // The cell index below is also reduced % 140, so a cell can be set in a channel number the
    // chart never added.
    const int channels = in.take<std::uint8_t>() % 140;
    for (int c = 0; c < channels; ++c)
        chart.AddChannel(QString(), 0);
    const int rows = in.take<std::uint8_t>() % 8;
    for (int r = 0; r < rows; ++r) {
        chart.AddRow(r);
        for (int k = in.take<std::uint8_t>() % 6; k > 0; --k)
            chart.SetChannelValue(in.take<std::uint8_t>() % 140, -1, double(in.take<float>()));
    }
    // int8 % 10 gives -9..9, so the cursor row can be negative or past the at most 7 rows added;
    // selected falls in -10..10.
    const int row = in.take<std::int8_t>() % 10;
    const int selected = in.take<std::int8_t>() % 11;
    const QChar point = in.flag() ? QLatin1Char(',') : QLatin1Char('.');

    rudlex_cursor_values rudlex_values{};
    const auto r = rudlex_readout(layout, chart, row, selected, checked, rudlex_values, point);
    require(r.gauges.size() <= 16);
    for (const auto& g : r.gauges)
        require(g.gauge >= 0 && g.gauge < 16);

    zentor_cursor_values zentor_values{};
    std::array<bool, 6> scale_selected{};
    const auto z = zentor_readout(layout, chart, row, selected, checked, zentor_values, scale_selected,
                                  in.take<std::int16_t>(), point);
    require(z.gauges.size() <= 6 && z.white_pointers.size() <= 6);
    for (const auto& g : z.gauges)
        require(g.gauge >= 0 && g.gauge < 6);
    for (int g : z.white_pointers)
        require(g >= 0 && g < 6);
    // The optional results are checked only when present.
    if (z.scale_option)
        require(*z.scale_option >= 1 && *z.scale_option <= 4);
    if (z.frame3_quantity)
        require(*z.frame3_quantity >= 1 && *z.frame3_quantity <= 5);
}

void layout(input& in)
{
    // % 3 limits the cast to the values 0, 1 and 2.
    const auto state = static_cast<window_state>(in.take<std::uint8_t>() % 3);
    const int sw = in.take<std::int32_t>(), sh = in.take<std::int32_t>();
    zentor_design design;
    // With the flag clear, every design field keeps its default.
    if (in.flag()) {
        design.frame1_left = in.take<std::int32_t>();
        design.frame1_top = in.take<std::int32_t>();
        design.frame2_height = in.take<std::int32_t>();
        design.frame3_top = in.take<std::int32_t>();
        design.frame7_width = in.take<std::int32_t>();
        design.frame7_height = in.take<std::int32_t>();
        design.sstab1_width = in.take<std::int32_t>();
        design.sstab1_height = in.take<std::int32_t>();
    }
    const auto l = zentor_layout(state, sw, sh, design, in.flag());
    // A size left empty counts as 0 and passes.
    for (const auto& size : {l.frame1_height, l.frame1_width, l.chart_height, l.chart_width, l.sstab1_height})
        require(size.value_or(0) >= 0);
    require(l.frame3_height >= 0 && l.gauge_height >= 0);
    (void)zentor_screen_warning(in.take<std::int16_t>(), in.take<std::int16_t>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // All three sections read one input in turn, so the bytes cot uses decide what readouts and
    // layout get, and a short input leaves the later sections with zeros.
    input in{data, size};
    cot(in);
    readouts(in);
    layout(in);
    return 0;
}
