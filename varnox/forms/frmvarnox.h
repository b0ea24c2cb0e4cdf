#pragma once
// The Varnox log viewer. So far it holds what the log reader sets and reads:
// the chart with its channel boxes, the comment box, the status bar, the
// Load, Cancel, Polardiagram and Simulation menus and the refresh timer.
#include "platform/control_array.h"
#include "platform/form.h"
#include "varnox/reader_host.h"

#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;

namespace lumetrix {
class iStripChartX;
class tagged_reader;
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
    QLabel* StatusBar_panel1;  // panel 1 of StatusBar
    QMenu* file;
    QAction* mnuload;
    QAction* quit;
    QMenu* mnuParameter;
    QAction* parameter;
    QMenu* mnuDiagram;
    // Entry 0 is the "-" placeholder; the log's diagrams are loaded as 1 and up.
    lumetrix::control_array<QAction> mnuDiagramList{0, 0};
    QAction* Cancel;
    QMenu* simulation;
    QAction* DC_alm_up;
    QAction* DC_alm_down;
    QAction* DC_alm_log;
    QTimer* Timer_refresh_chart;

    // The box's text, lines ended with CR LF (the status window copies it).
    const QString& Textbox_text() const { return textbox_text_; }

    void loadfile();
    void start_timer_refresh_chart();
    void EmptyMenu();
    void add_diagram_menu(const QString& mnuitem) override;
    void add_comment(const QString& str) override;
    void arrange_channel_checks();

    void mnuload_Click();
    void quit_Click();
    void Cancel_Click();
    void Check_channel_Click(int index);
    void mnuDiagramList_Click(int index);
    void DC_alm_down_Click();
    void DC_alm_up_Click();
    void DC_alm_log_Click();
    void Timer_refresh_chart_Timer();

    lumetrix::tagged_reader& reader() { return *reader_; }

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
    void set_simulation(std::int16_t mode);
    void refresh_textbox();

    std::unique_ptr<lumetrix::tagged_reader> reader_;
    QString textbox_text_;
    bool textbox_refresh_pending_ = false;
    bool close_after_load_ = false;
    QString last_file_name_;
};
