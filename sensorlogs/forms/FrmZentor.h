#pragma once
// The Zentor log viewer.
#include "sensorlogs/forms/sensor_viewer.h"

#include <array>

class FrmZentor : public lumetrix::window<FrmZentor, lumetrix::sensor_viewer> {
    Q_OBJECT
public:
    FrmZentor();

    // The LEDs of this window carry this name.
    lumetrix::control_array<lumetrix::iLedRectangleX>& iLedRectangleXl = iLedRectangleX1;
    QLabel* Lbl_mode = nullptr;

    // Loads log_file_name: the start file, or a file chosen in the dialog.
    void load_startup_file();
    void load_selected_file();
    // Prepares the six gauges for quantity k (1..5).
    void set_gauge_quantity(int k);

    // Quantity k's gauge scale has been selected since it became the gauge
    // quantity (index 1..5).
    std::array<bool, 6> scale_selected{};

protected:
    void Form_Load() override;
    void load_chosen_file() override;
    void unload_log() override;
    void show_gauge_value(int v) override;
    void file_mode_begins(bool chosen) override;
    void file_mode_loaded(bool startup) override;

private:
    void show_mode(const QString& text, std::uint32_t colour);
    // Sensor s's gauge, text box and number back to black ticks, 0 and enabled.
    void restore_sensor(int s);
};
