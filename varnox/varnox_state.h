#pragma once
// Program-wide state of the Varnox viewer: the loaded log (header, parser
// collections, hour index, date, Cancel flag and the chart feed's flags).
// The cores take it by reference; only the windows reach for it here.
#include "varnox/varnox_log.h"

namespace lumetrix {

// Kept while the viewer is closed and reopened.
inline varnox_log loaded_log;

// Everything above back to its state at program start.
void reset_varnox_state();

}  // namespace lumetrix
