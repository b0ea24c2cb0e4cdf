/*
 * Builds a fixed-border notice dialog, laid out in twips, whose one button closes it. The only
 * logic is a check after layout that keeps the button below the text.
 */
#include "launcher/forms/frmreginfo.h"

#include "app/forms/artwork.h"
#include "platform/controls.h"

#include <QLabel>
#include <QPushButton>

using namespace lumetrix;

frmreginfo::frmreginfo()
{
    setWindowTitle(QStringLiteral("Registration Readme"));
    setWindowIcon(artwork::window_icon());
    set_client_size_twips(4590, 3555);

    Label1 = add_label(client(), QStringLiteral("!! Attention !!"), {360, 240, 3855, 495},
                       {.font = arial(20.25, true), .fore = 0xFF, .align = Qt::AlignHCenter});
    Label2 =
        add_label(client(),
                  QStringLiteral("Access to the Windows Registry for operating systems Windows 7 or higher is only "
                                 "possible if Lumetrix is executed as Administrator !!"),
                  {240, 1080, 4215, 1695}, {.font = arial(14.25)});
    Cmd_ok = add_button(client(), QStringLiteral("Ok"), {1800, 3000, 975, 375});
    on_click(Cmd_ok, this, &frmreginfo::Cmd_ok_Click);
    // The readme's last line is the one that matters: when it needs more room
    // than the design gave, the window grows with it.
    const int below = Label2->geometry().bottom() + twips(120) - Cmd_ok->y();
    if (below > 0) {
        Cmd_ok->move(Cmd_ok->x(), Cmd_ok->y() + below);
        resize(width(), height() + below);
    }
    fix_border(fixed_border::dialog);
}

void frmreginfo::Cmd_ok_Click()
{
    unload();
}
