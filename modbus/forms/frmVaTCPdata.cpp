#include "modbus/forms/frmVaTCPdata.h"

frmVaTCPdata::frmVaTCPdata() : window(lumetrix::varnox_live_design) {}
