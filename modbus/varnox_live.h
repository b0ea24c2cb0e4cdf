#pragma once
// A Varnox unit's 110-register block: the copy into its LiveRec and what the
// live window shows of the record (chart sample, dial, gauge, displays,
// LEDs, the two cylinder bar plots).
#include "modbus/modbus_state.h"
#include "modbus/live_words.h"
#include "modbus/register_store.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace lumetrix {

constexpr int varnox_block_size = 110;

struct varnox_copy {
    bool copied = false;                  // false: the block does not lie in the store, record untouched
    std::int32_t reported_cylinders = 0;  // B+11 as written, before the cut to 24
    bool cylinders_cut() const { return reported_cylinders > live_max_cylinders; }
};

// Copies the block at base into rec. Cylinders at and above the count keep
// the values of an earlier copy; a count above 24 is held as 24.
varnox_copy read_regs(const register_store& store, std::int32_t base, LiveRec& rec);

// The single-value part of a tick.
struct varnox_view {
    // Chart channels 0..5: tsig, rpm / 25, the 100 % alarm line, tmv / 2, teff_dc, teff_ac.
    std::array<double, 6> sample{};
    std::int32_t rpm = 0;     // dial and speed digits
    std::int32_t thermo = 0;  // thermo gauge and digits: teff_dc when th_sel is not 0, else tsig
    double t_mv = 0;          // millivolts
    relay_leds leds;
};
varnox_view view_of(const LiveRec& rec);

struct cylinder_bar {
    double x = 0;  // cylinder number
    double value = 0;
    double difference = 0;
};
// One bar plot of a tick: x span, the caption of the label beneath and the
// bars of channels 0 (value) and 1 (difference).
struct cylinder_bars {
    static constexpr double bar_width = 0.5;
    double span = 1;
    QString caption;
    std::vector<cylinder_bar> bars;
};
cylinder_bars speed_bars(const LiveRec& rec);
cylinder_bars thermo_bars(const LiveRec& rec);

// A unit reporting more cylinders than a record holds is traced once per
// unit until the next reset (the window resets it at each load).
class cylinder_cut_trace {
public:
    void reset() { traced_.fill(false); }
    void note(int unit, const varnox_copy& copy);

private:
    std::array<bool, live_slots + 1> traced_{};
};

}  // namespace lumetrix
