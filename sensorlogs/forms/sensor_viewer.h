#pragma once
// The window both log viewers are: the Rudlex viewer (FrmOMD) and the Zentor
// viewer (FrmZentor) build it from their system's viewer_design and run the
// load steps, the check boxes and the scale options here. What really
// differs between the twins is a hook each window implements.
#include "platform/control_array.h"
#include "platform/form.h"
#include "platform/load_status.h"
#include "sensorlogs/channel_layout.h"
#include "sensorlogs/reader_summary.h"
#include "sensorlogs/viewer_design.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace lumetrix {

class iLedRectangleX;
class iLinearGaugeX;
class iStripChartX;
class column_log_reader;
struct sensor_viewer_state;

class sensor_viewer : public form {
    Q_OBJECT
public:
    explicit sensor_viewer(sensor_system system);
    ~sensor_viewer() override;

    const viewer_design& design() const { return design_; }
    sensor_system system() const { return design_.system; }
    int sensors() const { return design_.sensors; }
    int values() const { return design_.values; }

    // Starts reading the log named by log_file_name into the chart, Txt_event
    // and the parameter set: the file is opened and the channels laid out
    // now, the lines are read in steps from the event loop. false (nothing
    // changed, read_error() says why) when the file cannot be opened.
    bool DisplayFileData();
    const QString& read_error() const { return read_error_; }
    const reader_summary& last_reading() const { return last_reading_; }
    // A load is running: its steps come from the event loop.
    bool loading() const { return load_ != nullptr; }
    // Runs the running load's next step now (the event loop's timer does
    // the same). false once no load runs.
    bool load_step();

    // Check boxes and scale options (their click handlers).
    void CheckShow_Click(int index);
    void CheckChartDisplay_Click(int index);
    void OptionScaleChart_Click(int index);
    void OptionScaleGauge_Click(int index);

    // The File menu's commands.
    void MenueFileLoad_Click();
    void MenueFileStop_Click();
    void MenueFileSwap_Click();
    void MenueFileUnload_Click();
    void MenueFileExit_Click();
    void MenuFilePrint_Click();

    // Show none / show all in the chart, and the chart's height.
    void CmdShowNone_Click();
    void cmd_zoom_xy_Click();

    // The chart's events: the cursor read-out, the view mode.
    void iStripChartX1_cursor_moved();
    void iStripChartX1_toggle_event();
    // The date-time of a chart x value.
    static QDateTime get_time(double& x);
    // Prints the chart with its header; a failure says so in a message box.
    void printplot();

    void Lbl_name_DblClick();
    void Txt_event_DblClick();
    void about_window_Click();

    // This viewer's log_loaded, zoom_xy and max_nrsens.
    sensor_viewer_state& state() const;

    // Controls, with the index ranges of the window design.
    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1 = nullptr;  // "XY graph"
    QGroupBox* Frame3 = nullptr;  // the gauges
    QGroupBox* Frame2 = nullptr;  // bottom frame (Zentor)
    QGroupBox* Frame4 = nullptr;  // "Gauges scale"
    QGroupBox* Frame5 = nullptr;  // sensor row (Zentor)
    QGroupBox* Frame6 = nullptr;  // "Gauges displayed values"
    QGroupBox* Frame7 = nullptr;  // value check boxes (Zentor)
    QGroupBox* Frame8 = nullptr;  // chart scale options
    QPushButton* CmdShowNone = nullptr;
    QPushButton* cmd_zoom_xy = nullptr;
    QLabel* Lbl_name = nullptr;
    QLabel* picture = nullptr;
    iStripChartX* iStripChartX1 = nullptr;
    control_array<iLinearGaugeX> iLinearGaugeX1;     // 0..N-1
    control_array<QLineEdit> TextGauge;              // 0..N-1
    control_array<iLedRectangleX> iLedRectangleX1;   // 0..N-1
    control_array<QLabel> Label3;                    // 1..16 (Rudlex) or 0..5 (Zentor)
    control_array<QCheckBox> CheckShow;              // 1..N
    control_array<QCheckBox> CheckChartDisplay;      // 1..V
    control_array<QRadioButton> OptionDisplayGauge;  // 1..V
    control_array<QRadioButton> OptionScaleChart;    // 1..3
    control_array<QRadioButton> OptionScaleGauge;    // 1..3 (Rudlex) or 1..4 (Zentor)
    QPlainTextEdit* Txt_event = nullptr;
    QMenu* MenueFile = nullptr;
    QAction* MenueFileLoad = nullptr;
    QAction* MenueFileStop = nullptr;
    QAction* MenueFileUnload = nullptr;
    QAction* MenueFileSwap = nullptr;
    QAction* MenueFileExit = nullptr;
    QAction* MenuFilePrint = nullptr;
    QAction* parameter_menu = nullptr;  // "&Parameter"
    QAction* about_menu = nullptr;      // "&About" / "About"

    // Form variables.
    std::int16_t file_mode = 0;
    QString log_file_name;
    std::int16_t stop_loading = 0;
    std::int16_t swap_day_month = 0;
    channel_layout load_layout;  // fixed by the reader at each load

protected:
    // --- what each viewer does its own way ---
    // Loads log_file_name after the file dialog.
    virtual void load_chosen_file() = 0;
    // The Unload command's own steps, Form_Load included (never while a
    // reading runs).
    virtual void unload_log() = 0;
    // The gauges are to show value v, the first one a load charts.
    virtual void show_gauge_value(int v) = 0;
    // A load begins (chosen: from the file dialog) and ends well (startup: the start file).
    virtual void file_mode_begins(bool chosen) {}
    virtual void file_mode_loaded(bool startup) {}
    // A sensor box was checked after a load and its charted channels shown.
    virtual void sensor_shown_after_load(int s) {}
    // The read-out of chart row `index` into the gauges and value boxes.
    virtual void show_cursor_values(int& index) = 0;
    // A load starts: the values kept from the last cursor position go.
    virtual void clear_cursor_values() = 0;
    // The parameter and status windows of the system.
    virtual void show_parameter_window() = 0;
    virtual void show_status_window() = 0;

    // The sensor boxes checked now, and the gauge value option selected (0 none).
    sensor_flags checked_sensors() const;
    int gauge_value_selected() const;
    static QChar locale_decimal_point();

    // Form_Load's steps up to the start file: caption, default channels,
    // sensor colours, captions, enabled boxes, scales, channel visibility.
    void load_handler_steps();
    // Form_Load's start-file step up to the load: shows the window and takes
    // the start file as log_file_name. false when there is none.
    bool take_start_file();
    // The load procedure around DisplayFileData.
    void load_procedure(bool chosen, bool startup);
    void reset_gauge(int g);
    void Form_Unload(int& cancel) override;

private:
    class window_host;
    // Ends the load object: timer, reader, pointer; keeps its summary.
    load_status close_load();
    void finish_load();
    void say_not_read();
    // Ends a running load at once (what was read stays) and its steps.
    void end_load_now();
    void build_controls();
    void apply_load_scales();
    void grey_absent_gauges();
    void set_default_channels_visible(int v, bool shown);
    void show_channels_of_range(int last_sensor, bool shown);

    const viewer_design& design_;
    QString read_error_;
    reader_summary last_reading_;
    // The running load, the window's side of it and the timer of its steps.
    std::unique_ptr<window_host> load_host_;
    std::unique_ptr<column_log_reader> load_;
    QTimer* load_timer_ = nullptr;
    bool load_startup_ = false;
    mouse_pointer pointer_before_load_ = mouse_pointer::normal;
};

}  // namespace lumetrix
