#pragma once
// Program-wide state of the Modbus server and the two live windows, one
// struct per system. It outlives the windows: the registers, a unit's last
// copied values, the installed marks and the counts stay until the program
// ends (tests call reset_modbus_state()).
#include "modbus/register_store.h"

#include <array>
#include <cstdint>

namespace lumetrix {

// The cylinders a Varnox record holds.
constexpr int live_max_cylinders = 24;
// Sensors of a Rudlex system.
constexpr int live_sensors = 16;
// Tabs of each live window.
constexpr int live_slots = 6;

// One Varnox unit's live values as copied from its register block.
struct LiveRec {
    std::int32_t tsig = 0;
    std::int32_t teff_dc = 0;
    std::int32_t teff_ac = 0;
    double tmv = 0;  // hundredths of a millivolt
    std::int32_t rpm = 0;
    std::array<std::int32_t, live_max_cylinders> cyl_speed{};
    std::array<double, live_max_cylinders> cyl_speed_diff{};
    std::array<std::int32_t, live_max_cylinders> cyl_thermo{};
    std::array<double, live_max_cylinders> cyl_thermo_diff{};
    std::int32_t n_cyl = 0;  // never above live_max_cylinders once copied
    std::int32_t status = 0;
    // 0: the thermo gauge and digits show tsig, else teff_dc. Set by the
    // window from the settings, never by a copy.
    std::int16_t th_sel = 0;
};

// One Rudlex system's live values, each register read as a signed word.
struct LiveRecRU {
    using per_sensor = std::array<std::int16_t, live_sensors>;
    per_sensor opacity{};
    per_sensor omc_rel{};
    per_sensor reference{};
    per_sensor temperature{};
    per_sensor oil_mist{};
    per_sensor transmission{};
    per_sensor temp_tenth{};
    per_sensor temp_dev{};
    per_sensor peak_acc{};
    per_sensor sensor_status{};
    std::int16_t cot_first = 0;
    std::int16_t cot_count = 0;
    std::int16_t cot_diff_limit = 0;
    std::int16_t cot_spare = 0;
};

// The registers the server writes and reads and the live windows copy from:
// all 0 at start, never saved.
extern register_store modbus_reg;

// What the Varnox live window keeps of its units for the whole run.
struct varnox_live_state {
    // Count of installed slots, 1..6 once the window has loaded.
    std::int16_t max_sys = 0;
    // Refresh interval in milliseconds, set by the load.
    std::int16_t chart_interval = 0;
    // Slot installed by some load of the window in this run; only loads set
    // them, nothing clears them.
    std::array<bool, live_slots> sys_enabled{};
    // Chart channels 3, 4, 5 and 0 shown.
    bool xy_tmv = false;
    bool xy_theff = false;
    bool xy_theff_AC = false;
    bool xy_tha = false;
    // Record u belongs to tab u; the seventh is never shown.
    std::array<LiveRec, live_slots + 1> live_rec{};
};

// What the Rudlex live window keeps of its systems for the whole run.
struct rudlex_live_state {
    std::int16_t max_sys_RU = 0;
    std::int16_t chart_interval_RU = 0;
    std::array<bool, live_slots> sys_enabled_RU{};
    std::array<LiveRecRU, live_slots> live_rec_RU{};
};

extern varnox_live_state varnox_live;
extern rudlex_live_state rudlex_live;

// The part of a system's state that the code both live windows share reads
// and writes: the count, the refresh interval and the installed marks.
struct live_slots_state {
    std::int16_t& count;
    std::int16_t& interval;
    std::array<bool, live_slots>& enabled;
};
inline live_slots_state slots_state(varnox_live_state& s)
{
    return {s.max_sys, s.chart_interval, s.sys_enabled};
}
inline live_slots_state slots_state(rudlex_live_state& s)
{
    return {s.max_sys_RU, s.chart_interval_RU, s.sys_enabled_RU};
}

// Everything back to program start (all 0).
void reset_modbus_state();

}  // namespace lumetrix
