/*
 * Declares the Rudlex live window on the live_window base: six slot tabs, each with a strip chart,
 * relay LEDs, check boxes, scale options, sixteen gauges with texts and two COT plots. Controls
 * live in indexed arrays: per slot 0..5, per sensor 0..95, per quantity 0..53.
 * sensor_control_index and quantity_control_index turn slot and item into an array index.
 * chart_of, refresh_slot, after_slot and show_setup override the base's hooks, and each public
 * handler takes the index of the control that was clicked.
 */
#pragma once
// The Rudlex live window: up to six systems, one per tab, each with a strip
// chart of 144 channels (16 sensors x 9 quantities), 16 gauges with texts
// for the chosen quantity, three relay LEDs and the two COT diagrams,
// refreshed from the systems' register blocks every 500 ms.
#include "modbus/forms/live_window.h"
#include "modbus/rudlex_live.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace lumetrix {
class iLedRectangleX;
class iLedRoundX;
class iLinearGaugeX;
class iPlotX;
class iStripChartX;
}  // namespace lumetrix

class frmRuTCPdata : public lumetrix::window<frmRuTCPdata, lumetrix::live_window> {
    Q_OBJECT
public:
    static constexpr int sensors = lumetrix::live_sensors;
    static constexpr int last_sensor_control = sensors * lumetrix::live_slots - 1;  // 95
    static constexpr int last_quantity_control = 9 * lumetrix::live_slots - 1;      // 53

    frmRuTCPdata();

    QTabWidget* SSTab2;
    controls<QGroupBox> Frame1{0, 5};
    controls<lumetrix::iStripChartX> iStripChartX1{0, 5};
    controls<QLabel> Picture1{0, 5};
    controls<QLabel> Lbl_name{0, 5};
    controls<QGroupBox> Frame_relais{0, 5};
    controls<lumetrix::iLedRoundX> LED_Alarm{0, 5};
    controls<lumetrix::iLedRoundX> LED_Prealarm{0, 5};
    controls<lumetrix::iLedRoundX> LED_RDY{0, 5};
    controls<QLabel> Lbl_alm1{0, 5};
    controls<QLabel> Lbl_alm2{0, 5};
    controls<QLabel> Lbl_ready{0, 5};
    controls<QGroupBox> Frame7{0, 5};
    controls<QCheckBox> CheckChartDisplay{0, last_quantity_control};
    controls<QPushButton> cmd_zoom_xy{0, 5};
    controls<QGroupBox> Frame8{0, 5};
    // 1-based, three per slot: slot n's chart scales are 3n+1..3n+3.
    controls<QRadioButton> OptionScaleChart{1, 18};
    controls<QGroupBox> Frame5{0, 5};
    controls<QCheckBox> CheckShow{0, last_sensor_control};
    controls<QLabel> Label3_number{0, last_sensor_control};  // the sensor numbers "1" .. "16"
    controls<lumetrix::iLedRectangleX> iLedRectangleX1{0, last_sensor_control};
    controls<QPushButton> CmdShowNone{0, 5};
    controls<QTabWidget> SSTab1{0, 5};
    controls<QGroupBox> Frame3{0, 5};
    controls<lumetrix::iLinearGaugeX> iLinearGaugeX1{0, last_sensor_control};
    controls<QLineEdit> TextGauge{0, last_sensor_control};
    controls<QGroupBox> Frame4{0, 5};
    // 0-based, three per slot: slot n's gauge scales are 3n..3n+2.
    controls<QRadioButton> OptionScaleGauge{0, 17};
    controls<QGroupBox> Frame6{0, 5};
    controls<QRadioButton> OptionDisplayGauge{0, last_quantity_control};
    controls<QGroupBox> Frame_COT{0, 5};
    controls<lumetrix::iPlotX> iPlotX_cot{0, 5};
    controls<lumetrix::iPlotX> iPlotX_diff{0, 5};
    controls<QLabel> Lbl_ztemp1{0, 5};
    controls<QLabel> Lbl_ztemp{0, 5};
    controls<QLabel> Lbl_tddiff1{0, 5};
    controls<QLabel> Lbl_tddiff{0, 5};
    QAction* Ru_About;
    QTimer* Timer_chart_upd_RU;

    // Slot n's chart enlarged.
    std::array<bool, lumetrix::live_slots> zoom_xy{};

    void OptionScaleChart_Click(int index);
    void OptionScaleGauge_Click(int index);
    void cmd_zoom_xy_Click(int index);
    void CheckShow_Click(int index);
    void CheckChartDisplay_Click(int index);
    void CmdShowNone_Click(int index);
    void iStripChartX1_toggle_event(int index);
    void Ru_About_Click();
    void Timer_chart_upd_RU_Timer();

    void cot_temp_ip_init(int index);
    void cot_temp_ip(int index);
    // Reads slot n's register block and fills its gauges, texts and relay LEDs.
    void refresh_live_RU(int n);

    // The gauge quantity chosen on slot n's tab (k), -1 when none.
    int chosen_gauge_option(int n) const;

protected:
    void Form_Load() override;
    lumetrix::strip_chart_model& chart_of(int slot) override;
    void refresh_slot(int slot) override;
    void after_slot(int slot) override;
    void show_setup() override;

private:
    // Build order: slot page, then chart side, then gauge side; the control arrays are filled only
    // after all six slots are built.
    void build_slot(int n);
    void build_chart_side(int n, QWidget* page);
    void build_gauge_side(int n, QWidget* page);
    void apply(int n, const std::vector<lumetrix::channel_visibility>& changes);
    // One entry per quantity, in the order of the slot's CheckChartDisplay boxes.
    std::array<bool, 9> quantity_checks(int n) const;
    std::array<bool, lumetrix::live_sensors> sensor_checks(int n) const;
};
