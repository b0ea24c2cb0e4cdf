#pragma once
// Which strip-chart channel holds which sensor's value after a load. Fixed at
// the start of a reading from the window's check boxes; the check-box handlers
// and the cursor read-out use it afterwards.
#include "sensorlogs/column_log.h"

#include <array>
#include <cstdint>

namespace lumetrix {

class strip_chart_model;

// Check-box states, index 1..16 (sensors) and 1..8 (values); index 0 unused.
using sensor_flags = std::array<bool, max_sensors + 1>;
using value_flags = std::array<bool, max_values + 1>;

struct channel_layout {
    std::int16_t charted_quantities = 0;
    std::array<std::int16_t, max_values + 1> quantity_slot{};  // kept for values not charted
    value_flags quantity_charted{};
    std::int16_t shown_sensors = 0;
    sensor_flags sensor_visible{};
    std::array<std::int16_t, max_sensors + 1> first_channel{};
    std::int16_t channel_count = 0;
    int first_charted_value = 0;  // 0 when none is charted

    // Channel of sensor s, value v; -1 when that pair has no channel.
    int channel_of(int s, int v) const
    {
        if (s < 1 || s > max_sensors || v < 1 || v > max_values || !sensor_visible[s] || !quantity_charted[v])
            return -1;
        return first_channel[s] + quantity_slot[v];
    }
};

// Line style and width of value v's channels.
struct line_look {
    int style;
    int width;
};
line_look value_line_look(sensor_system system, int v);

// Channel title: "Value " + sensor with a leading blank + the value digit.
QString channel_title(int sensor, int v);

// Fixes the layout from the boxes checked now (only the system's sensors and
// values count).
void fix_channel_layout(channel_layout& layout, sensor_system system, const value_flags& value_checked,
                        const sensor_flags& sensor_checked);

// Adds the layout's channels to the chart in channel order.
void add_layout_channels(strip_chart_model& chart, const channel_layout& layout, sensor_system system,
                         const std::array<std::int32_t, 16>& colours);

// The load handler's default channels: channel (s-1)*V + v-1 for sensor s, value v.
void add_default_channels(strip_chart_model& chart, sensor_system system, const std::array<std::int32_t, 16>& colours);
int default_channel(sensor_system system, int s, int v);

}  // namespace lumetrix
