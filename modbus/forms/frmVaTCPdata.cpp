/*
 * Builds and runs the Varnox live window. Each of six slot tabs gets a strip chart, an RPM dial
 * and digits, a thermo gauge and digits, a thermovoltage display, relay LEDs and two cylinder bar
 * plots. An XY-Chart menu holds one checkable entry per varnox_xy_entries row, and the matching
 * flag in varnox_live decides whether that chart channel is hidden, both at load and on click.
 * Form_Load reads the count, the flags and each unit's thermosignal choice, sets up the installed
 * slots, dims the rest and starts the timer. Each refresh reads one unit's register block into its
 * LiveRec, notes the outcome in cut_trace_, and fills chart, dials, LEDs and bars from a view of
 * that record.
 */
#include "modbus/forms/frmVaTCPdata.h"

#include "app/app_state.h"
#include "instruments/iAnalogDisplayX.h"
#include "instruments/iAngularGaugeX.h"
#include "instruments/iLedRoundX.h"
#include "instruments/iLinearGaugeX.h"
#include "instruments/iPlotX.h"
#include "instruments/iSevenSegmentAnalogX.h"
#include "instruments/iStripChartX.h"
#include "modbus/live_feed.h"
#include "modbus/modbus_state.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

using namespace lumetrix;

namespace {

constexpr std::uint32_t speed_digits_on = 0xD0762F;
constexpr std::uint32_t thermo_digits_on = 0xFF;
constexpr std::uint32_t t_mv_text = 0x00FF00;

}  // namespace

frmVaTCPdata::frmVaTCPdata() : window(varnox_live_design, slots_state(varnox_live))
{
    SSTab1 = slot_tabs();
    Timer_chart_upd = refresh_timer();

    // Inserted before the setup menu.
    xy_chart = new QMenu(QStringLiteral("&XY-Chart"), this);
    menuBar()->insertMenu(setup, xy_chart);
    // Entry order here, the table's row order and the 0..3 passed by the four click handlers must
    // agree; the table can have at most four rows, the size of this array.
    QAction** entries[] = {&TvmV, &th_eff, &th_eff_AC, &th_a};
    for (std::size_t e = 0; e < varnox_xy_entries.size(); ++e) {
        QAction* entry = xy_chart->addAction(QString::fromLatin1(varnox_xy_entries[e].caption));
        entry->setObjectName(QString::fromLatin1(varnox_xy_entries[e].entry_name));
        entry->setCheckable(true);
        // Every entry starts checked; Form_Load then sets each one from its stored flag.
        entry->setChecked(true);
        *entries[e] = entry;
    }

    for (int u = 0; u < live_slots; ++u)
        build_slot(u);
    // The cylinder caption exists on slot 0's page only.
    Lbl_zyl = add_label(slot_page(0), QStringLiteral("Cylinder"), {120, 9360, 1200, 255});

    on_click(TvmV, this, &frmVaTCPdata::TvmV_Click);
    on_click(th_eff, this, &frmVaTCPdata::th_eff_Click);
    on_click(th_eff_AC, this, &frmVaTCPdata::th_eff_AC_Click);
    on_click(th_a, this, &frmVaTCPdata::th_a_Click);
    // A double-click on Label5 passes the slot and switches that unit's thermosignal.
    on_double_click(Label5, this, &frmVaTCPdata::Label5_DblClick);
    on_mode_toggle(chart, this, &frmVaTCPdata::chart_toggle_event);
}

