#pragma once
// The scale tables of the Rudlex and Zentor viewers: the chart's y ranges,
// the gauges' scales with their coloured bands, and the look the Zentor
// gauges take for each quantity. No widgets: the windows apply them to their
// chart and gauge models.
#include "sensorlogs/sensor_types.h"

#include <array>
#include <cstdint>
#include <optional>

namespace lumetrix {

class gauge_scale_model;

// The Rudlex scales, options 1..3 of the viewer's chart (from 0) and gauges
// and of the live window's gauges: caption and numbers.
struct rudlex_scale {
    const char* caption;
    double max;
    int major, minor;
};
inline constexpr std::array<rudlex_scale, 3> rudlex_scales = {{
    {"   0......10", 10, 11, 4},
    {"   0......50", 50, 11, 4},
    {"   0.....150", 150, 7, 4},
}};

// A chart scale option: y range and tick counts.
struct chart_scale {
    double min, max;
    int major, minor;
};
// Option n = 1..3; any other n gives option 3, the scale every load starts with.
chart_scale chart_scale_option(sensor_system system, int n);

// Coloured sections of a gauge scale. Only the first ends_set ends and
// colours_set colours are written; the others keep what the gauge holds.
struct gauge_bands {
    int count = 1;
    std::array<double, 4> ends{};
    int ends_set = 0;
    std::array<std::uint32_t, 5> colours{};
    int colours_set = 0;
};

struct gauge_scale {
    double max = 0;
    int major = 0, minor = 0;
    std::optional<int> pointer_style;  // 0 plain, 3 colour bar
    std::optional<gauge_bands> bands;
};

// Number of gauge scale options: 3 (Rudlex) or 4 (Zentor).
int gauge_scale_options(sensor_system system);
// Option n, or nothing outside 1..gauge_scale_options().
std::optional<gauge_scale> gauge_scale_option(sensor_system system, int n);
// The scale the load handler gives every gauge (and a new Zentor load, and
// the Rudlex Unload command).
gauge_scale load_gauge_scale(sensor_system system);

// Writes pointer style, maximum and ticks, and with_bands the sections too.
void apply_gauge_scale(gauge_scale_model& gauge, const gauge_scale& scale, bool with_bands);

// The look of the Zentor gauges while they show quantity k, and the gauge
// scale option that goes with it.
struct quantity_look {
    std::uint32_t pointer_colour;
    int pointer_style;
    double position_min;
    int scale_option;
};
// k = 1..5; nothing outside.
std::optional<quantity_look> zentor_quantity_look(int k);

}  // namespace lumetrix
