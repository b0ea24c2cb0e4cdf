/*
 * Copies a Varnox unit's register block into its LiveRec and derives the window's per-tick values
 * from that record. read_regs is the only step that reads the store; view_of, speed_bars and
 * thermo_bars work on the record alone. cylinder_cut_trace takes the varnox_copy that read_regs
 * returns, so it can log an over-long cylinder count once per unit.
 */
#include "modbus/varnox_live.h"

#include "platform/debug_trace.h"
#include "platform/number_text.h"

#include <algorithm>

namespace lumetrix {

namespace {

// Offsets from the block start; the last thermo difference, at 86 + 23 = 109, is the block's final
// register.
constexpr int reg_tsig = 1, reg_rpm = 2, reg_tmv = 3, reg_teff_dc = 4, reg_teff_ac = 5, reg_status = 7, reg_n_cyl = 11,
              reg_speed = 12, reg_speed_diff = 36, reg_thermo = 62, reg_thermo_diff = 86;

int drawn_cylinders(const LiveRec& rec)
{
    // Clamped so that a record set other than by read_regs still indexes inside the 24-entry
    // arrays.
    return std::clamp(rec.n_cyl, 0, live_max_cylinders);
}

template <class Value, class Difference>
cylinder_bars bars_of(const LiveRec& rec, const Value& values, const Difference& differences)
{
    const int n = drawn_cylinders(rec);
    cylinder_bars out;
    // Example: 6 cylinders give bars at x = 1..6 on a span of 7 and the caption "Cylinder 1 - 6";
    // 0 cylinders give no bars and a span of 1.
    out.span = n + 1;
    out.caption = QStringLiteral("Cylinder 1 - ") + number_text(n);
    out.bars.reserve(std::size_t(n));
    for (int k = 0; k < n; ++k)
        out.bars.push_back({double(k + 1), double(values[std::size_t(k)]), differences[std::size_t(k)]});
    return out;
}

}  // namespace

varnox_copy read_regs(const register_store& store, std::int32_t base, LiveRec& rec)
{
    varnox_copy result;
    if (!register_store::holds(base, varnox_block_size))
        return result;
    result.copied = true;
    rec.rpm = store[base + reg_rpm];
    rec.tsig = store[base + reg_tsig];
    rec.tmv = store[base + reg_tmv];
    rec.teff_dc = store[base + reg_teff_dc];
    rec.teff_ac = store[base + reg_teff_ac];
    rec.status = store[base + reg_status];
    // The raw count is kept in the result, so a unit reporting 30 is still seen as 30 while the
    // record holds 24.
    result.reported_cylinders = store[base + reg_n_cyl];
    rec.n_cyl = std::min(result.reported_cylinders, live_max_cylinders);
    for (int k = 0; k < rec.n_cyl; ++k) {
        const auto i = std::size_t(k);
        rec.cyl_speed[i] = store[base + reg_speed + k];
        // Only the differences pass through word_to_signed_var; speeds and thermo values stay as
        // 0..65535.
        rec.cyl_speed_diff[i] = word_to_signed_var(store[base + reg_speed_diff + k]);
        rec.cyl_thermo[i] = store[base + reg_thermo + k];
        rec.cyl_thermo_diff[i] = word_to_signed_var(store[base + reg_thermo_diff + k]);
    }
    return result;
}

varnox_view view_of(const LiveRec& rec)
{
    varnox_view v;
    // Example: rpm 500 and tmv 1234 give chart values 20 and 617 and a t_mv of 12.34.
    v.sample = {double(rec.tsig), rec.rpm / 25.0, 100.0, rec.tmv / 2.0, double(rec.teff_dc), double(rec.teff_ac)};
    v.rpm = rec.rpm;
    v.thermo = rec.th_sel != 0 ? rec.teff_dc : rec.tsig;
    v.t_mv = rec.tmv / 100.0;
    v.leds = relay_leds_of(rec.status);
    return v;
}

cylinder_bars speed_bars(const LiveRec& rec)
{
    return bars_of(rec, rec.cyl_speed, rec.cyl_speed_diff);
}

cylinder_bars thermo_bars(const LiveRec& rec)
{
    return bars_of(rec, rec.cyl_thermo, rec.cyl_thermo_diff);
}

void cylinder_cut_trace::note(int unit, const varnox_copy& copy)
{
    // Returns without tracing when nothing was cut, when the unit is outside 0..6 or when that
    // unit was already traced.
    if (!copy.cylinders_cut() || unit < 0 || unit >= int(traced_.size()) || traced_[std::size_t(unit)])
        return;
    traced_[std::size_t(unit)] = true;
    debug_trace(QStringLiteral("Varnox unit %1 reports %2 cylinders; %3 are shown")
                    .arg(unit + 1)
                    .arg(copy.reported_cylinders)
                    .arg(live_max_cylinders));
}

}  // namespace lumetrix
