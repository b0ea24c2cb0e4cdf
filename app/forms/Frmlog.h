/*
 * Declares the software-info dialog as a window template instantiated on itself. Its controls are
 * public raw pointers filled in by the constructor. Form_Load is overridden to fill the value
 * labels.
 */
#pragma once
// The software-info window; modal.
#include "platform/form.h"

class QLabel;
class QFrame;
class QPushButton;

class Frmlog : public lumetrix::window<Frmlog> {
    Q_OBJECT
public:
    Frmlog();

    QFrame* Frame1;
    QFrame* Frame2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Lbllogtype1;
    QLabel* LblVersion;
    QLabel* Lbldate;
    QLabel* Lbldev;
    QLabel* Lblprog;
    QLabel* Image1;
    QPushButton* Cmd_ok;

    void Cmd_ok_Click();

protected:
    void Form_Load() override;
};
