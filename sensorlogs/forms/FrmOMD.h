#pragma once
// The Rudlex log viewer.
#include "sensorlogs/cursor_readout.h"
#include "sensorlogs/forms/sensor_viewer.h"

class QGroupBox;
class QLabel;

namespace lumetrix {
class iPlotX;
}

class FrmOMD : public lumetrix::window<FrmOMD, lumetrix::sensor_viewer> {
    Q_OBJECT
public:
    FrmOMD();

    // Loads the file named by log_file_name (the start file or a chosen one).
    void load_logfile();

    // The COT diagrams: set up empty, and drawn for the cursor values.
    void cot_temp_init();
    void cot_temperature();

    // The menu bar's entries carry these names in this window.
    QAction*& parameter = parameter_menu;
    QAction*& Mnu_about = about_menu;

    // The COT tab.
    QGroupBox* Frame_COT = nullptr;
    lumetrix::iPlotX* iPlotX_cot = nullptr;
    lumetrix::iPlotX* iPlotX_diff = nullptr;
    QLabel* Lbl_ztemp1 = nullptr;
    QLabel* Lbl_ztemp = nullptr;
    QLabel* Lbl_tddiff1 = nullptr;
    QLabel* Lbl_tddiff = nullptr;

    // The values at the last cursor position, [s-1][v-1].
    lumetrix::rudlex_cursor_values cursor_values{};

protected:
    void Form_Load() override;
    void load_chosen_file() override;
    void unload_log() override;
    void show_gauge_value(int v) override;
    void sensor_shown_after_load(int s) override;
    void show_cursor_values(int& index) override;
    void clear_cursor_values() override;
    void show_parameter_window() override;
    void show_status_window() override;
};
