#pragma once
// The Zentor log viewer.
#include "platform/form.h"

class FrmZentor : public lumetrix::window<FrmZentor> {
    Q_OBJECT
public:
    FrmZentor();

    QString log_file_name;

protected:
    void Form_Load() override;
};
