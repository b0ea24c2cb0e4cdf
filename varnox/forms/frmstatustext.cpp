/*
 * Builds a fixed-size status window whose read-only box holds a copy of the viewer's comment text,
 * taken when the window loads and again on each Refresh click; Close unloads it.
 */
#include "varnox/forms/frmstatustext.h"

#include "platform/controls.h"
#include "varnox/forms/frmvarnox.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace lumetrix;

frmstatustext::frmstatustext()
{
    setWindowTitle(QStringLiteral("Status window"));
    set_client_size_twips(7560, 5100);
    Text_status = new QPlainTextEdit(client());
    // Read-only because the text is only a copy, so edits here would never reach the viewer's box.
    Text_status->setReadOnly(true);
    Text_status->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place_twips(Text_status, 120, 120, 7320, 4260);
    Cmdrefresh = add_button(client(), QStringLiteral("Refresh"), {120, 4560, 1215, 375});
    Cmdclose = add_button(client(), QStringLiteral("Close"), {6225, 4560, 1215, 375});
    on_click(Cmdrefresh, this, &frmstatustext::Cmdrefresh_Click);
    on_click(Cmdclose, this, &frmstatustext::Cmdclose_Click);
    set_dialog_keys(Cmdclose);
    fix_border(fixed_border::single);
    center_on_screen();
}

void frmstatustext::Form_Load()
{
    // Loading fills the box at once. With no viewer loaded the box keeps whatever text it already
    // had.
    Cmdrefresh_Click();
}

void frmstatustext::Cmdrefresh_Click()
{
    // Looking at the viewer must not load one.
    if (const frmvarnox* viewer = frmvarnox::loaded_instance())
        Text_status->setPlainText(viewer->Textbox->toPlainText());
}

void frmstatustext::Cmdclose_Click()
{
    unload();
}
