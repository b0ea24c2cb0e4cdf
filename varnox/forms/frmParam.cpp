/*
 * Builds the read-only parameter window in twips and fills it each time it loads. The constructor
 * lays out three top boxes, a frame of nineteen captioned boxes plus one uncaptioned box, and two
 * firing grids of 24 boxes each. Form_Load gets every text for the loaded log's header from
 * parameter_window_texts and copies it into the boxes and grid labels. Nothing is written back,
 * and Close only unloads the window.
 */
#include "varnox/forms/frmParam.h"

#include "app/forms/artwork.h"
#include "platform/controls.h"
#include "varnox/parameter_texts.h"
#include "varnox/varnox_state.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace lumetrix;

namespace {

// Rows are 330 twips apart and boxes are 285 high, which leaves a 45-twip gap. Row n of the
// parameter frame starts at 300 + n × 330, so the last row, n = 18, ends at 6525, inside the
// frame's 6660.
constexpr int row_step = 330;
constexpr int row_height = 285;

QLineEdit* read_only_box(QWidget* parent, twips_box box)
{
    QLineEdit* edit = add_text_box(parent, QString(), box);
    edit->setReadOnly(true);
    return edit;
}

// A label and its box on one row of a column.
QLineEdit* labelled_box(QWidget* parent, const QString& caption, int top, int label_left, int box_left, int box_width)
{
    // The caption sits 45 twips lower and is 240 high, so its bottom meets the box's bottom at top
    // + 285. Its width stops 60 twips short of the box: for the top rows that is 2160 − 120 − 60 =
    // 1980.
    add_label(parent, caption, {label_left, top + 45, box_left - label_left - 60, 240});
    return read_only_box(parent, {box_left, top, box_width, row_height});
}

// One firing grid: 24 numbered boxes in two columns of twelve.
void firing_grid(QGroupBox* frame, lumetrix::control_array<QLineEdit>& boxes, lumetrix::control_array<QLabel>& labels)
{
    for (int i = 0; i <= 23; ++i) {
        // i / 12 picks the column and i % 12 the row, so i = 13 lands at left 1440, top 600. The
        // number label is right-aligned in 360 twips, 60 short of its 780-wide box at left + 420.
        // The last row ends at 3885, inside the 4020-high frame.
        const int left = 120 + (i / 12) * 1320;
        const int top = 300 + (i % 12) * 300;
        labels[i] = add_label(frame, QString(), {left, top + 45, 360, 240}, {.align = Qt::AlignRight});
        boxes[i] = read_only_box(frame, {left + 420, top, 780, row_height});
    }
}

}  // namespace

frmParam::frmParam()
{
    setWindowTitle(QStringLiteral(" Parameters"));
    setWindowIcon(artwork::window_icon());
    set_client_size_twips(8520, 8400);

    txt_loggerversion = labelled_box(client(), QStringLiteral("Logfile version"), 120, 120, 2160, 2880);
    txt_paramvers = labelled_box(client(), QStringLiteral("Parameter version"), 120 + row_step, 120, 2160, 1500);
    Txt_logdate = labelled_box(client(), QStringLiteral("Log file date"), 120 + 2 * row_step, 120, 2160, 1500);

    Frame_param = add_frame(client(), QStringLiteral("Parameter "), {120, 1200, 5040, 6660});
    const auto row = [this](const QString& caption, int n) {
        return labelled_box(Frame_param, caption, 300 + n * row_step, 120, 2640, 1140);
    };
    txt_engine_typ = row(QStringLiteral("Engine type"), 0);
    // This second engine-type box has no caption and shares row 0. It starts 60 twips right of the
    // engine type box, which ends at 3780.
    txt_engine_anord = read_only_box(Frame_param, {3840, 300, 1080, row_height});
    txt_num_cyl = row(QStringLiteral("Number of cylinders"), 1);
    txt_nendehzahl = row(QStringLiteral("Nominal speed"), 2);
    txt_overspeed = row(QStringLiteral("Overspeed"), 3);
    txt_alarmlevel = row(QStringLiteral("Alarmlevel DC"), 4);
    Txt_prealarmlevel = row(QStringLiteral("Prealarmlevel"), 5);
    Txt_ialmlevel1 = row(QStringLiteral("Alarmlevel1 AC"), 6);
    Txt_ialmlevel2 = row(QStringLiteral("Alarmlevel2 AC"), 7);
    txt_ialmrpm = row(QStringLiteral("RPM for Alarmlevel2 AC"), 8);
    txt_aimp_del = row(QStringLiteral("Alarm Impuls Delay"), 9);
    txt_aimp_len = row(QStringLiteral("Alarm Impuls Length"), 10);
    txt_aimp_level = row(QStringLiteral("Alarm Impuls Level"), 11);
    txt_impoffset = row(QStringLiteral("TDC Impulsoffset"), 12);
    txt_Eva_ver = row(QStringLiteral("Evaluator Version"), 13);
    Txt_theff_cnt = row(QStringLiteral("Values for Theff calc."), 14);
    Txt_theff_alm = row(QStringLiteral("Theff for DC measuring"), 15);
    Txt_alminhibit = row(QStringLiteral("Start alarminhibit time"), 16);
    Txt_eva_snr = row(QStringLiteral("Evaluator serial number"), 17);
    Txt_dcalarmpercent = row(QStringLiteral("DC Alarm Level percent"), 18);

    Frame_exp = add_frame(client(), QStringLiteral("Firing order"), {5400, 120, 2880, 4020});
    firing_grid(Frame_exp, Text_zundfolge, lbl_zundfolge);
    frame_ignit = add_frame(client(), QStringLiteral("Firing angle"), {5400, 4260, 2880, 4020});
    firing_grid(frame_ignit, Text_zuendw, lbl_zuendw);
    Cnd_close = add_button(client(), QStringLiteral("Close"), {3945, 7950, 1215, 375});
    on_click(Cnd_close, this, &frmParam::Cnd_close_Click);
    set_dialog_keys(Cnd_close);
    fix_border(fixed_border::dialog);
}

