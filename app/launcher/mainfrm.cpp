/*
 * Launcher window: pictures, three buttons and a menu bar that open the viewer windows, register
 * file extensions and start the TCP server. Form_Load copies the command line into the shared
 * start_file, cleans it and asks choose_viewer which viewer it fits. On a match the launcher opens
 * that viewer and unloads itself. On no match it asks OK or Cancel: Cancel ends the program, OK
 * clears start_file. Form_Unload closes the viewers only while start_file is empty, so a viewer
 * opened for a start file outlives the launcher. Button and menu handlers share code.
 */
#include "app/launcher/mainfrm.h"

#include "app/app_state.h"
#include "app/artwork.h"
#include "app/dispatch.h"
#include "app/frmSplash.h"
#include "app/launcher/frmreginfo.h"
#include "app/registration.h"
#include "modbus/forms/frmVarnox_TCP.h"
#include "platform/colour.h"
#include "platform/debug_trace.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "sensorlogs/FrmOMD.h"
#include "sensorlogs/FrmZentor.h"
#include "varnox/frmvarnox.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

using namespace lumetrix;

namespace {

// All buttons share one row at top 7800 and one size; only the left edge differs. An empty tip
// sets no tooltip.
QPushButton* make_button(QWidget* parent, const QString& caption, int left, const QString& tip)
{
    auto* button = new QPushButton(caption, parent);
    button->setFont(vb_font(QStringLiteral("MS Sans Serif"), 8.25, true));
    place_twips(button, left, 7800, 2175, 615);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

// adjustSize makes the label exactly as big as the pixmap before it is moved.
QLabel* picture(QWidget* parent, const QPixmap& pm, int left, int top, const QString& tip = {})
{
    auto* label = new QLabel(parent);
    label->setPixmap(pm);
    label->adjustSize();
    move_twips(label, left, top);
    if (!tip.isEmpty())
        label->setToolTip(tip);
    return label;
}

}  // namespace

mainfrm::mainfrm()
{
    setWindowIcon(artwork::window_icon());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, to_qcolor(0xFFFFFF));
    // The client widget needs auto-fill to paint the palette colour.
    client()->setAutoFillBackground(true);
    client()->setPalette(pal);

    Frame1 = new QFrame(client());
    Frame1->setFrameShape(QFrame::Box);
    place_twips(Frame1, 240, 240, 9615, 7335);
    Image[0] = picture(Frame1, artwork::engine(QSize(twips(5400), twips(2550))), 240, 840);
    Image[1] = picture(Frame1, artwork::varnox_sensor(QSize(twips(3300), twips(2550))), 6000, 840,
                       QStringLiteral("Varnox sensor mounted at the free end of the crankshaft"));
    Image[2] = picture(Frame1, artwork::compartments(QSize(twips(5400), twips(2250))), 240, 3600,
                       QStringLiteral("Rudlex sensor mounted in every compartment"));
    Image[3] = picture(Frame1, artwork::oil_drop(QSize(twips(2250), twips(2250))), 6450, 3600);
    Image[4] = picture(Frame1, artwork::logo(QSize(twips(4500), twips(720))), 240, 6300);
    Label1 = new QLabel(QStringLiteral("Condition monitoring for reciprocating engines"), Frame1);
    Label1->setFont(vb_font(QStringLiteral("Arial"), 18, true));
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, to_qcolor(0xFF));
    Label1->setPalette(red);
    Label1->setAlignment(Qt::AlignCenter);
    place_twips(Label1, 120, 120, 9375, 600);

    Cmd_varnox = make_button(client(), QStringLiteral("Start Varnox section"), 240,
                             QStringLiteral("Opens the Lumetrix part for Varnox logfiles"));
    Cmd_Zentor = make_button(client(), QStringLiteral("Start Zentor section"), 3960, QString());
    Cmd_Rudlex = make_button(client(), QStringLiteral("Start Rudlex section"), 7680,
                             QStringLiteral("Opens the Lumetrix part for Rudlex logfiles"));
    // Tab order: Varnox, Rudlex, Zentor.
    setTabOrder(Cmd_varnox, Cmd_Rudlex);
    setTabOrder(Cmd_Rudlex, Cmd_Zentor);
    connect(Cmd_varnox, &QPushButton::clicked, this, [this] { Cmd_varnox_Click(); });
    connect(Cmd_Rudlex, &QPushButton::clicked, this, [this] { Cmd_Rudlex_Click(); });
    connect(Cmd_Zentor, &QPushButton::clicked, this, [this] { Cmd_Zentor_Click(); });

    // Adds a menu item, connects it to a member-function pointer on this form and returns it, so
    // each call both wires the item and fills its field.
    auto entry = [this](QMenu* menu, const QString& caption, void (mainfrm::*handler)()) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };
    file = menuBar()->addMenu(QStringLiteral("&File"));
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
    // Added to the menu bar directly, so About is a top-level item with no drop-down.
    about = menuBar()->addAction(QStringLiteral("&About"));
    connect(about, &QAction::triggered, this, [this] { about_Click(); });

    // Sized after the menu bar is built, then centred, since centring uses the size set just
    // before.
    set_client_size_twips(10095, 8610);
    center_on_screen();
}

