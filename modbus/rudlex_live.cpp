/*
 * Copies a Rudlex block out of the register store as signed words and turns the record into what
 * the live window draws. read_regs_RU fills a LiveRecRU by walking the live_quantities table, then
 * the status and COT words. gauge_cells, chart_value and chart_sample_RU read that record through
 * the same table's member pointer, tenths flag and text form, so a quantity is defined by its
 * table row alone.
 */
#include "modbus/rudlex_live.h"

#include "platform/number_text.h"

namespace lumetrix {

// Each k and each c value 0..8 appears exactly once, so the two lookups return nullptr only
// outside that range and chart_sample_RU fills all 144 channels.
const std::array<live_quantity, rudlex_quantities> live_quantities = {{
    {&LiveRecRU::omc_rel, 1, 1, 0, "OMC rel. to Alarmlevel", "OMC rel. to Alarmlevel", 0xC000, false,
     gauge_text_form::number},
    {&LiveRecRU::reference, 17, 2, 1, "Reference /10", "Reference /10", 0xC0C000, true, gauge_text_form::number},
    {&LiveRecRU::temperature, 33, 3, 2, "Temperature deg.", "Temperature deg.", 0x80FF, false, gauge_text_form::number},
    {&LiveRecRU::oil_mist, 49, 4, 3, "Oilmist mg/l", "Oilmist 1/10 mg/l", 0xFF00, true, gauge_text_form::one_decimal},
    {&LiveRecRU::temp_tenth, 65, 6, 5, "Temperature 1/10 deg.", "Temperature 1/10 deg.", 0xFF, true,
     gauge_text_form::one_decimal},
    {&LiveRecRU::temp_dev, 81, 7, 6, "Temperature deviation", "Temperature diff.", 0xC000C0, true,
     gauge_text_form::one_decimal},
    {&LiveRecRU::peak_acc, 97, 8, 7, "Peak acceleration in 1/10g", "Peak acceleration in 1/10g", 0, true,
     gauge_text_form::one_decimal},
    {&LiveRecRU::opacity, 114, 0, 8, "Opacity", "Opacity", 0x8000, false, gauge_text_form::number},
    {&LiveRecRU::transmission, 130, 5, 4, "Transmission /10", "Transmission /10", 0x808000, true,
     gauge_text_form::number},
}};

namespace {

constexpr int reg_status = 147, reg_cot_first = 196, reg_cot_count = 197, reg_cot_limit = 198, reg_cot_spare = 199;

// Passes the stored 0..65535 value through word_to_signed and keeps the result as a 16-bit signed
// value.
std::int16_t signed_word(const register_store& store, int number)
{
    return static_cast<std::int16_t>(word_to_signed(store[number]));
}

}  // namespace

const live_quantity* quantity_of_gauge_option(int k)
{
    for (const auto& q : live_quantities)
        if (q.k == k)
            return &q;
    return nullptr;
}

const live_quantity* quantity_of_chart_offset(int c)
{
    for (const auto& q : live_quantities)
        if (q.c == c)
            return &q;
    return nullptr;
}

bool read_regs_RU(const register_store& store, std::int32_t base, LiveRecRU& rec)
{
    // Checks the whole 210-register span before writing anything, so a base above 64791 returns
    // false with rec unchanged.
    if (!register_store::holds(base, rudlex_block_size))
        return false;
    for (const auto& q : live_quantities) {
        auto& field = rec.*q.field;
        // Sensor i of a quantity lies at base + first_register + i; for temp_tenth (65), sensor
        // index 3 is base + 68.
        for (int i = 0; i < live_sensors; ++i)
            field[std::size_t(i)] = signed_word(store, base + q.first_register + i);
    }
    for (int i = 0; i < live_sensors; ++i)
        rec.sensor_status[std::size_t(i)] = signed_word(store, base + reg_status + i);
    rec.cot_first = signed_word(store, base + reg_cot_first);
    rec.cot_count = signed_word(store, base + reg_cot_count);
    rec.cot_diff_limit = signed_word(store, base + reg_cot_limit);
    rec.cot_spare = signed_word(store, base + reg_cot_spare);
    return true;
}

double chart_value(const LiveRecRU& rec, const live_quantity& q, int sensor_index)
{
    const double value = (rec.*q.field)[std::size_t(sensor_index)];
    // Example: a reference register of 250 gives 25.0 here, because that quantity has tenths set.
    return q.tenths ? value / 10.0 : value;
}

std::array<gauge_cell, live_sensors> gauge_cells(const LiveRecRU& rec, const live_quantity& q, QChar decimal_point)
{
    std::array<gauge_cell, live_sensors> cells;
    for (int i = 0; i < live_sensors; ++i) {
        auto& cell = cells[std::size_t(i)];
        const std::int16_t value = (rec.*q.field)[std::size_t(i)];
        cell.colour = q.colour;
        cell.position = chart_value(rec, q, i);
        // The text form does not follow tenths: reference shows its undivided register value while
        // its pointer stands at value / 10.
        cell.text =
            q.text == gauge_text_form::number ? number_text(value) : one_decimal_text(value / 10.0, decimal_point);
    }
    return cells;
}

std::array<double, rudlex_channels> chart_sample_RU(const LiveRecRU& rec)
{
    std::array<double, rudlex_channels> sample{};
    for (const auto& q : live_quantities)
        for (int i = 0; i < live_sensors; ++i)
            sample[std::size_t(rudlex_quantities * i + q.c)] = chart_value(rec, q, i);
    return sample;
}

relay_leds relay_leds_RU(const LiveRecRU& rec)
{
    return relay_leds_of(rec.sensor_status[0]);
}

cot_inputs live_cot_inputs(const LiveRecRU& rec)
{
    // cot_spare is read by read_regs_RU but not passed on here.
    return {rec.cot_first, rec.cot_count, rec.cot_diff_limit, rec.temp_tenth, rec.temp_dev};
}

}  // namespace lumetrix
