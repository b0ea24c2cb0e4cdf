/*
 * status_window holds the shared layout, buttons and refresh logic; each subclass only supplies,
 * through viewer(), which viewer's events it copies. Form_Load and Refresh copy that viewer's
 * Txt_event text into a read-only, unwrapped box, and Close unloads. The OMD window opens where it
 * is placed, the Zentor one centred.
 */
#include "sensorlogs/forms/frmstatus.h"

#include "platform/controls.h"
#include "sensorlogs/forms/FrmOMD.h"
#include "sensorlogs/forms/FrmZentor.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace lumetrix {

status_window::status_window(const QString& caption, bool centred)
{
    setWindowTitle(caption);
    set_client_size_twips(6975, 9870);
    Text_status = new QPlainTextEdit(client());
    place_twips(Text_status, 120, 120, 6735, 9015);
    Text_status->setReadOnly(true);
    Text_status->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text_status->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Cmdrefresh = add_button(client(), QStringLiteral("Refresh"), {120, 9255, 1215, 495});
    Cmdclose = add_button(client(), QStringLiteral("Close"), {5640, 9255, 1215, 495});
    on_click(Cmdrefresh, this, &status_window::Cmdrefresh_Click);
    on_click(Cmdclose, this, &status_window::Cmdclose_Click);
    set_dialog_keys(Cmdclose);
    fix_border(fixed_border::dialog);
    if (centred)
        center_on_screen();
}

void status_window::Form_Load()
{
    Cmdrefresh_Click();
}

void status_window::Cmdrefresh_Click()
{
    const sensor_viewer* source = viewer();
    // A viewer that is not loaded empties the box rather than leaving an older copy in it.
    Text_status->setPlainText(source ? source->Txt_event->toPlainText() : QString());
}

void status_window::Cmdclose_Click()
{
    unload();
}

}  // namespace lumetrix

// Not centred, unlike the Zentor status window.
frmstatusOMD::frmstatusOMD() : window(QStringLiteral("Status window"), false)
{}

lumetrix::sensor_viewer* frmstatusOMD::viewer() const
{
    return FrmOMD::loaded_instance();
}

frmstatusZentor::frmstatusZentor() : window(QStringLiteral("Zentor status Window"), true)
{}

lumetrix::sensor_viewer* frmstatusZentor::viewer() const
{
    return FrmZentor::loaded_instance();
}