void mainfrm::Form_Load()
{
    setWindowTitle(caption_prefix);
    // The raw command line is traced before cleaning; only the cleaned text is kept in start_file.
    start_file = command_line;
    debug_trace(command_line);
    start_file = clean_start_file(start_file);

    switch (choose_viewer(start_file)) {
    case viewer_choice::none:
        break;
    case viewer_choice::rudlex:
        FrmOMD::instance().show_modeless();
        // start_file is still set here, so the Form_Unload this triggers leaves the new viewer
        // open.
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
        // Cancel ends the program and returns at once, skipping the register reset below.
        if (message_box(join_lines(no_match_notice(start_file)), msg_buttons::ok_cancel, title_notification)
            == msg_result::cancel) {
            end_program();
            return;
        }
        // Clearing start_file keeps later-opened viewers from loading the unmatched file and lets
        // Form_Unload close viewers again.
        start_file.clear();
        break;
    }
    // Runs on every path that keeps the program going, including after handing off to a viewer.
    reg_base_RU = 1000;
    reg_base = 0;
}

void mainfrm::Form_Unload(int&)
{
    // With a start file the launcher is only stepping aside for its viewer, so the viewers stay
    // loaded.
    if (!start_file.isEmpty())
        return;
    frmvarnox::unload_if_loaded();
    FrmOMD::unload_if_loaded();
    FrmZentor::unload_if_loaded();
}

void mainfrm::Cmd_varnox_Click() { frmvarnox::instance().show_modeless(); }
void mainfrm::Cmd_Rudlex_Click() { FrmOMD::instance().show_modeless(); }
void mainfrm::Cmd_Zentor_Click() { FrmZentor::instance().show_modeless(); }
void mainfrm::Mnu_Varnox_Click() { Cmd_varnox_Click(); }
void mainfrm::Mnu_Rudlex_Click() { Cmd_Rudlex_Click(); }
void mainfrm::Mnu_Zentor_Click() { Cmd_Zentor_Click(); }

void mainfrm::quit_Click()
{
    end_program();
}

void mainfrm::reg_info_Click()
{
    // Shown modally over the launcher, which blocks it until the notice is closed.
    frmreginfo::instance().show_modal(this);
}

void mainfrm::reglog_x_Click() { RegistryCheck_xlg(); }
void mainfrm::reglog_Click() { RegistryCheck_rlg(); }
void mainfrm::reglog_q_Click() { RegistryCheck_zlg(); }

void mainfrm::RegistryCheck_xlg() { registry_check(QStringLiteral("xlg")); }
void mainfrm::RegistryCheck_rlg() { registry_check(QStringLiteral("rlg")); }
void mainfrm::RegistryCheck_zlg() { registry_check(QStringLiteral("zlg")); }

void mainfrm::registry_check(const QString& ext)
{
    // The registration command is built from the program's folder; register_extension's returned
    // notice is shown to the user as is.
    const QString notice = register_extension(ext, registration_command(QCoreApplication::applicationDirPath()));
    message_box(notice, msg_buttons::ok, title_notification);
}

void mainfrm::regdel_Click()
{
    remove_registrations();
}

void mainfrm::TCP_Server_Click()
{
    frmVarnox_TCP::instance().show_modeless();
}

void mainfrm::about_Click()
{
    frmSplash::instance().show_modal(this);
}
