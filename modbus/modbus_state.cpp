/*
 * Defines the shared register store and both live states; reset_modbus_state zeroes all three
 * again.
 */
#include "modbus/modbus_state.h"

namespace lumetrix {

register_store modbus_reg;
varnox_live_state varnox_live;
rudlex_live_state rudlex_live;

void reset_modbus_state()
{
    modbus_reg.clear();
    varnox_live = varnox_live_state{};
    rudlex_live = rudlex_live_state{};
}

}  // namespace lumetrix
