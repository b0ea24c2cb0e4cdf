/*
 * Builds and runs the Rudlex live window. The constructor lays out every slot tab's controls with
 * the live_window helpers and wires the indexed handlers. Form_Load gives each chart sixteen
 * sensors times nine quantity channels, sets default scales and disables the slots past the
 * counted systems. Then the timer handler calls the base's tick. Per slot, refresh_slot reads one
 * system's register block into its LiveRecRU, fills gauges, texts and relay LEDs and feeds the
 * chart, and after_slot redraws the COT diagrams from the same record. Check boxes, scale options
 * and the zoom and show-none buttons act only on the slot their index belongs to.
 */
#include "modbus/forms/frmRuTCPdata.h"

#include "app/app_state.h"
#include "app/forms/artwork.h"
#include "instruments/iLedRectangleX.h"
#include "instruments/iLedRoundX.h"
#include "instruments/iLinearGaugeX.h"
#include "instruments/iPlotX.h"
#include "instruments/iStripChartX.h"
#include "modbus/live_feed.h"
#include "modbus/modbus_state.h"
#include "sensorlogs/cot_diagram.h"
#include "sensorlogs/sensorlogs_state.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace lumetrix;

namespace {

constexpr std::uint32_t name_colour = 0x40C0;
constexpr std::uint32_t silver = 0xC0C0C0;
// Width of every slot's chart; the gauge tab widget's left edge and width are both computed from
// it, so changing it moves the right-hand side too.
constexpr int chart_width = 11040;
const look white{.back = live_back_colour};

// Only the first character of the system decimal separator is used, with '.' when the locale gives
// none; gauge texts and COT labels are formatted with it.
QChar system_decimal_point()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

}  // namespace

// All slots are built before the on_click calls so the control arrays they take are filled;
// Ru_About is the base's about action under a second name.
frmRuTCPdata::frmRuTCPdata() : window(rudlex_live_design, slots_state(rudlex_live))
{
    SSTab2 = slot_tabs();
    Timer_chart_upd_RU = refresh_timer();
    Ru_About = about;
    for (int n = 0; n < live_slots; ++n)
        build_slot(n);

    on_click(OptionScaleChart, this, &frmRuTCPdata::OptionScaleChart_Click);
    on_click(OptionScaleGauge, this, &frmRuTCPdata::OptionScaleGauge_Click);
    on_click(cmd_zoom_xy, this, &frmRuTCPdata::cmd_zoom_xy_Click);
    on_click(CheckShow, this, &frmRuTCPdata::CheckShow_Click);
    on_click(CheckChartDisplay, this, &frmRuTCPdata::CheckChartDisplay_Click);
    on_click(CmdShowNone, this, &frmRuTCPdata::CmdShowNone_Click);
    on_mode_toggle(iStripChartX1, this, &frmRuTCPdata::iStripChartX1_toggle_event);
}

// The chart side sits at the left of slot n's page and the inner gauge tab widget to its right.
void frmRuTCPdata::build_slot(int n)
{
    QWidget* page = slot_page(n);
    build_chart_side(n, page);
    build_gauge_side(n, page);
}