void frmVaTCPdata::build_slot(int u)
{
    QWidget* page = slot_page(u);
    chart[u] = add_instrument<iStripChartX>(page, {120, 120, 12120, 4800});
    chart[u]->setXAxisDateTimeFormatString(QString::fromLatin1(design().x_format));

    QGroupBox* f = Frame_sensor[u] = add_frame(page, QString(), {12360, 60, 6240, 4860}, {.back = live_back_colour});
    drehzahl[u] = add_instrument<iAngularGaugeX>(f, {120, 300, 2280, 2280});
    iAngularGaugeX& dial = *drehzahl[u];
    dial.setArcStartDegrees(230);
    dial.setArcRangeDegrees(280);
    dial.setPositionMax(2000);
    dial.setLabel1Text(QStringLiteral("RPM"));
    dial.setLabel2Text(QStringLiteral("RPM"));
    dial.setTickMajorCount(9);
    dial.setTickMinorCount(1);
    dial.setSectionCount(1);
    dial.setSectionColor1(0x80FF80);
    dial.setPointerColor(0);

    Label1[u] = add_label(f, QStringLiteral("RPM"), {120, 2700, 1500, 255});
    dig_drehzahl[u] = add_instrument<iSevenSegmentAnalogX>(f, {120, 2960, 2040, 600});
    dig_drehzahl[u]->setSegmentColor(speed_digits_on);
    dig_drehzahl[u]->setSegmentOffColor(varnox_speed_digits_off);
    dig_drehzahl[u]->setPrecision(0);
    dig_drehzahl[u]->setShowSign(false);

    Gauge_thermo[u] = add_instrument<iLinearGaugeX>(f, {2520, 300, 900, 3300});
    iLinearGaugeX& gauge = *Gauge_thermo[u];
    gauge.setPositionMax(150);
    gauge.setSectionCount(2);
    // Two sections: 0..100 in the first colour, 100..150 in the second.
    gauge.setSectionEnd1(100);
    gauge.setSectionEnd2(150);
    gauge.setSectionColor1(0xC0C0C0);
    gauge.setSectionColor2(0x4080FF);
    gauge.setTickMajorCount(7);
    gauge.setShowMaxPointer(true);
    Label4[u] = add_label(f, QStringLiteral("TA signal %"), {2400, 3660, 1200, 255});

    // Label4 and Label5 start with the same text and are relabelled together by show_thermo_look.
    Label5[u] = add_label(f, QStringLiteral("TA signal %"), {2400, 3960, 1500, 255});
    dig_Thermo[u] = add_instrument<iSevenSegmentAnalogX>(f, {2400, 4200, 1500, 540});
    dig_Thermo[u]->setSegmentColor(thermo_digits_on);
    dig_Thermo[u]->setSegmentOffColor(varnox_thermo_digits_off);
    dig_Thermo[u]->setPrecision(0);
    dig_Thermo[u]->setShowSign(false);
    dig_Thermo[u]->setDigitCount(4);

    Lbl_tmv[u] = add_label(f, QStringLiteral("Thermovoltage"), {120, 3720, 1800, 255});
    t_mv[u] = add_instrument<iAnalogDisplayX>(f, {120, 3990, 2040, 480});
    t_mv[u]->setPrecision(2);
    t_mv[u]->setUnitsText(QStringLiteral("mV"));
    t_mv[u]->setFontBold(true);
    t_mv[u]->setFontColor(t_mv_text);
    t_mv[u]->setErrorText(QStringLiteral("Error"));

    // LEDs down the right, each with its label beside it.
    add_relay_leds(f, u, {{{LED_Alarm, Lbl_alm1}, {LED_Prealarm, Lbl_alm2}, {LED_RDY, Label2}}}, {4320, 480, 360, 360},
                   4800, 720);

    iPlotX_angle[u] = add_instrument<iPlotX>(page, {120, 5040, 9120, 4080});
    iPlotX_thermo[u] = add_instrument<iPlotX>(page, {9480, 5040, 9120, 4080});
    Lbl_speed[u] = add_label(page, QString(), {3600, 9150, 2400, 255}, {.align = Qt::AlignHCenter});
    Lbl_thermo[u] = add_label(page, QString(), {12960, 9150, 2400, 255}, {.align = Qt::AlignHCenter});
}

