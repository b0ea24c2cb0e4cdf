#include "modbus/modbus_state.h"

namespace lumetrix {

register_store modbus_reg;
std::int16_t max_sys = 0;
std::int16_t max_sys_RU = 0;
std::int16_t xy_tmv = 0;
std::int16_t xy_theff = 0;
std::int16_t xy_theff_AC = 0;
std::int16_t xy_tha = 0;
std::int16_t chart_interval = 0;
std::int16_t chart_interval_RU = 0;
std::array<std::int16_t, live_slots> sys_enabled{};
std::array<std::int16_t, live_slots> sys_enabled_RU{};
std::array<LiveRec, live_slots + 1> live_rec{};
std::array<LiveRecRU, live_slots> live_rec_RU{};

void reset_modbus_state()
{
    modbus_reg.clear();
    max_sys = max_sys_RU = 0;
    xy_tmv = xy_theff = xy_theff_AC = xy_tha = 0;
    chart_interval = chart_interval_RU = 0;
    sys_enabled.fill(0);
    sys_enabled_RU.fill(0);
    live_rec.fill(LiveRec{});
    live_rec_RU.fill(LiveRecRU{});
}

}  // namespace lumetrix