void frmRuTCPdata::build_chart_side(int n, QWidget* page)
{
    // Layout starts unzoomed; cmd_zoom_xy_Click later moves every control placed here from a look
    // field to its zoom_look_of(true) value, so a new look-based position needs handling there
    // too.
    const zoom_look look = zoom_look_of(false);
    QGroupBox* xy = Frame1[n] = add_frame(page, QStringLiteral("XY graph"), {60, 60, chart_width + 240, 10020}, white);
    iStripChartX1[n] = add_instrument<iStripChartX>(xy, {120, 240, chart_width, look.chart_height});
    iStripChartX& chart = *iStripChartX1[n];
    chart.setXAxisDateTimeFormatString(QString::fromLatin1(design().x_format));
    chart.setGridBackGroundColor(silver);
    chart.setLegendVisible(false);

    const int row = look.rows_top;
    QGroupBox* relais = Frame_relais[n] = add_frame(xy, QStringLiteral("Relay Status"), {120, row, 2400, 1560}, white);
    add_relay_leds(relais, n, {{{LED_Alarm, Lbl_alm1}, {LED_Prealarm, Lbl_alm2}, {LED_RDY, Lbl_ready}}},
                   {180, 300, 300, 300}, 600, 420);

    QGroupBox* shown = Frame7[n] =
        add_frame(xy, QStringLiteral("XY graph displayed values"), {2640, row, 5280, live_values_frame_height}, white);
    for (int c = 0; c < rudlex_quantities; ++c) {
        const int column = c / 5, line = c % 5;
        QCheckBox* box = CheckChartDisplay[quantity_control_index(n, c)] =
            add_check(shown, QString::fromLatin1(quantity_of_chart_offset(c)->box_caption),
                      {120 + 2580 * column, 270 + 300 * line, 2520, 255});
        box->setChecked(true);
    }
    cmd_zoom_xy[n] = add_button(shown, QString::fromLatin1(look.caption), {2700, live_zoom_button_top, 2460, 405});

    QGroupBox* scale = Frame8[n] = add_frame(xy, QStringLiteral("Y-Axis scale"), {8040, row, 3120, 1200}, white);
    for (int j = 0; j < 3; ++j) {
        // Chart scale options are 1-based: slot n uses 3n+1..3n+3, so slot 5 ends at 18, the
        // array's top; the third option (j == 2) starts selected.
        QRadioButton* option = OptionScaleChart[3 * n + j + 1] = add_option(
            scale, QString::fromLatin1(live_chart_scales[std::size_t(j)].caption), {120, 240 + 300 * j, 2880, 255});
        option->setChecked(j == 2);
    }

    Lbl_name[n] = add_label(xy, QStringLiteral("Lumetrix"), {8040, row + live_name_offset, 1800, 420},
                            {.font = arial(15.75, true), .fore = name_colour});
    Picture1[n] = add_picture(xy, artwork::compartments(QSize(twips(900), twips(900))),
                              {10200, row + live_picture_offset, 900, 900});

    QGroupBox* boxes = Frame5[n] =
        add_frame(xy, QString(), {120, look.sensor_frame_top, chart_width, look.sensor_frame_height}, white);
    for (int i = 0; i < sensors; ++i) {
        const int index = sensor_control_index(n, i);
        // Sixteen sensors in two rows of eight: i = 10 is column 2, row 1, at left 120 + 2700 =
        // 2820 and top 240 + 1320 = 1560; its number label and show box are placed from the same
        // corner.
        const int left = 120 + 1350 * (i % 8), top = 240 + 1320 * (i / 8);
        iLedRectangleX1[index] = add_instrument<iLedRectangleX>(boxes, {left, top, 300, 300});
        Label3_number[index] = add_label(boxes, QString::number(i + 1), {left + 420, top + 30, 480, 255});
        CheckShow[index] = add_check(boxes, QString(), {left, top + 420, 255, 255});
        // Every sensor starts checked, so sensor_checks is all true until the user clears a box.
        CheckShow[index]->setChecked(true);
    }
    CmdShowNone[n] = add_button(boxes, QString::fromLatin1(show_none_caption), {120, look.show_none_top, 2400, 435});
}

