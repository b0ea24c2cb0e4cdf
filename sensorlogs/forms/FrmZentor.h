#pragma once
// The Zentor log viewer.
#include "sensorlogs/cursor_readout.h"
#include "sensorlogs/forms/sensor_viewer.h"
#include "sensorlogs/zentor_layout.h"

#include <QDateTime>
#include <QSize>
#include <array>
#include <functional>

class FrmZentor : public lumetrix::window<FrmZentor, lumetrix::sensor_viewer> {
    Q_OBJECT
public:
    FrmZentor();

    // The LEDs of this window carry this name.
    lumetrix::control_array<lumetrix::iLedRectangleX>& iLedRectangleXl = iLedRectangleX1;
    // The menu bar's entries carry these names in this window.
    QAction*& MenueParam = parameter_menu;
    QAction*& about = about_menu;
    QLabel* Lbl_mode = nullptr;
    QLabel* Image1 = nullptr;

    // Loads log_file_name: the start file, or a file chosen in the dialog.
    void load_startup_file();
    void load_selected_file();
    // Prepares the six gauges for quantity k (1..5).
    void set_gauge_quantity(int k);

    // Quantity k's gauge scale has been selected since it became the gauge
    // quantity (index 1..5).
    std::array<bool, 6> scale_selected{};
    // The values at the last cursor position, [s-1][q-1].
    lumetrix::zentor_cursor_values cursor_values{};

    // Event lines: the text of an event code into Txt_event, and a "#" line
    // into the log or event file (off after the first failure).
    void SetEventtext(std::int16_t& Value, std::int16_t& sensnr);
    void SetInfotext(const QString& InfoText);
    void SetEvtInfotext(const QString& InfoText);
    QString info_file_name;
    QString event_info_file_name;
    bool info_file_unavailable = false;
    bool event_info_file_unavailable = false;
    // The clock of the event lines (tests set their own).
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // The window's sizes as the resize layout reads them now.
    lumetrix::zentor_design layout_sizes() const;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void load_chosen_file() override;
    void unload_log() override;
    void show_gauge_value(int v) override;
    void file_mode_begins(bool chosen) override;
    void file_mode_loaded(bool startup) override;
    void show_cursor_values(int& index) override;
    void clear_cursor_values() override;
    void show_parameter_window() override;
    void show_status_window() override;

private:
    void show_mode(const QString& text, std::uint32_t colour);
    // Sensor s's gauge, text box and number back to black ticks, 0 and enabled.
    void restore_sensor(int s);
    void append_info(const QString& file_name, bool& unavailable, bool event_file, const QString& text);
    // The client size last taken back to the design size in the normal state.
    QSize size_not_taken_back_;
};
