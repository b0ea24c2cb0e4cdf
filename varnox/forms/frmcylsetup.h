#pragma once
// The half width of the moving mean at each cylinder of the bar charts,
// 1 to 10 encoder steps; only "ok" changes it.
#include "platform/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class frmcylsetup : public lumetrix::window<frmcylsetup> {
    Q_OBJECT
public:
    frmcylsetup();

    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* txt_zyl_range;
    QScrollBar* VScroll1;
    QPushButton* Cmd_ok;
    QPushButton* cmd_default;

    void VScroll1_Change();
    void cmd_default_Click();
    void Cmd_ok_Click();

protected:
    void Form_Load() override;
};
