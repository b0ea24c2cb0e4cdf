#pragma once
// Tells the user that registering file types needs administrator rights.
#include "platform/form.h"

class QLabel;
class QPushButton;

class frmreginfo : public lumetrix::window<frmreginfo> {
    Q_OBJECT
public:
    frmreginfo();

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Cmd_ok;

    void Cmd_ok_Click();
};
