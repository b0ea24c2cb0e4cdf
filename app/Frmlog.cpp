/*
 * Builds a fixed-size dialog with a boxed heading above a second box. The second box holds a
 * picture, five caption and value label rows, and an ok button. The constructor only lays out
 * controls, so the value labels stay blank until Form_Load copies the program-wide edition,
 * version and date texts into them. Cmd_ok_Click is wired to the button and unloads the form.
 */
#include "app/Frmlog.h"

#include "app/app_state.h"
#include "app/artwork.h"
#include "platform/colour.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace lumetrix;

Frmlog::Frmlog()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Software info "));
    setWindowIcon(artwork::window_icon());
    set_client_size_twips(5310, 5310);
    setFixedSize(size());

    Frame2 = new QFrame(client());
    Frame2->setFrameShape(QFrame::Box);
    place_twips(Frame2, 120, 120, 5055, 735);
    Label1 = new QLabel(QStringLiteral("Lumetrix Software Info"), Frame2);
    Label1->setFont(vb_font(QStringLiteral("Arial"), 14.25, true));
    Label1->setAlignment(Qt::AlignCenter);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, to_qcolor(0x40C0));
    Label1->setPalette(pal);
    place_twips(Label1, 60, 180, 4935, 400);

    Frame1 = new QFrame(client());
    Frame1->setFrameShape(QFrame::Box);
    place_twips(Frame1, 120, 840, 5055, 3735);
    Image1 = new QLabel(Frame1);
    Image1->setPixmap(artwork::oil_drop(QSize(twips(900), twips(900))));
    Image1->adjustSize();
    move_twips(Image1, 3000, 2760);

    const QFont font = vb_font(QStringLiteral("Arial"), 11.25, true);
    // Parallel arrays: index i pairs a row's top, caption field, value field and caption text, so
    // all four must stay the same length as the loop count 5. For i = 1 the row is "Version:" at
    // top 720, with LblVersion to its right at left 2760.
    const int tops[] = {240, 720, 1200, 1680, 2160};
    // Pointers to the member pointers let the loop assign the form's own fields rather than local
    // copies.
    QLabel** captions[] = {&Label2, &Label3, &Label4, &Label5, &Label6};
    QLabel** values[] = {&Lbllogtype1, &LblVersion, &Lbldate, &Lbldev, &Lblprog};
    const QString texts[] = {QStringLiteral("Type:"), QStringLiteral("Version:"), QStringLiteral("Date:"),
                             QStringLiteral("developed by:"), QStringLiteral("programmed by:")};
    for (int i = 0; i < 5; ++i) {
        *captions[i] = new QLabel(texts[i], Frame1);
        (*captions[i])->setFont(font);
        place_twips(*captions[i], 360, tops[i], 2280, 300);
        *values[i] = new QLabel(Frame1);
        (*values[i])->setFont(font);
        place_twips(*values[i], 2760, tops[i], 2200, 300);
    }

    Cmd_ok = new QPushButton(QStringLiteral("ok"), client());
    place_twips(Cmd_ok, 2160, 4800, 975, 375);
    connect(Cmd_ok, &QPushButton::clicked, this, [this] { Cmd_ok_Click(); });
}

void Frmlog::Form_Load()
{
    // The version and date texts carry a trailing space, which is shown as is.
    Lbllogtype1->setText(program_edition);
    LblVersion->setText(version_text);
    Lbldate->setText(version_date_text);
    Lbldev->setText(QStringLiteral("Harvel engineering"));
    Lblprog->setText(QStringLiteral("Lumetrix developers"));
}

void Frmlog::Cmd_ok_Click()
{
    unload();
}
