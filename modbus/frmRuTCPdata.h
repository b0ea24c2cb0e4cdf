#pragma once
// The Rudlex live window. For now it only stands open for the server
// window's "Rudlex data" button; its systems and refresh come later.
#include "platform/form.h"

class QLabel;

class frmRuTCPdata : public lumetrix::window<frmRuTCPdata> {
    Q_OBJECT
public:
    frmRuTCPdata();

    QLabel* Label3;

protected:
    void Form_Load() override;
};