void frmParam::Form_Load()
{
    // The texts are worked out anew at every load, so the window shows the header of the log
    // loaded at that moment. t outlives the table of pointers into it below.
    const parameter_texts t = parameter_window_texts(loaded_log.header);
    const std::pair<QLineEdit*, const QString*> boxes[] = {
        {txt_loggerversion, &t.txt_loggerversion},
        {txt_paramvers, &t.txt_paramvers},
        {Txt_logdate, &t.Txt_logdate},
        {txt_engine_typ, &t.txt_engine_typ},
        {txt_engine_anord, &t.txt_engine_anord},
        {txt_num_cyl, &t.txt_num_cyl},
        {txt_nendehzahl, &t.txt_nendehzahl},
        {txt_overspeed, &t.txt_overspeed},
        {txt_alarmlevel, &t.txt_alarmlevel},
        {Txt_prealarmlevel, &t.Txt_prealarmlevel},
        {Txt_ialmlevel1, &t.Txt_ialmlevel1},
        {Txt_ialmlevel2, &t.Txt_ialmlevel2},
        {txt_ialmrpm, &t.txt_ialmrpm},
        {txt_aimp_del, &t.txt_aimp_del},
        {txt_aimp_len, &t.txt_aimp_len},
        {txt_aimp_level, &t.txt_aimp_level},
        {txt_impoffset, &t.txt_impoffset},
        {txt_Eva_ver, &t.txt_Eva_ver},
        {Txt_theff_cnt, &t.Txt_theff_cnt},
        {Txt_theff_alm, &t.Txt_theff_alm},
        {Txt_alminhibit, &t.Txt_alminhibit},
        {Txt_eva_snr, &t.Txt_eva_snr},
        {Txt_dcalarmpercent, &t.Txt_dcalarmpercent},
    };
    for (const auto& [box, text] : boxes) {
        box->setText(*text);
        // setText leaves the cursor at the end, which scrolls a text longer than its box to its
        // tail. Putting the cursor back at 0 shows the start of the text.
        box->setCursorPosition(0);
    }
    // Indices 0 to 23 match both the control arrays' bounds and the four 24-entry text arrays.
    for (int i = 0; i <= 23; ++i) {
        lbl_zundfolge[i]->setText(t.lbl_zundfolge[std::size_t(i)]);
        lbl_zuendw[i]->setText(t.lbl_zuendw[std::size_t(i)]);
        Text_zundfolge[i]->setText(t.Text_zundfolge[std::size_t(i)]);
        Text_zuendw[i]->setText(t.Text_zuendw[std::size_t(i)]);
    }
}

void frmParam::Cnd_close_Click()
{
    unload();
}
