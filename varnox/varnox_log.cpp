/*
 * Gives access to one log object that every caller shares.
 */
#include "varnox/varnox_log.h"

namespace lumetrix {

varnox_log& loaded_log()
{
    // Built on the first call and kept until the program ends.
    static varnox_log log;
    return log;
}

}  // namespace lumetrix
