#pragma once
// The About window; modal, closed by a key that types a character or a click on its frame.
#include "platform/form.h"

class QLabel;
class QFrame;

class frmSplash : public lumetrix::window<frmSplash> {
    Q_OBJECT
public:
    frmSplash();

    QFrame* Frame1;
    QLabel* Picture1;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* lblProductName;
    QLabel* lblProductVersion;
    QLabel* LblVersion;
    QLabel* Lbl_pdate;
    QLabel* lbllogo;

    void Form_KeyPress(int key_ascii);
    void Frame1_Click();

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* event) override;
};
