#pragma once
// A Rudlex system's 210-register block: the copy into its LiveRecRU, the nine
// quantities (where they lie, how the gauges, texts and chart show them), the
// relay LEDs and the inputs of the live COT diagrams.
#include "modbus/modbus_state.h"
#include "modbus/live_words.h"
#include "modbus/register_store.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

namespace lumetrix {

constexpr int rudlex_block_size = 210;
constexpr int rudlex_quantities = 9;
constexpr int rudlex_channels = live_sensors * rudlex_quantities;  // 144

enum class gauge_text_form {
    number,       // the undivided register value, " 250" / "-1"
    one_decimal,  // value / 10 as "12.3"
};

// One quantity. k orders the gauge options, c the chart channels and the
// quantity check boxes: sensor index i's value goes to channel 9 i + c.
struct live_quantity {
    LiveRecRU::per_sensor LiveRecRU::*field;
    int first_register;  // sensor 1's register, from the block start
    int k;
    int c;
    const char* gauge_caption;
    const char* box_caption;
    std::uint32_t colour;  // gauge pointer
    bool tenths;           // gauge position and chart value are value / 10
    gauge_text_form text;
};

// In the order the copy reads them.
extern const std::array<live_quantity, rudlex_quantities> live_quantities;
// nullptr outside 0..8.
const live_quantity* quantity_of_gauge_option(int k);
const live_quantity* quantity_of_chart_offset(int c);

// Copies the block at base (164 registers, all signed). False, record
// untouched, when the block does not lie in the store.
bool read_regs_RU(const register_store& store, std::int32_t base, LiveRecRU& rec);

struct gauge_cell {
    std::uint32_t colour = 0;
    double position = 0;
    QString text;
};
// The 16 gauges and text boxes of a slot for the chosen quantity.
std::array<gauge_cell, live_sensors> gauge_cells(const LiveRecRU& rec, const live_quantity& q, QChar decimal_point);
// The value of one sensor in one quantity as the chart takes it.
double chart_value(const LiveRecRU& rec, const live_quantity& q, int sensor_index);
// One chart sample: channel 9 i + c.
std::array<double, rudlex_channels> chart_sample_RU(const LiveRecRU& rec);
// Only sensor 1's status word drives the relay LEDs.
relay_leds relay_leds_RU(const LiveRecRU& rec);

// What the COT diagrams of a slot are drawn from: first sensor, count and
// difference limit as the system reports them (not checked here), and every
// sensor's temperature and deviation in tenths of a degree.
struct cot_inputs {
    std::int16_t first = 0;
    std::int16_t count = 0;
    std::int16_t limit = 0;
    std::array<std::int16_t, live_sensors> temperatures{};
    std::array<std::int16_t, live_sensors> deviations{};
};
cot_inputs live_cot_inputs(const LiveRecRU& rec);

}  // namespace lumetrix
