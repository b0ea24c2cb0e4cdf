/*
 * Turns one strip-chart row into what the sensor gauges show, for Rudlex and for Zentor.
 * each_charted_value walks the sensors the layout shows and the values charted for them, handing
 * each chart value to a per-system lambda. The Rudlex read-out stores every value as a 16-bit
 * number and builds a gauge look only for the selected value of a checked sensor. The Zentor
 * read-out stores doubles and builds a look for the selected quantity of every sensor, leaving
 * position and text empty when the sensor's box is unchecked.
 */
#include "sensorlogs/cursor_readout.h"

#include "instruments/strip_chart_model.h"
#include "platform/number_text.h"

#include <algorithm>

namespace lumetrix {

namespace {

// How a Rudlex value shows on its gauge and in its box.
struct rudlex_value_look {
    std::uint32_t pointer_colour;
    double position_min;
    bool stored_times_ten;  // charted as tenths, kept multiplied back
    bool position_tenth;    // the pointer stands at cur / 10
    enum { plain, plain_tenth, one_decimal_tenth } text;
};

// Indexed by value number minus one, for values 1..8. Value 1 at chart 12.3 is stored as 123, its
// pointer stands at 12.3 and its box shows 12.3; value 3 at the same chart value is also stored as
// 123, but its box shows 123.
constexpr rudlex_value_look rudlex_looks[8] = {
    {0x8000, 0, true, true, rudlex_value_look::plain_tenth},
    {0xC000, 0, false, false, rudlex_value_look::plain},
    {0xC0C000, 0, true, true, rudlex_value_look::plain},
    {0x80FF, 0, false, false, rudlex_value_look::plain},
    {0xFF00, 0, false, true, rudlex_value_look::one_decimal_tenth},
    {0x808000, 0, true, true, rudlex_value_look::plain},
    {0xFF, 0, false, true, rudlex_value_look::one_decimal_tenth},
    // A deviation in tenths: the stored number on a scale from -75, degrees in the box.
    {0xC000C0, -75, false, false, rudlex_value_look::one_decimal_tenth},
};

// Quantities 1..5 sit at index k-1, with fields in declaration order: quantity 2 has pointer
// colour 0xC0C000, style 3, position minimum -10 and scale option 2.
constexpr zentor_quantity_look zentor_looks[5] = {
    {0, 0, -2, 1}, {0xC0C000, 3, -10, 2}, {0, 0, -20, 3}, {0, 0, 0, 4}, {0x808000, 3, -10, 2},
};

bool row_readable(const strip_chart_model& chart, int row)
{
    // A row outside the chart leaves both read-outs at their defaults: complete is false and there
    // are no gauges.
    return row >= 0 && row < chart.RowCount();
}

// Calls read(s, v, y) for every sensor shown and value charted at load, in
// sensor then value order, with the row's value of that channel; stops when
// read returns false. false when it was stopped.
template <class Read>
bool each_charted_value(sensor_system system, const channel_layout& layout, const strip_chart_model& chart, int row,
                        Read read)
{
    for (int s = 1; s <= sensor_count(system); ++s) {
        if (!layout.sensor_visible[s])
            continue;
        for (int v = 1; v <= value_count(system); ++v) {
            // A negative channel means the value was not charted at load, and read is not called
            // for it.
            const int channel = layout.channel_of(s, v);
            if (channel >= 0 && !read(s, v, chart.ChannelValue(channel, row)))
                return false;
        }
    }
    return true;
}

}  // namespace

rudlex_readout_result rudlex_readout(const channel_layout& layout, const strip_chart_model& chart, int row,
                                     int selected, const sensor_flags& checked, rudlex_cursor_values& values,
                                     QChar decimal_point)
{
    rudlex_readout_result result;
    if (!row_readable(chart, row))
        return result;
    // complete turns false once a value fails to fit; values stored and gauges pushed before it
    // stay.
    result.complete = each_charted_value(sensor_system::rudlex, layout, chart, row, [&](int s, int v, double y) {
        const rudlex_value_look& look = rudlex_looks[v - 1];
        const auto stored = to_int16(look.stored_times_ten ? y * 10 : y);
        if (!stored)
            return false;
        // Every charted value is stored, whether it is selected or not, so the COT columns 7 and 8
        // can be read from here later.
        std::int16_t& cur = values[std::size_t(s - 1)][std::size_t(v - 1)];
        cur = *stored;
        // An unchecked sensor gets no gauge entry at all, so its gauge keeps its colour and
        // pointer.
        if (v != selected || !checked[s])
            return true;
        gauge_readout g;
        g.gauge = s - 1;
        g.pointer_colour = look.pointer_colour;
        g.position_min = look.position_min;
        g.position = look.position_tenth ? cur / 10.0 : double(cur);
        switch (look.text) {
        case rudlex_value_look::plain: g.text = number_text(cur); break;
        case rudlex_value_look::plain_tenth: g.text = number_text(cur / 10.0); break;
        case rudlex_value_look::one_decimal_tenth: g.text = one_decimal_text(cur / 10.0, decimal_point); break;
        }
        result.gauges.push_back(std::move(g));
        return true;
    });
    return result;
}

std::array<std::int16_t, 16> cursor_value_column(const rudlex_cursor_values& values, int v)
{
    std::array<std::int16_t, 16> column{};
    // A v outside 1..11 gives a column of sixteen zeros.
    if (v < 1 || v > 11)
        return column;
    for (std::size_t s = 0; s < column.size(); ++s)
        column[s] = values[s][std::size_t(v - 1)];
    return column;
}

zentor_quantity_look zentor_quantity(int k)
{
    // Clamping gives a k below 1 the look of quantity 1 and a k above 5 the look of quantity 5.
    return zentor_looks[std::clamp(k, 1, 5) - 1];
}

zentor_readout_result zentor_readout(const channel_layout& layout, const strip_chart_model& chart, int row,
                                     int selected, const sensor_flags& checked, zentor_cursor_values& values,
                                     std::array<bool, 6>& scale_selected, std::int16_t eva_nrsens, QChar decimal_point)
{
    zentor_readout_result result;
    if (!row_readable(chart, row))
        return result;
    constexpr int gauges = 6;
    each_charted_value(sensor_system::zentor, layout, chart, row, [&](int s, int q, double y) {
        // Quantity 4 is kept at ten times its chart value, and its box shows that number without
        // decimals.
        const double v = q == 4 ? y * 10 : y;
        values[std::size_t(s - 1)][std::size_t(q - 1)] = v;
        if (q != selected) {
            // Chosen again later, the quantity selects its scale again.
            scale_selected[std::size_t(q)] = false;
            return true;
        }
        const zentor_quantity_look look = zentor_quantity(q);
        gauge_readout g;
        g.gauge = s - 1;
        g.pointer_colour = look.pointer_colour;
        g.pointer_style = look.pointer_style;
        g.position_min = look.position_min;
        result.frame3_quantity = q;
        if (!scale_selected[std::size_t(q)]) {
            // Reported only once until scale_selected[q] is cleared, which happens when q is read
            // while another quantity is selected.
            result.scale_option = look.scale_option;
            scale_selected[std::size_t(q)] = true;
        }
        if (checked[s]) {
            g.position = v;
            g.text = (q == 1 || q == 4) ? number_text(v) : one_decimal_text(v, decimal_point);
        }
        result.gauges.push_back(std::move(g));
        return true;
    });
    // Gauges beyond the log's sensor count lose their pointer against the white scale.
    const int last = std::min<int>(layout.shown_sensors, gauges - 1);
    // With eva_nrsens 4 and shown_sensors 6, last is 5, so gauges 4 and 5 turn white; an
    // eva_nrsens above last adds none.
    for (int g = std::max<int>(eva_nrsens, 0); g <= last; ++g)
        result.white_pointers.push_back(g);
    // The lambda never stops the walk, so only a missing row leaves complete false.
    result.complete = true;
    return result;
}

}  // namespace lumetrix
