#pragma once
// The Varnox log viewer: loads a log into its strip chart (one box per
// channel, the comments below it) and shows the polar picture and the two
// cylinder bar charts of a moment picked with the chart cursor or by hour,
// minute and second. It prints the chart and saves it as a JPEG picture.
#include "platform/control_array.h"
#include "platform/form.h"
#include "varnox/reader_host.h"
#include "varnox/tagged_reader.h"
#include "varnox/viewer_settings.h"

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace lumetrix {
class iStripChartX;
enum class dc_alarm_simulation : std::int16_t;
}  // namespace lumetrix

class frmvarnox : public lumetrix::window<frmvarnox>, public lumetrix::varnox_reader_host {
    Q_OBJECT
public:
    frmvarnox();
    ~frmvarnox() override;

    // Path of the log shown (start file or chosen file); the second pass reopens it.
    QString log_path;

    QGroupBox* Frame_channel;
    QLabel* Label1;
    lumetrix::control_array<QCheckBox> Check_channel{0, 20};
    lumetrix::iStripChartX* StripChart;
    QPlainTextEdit* Textbox;
    QGroupBox* Frame_seltime;
    QScrollBar* VScroll_hour;
    QScrollBar* VScroll_min;
    QScrollBar* VScroll_sec;
    QLabel* Label_hour;
    QLabel* Label_min;
    QLabel* Label_sec;
    QPushButton* Command_go;
    QLabel* StatusBar_panel1;  // panel 1 of StatusBar
    QMenu* file;
    QAction* mnuload;
    QAction* print;
    QAction* snapshot;
    QAction* quit;
    QMenu* mnuParameter;
    QAction* parameter;
    QMenu* mnuDiagram;
    // Entry 0 is the "-" separator; the log's diagrams are loaded as 1 and up.
    lumetrix::control_array<QAction> mnuDiagramList{0, 0};
    QAction* Cancel;
    QMenu* setup;
    QAction* setup_diagram;
    QAction* setup_zyl_range;
    QMenu* simulation;
    QAction* DC_alm_up;
    QAction* DC_alm_down;
    QAction* DC_alm_log;
    QAction* about;
    QTimer* Timer_refresh_chart;

    // The box's text, lines ended with CR LF (the status window copies it).
    QString Textbox_text() const { return textbox_text_.right(textbox_length_); }

    void loadfile();
    void display_polar_data(double dat);
    // The moment the pictures show now (0 before the first one).
    double shown_moment() const { return shown_moment_; }
    void start_timer_refresh_chart();
    void FillMenu();
    void EmptyMenu();
    void add_diagram_menu(const QString& mnuitem) override;
    void add_comment(const QString& str) override;
    void arrange_channel_checks();
    void display_cursor_to_seltime(const QString& str);
    void var_save();

    void mnuload_Click();
    void print_Click();
    void snapshot_Click();
    void quit_Click();
    void parameter_Click();
    void setup_diagram_Click();
    void setup_zyl_range_Click();
    void about_Click();
    void Cancel_Click();
    void Command_go_Click();
    void VScroll_hour_Change();
    void VScroll_min_Change();
    void VScroll_sec_Change();
    void StripChart_cursor_moved();
    void StripChart_toggle_event();
    void Textbox_DblClick();
    void Label1_DblClick();
    void Check_channel_Click(int index);
    void mnuDiagramList_Click(int index);
    void DC_alm_down_Click();
    void DC_alm_up_Click();
    void DC_alm_log_Click();
    void Timer_refresh_chart_Timer();

    lumetrix::tagged_reader& reader() { return *reader_; }
    // What one load step may do (tests take small steps to act mid-load).
    void set_load_budget(const lumetrix::step_budget& budget) { load_budget_ = budget; }

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Resize() override;

private:
    // varnox_reader_host
    void set_progress_text(const QString& text) override;
    void set_load_enabled(bool enabled) override;
    void set_cancel_visible(bool visible) override;
    void set_busy_pointer(bool busy) override;
    void channel_added(int channel_count) override;
    void prepare_load(const QString& path) override;
    lumetrix::msg_result message(const QString& text, lumetrix::msg_buttons buttons, const QString& title) override;

    void open_logfile(const QString& path);
    // One step of the running load, from the load timer.
    void run_load_step();
    void fresh_repeat_counting();
    bool print_chart();
    void load_settings();
    void set_simulation(lumetrix::dc_alarm_simulation mode);
    void show_failure(const QString& diagram, const QString& why);
    void refresh_textbox();

    std::unique_ptr<lumetrix::tagged_reader> reader_;
    QString textbox_text_;
    qsizetype textbox_length_ = 0;
    bool textbox_refresh_pending_ = false;
    // The load of the Load command clears the repeat counting when it ends.
    bool fresh_repeats_after_load_ = false;
    QTimer* load_timer_;
    // A step ends after 20 ms, so Cancel, the refresh tick and clicks are
    // handled at least that often while a log loads; shorter steps buy no
    // felt speed and cost a repaint each.
    lumetrix::step_budget load_budget_{0, 0, 20};
    QString last_file_name_;
    double shown_moment_ = 0;
};
