#include "modbus/register_store.h"

namespace lumetrix {

register_store modbus_reg;

}  // namespace lumetrix
