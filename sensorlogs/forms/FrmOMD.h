#pragma once
// The Rudlex log viewer.
#include "sensorlogs/forms/sensor_viewer.h"

class FrmOMD : public lumetrix::window<FrmOMD, lumetrix::sensor_viewer> {
    Q_OBJECT
public:
    FrmOMD();

    // Loads the file named by log_file_name (the start file or a chosen one).
    void load_logfile();

protected:
    void Form_Load() override;
    void load_chosen_file() override;
    void unload_log() override;
    void show_gauge_value(int v) override;
    void sensor_shown_after_load(int s) override;
};