void frmRuTCPdata::build_gauge_side(int n, QWidget* page)
{
    QTabWidget* inner = SSTab1[n] = new QTabWidget(page);
    // The tab widget starts 480 past the chart and is 18705 - 11040 - 540 = 7125 wide.
    place_twips(inner, chart_width + 480, 60, 18705 - chart_width - 540, 10020);

    auto* gauges_page = new QWidget;
    set_back_color(gauges_page, live_back_colour);
    inner->addTab(gauges_page, QStringLiteral("Sensor Gauges "));
    auto* cot_page = new QWidget;
    set_back_color(cot_page, live_back_colour);
    inner->addTab(cot_page, QStringLiteral("COT temperature diagrams"));

    // The scale and value frames lie inside Frame3, so they are disabled with it.
    QGroupBox* gauges = Frame3[n] =
        add_frame(gauges_page, QStringLiteral("Sensor Gauges"), {60, 60, 6840, 9360}, white);
    for (int i = 0; i < sensors; ++i) {
        const int index = sensor_control_index(n, i);
        // i = 9 gives column 1, row 1: left 960, top 3180; the read-only text box sits 2460 below
        // each gauge's top.
        const int left = 120 + 840 * (i % 8), top = 240 + 2940 * (i / 8);
        iLinearGaugeX& g = *(iLinearGaugeX1[index] = add_instrument<iLinearGaugeX>(gauges, {left, top, 780, 2400}));
        g.setPointerStyle(3);
        g.setBackGroundColor(0xFFFFFF);
        g.setSectionCount(1);
        g.setSectionColor1(silver);
        // Form_Load later reads slot 0's pointer colours back as the chart channel and LED colours
        // for every slot.
        g.setPointerColor(rudlex_sensor_colours[std::size_t(i)]);
        TextGauge[index] = add_text_box(gauges, QString(), {left, top + 2460, 780, 315}, {.align = Qt::AlignRight});
        TextGauge[index]->setReadOnly(true);
    }

    QGroupBox* scale = Frame4[n] = add_frame(gauges, QStringLiteral("Gauges scale"), {120, 6240, 2280, 1200}, white);
    for (int j = 0; j < 3; ++j) {
        // Gauge scale options are 0-based, 3n..3n+2, unlike the chart scale options at 3n+j+1;
        // index 7 is slot 2, item 1.
        QRadioButton* option = OptionScaleGauge[3 * n + j] = add_option(
            scale, QString::fromLatin1(live_gauge_scales[std::size_t(j)].caption), {120, 240 + 300 * j, 2040, 255});
        option->setChecked(j == 2);
    }
    QGroupBox* values = Frame6[n] =
        add_frame(gauges, QStringLiteral("Gauges displayed values"), {2520, 6240, 4200, 3000}, white);
    for (int k = 0; k < rudlex_quantities; ++k) {
        QRadioButton* option = OptionDisplayGauge[quantity_control_index(n, k)] = add_option(
            values, QString::fromLatin1(quantity_of_gauge_option(k)->gauge_caption), {120, 240 + 300 * k, 3960, 255});
        // The option whose k equals rudlex_first_gauge_option starts chosen; chosen_gauge_option
        // reads the current choice on every refresh.
        option->setChecked(k == rudlex_first_gauge_option);
    }

    QGroupBox* cot = Frame_COT[n] = add_frame(cot_page, QStringLiteral("COT Temperature"), live_cot_frame, white);
    iPlotX_cot[n] = add_instrument<iPlotX>(cot, live_cot_plot);
    iPlotX_diff[n] = add_instrument<iPlotX>(cot, live_diff_plot);
    const cot_label_boxes& labels = live_cot_labels;
    // The labels ending in 1 take the range text and the others the value lists; cot_temp_ip fills
    // them only when a diagram is drawn.
    Lbl_ztemp1[n] = add_label(cot, QString(), labels.temperature_range);
    Lbl_ztemp[n] = add_label(cot, QString(), labels.temperatures);
    Lbl_tddiff1[n] = add_label(cot, QString(), labels.deviation_range);
    Lbl_tddiff[n] = add_label(cot, QString(), labels.deviations);
    // The value lists wrap and start at the top left, as they can run over several lines.
    for (QLabel* values : {Lbl_ztemp[n], Lbl_tddiff[n]}) {
        values->setWordWrap(true);
        values->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

void frmRuTCPdata::Form_Load()
{
    // 1.-4.
    rudlex_live.chart_interval_RU = live_refresh_ms;
    read_count();
    start_resolution();
    install_slots();
    // Slots from installed up are treated as having no system in step 8.
    const int installed = counted_slots(rudlex_live.max_sys_RU);
    // 5.-6.
    const int capacity = std::min(design().sample_capacity, 100000);
    // Every chart is emptied of data and channels first, so running Form_Load again does not add a
    // second set of channels.
    iStripChartX1.for_each([](int, iStripChartX* chart) {
        chart->ClearData();
        chart->RemoveAllChannels();
    });
    // 7. Channels, boxes and scales of every slot, installed or not.
    for (int n = 0; n < live_slots; ++n) {
        iStripChartX& chart = *iStripChartX1[n];
        for (int s = 1; s <= sensors; ++s) {
            // Colours come from slot 0's gauges for every slot, so all tabs share the same sensor
            // colours.
            const std::uint32_t colour = iLinearGaugeX1[sensor_control_index(0, s - 1)]->Pointers(0).Color();
            // The Rudlex colours only: the Zentor viewer keeps its own.
            sensor_colors[std::size_t(s - 1)] = std::int32_t(colour);
            // Channels are appended sensor by sensor: all nine quantities of sensor 1, then of
            // sensor 2, and so on.
            for (int c = 0; c < rudlex_quantities; ++c) {
                const live_line_look line = rudlex_channel_line(c);
                chart.AddChannel(rudlex_channel_title(s - 1, c), colour, line.style, line.width);
            }
            iLedRectangleX& led = *iLedRectangleX1[sensor_control_index(n, s - 1)];
            led.setActiveColor(colour);
            led.setActive(false);
        }
        chart.setSampleCapacity(capacity);
        for (int c = 0; c < rudlex_quantities; ++c)
            CheckChartDisplay[quantity_control_index(n, c)]->setText(
                QString::fromLatin1(quantity_of_chart_offset(c)->box_caption));
        for (int k = 0; k < rudlex_quantities; ++k)
            OptionDisplayGauge[quantity_control_index(n, k)]->setText(
                QString::fromLatin1(quantity_of_gauge_option(k)->gauge_caption));
        // Charts and gauges all start at 0..150 with 7 major and 4 minor ticks until a scale
        // option is clicked.
        chart.SetYAxisRange(0, 150);
        chart.setYAxisTickMajorCount(7);
        chart.setYAxisTickMinorCount(4);
        for (int i = 0; i < sensors; ++i) {
            iLinearGaugeX& g = *iLinearGaugeX1[sensor_control_index(n, i)];
            g.setPositionMax(150);
            g.setTickMajorCount(7);
            g.setTickMinorCount(4);
        }
    }
    // 8. Slots without a system.
    for (int n = installed; n < live_slots; ++n) {
        // Only the gauge frame carries the not-installed title; the chart frames are disabled and
        // the chart is stopped, but every control stays built.
        Frame3[n]->setTitle(not_installed_text);
        for (QGroupBox* frame : {Frame3[n], Frame7[n], Frame8[n], Frame5[n], Frame_COT[n]})
            frame->setEnabled(false);
        iStripChartX1[n]->setTitleText(not_installed_text);
        iStripChartX1[n]->setChartActive(false);
    }
    // 9.-10.
    for (int n = 0; n < live_slots; ++n)
        cot_temp_ip_init(n);
    start_timer();
}

// Hands the base slot's strip chart through the strip_chart_model interface.
strip_chart_model& frmRuTCPdata::chart_of(int slot)
{
    return *iStripChartX1[slot];
}

void frmRuTCPdata::show_setup()
{
    Frm_modsetup_RU::instance().show_modal(this);
}

void frmRuTCPdata::Ru_About_Click()
{
    about_Click();
}

void frmRuTCPdata::OptionScaleChart_Click(int index)
{
    // index is the 1-based OptionScaleChart index; chart_scale_option turns it into slot and item,
    // and an index it does not map is ignored. Index 8 is slot 2, item 1.
    const auto at = chart_scale_option(index);
    if (!at)
        return;
    const live_chart_scale& s = live_chart_scales[std::size_t(at->item)];
    iStripChartX& chart = *iStripChartX1[at->slot];
    chart.SetYAxisRange(s.min, s.max);
    chart.setYAxisTickMajorCount(s.major);
    chart.setYAxisTickMinorCount(s.minor);
}

void frmRuTCPdata::OptionScaleGauge_Click(int index)
{
    const auto at = gauge_scale_option(index);
    if (!at)
        return;
    const live_gauge_scale& s = live_gauge_scales[std::size_t(at->item)];
    // The chosen scale goes to all sixteen gauges of that slot, with the minimum reset to 0.
    for (int i = 0; i < sensors; ++i) {
        iLinearGaugeX& g = *iLinearGaugeX1[sensor_control_index(at->slot, i)];
        g.setPositionMax(s.max);
        g.setPositionMin(0);
        g.setTickMajorCount(s.major);
        g.setTickMinorCount(s.minor);
    }
}

void frmRuTCPdata::cmd_zoom_xy_Click(int index)
{
    // index is the slot. Each click flips zoom_xy and moves everything laid out from the look:
    // chart height, the row of relay, values and scale frames, name, picture, sensor frame and
    // show-none button. Widths and x positions stay.
    zoom_xy[std::size_t(index)] = !zoom_xy[std::size_t(index)];
    const zoom_look look = zoom_look_of(zoom_xy[std::size_t(index)]);
    iStripChartX& chart = *iStripChartX1[index];
    chart.resize(chart.width(), twips(look.chart_height));
    for (QWidget* frame : {static_cast<QWidget*>(Frame_relais[index]), static_cast<QWidget*>(Frame7[index]),
                           static_cast<QWidget*>(Frame8[index])})
        frame->move(frame->x(), twips(look.rows_top));
    Lbl_name[index]->move(Lbl_name[index]->x(), twips(look.rows_top + live_name_offset));
    Picture1[index]->move(Picture1[index]->x(), twips(look.rows_top + live_picture_offset));
    QGroupBox& sensors_frame = *Frame5[index];
    sensors_frame.setGeometry(sensors_frame.x(), twips(look.sensor_frame_top), sensors_frame.width(),
                              twips(look.sensor_frame_height));
    CmdShowNone[index]->move(CmdShowNone[index]->x(), twips(look.show_none_top));
    cmd_zoom_xy[index]->setText(QString::fromLatin1(look.caption));
}

// Snapshot of slot n's nine quantity boxes, handed to sensor_box_changes so a sensor box click can
// take the quantity boxes into account.
std::array<bool, 9> frmRuTCPdata::quantity_checks(int n) const
{
    std::array<bool, 9> out{};
    for (int c = 0; c < rudlex_quantities; ++c)
        out[std::size_t(c)] = CheckChartDisplay[quantity_control_index(n, c)]->isChecked();
    return out;
}

// Snapshot of slot n's sixteen sensor boxes, handed to quantity_box_changes for the same reason.
std::array<bool, live_sensors> frmRuTCPdata::sensor_checks(int n) const
{
    std::array<bool, live_sensors> out{};
    for (int i = 0; i < sensors; ++i)
        out[std::size_t(i)] = CheckShow[sensor_control_index(n, i)]->isChecked();
    return out;
}

void frmRuTCPdata::apply(int n, const std::vector<channel_visibility>& changes)
{
    iStripChartX& chart = *iStripChartX1[n];
    // The visibility changes are made between BeginUpdate and EndUpdate as one update of the
    // chart.
    chart.BeginUpdate();
    for (const channel_visibility& change : changes)
        chart.SetChannelVisible(change.channel, change.visible);
    chart.EndUpdate();
}

void frmRuTCPdata::CheckShow_Click(int index)
{
    // sensor_control turns the box index into slot and sensor; an index it does not map is
    // ignored.
    const auto at = sensor_control(index);
    if (!at)
        return;
    apply(at->slot, sensor_box_changes(at->item, CheckShow[index]->isChecked(), quantity_checks(at->slot)));
}

void frmRuTCPdata::CheckChartDisplay_Click(int index)
{
    const auto at = quantity_control(index);
    if (!at)
        return;
    apply(at->slot, quantity_box_changes(at->item, CheckChartDisplay[index]->isChecked(), sensor_checks(at->slot)));
}

void frmRuTCPdata::CmdShowNone_Click(int index)
{
    // index is the slot. The button's caption, not a stored flag, decides whether this click
    // checks or clears all sixteen boxes; next_caption then sets up the opposite step for the next
    // click.
    const show_button_step step = show_button_step_of(CmdShowNone[index]->text());
    for (int i = 0; i < sensors; ++i) {
        // A box this changes runs its own handler.
        CheckShow[sensor_control_index(index, i)]->setChecked(step.check_all);
        apply(index, sensor_box_changes(i, step.check_all, quantity_checks(index)));
    }
    CmdShowNone[index]->setText(step.next_caption);
}

void frmRuTCPdata::iStripChartX1_toggle_event(int index)
{
    iStripChartX1[index]->setViewMode(!iStripChartX1[index]->ViewMode());
}

void frmRuTCPdata::Timer_chart_upd_RU_Timer()
{
    tick();
}

int frmRuTCPdata::chosen_gauge_option(int n) const
{
    // The first checked option wins; -1 is returned when none is checked.
    for (int k = 0; k < rudlex_quantities; ++k)
        if (OptionDisplayGauge[quantity_control_index(n, k)]->isChecked())
            return k;
    return -1;
}

void frmRuTCPdata::refresh_slot(int n)
{
    // The register read and gauge update come first, then the chart is fed from the slot's record;
    // after a failed read the chart is still fed from the record as it stood.
    refresh_live_RU(n);
    feed_rudlex_sample(*iStripChartX1[n], rudlex_live.live_rec_RU[std::size_t(n)]);
}

void frmRuTCPdata::after_slot(int n)
{
    cot_temp_ip(n);
}

void frmRuTCPdata::refresh_live_RU(int n)
{
    LiveRecRU& rec = rudlex_live.live_rec_RU[std::size_t(n)];
    // A failed read returns early, leaving gauges, texts and LEDs as they were.
    if (!read_regs_RU(modbus_reg, block_start(design(), reg_base_RU, n), rec))
        return;
    // Gauges and texts are skipped whenever quantity_of_gauge_option gives no quantity for the
    // chosen k.
    if (const live_quantity* q = quantity_of_gauge_option(chosen_gauge_option(n))) {
        // One position and text per sensor, formatted with the system decimal point.
        const auto cells = gauge_cells(rec, *q, system_decimal_point());
        for (int i = 0; i < sensors; ++i) {
            const int index = sensor_control_index(n, i);
            show_gauge(*iLinearGaugeX1[index], cells[std::size_t(i)]);
            TextGauge[index]->setText(cells[std::size_t(i)].text);
        }
    }
    const relay_leds leds = relay_leds_RU(rec);
    LED_RDY[n]->setActive(leds.ready);
    LED_Alarm[n]->setActive(leds.alarm);
    LED_Prealarm[n]->setActive(leds.prealarm);
}

void frmRuTCPdata::cot_temp_ip_init(int index)
{
    cot_setup(*iPlotX_cot[index], *iPlotX_diff[index]);
}

void frmRuTCPdata::cot_temp_ip(int index)
{
    const cot_inputs in = live_cot_inputs(rudlex_live.live_rec_RU[std::size_t(index)]);
    const cot_picture picture =
        cot_diagram(in.first, in.count, in.limit, in.temperatures, in.deviations, system_decimal_point());
    // cot_apply runs on every call, but the labels change only when a picture is drawn and keep
    // their last text otherwise; both range labels get the same text.
    cot_apply(picture, *iPlotX_cot[index], *iPlotX_diff[index]);
    if (!picture.drawn)
        return;
    Lbl_ztemp1[index]->setText(picture.range_text);
    Lbl_tddiff1[index]->setText(picture.range_text);
    Lbl_ztemp[index]->setText(picture.temperature_text);
    Lbl_tddiff[index]->setText(picture.deviation_text);
}
