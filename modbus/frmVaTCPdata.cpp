/*
 * Builds a white window holding one large centred title label placed in twips, and Form_Load sets
 * the window caption to that text.
 */
#include "modbus/frmVaTCPdata.h"

#include "platform/colour.h"

#include <QLabel>

frmVaTCPdata::frmVaTCPdata()
{
    set_client_size_twips(19110, 11250);
    QWidget* c = client();
    // Without auto-fill the white window colour would not be painted.
    c->setAutoFillBackground(true);
    QPalette background = c->palette();
    background.setColor(QPalette::Window, Qt::white);
    c->setPalette(background);

    Label3 = new QLabel(QStringLiteral("Varnox Modbus TCP data"), c);
    Label3->setFont(lumetrix::vb_font(QStringLiteral("Arial"), 20.25, true));
    QPalette text = Label3->palette();
    text.setColor(QPalette::WindowText, lumetrix::to_qcolor(0x000080));
    Label3->setPalette(text);
    Label3->setAlignment(Qt::AlignCenter);
    lumetrix::place_twips(Label3, 4800, 240, 9510, 555);
}

void frmVaTCPdata::Form_Load()
{
    setWindowTitle(QStringLiteral("Varnox Modbus TCP data"));
}
