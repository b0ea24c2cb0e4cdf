#pragma once
// The Varnox log viewer.
#include "platform/form.h"

class frmvarnox : public lumetrix::window<frmvarnox> {
    Q_OBJECT
public:
    frmvarnox();

    // Path of the log shown (start file or chosen file).
    QString log_path;

protected:
    void Form_Load() override;
};
