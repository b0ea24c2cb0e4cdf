/*
 * Builds the launcher's main window and, on load, sends a file given on the command line straight
 * to the matching viewer form. Form_Load cleans the shared command_line into start_file and acts
 * on choose_viewer. start_file then also tells Form_Unload whether to close the viewers. Buttons
 * and File menu entries open the Varnox, Rudlex (FrmOMD) and Zentor viewers. The System menu
 * registers log extensions, and further entries open the Modbus TCP form and, as About, the splash
 * form.
 */
#include "launcher/forms/mainfrm.h"

#include "app/app_state.h"
#include "app/forms/artwork.h"
#include "app/forms/frmSplash.h"
#include "launcher/dispatch.h"
#include "launcher/forms/frmreginfo.h"
#include "launcher/registration.h"
#include "modbus/forms/frmVarnox_TCP.h"
#include "platform/controls.h"
#include "platform/debug_trace.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "sensorlogs/forms/FrmOMD.h"
#include "sensorlogs/forms/FrmZentor.h"
#include "varnox/forms/frmvarnox.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

using namespace lumetrix;

mainfrm::mainfrm()
{
    setWindowIcon(artwork::window_icon());
    set_back_color(client(), 0xFFFFFF);

    Frame1 = new QFrame(client());
    Frame1->setFrameShape(QFrame::Box);
    place_twips(Frame1, 240, 240, 9615, 7335);
    // The pictures and Label1 are children of Frame1, so they sit inside its box.
    Image[1] = add_picture(Frame1, artwork::engine(QSize(twips(5400), twips(2550))), {240, 840});
    Image[2] = add_picture(Frame1, artwork::varnox_sensor(QSize(twips(3300), twips(2550))), {6000, 840});
    Image[2]->setToolTip(QStringLiteral("Varnox sensor mounted at the free end of the crankshaft"));
    Image[3] = add_picture(Frame1, artwork::compartments(QSize(twips(5400), twips(2250))), {240, 3600});
    Image[3]->setToolTip(QStringLiteral("Rudlex sensor mounted in every compartment"));
    Image[4] = add_picture(Frame1, artwork::oil_drop(QSize(twips(2250), twips(2250))), {6450, 3600});
    Image[5] = add_picture(Frame1, artwork::logo(QSize(twips(4500), twips(720))), {240, 6300});
    Label1 = add_label(Frame1, QStringLiteral("Condition monitoring for reciprocating engines"), {120, 120, 9375, 600},
                       {.font = arial(18, true), .fore = 0xFF, .align = Qt::AlignHCenter});

    const look bold{.font = ms_sans_serif(8.25, true)};
    Cmd_varnox = add_button(client(), QStringLiteral("Start Varnox section"), {240, 7800, 2175, 615}, bold);
    Cmd_varnox->setToolTip(QStringLiteral("Opens the Lumetrix part for Varnox logfiles"));
    Cmd_Zentor = add_button(client(), QStringLiteral("Start Zentor section"), {3960, 7800, 2175, 615}, bold);
    Cmd_Rudlex = add_button(client(), QStringLiteral("Start Rudlex section"), {7680, 7800, 2175, 615}, bold);
    Cmd_Rudlex->setToolTip(QStringLiteral("Opens the Lumetrix part for Rudlex logfiles"));
    // Tab order: Varnox, Rudlex, Zentor.
    setTabOrder(Cmd_varnox, Cmd_Rudlex);
    setTabOrder(Cmd_Rudlex, Cmd_Zentor);
    on_click(Cmd_varnox, this, &mainfrm::Cmd_varnox_Click);
    on_click(Cmd_Rudlex, this, &mainfrm::Cmd_Rudlex_Click);
    on_click(Cmd_Zentor, this, &mainfrm::Cmd_Zentor_Click);

    // Creates a menu action wired to a member handler and returns it, so each menu member is set
    // in one line.
    auto entry = [this](QMenu* menu, const QString& caption, void (mainfrm::*handler)()) {
        QAction* action = menu->addAction(caption);
        on_click(action, this, handler);
        return action;
    };
    file = menuBar()->addMenu(QStringLiteral("&File"));
    // The File entries call the matching button handlers, so the menu and the buttons open a
    // viewer the same way.
    Mnu_Varnox = entry(file, QStringLiteral("Start Varnox section"), &mainfrm::Mnu_Varnox_Click);
    Mnu_Rudlex = entry(file, QStringLiteral("Start Rudlex section"), &mainfrm::Mnu_Rudlex_Click);
    Mnu_Zentor = entry(file, QStringLiteral("Start Zentor section"), &mainfrm::Mnu_Zentor_Click);
    quit = entry(file, QStringLiteral("E&xit"), &mainfrm::quit_Click);
    setup_LX = menuBar()->addMenu(QStringLiteral("&System"));
    reg_info = entry(setup_LX, QStringLiteral("|--------- Registration Readme ---------|"), &mainfrm::reg_info_Click);
    reglog_x = entry(setup_LX, QStringLiteral("Register xlg logfiles for Lumetrix"), &mainfrm::reglog_x_Click);
    reglog = entry(setup_LX, QStringLiteral("Register rlg logfiles for Lumetrix"), &mainfrm::reglog_Click);
    reglog_q = entry(setup_LX, QStringLiteral("Register zlg logfiles for Lumetrix"), &mainfrm::reglog_q_Click);
    regdel = entry(setup_LX, QStringLiteral("Delete registrations for Lumetrix"), &mainfrm::regdel_Click);
    Modbus = menuBar()->addMenu(QStringLiteral("&Modbus TCP"));
    TCP_Server = entry(Modbus, QStringLiteral("&Start Modbus TCP Server"), &mainfrm::TCP_Server_Click);
    about = menuBar()->addAction(QStringLiteral("&About"));
    on_click(about, this, &mainfrm::about_Click);

    // The client size is set after all controls exist and before centring, so center_on_screen
    // works from the final window size.
    set_client_size_twips(10095, 8610);
    center_on_screen();
}