void frmVaTCPdata::Form_Load()
{
    // Cleared first so read outcomes from an earlier load do not carry over.
    cut_trace_.reset();
    // 1. The interval, the resolution labels and "2 min" with the count as it stood.
    varnox_live.chart_interval = live_refresh_ms;
    // Swapping this with read_count would base the resolution labels on the newly read count.
    start_resolution();
    // 2.-3. The count, the channel flags and each unit's thermosignal choice.
    read_count();
    for (const varnox_xy_entry& entry : varnox_xy_entries)
        read_xy_flag(entry, varnox_live);
    const int installed = counted_slots(varnox_live.max_sys);
    // Units are numbered from 1 for read_th_sel but stored at n - 1.
    for (int n = 1; n <= installed; ++n)
        varnox_live.live_rec[std::size_t(n - 1)].th_sel = read_th_sel(n);
    // 4. Entries of hidden channels unchecked.
    TvmV->setChecked(varnox_live.xy_tmv);
    th_eff->setChecked(varnox_live.xy_theff);
    th_eff_AC->setChecked(varnox_live.xy_theff_AC);
    th_a->setChecked(varnox_live.xy_tha);
    // 5. Thermo gauges and tabs of the installed units.
    install_slots();
    for (int u = 0; u < installed; ++u) {
        iLinearGaugeX& gauge = *Gauge_thermo[u];
        gauge.setPositionMax(150);
        gauge.setSectionCount(2);
        gauge.setSectionColor1(0xC0C0C0);
        gauge.setSectionColor2(0x3778FF);
        gauge.setPointerColor(0xC6);
    }
    // 6. Charts and the thermosignal look.
    for (int u = 0; u < installed; ++u) {
        iStripChartX& c = *chart[u];
        c.RemoveAllChannels();
        c.setXAxisMin(0);
        // The x axis runs from 0 to the span of resolution_captions[0].
        c.setXAxisMax(resolution_span(QString::fromLatin1(resolution_captions[0])));
        c.setYAxisMin(0);
        c.setYAxisMax(150);
        c.setXAxisDateTimeFormatString(QString::fromLatin1(design().x_format));
        // Colours and labels follow each unit's th_sel from step 2-3 before any data arrives.
        show_thermo_look(u);
    }
    // 7. Channels, frames and dials.
    for (int n = 1; n <= installed; ++n) {
        const int u = n - 1;
        iStripChartX& c = *chart[u];
        // Every installed chart gets the channels in varnox_channels order; each XY entry's
        // channel is an index into that order.
        for (const varnox_channel_design& ch : varnox_channels)
            c.AddChannel(QString::fromLatin1(ch.title), ch.colour, 0, 1);
        c.setSampleCapacity(design().sample_capacity);
        const QString caption = slot_caption(design(), u, installed);
        Frame_sensor[u]->setTitle(caption);
        Frame_sensor[u]->setEnabled(true);
        c.setTitleText(caption);
        iAngularGaugeX& dial = *drehzahl[u];
        dial.setSectionCount(3);
        dial.setSectionColor1(0xFF00);
        dial.setSectionColor2(0xFFFF);
        dial.setSectionColor3(0xFF);
        dial.setSectionEnd1(2000);
        dial.setPositionMax(2000);
    }
    // 8. Hidden channels, in the entries' order.
    for (const varnox_xy_entry& entry : varnox_xy_entries)
        if (!(varnox_live.*entry.flag))
            for (int u = 0; u < installed; ++u) {
                chart[u]->show_channel(entry.channel, false);
            }
    // 9. Slots without a unit.
    for (int u = installed; u < live_slots; ++u) {
        Frame_sensor[u]->setTitle(not_installed_text);
        Frame_sensor[u]->setEnabled(false);
        chart[u]->setTitleText(not_installed_text);
        dig_drehzahl[u]->setSegmentColor(varnox_speed_digits_off);
        dig_Thermo[u]->setSegmentColor(varnox_thermo_digits_off);
        t_mv[u]->setFontColor(varnox_t_mv_off);
        chart[u]->RemoveAllChannels();
        chart[u]->setChartActive(false);
    }
    // 10.-11. The bar plots of the installed units.
    for (int u = 0; u < installed; ++u)
        setup_cylinder_plot(*iPlotX_angle[u], cylinder_plot::speed, varnox_live.live_rec[std::size_t(u)].n_cyl);
    for (int u = 0; u < installed; ++u)
        setup_cylinder_plot(*iPlotX_thermo[u], cylinder_plot::thermo, varnox_live.live_rec[std::size_t(u)].n_cyl);
    // 12.
    start_timer();
}

strip_chart_model& frmVaTCPdata::chart_of(int slot)
{
    return *chart[slot];
}

void frmVaTCPdata::show_setup()
{
    Frm_modsetup::instance().show_modal(this);
}

// One th_sel value sets the digit colour, pointer colour and both labels at once.
void frmVaTCPdata::show_thermo_look(int u)
{
    const thermo_look look = thermo_look_of(varnox_live.live_rec[std::size_t(u)].th_sel);
    dig_Thermo[u]->setSegmentColor(look.segment_colour);
    Gauge_thermo[u]->setPointerColor(look.pointer_colour);
    Label4[u]->setText(look.label);
    Label5[u]->setText(look.label);
}

