#pragma once
// The Varnox live window. For now it only stands open for the server
// window's "Varnox data" button; its units and refresh come later.
#include "platform/form.h"

class QLabel;

class frmVaTCPdata : public lumetrix::window<frmVaTCPdata> {
    Q_OBJECT
public:
    frmVaTCPdata();

    QLabel* Label3;

protected:
    void Form_Load() override;
};
