#pragma once
// The Rudlex live window: one tab per slot, refreshed from the register store.
#include "modbus/forms/live_window.h"

class frmRuTCPdata : public lumetrix::window<frmRuTCPdata, lumetrix::live_window> {
    Q_OBJECT
public:
    frmRuTCPdata();
};
