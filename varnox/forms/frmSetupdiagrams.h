#pragma once
// The polar diagrams' scale factors and the order of the difference bars.
// An option click changes the shared value at once; "OK" saves the three
// values and unloads the bar windows so they are set up anew.
#include "platform/control_array.h"
#include "platform/form.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmSetupdiagrams : public lumetrix::window<frmSetupdiagrams> {
    Q_OBJECT
public:
    frmSetupdiagrams();

    QGroupBox* Frame2;
    QPushButton* cmd_default;
    QGroupBox* Frame_scale_t;
    lumetrix::control_array<QRadioButton> Opt_scale_t{0, 8};
    QGroupBox* Frame_scale_a;
    lumetrix::control_array<QRadioButton> Opt_scale{0, 8};
    QGroupBox* Frame1;
    lumetrix::control_array<QRadioButton> Opt_diffmode{0, 1};
    QPushButton* Cmd_ok;

    void Opt_scale_Click(int index);
    void Opt_scale_t_Click(int index);
    void Opt_diffmode_Click(int index);
    void cmd_default_Click();
    void Cmd_ok_Click();

protected:
    void Form_Load() override;
};
