/*
 * Builds the Zentor parameter dialog once and refills it each time the form loads. The constructor
 * lays out a status frame with four labels and a parameter frame with one caption and one named
 * text box for each entry of zentor_parameter_fields, keeping the boxes in table order. Form_Load
 * turns the Zentor evaluator parameters from eva_para into display texts with
 * zentor_parameter_texts and writes them into the same labels and boxes. OK only unloads the
 * window.
 */
#include "sensorlogs/forms/FrmZentorPara.h"

#include "platform/controls.h"
#include "sensorlogs/parameter_texts.h"
#include "sensorlogs/sensorlogs_state.h"

#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace lumetrix;

FrmZentorPara::FrmZentorPara()
{
    setWindowTitle(QStringLiteral("Evaluator Parameter Info"));
    set_client_size_twips(8775, 5550);
    QWidget* status = add_frame(client(), QStringLiteral("Evaluator status"), {120, 60, 8535, 1815});
    const look system_line{.font = arial(14.25, true), .align = Qt::AlignHCenter | Qt::AlignTop};
    LblVersion = add_label(status, QStringLiteral("System"), {120, 240, 8295, 420}, system_line);
    LblVersion2 = add_label(status, QStringLiteral("Version"), {120, 720, 8295, 420}, system_line);
    Lbl_ID = add_label(status, QStringLiteral("ID:"), {240, 1260, 4000, 360}, {.font = arial(12, true)});
    Lbl_snr = add_label(status, QStringLiteral("Serial No.:"), {4300, 1260, 4000, 360},
                        {.font = arial(12, true), .align = Qt::AlignRight | Qt::AlignTop});
    QWidget* parameters = add_frame(client(), QStringLiteral("Evaluator parameter"), {120, 1980, 8535, 2640});
    const auto fields = zentor_parameter_fields();
    // Boxes are indexed 0..count-1, so box i, fields[i] and view.boxes[i] in Form_Load all refer
    // to the same table entry.
    boxes.reset(0, zentor_parameter_count - 1);
    for (int i = 0; i < zentor_parameter_count; ++i) {
        const parameter_field& f = fields[std::size_t(i)];
        // Two columns share one shape: the box starts 2520 twips right of its label, so a
        // right-column box starts at 6900 and a left-column one at 2760.
        const int label_left = f.right_column ? 4380 : 240;
        add_label(parameters, QString::fromLatin1(f.caption), {label_left, f.top + 30, 2400, 255});
        QLineEdit* edit = add_text_box(parameters, QString(), {label_left + 2520, f.top, 1335, 315});
        // The box takes its field's name, so other code can find it by object name rather than by
        // index.
        edit->setObjectName(QString::fromLatin1(f.box));
        boxes[i] = edit;
    }
    CmdOk = add_button(client(), QStringLiteral("ok"), {3780, 4800, 1215, 495});
    on_click(CmdOk, this, &FrmZentorPara::CmdOk_Click);
    set_dialog_keys(CmdOk);
    fix_border(fixed_border::dialog);
    center_on_screen();
}

void FrmZentorPara::Form_Load()
{
    const zentor_parameter_view view = zentor_parameter_texts(eva_para(sensor_system::zentor));
    set_fore_color(LblVersion, view.system_colour);
    // Only the point size changes; the rest of the label's font, set to bold Arial in the
    // constructor, stays.
    QFont font = LblVersion->font();
    font.setPointSizeF(view.system_font_size);
    LblVersion->setFont(font);
    LblVersion->setText(view.system_line);
    LblVersion2->setText(view.version);
    Lbl_ID->setText(view.id);
    Lbl_snr->setText(view.serial);
    boxes.for_each([&](int i, QLineEdit* edit) { edit->setText(view.boxes[std::size_t(i)]); });
}

void FrmZentorPara::CmdOk_Click()
{
    unload();
}
