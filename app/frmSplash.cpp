/*
 * Builds the About window from local make_label and make_picture helpers. Pictures and labels sit
 * in a boxed frame with a logo above it; the texts are filled in and the logo shown by Form_Load.
 * Clicks on the frame reach Frame1_Click through eventFilter. Every key press reaches
 * Form_KeyPress through keyPressEvent. Both paths unload the form.
 */
#include "app/frmSplash.h"

#include "app/app_state.h"
#include "app/artwork.h"
#include "platform/colour.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

using namespace lumetrix;

namespace {

// Returns an empty label with the given font and alignment, its text colour set through the
// palette's WindowText role. Text and position are set by the caller.
QLabel* make_label(QWidget* parent, const QFont& font, std::uint32_t colour, Qt::Alignment align)
{
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setAlignment(align);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, to_qcolor(colour));
    label->setPalette(pal);
    return label;
}

// Sizes the label to the pixmap exactly, so later moves only set its position.
QLabel* make_picture(QWidget* parent, const QPixmap& pixmap)
{
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->resize(pixmap.size());
    return label;
}

}  // namespace

frmSplash::frmSplash()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(artwork::window_icon());
    set_client_size_twips(7785, 3930);
    // Locks the form at the size produced by the client size just set.
    setFixedSize(size());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, to_qcolor(0xC0C0C0));
    setPalette(pal);
    // Without auto-fill the client widget would not paint its palette's Window colour.
    client()->setAutoFillBackground(true);
    client()->setPalette(pal);

    Frame1 = new QFrame(client());
    Frame1->setFrameShape(QFrame::Box);
    place_twips(Frame1, 120, 120, 7560, 3690);
    // Routes Frame1's events through eventFilter below, which turns a mouse release on it into
    // Frame1_Click.
    Frame1->installEventFilter(this);

    Image1 = make_picture(Frame1, artwork::engine(QSize(twips(2400), twips(1500))));
    move_twips(Image1, 120, 120);
    Image2 = make_picture(Frame1, artwork::varnox_sensor(QSize(twips(1500), twips(1500))));
    move_twips(Image2, 5700, 240);
    Image3 = make_picture(Frame1, artwork::compartments(QSize(twips(2040), twips(900))));
    move_twips(Image3, 120, 1920);

    const QFont arial = vb_font(QStringLiteral("Arial"), 12, true);
    lblProductName = make_label(Frame1, vb_font(QStringLiteral("Arial"), 27.75, true), 0xC0, Qt::AlignCenter);
    move_twips(lblProductName, 2895, 480);
    lblProductVersion = make_label(Frame1, vb_font(QStringLiteral("Arial"), 24), 0xC0, Qt::AlignCenter);
    place_twips(lblProductVersion, 2160, 1200, 2775, 615);
    LblVersion = make_label(Frame1, arial, 0x000000, Qt::AlignRight | Qt::AlignVCenter);
    move_twips(LblVersion, 2280, 2040);
    Lbl_pdate = make_label(Frame1, arial, 0x000000, Qt::AlignLeft | Qt::AlignVCenter);
    place_twips(Lbl_pdate, 4320, 2040, 1215, 255);
    lbllogo = make_label(Frame1, vb_font(QStringLiteral("Arial"), 11.25), 0x000000, Qt::AlignCenter);
    place_twips(lbllogo, 120, 3240, 3615, 255);

    // Its height is half of twips(900) in pixels; it is hidden until Form_Load and raised above
    // Frame1.
    Picture1 = make_picture(client(), artwork::logo(QSize(twips(1980), twips(900) / 2)));
    move_twips(Picture1, 5520, 2760);
    Picture1->setVisible(false);
    Picture1->raise();
}

void frmSplash::Form_Load()
{
    Picture1->setVisible(true);
    LblVersion->setText(QStringLiteral("Version ") + version_text);
    // LblVersion and lblProductName get no size from the constructor, so adjustSize after setText
    // gives them their width and height.
    LblVersion->adjustSize();
    lblProductName->setText(program_title);
    lblProductName->adjustSize();
    lblProductVersion->setText(program_edition);
    Lbl_pdate->setText(version_date_text);
    lbllogo->setText(QStringLiteral("Harvel condition monitoring systems"));
    Picture1->setVisible(true);
    setWindowTitle(program_title);
}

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
    // Every key closes the window, Escape and letters alike.
    event->accept();
    // Keys with text pass their first character; others pass Qt's key code, so Shift alone still
    // closes the window. Form_KeyPress ignores the value.
    Form_KeyPress(event->text().isEmpty() ? event->key() : event->text().front().unicode());
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    // Only a button release on Frame1 itself is taken and consumed by returning true; every other
    // event goes to the base filter.
    if (watched == Frame1 && event->type() == QEvent::MouseButtonRelease) {
        Frame1_Click();
        return true;
    }
    return form::eventFilter(watched, event);
}