void mainfrm::Form_Load()
{
    setWindowTitle(caption_prefix);
    // start_file starts as a copy of the raw command_line, which is traced unchanged before
    // cleaning.
    start_file = command_line;
    debug_trace(command_line);
    start_file = clean_start_file(start_file);

    // For a known system, the viewer is shown modeless and the main form unloaded, leaving only
    // the viewer. start_file stays non-empty, which Form_Unload relies on.
    switch (choose_viewer(start_file)) {
    case viewer_choice::none: break;
    case viewer_choice::rudlex:
        FrmOMD::instance().show_modeless();
        unload();
        break;
    case viewer_choice::varnox:
        frmvarnox::instance().show_modeless();
        unload();
        break;
    case viewer_choice::zentor:
        FrmZentor::instance().show_modeless();
        unload();
        break;
    case viewer_choice::no_match:
        // Cancel ends the program at once and skips the assignments below. OK clears start_file,
        // so the launcher stays open as if no file had been given.
        if (message_box(join_lines(no_match_notice(start_file)), msg_buttons::ok_cancel, title_notification)
            == msg_result::cancel) {
            end_program();
            return;
        }
        start_file.clear();
        break;
    }
    // Reached after every case except Cancel, including after unload() in the viewer cases.
    reg_base_RU = 1000;
    reg_base = 0;
}

void mainfrm::Form_Unload(int&)
{
    // A non-empty start_file means Form_Load matched a viewer, so the viewers are left open.
    // Otherwise, unloading the launcher also unloads whichever of the three viewers are loaded.
    if (!start_file.isEmpty())
        return;
    frmvarnox::unload_if_loaded();
    FrmOMD::unload_if_loaded();
    FrmZentor::unload_if_loaded();
}

void mainfrm::Cmd_varnox_Click()
{
    frmvarnox::instance().show_modeless();
}
void mainfrm::Cmd_Rudlex_Click()
{
    FrmOMD::instance().show_modeless();
}
void mainfrm::Cmd_Zentor_Click()
{
    FrmZentor::instance().show_modeless();
}
void mainfrm::Mnu_Varnox_Click()
{
    Cmd_varnox_Click();
}
void mainfrm::Mnu_Rudlex_Click()
{
    Cmd_Rudlex_Click();
}
void mainfrm::Mnu_Zentor_Click()
{
    Cmd_Zentor_Click();
}

void mainfrm::quit_Click()
{
    end_program();
}

void mainfrm::reg_info_Click()
{
    // Shown modal over this window; the readme's Ok button unloads it.
    frmreginfo::instance().show_modal(this);
}

void mainfrm::reglog_x_Click()
{
    RegistryCheck_xlg();
}
void mainfrm::reglog_Click()
{
    RegistryCheck_rlg();
}
void mainfrm::reglog_q_Click()
{
    RegistryCheck_zlg();
}

void mainfrm::RegistryCheck_xlg()
{
    registry_check(log_system::varnox);
}
void mainfrm::RegistryCheck_rlg()
{
    registry_check(log_system::rudlex);
}
void mainfrm::RegistryCheck_zlg()
{
    registry_check(log_system::zentor);
}

// Shared by the three RegistryCheck methods. It builds the registration command from the
// executable's directory, registers that system's extension and shows the notice text that
// register_extension returns.
void mainfrm::registry_check(log_system system)
{
    const QString notice =
        register_extension(log_kind_of(system), registration_command(QCoreApplication::applicationDirPath()));
    message_box(notice, msg_buttons::ok, title_notification);
}

void mainfrm::regdel_Click()
{
    remove_registrations();
}

void mainfrm::TCP_Server_Click()
{
    // Opened modeless, like the viewers, so the launcher stays usable.
    frmVarnox_TCP::instance().show_modeless();
}

void mainfrm::about_Click()
{
    // About shows the splash form modally over the launcher.
    frmSplash::instance().show_modal(this);
}
