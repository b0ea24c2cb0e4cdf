#pragma once
// What the sensor gauges show at the strip-chart cursor. The viewers read one
// chart row through the channel layout of the load, keep the values per
// sensor and hand back what each gauge and value box is to show; the window
// applies it (one BeginUpdate/EndUpdate per gauge).
#include "sensorlogs/channel_layout.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumetrix {

class strip_chart_model;

// Rudlex cursor values: [s-1][v-1] for sensor 1..16, slot 1..11 (value v in
// slot v; slots 9..11 unused). Values 1, 3 and 6 are kept ten times their
// chart value. Entries not read keep their contents.
using rudlex_cursor_values = std::array<std::array<std::int16_t, 11>, 16>;
// Zentor cursor values: [s-1][q-1] for sensor 1..6, slot 1..10.
using zentor_cursor_values = std::array<std::array<double, 10>, 6>;

// One gauge's new look. position/text are empty when the sensor's box is
// unchecked (its gauge keeps its pointer where it is).
struct gauge_readout {
    int gauge = 0;  // index s-1
    std::uint32_t pointer_colour = 0;
    std::optional<int> pointer_style;  // Zentor only
    double position_min = 0;
    std::optional<double> position;
    QString text;  // TextGauge(s-1), when position is set
};

struct rudlex_readout_result {
    // false: no row under the cursor, or a value beyond 16 bits ended the
    // read-out there (gauges listed so far still apply; no COT drawing).
    bool complete = false;
    std::vector<gauge_readout> gauges;
};

// Reads row `row` for every sensor shown and value charted at load into
// `values`; `selected` is the gauge value option (1..8, 0 none), `checked` the
// CheckShow boxes now.
rudlex_readout_result rudlex_readout(const channel_layout& layout, const strip_chart_model& chart, int row,
                                     int selected, const sensor_flags& checked, rudlex_cursor_values& values,
                                     QChar decimal_point);

// Temperatures (value 7) and deviations (value 8) for the COT diagrams.
std::array<std::int16_t, 16> cursor_value_column(const rudlex_cursor_values& values, int v);

struct zentor_readout_result {
    bool complete = false;  // false: no row under the cursor
    std::vector<gauge_readout> gauges;
    std::optional<int> frame3_quantity;  // Frame3 takes OptionDisplayGauge(q)'s caption
    std::optional<int> scale_option;     // OptionScaleGauge to select (its handler runs on a change)
    std::vector<int> white_pointers;     // gauge indexes whose pointer turns &HFFFFFF, after the others
};

// Zentor read-out: as above for quantities 1..5 of sensors 1..6, with the
// gauge look of the quantity, the Frame3 caption, the scale option (once per
// choice of quantity: `scale_selected` index 1..5) and the white pointers of
// gauges eva_nrsens .. min(shown_sensors, 5).
zentor_readout_result zentor_readout(const channel_layout& layout, const strip_chart_model& chart, int row,
                                     int selected, const sensor_flags& checked, zentor_cursor_values& values,
                                     std::array<bool, 6>& scale_selected, std::int16_t eva_nrsens, QChar decimal_point);

// The gauge look of Zentor quantity k (1..5) and its scale option.
struct zentor_quantity_look {
    std::uint32_t pointer_colour;
    int pointer_style;
    double position_min;
    int scale_option;
};
zentor_quantity_look zentor_quantity(int k);

}  // namespace lumetrix
