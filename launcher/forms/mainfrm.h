/*
 * Declares the launcher window. Its buttons and File menu entries open the Varnox, Rudlex and
 * Zentor viewers. Setup entries handle file registration, a Modbus menu holds the TCP server
 * entry, and an about entry completes the menus, each entry with its own click handler. Form_Load
 * and Form_Unload override the form base's start and close hooks.
 */
#pragma once
// The launcher: start-up window and command-line dispatch.
#include "app/log_kinds.h"
#include "platform/control_array.h"
#include "platform/form.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

class mainfrm : public lumetrix::window<mainfrm> {
    Q_OBJECT
public:
    mainfrm();

    QFrame* Frame1;
    // Indexed 1 to 5, not from 0, so Image[1] is the first picture.
    lumetrix::control_array<QLabel> Image{1, 5};  // Image1 .. Image5
    QLabel* Label1;
    QPushButton* Cmd_varnox;
    QPushButton* Cmd_Zentor;
    QPushButton* Cmd_Rudlex;

    QMenu* file;
    QAction* Mnu_Varnox;
    QAction* Mnu_Rudlex;
    QAction* Mnu_Zentor;
    QAction* quit;
    QMenu* setup_LX;
    QAction* reg_info;
    QAction* reglog_x;
    QAction* reglog;
    QAction* reglog_q;
    QAction* regdel;
    QMenu* Modbus;
    QAction* TCP_Server;
    QAction* about;

    void Cmd_varnox_Click();
    void Cmd_Rudlex_Click();
    void Cmd_Zentor_Click();
    void Mnu_Varnox_Click();
    void Mnu_Rudlex_Click();
    void Mnu_Zentor_Click();
    void quit_Click();
    void reg_info_Click();
    void reglog_x_Click();
    void reglog_Click();
    void reglog_q_Click();
    void regdel_Click();
    void TCP_Server_Click();
    void about_Click();

    void RegistryCheck_xlg();
    void RegistryCheck_rlg();
    void RegistryCheck_zlg();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void registry_check(lumetrix::log_system system);
};
