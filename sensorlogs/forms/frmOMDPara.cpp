/*
 * Builds the Rudlex parameter dialog: one caption and one named text box for each entry of
 * rudlex_parameter_fields, first filled with the blank texts. On load and on Refresh, refresh_para
 * writes the Rudlex evaluator parameters into the boxes in the same table order. OK unloads the
 * window.
 */
#include "sensorlogs/forms/frmOMDPara.h"

#include "platform/controls.h"
#include "sensorlogs/parameter_texts.h"
#include "sensorlogs/sensorlogs_state.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace lumetrix;

frmOMDPara::frmOMDPara()
{
    setWindowTitle(QStringLiteral("RUDLEX / Pexa Parameter"));
    set_client_size_twips(9960, 6435);
    QWidget* frame = add_frame(client(), QStringLiteral("Parameter"), {120, 60, 9720, 5220});
    const auto fields = rudlex_parameter_fields();
    const auto blank = rudlex_parameter_blank_texts();
    boxes.reset(0, rudlex_parameter_count - 1);
    for (int i = 0; i < rudlex_parameter_count; ++i) {
        const parameter_field& f = fields[std::size_t(i)];
        const int column = f.right_column ? 1 : 0;
        // The label runs from its column's label edge to 60 twips short of that column's box, so
        // the widths follow the two column tables.
        add_label(frame, QString::fromLatin1(f.caption),
                  {rudlex_parameter_label_left[column], f.top + 30,
                   rudlex_parameter_box_left[column] - rudlex_parameter_label_left[column] - 60, 255});
        QLineEdit* edit =
            add_text_box(frame, blank[std::size_t(i)], {rudlex_parameter_box_left[column], f.top, 1815, 315});
        edit->setObjectName(QString::fromLatin1(f.box));
        boxes[i] = edit;
    }
    boxes[0]->setReadOnly(true);  // the ID code is the one locked box
    Cmd_ok = add_button(client(), QStringLiteral("OK"), {2880, 5520, 1215, 495});
    cmd_Refresh = add_button(client(), QStringLiteral("Refresh"), {5760, 5520, 1215, 495});
    on_click(Cmd_ok, this, &frmOMDPara::Cmd_ok_Click);
    on_click(cmd_Refresh, this, &frmOMDPara::cmd_Refresh_Click);
    set_dialog_keys(Cmd_ok);
    fix_border(fixed_border::dialog);
    center_on_screen();
}

void frmOMDPara::Form_Load()
{
    refresh_para();
}

QLineEdit* frmOMDPara::box(const QString& name) const
{
    // Linear scan over all boxes: null when no name matches, and the last match when names repeat.
    QLineEdit* found = nullptr;
    boxes.for_each([&](int, QLineEdit* edit) {
        if (edit->objectName() == name)
            found = edit;
    });
    return found;
}

void frmOMDPara::refresh_para()
{
    const auto texts = rudlex_parameter_texts(eva_para(sensor_system::rudlex));
    // With no texts the boxes keep what they show: the blank texts on a first load, or the values
    // of an earlier refresh.
    if (!texts)
        return;
    boxes.for_each([&](int i, QLineEdit* edit) { edit->setText((*texts)[std::size_t(i)]); });
}

void frmOMDPara::Cmd_ok_Click()
{
    unload();
}

void frmOMDPara::cmd_Refresh_Click()
{
    refresh_para();
}
