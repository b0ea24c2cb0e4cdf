#pragma once
// The Rudlex log viewer.
#include "platform/form.h"

class FrmOMD : public lumetrix::window<FrmOMD> {
    Q_OBJECT
public:
    FrmOMD();

    QString log_file_name;

protected:
    void Form_Load() override;
};
