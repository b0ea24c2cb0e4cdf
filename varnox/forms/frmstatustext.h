#pragma once
// The status window: a copy of the viewer's comment box, refreshed on demand.
#include "platform/form.h"

class QPlainTextEdit;
class QPushButton;

class frmstatustext : public lumetrix::window<frmstatustext> {
    Q_OBJECT
public:
    frmstatustext();

    QPlainTextEdit* Text_status;
    QPushButton* Cmdrefresh;
    QPushButton* Cmdclose;

    void Cmdrefresh_Click();
    void Cmdclose_Click();

protected:
    void Form_Load() override;
};
