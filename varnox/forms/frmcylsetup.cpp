/*
 * Edits the encoder-step range for cylinder detection through a scroll bar, mirrored in a
 * read-only box. The bar, not the box, holds the value that OK stores into varnox_setup and saves.
 */
#include "varnox/varnox_state.h"
#include "varnox/forms/frmcylsetup.h"

#include "app/forms/artwork.h"
#include "platform/controls.h"
#include "varnox/viewer_settings.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace lumetrix;

frmcylsetup::frmcylsetup()
{
    setWindowTitle(QStringLiteral("Setup cylinder range"));
    setWindowIcon(artwork::window_icon());
    set_client_size_twips(4800, 2520);

    Frame1 = add_frame(client(), QStringLiteral("Setup"), {120, 120, 4560, 1680});
    Label1 = add_label(Frame1, QStringLiteral("Setup encoder steps for cylinder detection in difference diagrams"),
                       {240, 300, 2880, 1200});
    Label1->setWordWrap(true);
    txt_zyl_range = add_text_box(Frame1, QString(), {3360, 600, 615, 315}, {.align = Qt::AlignCenter});
    txt_zyl_range->setReadOnly(true);
    VScroll1 = new QScrollBar(Qt::Vertical, Frame1);
    place_twips(VScroll1, 3975, 480, 255, 555);
    // This range is only an outer bound; clamp_cyl_range decides which values are allowed.
    VScroll1->setRange(0, 32767);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmcylsetup::VScroll1_Change);

    Cmd_ok = add_button(client(), QStringLiteral("ok"), {3465, 1980, 1215, 375});
    cmd_default = add_button(client(), QStringLiteral("default"), {120, 1980, 1215, 375});
    on_click(Cmd_ok, this, &frmcylsetup::Cmd_ok_Click);
    on_click(cmd_default, this, &frmcylsetup::cmd_default_Click);
    set_dialog_keys(Cmd_ok);
    fix_border(fixed_border::dialog);
}

void frmcylsetup::Form_Load()
{
    txt_zyl_range->setText(QString::number(varnox_setup.zyl_speed_range));
    // Qt clamps the value into 0..32767, and valueChanged fires only when the value differs from
    // the bar's current one.
    VScroll1->setValue(varnox_setup.zyl_speed_range);
}

void frmcylsetup::VScroll1_Change()
{
    const int value = VScroll1->value();
    const int allowed = clamp_cyl_range(value);
    // setValue pulls an out-of-range value back and fires valueChanged again. That nested call
    // finds the value allowed and updates the box, so this call just returns.
    if (allowed != value) {
        VScroll1->setValue(allowed);  // changes again and shows the corrected value
        return;
    }
    txt_zyl_range->setText(QString::number(value));
}

void frmcylsetup::cmd_default_Click()
{
    txt_zyl_range->setText(QStringLiteral("1"));
    VScroll1->setValue(1);
}

void frmcylsetup::Cmd_ok_Click()
{
    // The cast cannot overflow, since the bar never goes above 32767.
    varnox_setup.zyl_speed_range = std::int16_t(VScroll1->value());
    save_cyl_range(ini_settings(), varnox_setup.zyl_speed_range);
    unload();
}