void frmVaTCPdata::toggle_channel(QAction* entry, int index)
{
    // A click flips the check mark before the handler runs; the flag still
    // holds the state the entry showed.
    const varnox_xy_entry& xy = varnox_xy_entries[std::size_t(index)];
    // toggle_xy_flag takes the flag as it stood and returns the new shown state; only installed
    // charts are walked.
    const bool shown = toggle_xy_flag(xy, varnox_live.*xy.flag, varnox_live);
    const int channel = xy.channel;
    for (int n = 1; n <= counted_slots(varnox_live.max_sys); ++n) {
        iStripChartX& c = *chart[n - 1];
        // A chart without channels has nothing to show or hide.
        if (channel >= c.ChannelCount())
            continue;
        c.show_channel(channel, shown);
    }
    // Setting the mark from shown keeps the entry in step with the flag, whatever the click did to
    // the mark.
    entry->setChecked(shown);
}

void frmVaTCPdata::TvmV_Click()
{
    toggle_channel(TvmV, 0);
}
void frmVaTCPdata::th_eff_Click()
{
    toggle_channel(th_eff, 1);
}
void frmVaTCPdata::th_eff_AC_Click()
{
    toggle_channel(th_eff_AC, 2);
}
void frmVaTCPdata::th_a_Click()
{
    toggle_channel(th_a, 3);
}

void frmVaTCPdata::Label5_DblClick(int index)
{
    LiveRec& rec = varnox_live.live_rec[std::size_t(index)];
    // index is 0-based, but toggle_th_sel gets the unit number, index + 1, as read_th_sel does.
    rec.th_sel = toggle_th_sel(rec.th_sel, index + 1);
    show_thermo_look(index);
}

void frmVaTCPdata::chart_toggle_event(int index)
{
    chart[index]->setViewMode(!chart[index]->ViewMode());
}

void frmVaTCPdata::Timer_chart_upd_Timer()
{
    tick();
}

void frmVaTCPdata::read_regs(int index)
{
    // The lumetrix:: qualifier is needed: inside this member an unqualified read_regs would find
    // the member itself. The read's result is noted in cut_trace_ for this slot.
    cut_trace_.note(index, lumetrix::read_regs(modbus_reg, block_start(design(), reg_base, index),
                                               varnox_live.live_rec[std::size_t(index)]));
}

void frmVaTCPdata::refresh_slot(int u)
{
    // The read comes first, so chart, gauge, dials and bars all show the record as it stands after
    // it.
    read_regs(u);
    const varnox_view view = view_of(varnox_live.live_rec[std::size_t(u)]);
    feed_varnox_sample(*chart[u], view);
    Gauge_thermo[u]->setPosition(view.thermo);
    // display_BC builds its own view from the record, so it needs nothing passed in beyond the
    // slot.
    display_BC(u);
    refresh_bargraph(u);
    refresh_bargraph2(u);
}

void frmVaTCPdata::display_BC(int index)
{
    const varnox_view view = view_of(varnox_live.live_rec[std::size_t(index)]);
    drehzahl[index]->setPosition(view.rpm);
    dig_drehzahl[index]->setValue(view.rpm);
    Gauge_thermo[index]->setPosition(view.thermo);
    dig_Thermo[index]->setValue(view.thermo);
    t_mv[index]->setValue(view.t_mv);
    LED_Alarm[index]->setActive(view.leds.alarm);
    LED_Prealarm[index]->setActive(view.leds.prealarm);
    LED_RDY[index]->setActive(view.leds.ready);
}

void frmVaTCPdata::refresh_bargraph(int index)
{
    // The speed bars go to the angle plot and their caption to the label under it.
    const cylinder_bars bars = speed_bars(varnox_live.live_rec[std::size_t(index)]);
    draw_cylinder_bars(*iPlotX_angle[index], bars);
    Lbl_speed[index]->setText(bars.caption);
}

void frmVaTCPdata::refresh_bargraph2(int index)
{
    // The thermo bars and their caption mirror refresh_bargraph on the second plot.
    const cylinder_bars bars = thermo_bars(varnox_live.live_rec[std::size_t(index)]);
    draw_cylinder_bars(*iPlotX_thermo[index], bars);
    Lbl_thermo[index]->setText(bars.caption);
}
