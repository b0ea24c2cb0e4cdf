#pragma once
// The Varnox live window: up to six units, one per tab, each with a speed
// dial and digits, a thermosignal gauge and digits, the thermovoltage, three
// relay LEDs, a strip chart of six channels and two cylinder bar plots,
// refreshed from the units' register blocks every 500 ms.
#include "modbus/forms/live_window.h"
#include "modbus/varnox_live.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;

namespace lumetrix {
class iAnalogDisplayX;
class iAngularGaugeX;
class iLedRoundX;
class iLinearGaugeX;
class iPlotX;
class iSevenSegmentAnalogX;
class iStripChartX;
}  // namespace lumetrix

class frmVaTCPdata : public lumetrix::window<frmVaTCPdata, lumetrix::live_window> {
    Q_OBJECT
public:
    frmVaTCPdata();

    QTabWidget* SSTab1;
    controls<lumetrix::iStripChartX> chart{0, 5};
    controls<QGroupBox> Frame_sensor{0, 5};
    controls<lumetrix::iAngularGaugeX> drehzahl{0, 5};
    controls<lumetrix::iLinearGaugeX> Gauge_thermo{0, 5};
    controls<QLabel> Label4{0, 5};
    controls<QLabel> Label5{0, 5};
    controls<lumetrix::iSevenSegmentAnalogX> dig_Thermo{0, 5};
    controls<QLabel> Label1{0, 5};
    controls<lumetrix::iSevenSegmentAnalogX> dig_drehzahl{0, 5};
    controls<QLabel> Lbl_tmv{0, 5};
    controls<lumetrix::iAnalogDisplayX> t_mv{0, 5};
    controls<lumetrix::iLedRoundX> LED_Alarm{0, 5};
    controls<lumetrix::iLedRoundX> LED_Prealarm{0, 5};
    controls<lumetrix::iLedRoundX> LED_RDY{0, 5};
    controls<QLabel> Lbl_alm1{0, 5};
    controls<QLabel> Lbl_alm2{0, 5};
    controls<QLabel> Label2{0, 5};
    controls<lumetrix::iPlotX> iPlotX_angle{0, 5};
    controls<lumetrix::iPlotX> iPlotX_thermo{0, 5};
    controls<QLabel> Lbl_speed{0, 5};
    controls<QLabel> Lbl_thermo{0, 5};
    QLabel* Lbl_zyl;

    QMenu* xy_chart;
    QAction* TvmV;
    QAction* th_eff;
    QAction* th_eff_AC;
    QAction* th_a;
    QTimer* Timer_chart_upd;

    void TvmV_Click();
    void th_eff_Click();
    void th_eff_AC_Click();
    void th_a_Click();
    void Label5_DblClick(int index);
    void chart_toggle_event(int index);
    void Timer_chart_upd_Timer();

    // The four window operations of a tick.
    void display_BC(int index);
    void refresh_bargraph(int index);
    void refresh_bargraph2(int index);

protected:
    void Form_Load() override;
    lumetrix::strip_chart_model& chart_of(int slot) override;
    void refresh_slot(int slot) override;
    void show_setup() override;

private:
    void build_slot(int u);
    void toggle_channel(QAction* entry, int index);
    void show_thermo_look(int u);
    void read_regs(int index);

    lumetrix::cylinder_cut_trace cut_trace_;
};
