/*
 * Builds a white window whose only content is a large centred title label, placed in twips.
 * Form_Load gives the window the same caption.
 */
#include "modbus/frmRuTCPdata.h"

#include "platform/colour.h"

#include <QLabel>

frmRuTCPdata::frmRuTCPdata()
{
    set_client_size_twips(19185, 11940);
    QWidget* c = client();
    // The palette's window colour is painted only when auto-fill is on.
    c->setAutoFillBackground(true);
    QPalette background = c->palette();
    background.setColor(QPalette::Window, Qt::white);
    c->setPalette(background);

    Label3 = new QLabel(QStringLiteral("Rudlex Modbus TCP data"), c);
    Label3->setFont(lumetrix::vb_font(QStringLiteral("Arial"), 20.25, true));
    QPalette text = Label3->palette();
    text.setColor(QPalette::WindowText, lumetrix::to_qcolor(0x000080));
    Label3->setPalette(text);
    Label3->setAlignment(Qt::AlignCenter);
    // Left 4800 plus width 9585 leaves the label centred-ish across the 19185-twip client area.
    lumetrix::place_twips(Label3, 4800, 240, 9585, 555);
}

void frmRuTCPdata::Form_Load()
{
    setWindowTitle(QStringLiteral("Rudlex Modbus TCP data"));
}
