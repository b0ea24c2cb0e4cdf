/*
 * Maps each shown sensor and charted value to a strip-chart channel and adds those channels to a
 * chart. fix_channel_layout numbers the charted values into consecutive slots and gives each
 * visible sensor a block of that many channels; channel_of adds the block start and the slot, and
 * add_layout_channels adds channels in that same order. The default set instead covers every
 * sensor and value of the system.
 */
#include "sensorlogs/channel_layout.h"

#include "instruments/strip_chart_model.h"
#include "platform/number_text.h"

namespace lumetrix {

line_look value_line_look(sensor_system system, int v)
{
    // Value 1 draws twice as wide; values 2 to 5 get styles 1 to 4. A value outside the system's
    // range gets style 0, width 1.
    static constexpr line_look looks[max_values] = {{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {0, 1}, {0, 1}, {0, 1}};
    if (v < 1 || v > value_count(system))
        return {0, 1};
    return looks[v - 1];
}

QString channel_title(int sensor, int v)
{
    return QStringLiteral("Value ") + number_text(sensor) + QString::number(v);
}

void fix_channel_layout(channel_layout& layout, sensor_system system, const value_flags& value_checked,
                        const sensor_flags& sensor_checked)
{
    const int values = value_count(system);
    const int sensors = sensor_count(system);
    layout.charted_quantities = 0;
    layout.first_charted_value = 0;
    // Slots are given in value order to checked values only, for example values 1 and 3 checked
    // give slot 0 and slot 1 and two charted quantities.
    for (int v = 1; v <= max_values; ++v) {
        const bool charted = v <= values && value_checked[v];
        layout.quantity_charted[v] = charted;
        if (!charted)
            continue;
        if (layout.first_charted_value == 0)
            layout.first_charted_value = v;
        // An uncharted value's slot keeps its earlier number; channel_of never reads it because
        // quantity_charted is false.
        layout.quantity_slot[v] = layout.charted_quantities;
        ++layout.charted_quantities;
    }
    std::int16_t next_channel = 0;
    layout.shown_sensors = 0;
    layout.channel_count = 0;
    // Each visible sensor gets a block of charted_quantities channels. Example: sensors 2 and 5
    // shown with two quantities give first channels 0 and 2 and four channels; channel_of(5, 3) is
    // then 2 + 1 = 3.
    for (int s = 1; s <= max_sensors; ++s) {
        layout.first_channel[s] = 0;
        layout.sensor_visible[s] = false;
        if (s > sensors || !sensor_checked[s])
            continue;
        layout.sensor_visible[s] = true;
        ++layout.shown_sensors;
        layout.first_channel[s] = next_channel;
        next_channel = static_cast<std::int16_t>(next_channel + layout.charted_quantities);
        layout.channel_count = static_cast<std::int16_t>(layout.channel_count + layout.charted_quantities);
    }
}

void add_layout_channels(strip_chart_model& chart, const channel_layout& layout, sensor_system system,
                         const std::array<std::int32_t, 16>& colours)
{
    // Sensors then values in rising order add channels exactly at the numbers channel_of gives.
    for (int s = 1; s <= sensor_count(system); ++s) {
        if (!layout.sensor_visible[s])
            continue;
        for (int v = 1; v <= value_count(system); ++v) {
            if (!layout.quantity_charted[v])
                continue;
            const line_look look = value_line_look(system, v);
            // Sensor s takes colour s - 1, cut to its low 24 bits.
            chart.AddChannel(channel_title(s, v), static_cast<std::uint32_t>(colours[s - 1]) & 0xFFFFFFu, look.style,
                             look.width);
        }
    }
}

int default_channel(sensor_system system, int s, int v)
{
    // Example with five values per sensor: sensor 2, value 3 is channel 5 + 3 - 1 = 7.
    return (s - 1) * value_count(system) + v - 1;
}

void add_default_channels(strip_chart_model& chart, sensor_system system, const std::array<std::int32_t, 16>& colours)
{
    // Every sensor and value pair is added in sensor-major order, so the channel numbers match
    // default_channel.
    for (int s = 1; s <= sensor_count(system); ++s)
        for (int v = 1; v <= value_count(system); ++v) {
            const line_look look = value_line_look(system, v);
            chart.AddChannel(channel_title(s, v), static_cast<std::uint32_t>(colours[s - 1]) & 0xFFFFFFu, look.style,
                             look.width);
        }
}

}  // namespace lumetrix
