/*
 * Builds the About window: pictures and labels inside a boxed frame, plus a logo picture above the
 * client area. Labels are empty after construction; Form_Load fills them, sizes them and shows the
 * logo. The window unloads either from Frame1_Click, wired to clicks on the frame, or from
 * Form_KeyPress, reached from keyPressEvent for keys that produce text.
 */
#include "app/forms/frmSplash.h"

#include "app/app_state.h"
#include "app/forms/artwork.h"
#include "platform/controls.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

using namespace lumetrix;

frmSplash::frmSplash()
{
    setWindowIcon(artwork::window_icon());
    set_client_size_twips(7785, 3930);
    fix_border(fixed_border::dialog);
    // The colour is set on both the form and its client widget so that both show it.
    set_back_color(this, 0xC0C0C0);
    set_back_color(client(), 0xC0C0C0);

    Frame1 = new QFrame(client());
    Frame1->setFrameShape(QFrame::Box);
    place_twips(Frame1, 120, 120, 7560, 3690);
    on_click(static_cast<QWidget*>(Frame1), this, &frmSplash::Frame1_Click);

    Image1 = add_picture(Frame1, artwork::engine(QSize(twips(2400), twips(1500))), {120, 120});
    Image2 = add_picture(Frame1, artwork::varnox_sensor(QSize(twips(1500), twips(1500))), {5700, 240});
    Image3 = add_picture(Frame1, artwork::compartments(QSize(twips(2040), twips(900))), {120, 1920});

    const look red_title{.font = arial(27.75, true), .fore = 0xC0, .align = Qt::AlignHCenter};
    // Created with zero size; Form_Load sizes this label and LblVersion from their text with
    // adjustSize.
    lblProductName = add_label(Frame1, QString(), {2895, 480, 0, 0}, red_title);
    lblProductVersion = add_label(Frame1, QString(), {2160, 1200, 2775, 615},
                                  {.font = arial(24), .fore = 0xC0, .align = Qt::AlignHCenter});
    const look text{.font = arial(12, true), .fore = 0x000000};
    LblVersion = add_label(Frame1, QString(), {2280, 2040, 0, 0}, text);
    Lbl_pdate = add_label(Frame1, QString(), {4320, 2040, 1215, 255}, text);
    lbllogo = add_label(Frame1, QString(), {120, 3240, 3615, 255},
                        {.font = arial(11.25), .fore = 0x000000, .align = Qt::AlignHCenter});

    // twips(900) / 2 halves the pixel height, so the logo is half as tall as 900 twips.
    Picture1 = add_picture(client(), artwork::logo(QSize(twips(1980), twips(900) / 2)), {5520, 2760});
    // Kept hidden until Form_Load, and raised so it draws above Frame1, which was created first.
    Picture1->setVisible(false);
    Picture1->raise();

    // A click closes the window only on the frame itself, not on what it holds.
    for (QWidget* inside :
         {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Image2), static_cast<QWidget*>(Image3),
          static_cast<QWidget*>(lblProductName), static_cast<QWidget*>(lblProductVersion),
          static_cast<QWidget*>(LblVersion), static_cast<QWidget*>(Lbl_pdate), static_cast<QWidget*>(lbllogo)})
        inside->setAttribute(Qt::WA_NoMousePropagation);
}

void frmSplash::Form_Load()
{
    Picture1->setVisible(true);
    LblVersion->setText(QStringLiteral("Version ") + version_text);
    // adjustSize comes after setText; the label was created at zero size and would otherwise show
    // nothing.
    LblVersion->adjustSize();
    lblProductName->setText(program_title);
    lblProductName->adjustSize();
    lblProductVersion->setText(program_edition);
    Lbl_pdate->setText(version_date_text);
    lbllogo->setText(QStringLiteral("Harvel condition monitoring systems"));
    // Only the three labels with fixed boxes go through fit_caption; the two auto-sized ones above
    // do not.
    for (QLabel* label : {lblProductVersion, Lbl_pdate, lbllogo})
        fit_caption(label);
    Picture1->setVisible(true);
    setWindowTitle(program_title);
}

// The key code is ignored: any key that reaches here closes the window.
void frmSplash::Form_KeyPress(int)
{
    unload();
}

void frmSplash::Frame1_Click()
{
    unload();
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    // Keys that type a character close the window (Escape and Enter too);
    // Shift, Ctrl, Alt, arrows and function keys alone do not.
    if (event->text().isEmpty()) {
        form::keyPressEvent(event);
        return;
    }
    event->accept();
    // Passes the first UTF-16 unit of the typed text as the key code.
    Form_KeyPress(event->text().front().unicode());
}
