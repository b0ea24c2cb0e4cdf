/*
 * The Rudlex log viewer, built on the shared sensor viewer: it adds a COT tab with two plots and
 * four labels and fills in the viewer's hooks. A cursor move runs show_cursor_values, which passes
 * the chart row to rudlex_readout and applies each gauge look. On a complete read it then draws
 * the COT diagrams from value columns 7 and 8 of the kept cursor values. Unloading resets all
 * sixteen gauges and their boxes, then runs Form_Load again, which sets the COT plots up empty.
 */
#include "sensorlogs/forms/FrmOMD.h"

#include "app/app_state.h"
#include "instruments/iLinearGaugeX.h"
#include "instruments/iPlotX.h"
#include "instruments/iStripChartX.h"
#include "platform/controls.h"
#include "platform/number_text.h"
#include "sensorlogs/cot_diagram.h"
#include "sensorlogs/forms/frmOMDPara.h"
#include "sensorlogs/forms/frmstatus.h"
#include "sensorlogs/gauge_scales.h"
#include "sensorlogs/sensorlogs_state.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>

using namespace lumetrix;

FrmOMD::FrmOMD() : window(sensor_system::rudlex)
{
    // The COT tab: the frame with both plots, the labels under it.
    auto* page = new QWidget;
    SSTab1->addTab(page, QStringLiteral("COT temperature diagrams"));
    Frame_COT = add_frame(page, QStringLiteral("COT Temperature"), {120, 450 - 360, 18615, 3975});
    iPlotX_cot = new iPlotX(Frame_COT);
    place_twips(iPlotX_cot, 120, 240, 9135, 3615);
    iPlotX_diff = new iPlotX(Frame_COT);
    // The plots sit side by side in the frame, each 9135 twips wide; the second starts 105 twips
    // past the right edge of the first.
    place_twips(iPlotX_diff, 9360, 240, 9135, 3615);
    for (iPlotX* plot : {iPlotX_cot, iPlotX_diff})
        plot->setBackGroundColor(0xC0C0C0);
    const cot_label_boxes& labels = *design().cot_labels;
    Lbl_ztemp1 = add_label(page, QString(), labels.temperature_range, {.fore = 0xFF});
    Lbl_ztemp = add_label(page, QString(), labels.temperatures);
    Lbl_tddiff1 = add_label(page, QString(), labels.deviation_range, {.fore = 0xC000C0});
    Lbl_tddiff = add_label(page, QString(), labels.deviations);
    // Sixteen values at their widest take two lines.
    for (QLabel* values : {Lbl_ztemp, Lbl_tddiff}) {
        values->setWordWrap(true);
        values->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // A fixed border: the layout does not follow the window.
    fix_border(fixed_border::single);
}

void FrmOMD::Form_Load()
{
    load_handler_steps();
    // The COT plots are set up only after any start-file load.
    if (take_start_file())
        load_logfile();
    cot_temp_init();
}

void FrmOMD::load_logfile()
{
    // The start file and a chosen file load the same way here.
    load_procedure(false, false);
}

void FrmOMD::load_chosen_file()
{
    load_logfile();
}

void FrmOMD::show_gauge_value(int v)
{
    OptionDisplayGauge[v]->setChecked(true);
}

void FrmOMD::sensor_shown_after_load(int)
{
    // Values whose boxes are unchecked stay hidden.
    for (int v = 1; v <= 8; ++v)
        CheckChartDisplay_Click(v);
}

void FrmOMD::clear_cursor_values()
{
    // Zeroes all eleven slots of all sixteen sensors; rudlex_readout then overwrites only the
    // values charted for shown sensors.
    cursor_values = {};
}

void FrmOMD::show_cursor_values(int& index)
{
    const sensor_flags checked = checked_sensors();
    const int selected = gauge_value_selected();
    const rudlex_readout_result r =
        rudlex_readout(load_layout, *iStripChartX1, index, selected, checked, cursor_values, locale_decimal_point());
    for (const gauge_readout& g : r.gauges) {
        iLinearGaugeX* gauge = iLinearGaugeX1[g.gauge];
        gauge->setPointerColor(g.pointer_colour);
        gauge->setPositionMin(g.position_min);
        if (!g.position)
            continue;
        gauge->BeginUpdate();
        gauge->setPosition(*g.position);
        gauge->EndUpdate();
        TextGauge[g.gauge]->setText(g.text);
    }
    // An incomplete read leaves the COT diagrams showing their last picture.
    if (r.complete)
        cot_temperature();
}

void FrmOMD::cot_temp_init()
{
    cot_setup(*iPlotX_cot, *iPlotX_diff);
}

void FrmOMD::cot_temperature()
{
    const evaluator_parameters& eva = eva_para(sensor_system::rudlex);
    // td_ssens is the first COT sensor, td_nsens their count and td_alarmlevel the difference
    // alarm level in tenths.
    const cot_picture picture =
        cot_diagram(eva.td_ssens, eva.td_nsens, eva.td_alarmlevel, cursor_value_column(cursor_values, 7),
                    cursor_value_column(cursor_values, 8), locale_decimal_point());
    cot_apply(picture, *iPlotX_cot, *iPlotX_diff);
    // With nothing drawn, the plots only get new spans and the four labels keep their text.
    if (!picture.drawn)
        return;
    Lbl_ztemp1->setText(picture.range_text);
    Lbl_tddiff1->setText(picture.range_text);
    Lbl_ztemp->setText(picture.temperature_text);
    Lbl_tddiff->setText(picture.deviation_text);
}

void FrmOMD::show_parameter_window()
{
    frmOMDPara::instance().show_modal();
}

void FrmOMD::show_status_window()
{
    frmstatusOMD::instance().show_modal();
}

void FrmOMD::unload_log()
{
    // The gauge scale is loaded once and put on all sixteen gauges.
    const gauge_scale scale = load_gauge_scale(sensor_system::rudlex);
    for (int s = 1; s <= 16; ++s) {
        iLinearGaugeX* gauge = iLinearGaugeX1[s - 1];
        reset_gauge(s - 1);
        gauge->setPointerColor(static_cast<std::uint32_t>(sensor_colors[s - 1]));
        TextGauge[s - 1]->clear();
        gauge->setSectionColor1(0xC0C0C0);
        gauge->setTickLabelColor(0);
        gauge->setTickMajorColor(0);
        gauge->setTickMinorColor(0);
        apply_gauge_scale(*gauge, scale, false);
        gauge->setPositionMin(0);
        TextGauge[s - 1]->setEnabled(true);
        Label3[s]->setEnabled(true);
        CheckShow[s]->setChecked(true);
        CheckShow[s]->setEnabled(true);
    }
    // The COT values are charted again at the next load.
    CheckChartDisplay[7]->setChecked(true);
    CheckChartDisplay[8]->setChecked(true);
    OptionScaleGauge[3]->setChecked(true);
    start_file.clear();
    state().max_nrsens = 0;
    // The chart gets its default channels again: the handlers must use them.
    file_mode = vb_false;
    MenueFileLoad->setEnabled(true);
    MenueFileStop->setEnabled(true);
    // Runs the load steps again with start_file cleared, and sets the COT plots up empty.
    Form_Load();
}
