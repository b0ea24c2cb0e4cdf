#pragma once
// The Rudlex parameter window: the evaluator parameter set of the last
// Rudlex parameter record.
#include "platform/control_array.h"
#include "platform/form.h"

class QLineEdit;
class QPushButton;

class frmOMDPara : public lumetrix::window<frmOMDPara> {
    Q_OBJECT
public:
    frmOMDPara();

    // Fills the boxes, only once a whole Rudlex record was read.
    void refresh_para();
    void Cmd_ok_Click();
    void cmd_Refresh_Click();

    // The 22 boxes in table order (txt_idcode first); each carries its name.
    lumetrix::control_array<QLineEdit> boxes;
    QLineEdit* box(const QString& name) const;
    QPushButton* Cmd_ok = nullptr;
    QPushButton* cmd_Refresh = nullptr;

protected:
    void Form_Load() override;
};
