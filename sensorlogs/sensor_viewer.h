#pragma once
// What the Rudlex viewer (FrmOMD) and the Zentor viewer (FrmZentor) share: the
// controls the column-log reader sets and reads, the load steps around it, and
// the check-box and scale handlers that use its channel load_layout. Both windows
// derive from it next to their window<> base; the differences of the twins
// are branches on the system.
#include "sensorlogs/channel_layout.h"
#include "sensorlogs/column_log_reader.h"

#include <QString>
#include <cstdint>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace lumetrix {

class form;
class iLedRectangleX;
class iLinearGaugeX;
class iStripChartX;

class sensor_viewer {
public:
    sensor_viewer(sensor_system system, form& window);
    virtual ~sensor_viewer();
    sensor_viewer(const sensor_viewer&) = delete;
    sensor_viewer& operator=(const sensor_viewer&) = delete;

    sensor_system system() const { return system_; }
    int sensors() const { return sensor_count(system_); }
    int values() const { return value_count(system_); }

    // Reads the log named by log_file_name into the chart, Txt_event and the
    // parameter set. false when the file could not be opened or failed in the
    // middle (read_error() says why); what was read stays.
    bool DisplayFileData();
    const QString& read_error() const { return read_error_; }
    const reader_summary& last_reading() const { return last_reading_; }
    bool reading() const { return reading_; }

    // Check boxes and scale options (their click handlers).
    void CheckShow_Click(int index);
    void CheckChartDisplay_Click(int index);
    void OptionScaleChart_Click(int index);
    void OptionScaleGauge_Click(int index);
    // Zentor: prepares the six gauges for quantity k.
    void set_gauge_quantity(int k);

    // The File menu's commands; each window names them.
    virtual void MenueFileLoad_Click() = 0;
    virtual void MenueFileStop_Click() = 0;
    virtual void MenueFileSwap_Click() = 0;
    virtual void MenueFileUnload_Click() = 0;
    virtual void MenueFileExit_Click() = 0;

    // Controls. Index ranges as in the window design: CheckShow 1..N,
    // CheckChartDisplay / OptionDisplayGauge 1..V, OptionScaleChart 1..3,
    // OptionScaleGauge 1..3 (Rudlex) or 1..4 (Zentor), gauges, their text
    // boxes and LEDs 0..N-1, Label3 1..16 (Rudlex) or 0..5 (Zentor).
    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1 = nullptr;  // "XY graph"
    QGroupBox* Frame3 = nullptr;  // the gauges
    iStripChartX* iStripChartX1 = nullptr;
    std::vector<iLinearGaugeX*> iLinearGaugeX1;
    std::vector<QLineEdit*> TextGauge;
    std::vector<iLedRectangleX*> iLedRectangleX1;
    std::vector<QLabel*> Label3;
    std::vector<QCheckBox*> CheckShow;
    std::vector<QCheckBox*> CheckChartDisplay;
    std::vector<QRadioButton*> OptionDisplayGauge;
    std::vector<QRadioButton*> OptionScaleChart;
    std::vector<QRadioButton*> OptionScaleGauge;
    QPlainTextEdit* Txt_event = nullptr;
    QLabel* Lbl_mode = nullptr;  // Zentor
    QMenu* MenueFile = nullptr;
    QAction* MenueFileLoad = nullptr;
    QAction* MenueFileStop = nullptr;
    QAction* MenueFileUnload = nullptr;
    QAction* MenueFileSwap = nullptr;
    QAction* MenueFileExit = nullptr;

    // Form variables.
    std::int16_t file_mode = 0;
    QString log_file_name;
    std::int16_t stop_loading = 0;
    std::int16_t swap_day_month = 0;
    channel_layout load_layout;               // fixed by the reader at each load
    std::array<bool, 6> scale_selected{};  // Zentor, quantity 1..5 at index 1..5

protected:
    // Form_Load's steps up to the start file: caption, default channels,
    // sensor colours, captions, enabled boxes, scales, channel visibility.
    void load_handler_steps();
    // The load procedure: selected = from the file dialog (Zentor's
    // load_selected_file), startup = the start file (Zentor's load_startup_file).
    void load_procedure(bool selected, bool startup);
    // Load command: dialog, then load_procedure.
    void load_command();
    void stop_command();
    void swap_command();
    // The Unload command's steps before Form_Load (false: refused while a
    // reading runs, which it stops) and, Zentor, after it.
    bool unload_command();
    void unload_tail();
    QString file_filter() const;

private:
    class window_host;
    void build_controls();
    void apply_load_scales();
    void grey_absent_gauges();
    void reset_gauge(int g);
    QString idle_caption() const;

    sensor_system system_;
    form& window_;
    bool reading_ = false;
    QString read_error_;
    reader_summary last_reading_;
};

// The scale tables of the scale options.
struct chart_scale {
    double min, max;
    int major, minor;
};
chart_scale chart_scale_option(sensor_system system, int n);

}  // namespace lumetrix
