#pragma once
// The Varnox live window: one tab per slot, refreshed from the register store.
#include "modbus/forms/live_window.h"

class frmVaTCPdata : public lumetrix::window<frmVaTCPdata, lumetrix::live_window> {
    Q_OBJECT
public:
    frmVaTCPdata();
};
