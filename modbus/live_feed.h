#pragma once
// What a live tick does to the instrument models of a slot: one chart sample
// inside one update bracket, the cylinder bar plots, the Rudlex gauges. The
// windows call these; tests call them on bare models.
#include "modbus/rudlex_live.h"
#include "modbus/varnox_live.h"

namespace lumetrix {

class strip_chart_model;
class plot_model;
class linear_gauge_model;

// The sample's row, or -1 when the chart takes none (no channels, or a slot
// without a unit: ChartActive False). Channel 1 is retitled "RPM /25".
int feed_varnox_sample(strip_chart_model& chart, const varnox_view& view);
// All 144 channels, hidden ones too.
int feed_rudlex_sample(strip_chart_model& chart, const LiveRecRU& rec);

// Rebuilds a bar plot: its x span always; its bars only when it has the two
// channels of an installed slot.
void draw_cylinder_bars(plot_model& plot, const cylinder_bars& bars);

// The set-up at load of an installed unit's speed (or thermosignal) plot:
// value bars on the left axis, differences on the second axis "diffspeed",
// x from 0 over the unit's cylinders + 1.
enum class cylinder_plot { speed, thermo };
void setup_cylinder_plot(plot_model& plot, cylinder_plot which, std::int32_t n_cyl);

// One gauge of the chosen quantity: colour, minimum 0, position.
void show_gauge(linear_gauge_model& gauge, const gauge_cell& cell);

}  // namespace lumetrix
