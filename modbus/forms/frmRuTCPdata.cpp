#include "modbus/forms/frmRuTCPdata.h"

frmRuTCPdata::frmRuTCPdata() : window(lumetrix::rudlex_live_design) {}
