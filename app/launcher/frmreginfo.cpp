/*
 * Builds a fixed-size notice dialog with a red heading, a word-wrapped message and an Ok button
 * that unloads it.
 */
#include "app/launcher/frmreginfo.h"

#include "app/artwork.h"
#include "platform/colour.h"

#include <QLabel>
#include <QPushButton>

using namespace lumetrix;

frmreginfo::frmreginfo()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Registration Readme"));
    setWindowIcon(artwork::window_icon());
    set_client_size_twips(4590, 3555);
    // Fixes the size computed from the client size on the line before.
    setFixedSize(size());

    Label1 = new QLabel(QStringLiteral("!! Attention !!"), client());
    Label1->setFont(vb_font(QStringLiteral("Arial"), 20.25, true));
    Label1->setAlignment(Qt::AlignCenter);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, to_qcolor(0xFF));
    Label1->setPalette(pal);
    place_twips(Label1, 360, 240, 3855, 495);

    Label2 = new QLabel(QStringLiteral("Access to the Windows Registry for operating systems Windows 7 or higher is only "
                                       "possible if Lumetrix is executed as Administrator !!"),
                        client());
    Label2->setFont(vb_font(QStringLiteral("Arial"), 14.25));
    // The message is far wider than its box, so without wrapping it would run off the right edge
    // in one line.
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place_twips(Label2, 240, 1080, 4215, 1695);

    Cmd_ok = new QPushButton(QStringLiteral("Ok"), client());
    place_twips(Cmd_ok, 1800, 3000, 975, 375);
    // The lambda calls the handler on this form, and the connection ends when the form is
    // destroyed.
    connect(Cmd_ok, &QPushButton::clicked, this, [this] { Cmd_ok_Click(); });
}

void frmreginfo::Cmd_ok_Click()
{
    unload();
}
