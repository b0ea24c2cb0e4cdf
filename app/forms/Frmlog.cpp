/*
 * Builds the same software-info dialog as a fixed dialog through the shared add_label, add_picture
 * and add_button helpers. Each helper takes a twips rectangle and an optional look. Value labels
 * start empty. Form_Load fills them from the program-wide texts and then runs each through
 * fit_caption. The ok button unloads the form and is also handed to set_dialog_keys.
 */
#include "app/forms/Frmlog.h"

#include "app/app_state.h"
#include "app/forms/artwork.h"
#include "platform/controls.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace lumetrix;

Frmlog::Frmlog()
{
    setWindowTitle(QStringLiteral("Software info "));
    setWindowIcon(artwork::window_icon());
    set_client_size_twips(5310, 5310);
    fix_border(fixed_border::dialog);

    Frame2 = new QFrame(client());
    Frame2->setFrameShape(QFrame::Box);
    place_twips(Frame2, 120, 120, 5055, 735);
    // The heading centres horizontally only; the vertical placement comes from the rectangle.
    Label1 = add_label(Frame2, QStringLiteral("Lumetrix Software Info"), {60, 180, 4935, 400},
                       {.font = arial(14.25, true), .fore = 0x40C0, .align = Qt::AlignHCenter});

    Frame1 = new QFrame(client());
    Frame1->setFrameShape(QFrame::Box);
    place_twips(Frame1, 120, 840, 5055, 3735);
    Image1 = add_picture(Frame1, artwork::oil_drop(QSize(twips(900), twips(900))), {3000, 2760});

    // One look is shared by all ten row labels, so a font change here affects every caption and
    // value.
    const look row{.font = arial(11.25, true)};
    const int tops[] = {240, 720, 1200, 1680, 2160};
    QLabel** captions[] = {&Label2, &Label3, &Label4, &Label5, &Label6};
    QLabel** values[] = {&Lbllogtype1, &LblVersion, &Lbldate, &Lbldev, &Lblprog};
    const QString texts[] = {QStringLiteral("Type:"), QStringLiteral("Version:"), QStringLiteral("Date:"),
                             QStringLiteral("developed by:"), QStringLiteral("programmed by:")};
    // Same parallel-array layout as the value rows: index i gives each row its top, caption field,
    // text and value field.
    for (int i = 0; i < 5; ++i) {
        *captions[i] = add_label(Frame1, texts[i], {360, tops[i], 2280, 300}, row);
        *values[i] = add_label(Frame1, QString(), {2760, tops[i], 2200, 300}, row);
    }

    Cmd_ok = add_button(client(), QStringLiteral("ok"), {2160, 4800, 975, 375});
    on_click(Cmd_ok, this, &Frmlog::Cmd_ok_Click);
    set_dialog_keys(Cmd_ok);
}

void Frmlog::Form_Load()
{
    Lbllogtype1->setText(program_edition);
    LblVersion->setText(version_text);
    Lbldate->setText(version_date_text);
    Lbldev->setText(QStringLiteral("Harvel engineering"));
    Lblprog->setText(QStringLiteral("Lumetrix developers"));
    // fit_caption runs after setText, since the labels were created with no text and only now have
    // content to fit.
    for (QLabel* value : {Lbllogtype1, LblVersion, Lbldate, Lbldev, Lblprog})
        fit_caption(value);
}

void Frmlog::Cmd_ok_Click()
{
    unload();
}
