#include "support/program_state.h"

#include "app/app_state.h"
#include "modbus/modbus_state.h"
#include "sensorlogs/sensorlogs_state.h"
#include "varnox/varnox_state.h"

namespace lumetrix {

void reset_program_state()
{
    reset_app_state();
    reset_varnox_state();
    reset_sensorlogs_state();
    reset_modbus_state();
}

}  // namespace lumetrix
