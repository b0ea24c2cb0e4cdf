#pragma once
// The Zentor parameter window: the evaluator status and parameter set of the
// last Zentor parameter record.
#include "platform/control_array.h"
#include "platform/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class FrmZentorPara : public lumetrix::window<FrmZentorPara> {
    Q_OBJECT
public:
    FrmZentorPara();

    void CmdOk_Click();

    QLabel* LblVersion = nullptr;
    QLabel* LblVersion2 = nullptr;
    QLabel* Lbl_ID = nullptr;
    QLabel* Lbl_snr = nullptr;
    // The nine boxes in table order; each carries its name.
    lumetrix::control_array<QLineEdit> boxes;
    QPushButton* CmdOk = nullptr;

protected:
    void Form_Load() override;
};
