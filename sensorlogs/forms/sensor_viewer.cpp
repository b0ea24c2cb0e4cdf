/*
 * A window for one sensor_system, built from that system's viewer_design: a gauge per sensor, a
 * strip chart, sensor and value check boxes, scale options and an event box. load_procedure starts
 * a load through DisplayFileData, which prepares a column_log_reader on the chart with a
 * window_host; a zero-interval single-shot timer then runs load_step once per event-loop pass
 * until the reader stops, and finish_load closes it. While load_ is set no second load starts.
 * file_mode tells the click handlers whether channels follow default_channel numbering or the
 * loaded file's load_layout. Virtual hooks let each system's window add its own behaviour.
 */
#include "sensorlogs/forms/sensor_viewer.h"

#include "app/app_state.h"
#include "instruments/iLedRectangleX.h"
#include "instruments/iLinearGaugeX.h"
#include "instruments/iStripChartX.h"
#include "instruments/instrument_painters.h"
#include "platform/controls.h"
#include "platform/date_time.h"
#include "platform/file_dialog.h"
#include "platform/memory_release.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "app/forms/Frmlog.h"
#include "app/forms/artwork.h"
#include "app/forms/frmSplash.h"
#include "platform/debug_trace.h"
#include "sensorlogs/column_log_reader.h"
#include "sensorlogs/cursor_readout.h"
#include "sensorlogs/sensorlogs_state.h"
#include "sensorlogs/viewer_commands.h"
#include "sensorlogs/gauge_scales.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>

namespace lumetrix {

namespace {

// The box of the control dx twips right of the first of its row.
twips_box box_at(const design_rect& first, int dx)
{
    // Only the left edge moves, so every control of a row keeps the first one's top; sensor 3 at a
    // pitch of 600 lies 1200 twips right of sensor 1.
    return first.moved(dx, 0);
}

}  // namespace

// The window as the reader sees it at the start and end of each step.
class sensor_viewer::window_host : public reader_host {
public:
    explicit window_host(sensor_viewer& viewer) : viewer_(viewer) {}

    void read_controls(reader_controls& c) override
    {
        // The reader sees these at each step, so a Stop click or a swap toggle reaches a running
        // load only through this copy.
        c.sensor_checked = viewer_.checked_sensors();
        c.stop_loading = viewer_.stop_loading != 0;
        c.swap_day_month = viewer_.swap_day_month != 0;
    }
    void append_event_text(const QString& text) override
    {
        QPlainTextEdit* box = viewer_.Txt_event;
        // The cursor goes to the end before inserting, so a click or selection in the box cannot
        // put reader text in the middle; moving again afterwards keeps the newest text in view.
        box->moveCursor(QTextCursor::End);
        box->insertPlainText(text);
        box->moveCursor(QTextCursor::End);
    }

private:
    sensor_viewer& viewer_;
};

sensor_viewer::sensor_viewer(sensor_system system) : design_(design_of(system))
{
    build_controls();
    // The steps of a load: one per event-loop pass, re-armed while it reads.
    load_timer_ = new QTimer(this);
    // A single-shot zero-interval timer fires on the next event-loop pass; load_step re-arms it,
    // so the window stays responsive between steps.
    load_timer_->setSingleShot(true);
    load_timer_->setInterval(0);
    connect(load_timer_, &QTimer::timeout, this, [this] { load_step(); });
}

sensor_viewer::~sensor_viewer() = default;

void sensor_viewer::build_controls()
{
    const viewer_design& d = design_;
    QWidget* area = client();

    MenueFile = menuBar()->addMenu(QStringLiteral("&File"));
    for (const menu_entry& entry : d.file_menu) {
        QAction* action = MenueFile->addAction(entry.caption);
        action->setEnabled(entry.enabled);
        switch (entry.command) {
        case file_command::load: MenueFileLoad = action; break;
        case file_command::stop: MenueFileStop = action; break;
        case file_command::unload: MenueFileUnload = action; break;
        case file_command::swap: MenueFileSwap = action; break;
        case file_command::print: MenuFilePrint = action; break;
        case file_command::exit: MenueFileExit = action; break;
        }
    }
    // Each file_command is expected in d.file_menu: the action pointers taken in the switch are
    // used here and in the click connections without a check.
    MenueFileSwap->setCheckable(true);
    parameter_menu = menuBar()->addAction(d.parameter_menu_caption);
    about_menu = menuBar()->addAction(d.about_menu_caption);
    // After the menu bar, so the client area below it gets the design size.
    set_client_size_twips(d.client_width, d.client_height);

    // Gauges on the first tab.
    SSTab1 = new QTabWidget(area);
    place_twips(SSTab1, d.tab.left, d.tab.top, d.tab.width, d.tab.height);
    auto* gauge_page = new QWidget;
    SSTab1->addTab(gauge_page, d.tab_caption);
    Frame3 = add_frame(gauge_page, d.gauge_frame_caption, d.gauge_frame);
    // Gauges and their text boxes count from 0, so sensor s uses gauge s-1; the sensor check boxes
    // below count from 1.
    iLinearGaugeX1.reset(0, d.sensors - 1);
    TextGauge.reset(0, d.sensors - 1);
    for (int g = 0; g < d.sensors; ++g) {
        auto* gauge = new iLinearGaugeX(Frame3);
        const twips_box at = box_at(d.first_gauge, d.gauge_pitch * g);
        place_twips(gauge, at.left, at.top, at.width, at.height);
        gauge->setPointerColor(d.pointer_colours[g]);
        gauge->setPointerStyle(d.design_pointer_style);
        gauge->setBackGroundColor(d.gauge_back_colour);
        iLinearGaugeX1[g] = gauge;
        TextGauge[g] = add_text_box(Frame3, QString(), box_at(d.first_gauge_text, d.gauge_pitch * g));
    }

    // Value shown by the gauges and the gauge scale, right of the gauges.
    Frame6 = add_frame(Frame3, QStringLiteral("Gauges displayed values"), d.display_frame);
    Frame4 = add_frame(Frame3, QStringLiteral("Gauges scale"), d.scale_frame);
    Frame4->setEnabled(d.scale_frame_enabled);
    OptionDisplayGauge.reset(1, d.values);
    for (int v = 1; v <= d.values; ++v)
        OptionDisplayGauge[v] =
            add_option(Frame6, d.gauge_value_captions[v - 1], d.first_option.moved(0, d.option_pitch * (v - 1)));
    const int scale_options = static_cast<int>(d.gauge_scale_captions.size());
    OptionScaleGauge.reset(1, scale_options);
    for (int k = 1; k <= scale_options; ++k)
        OptionScaleGauge[k] =
            add_option(Frame4, d.gauge_scale_captions[k - 1], d.first_option.moved(0, d.option_pitch * (k - 1)));

    // The chart with the sensor row, value boxes, chart scale and events.
    Frame1 = add_frame(area, d.chart_frame_caption, d.chart_frame);
    iStripChartX1 = new iStripChartX(Frame1);
    place_twips(iStripChartX1, d.chart.left, d.chart.top, d.chart.width, d.chart.height);
    // x is a record's moment moved back 100 years: month, day and time of
    // day are the record's, and a log of several days reads forwards.
    iStripChartX1->setXAxisDateTimeFormatString(QString::fromLatin1(sensor_chart_x_format));
    // The first view of any load is the 12 hours a start file gets.
    iStripChartX1->SetXAxisRange(0.0, 0.5);
    if (d.sensor_row_frame)
        Frame5 = add_frame(Frame3, QString(), *d.sensor_row_frame);
    // The sensor row sits in Frame5 when the design has one, otherwise directly in the chart
    // frame.
    QWidget* row = Frame5 ? static_cast<QWidget*>(Frame5) : Frame1;
    CheckShow.reset(1, d.sensors);
    Label3.reset(d.sensor_label_lbound, d.sensor_label_lbound + d.sensors - 1);
    iLedRectangleX1.reset(0, d.sensors - 1);
    for (int s = 1; s <= d.sensors; ++s) {
        const int dx = d.sensor_pitch * (s - 1);
        CheckShow[s] = add_check(row, QString(), box_at(d.first_sensor_check, dx));
        CheckShow[s]->setChecked(true);
        // Label3 starts at sensor_label_lbound: with a bound of 1 sensor 1's label is Label3[1],
        // with 0 it is Label3[0].
        Label3[s - 1 + d.sensor_label_lbound] = add_label(row, QString::number(s), box_at(d.first_sensor_label, dx));
        auto* led = new iLedRectangleX(row);
        const twips_box at = box_at(d.first_led, dx);
        place_twips(led, at.left, at.top, at.width, at.height);
        iLedRectangleX1[s - 1] = led;
    }
    CmdShowNone = add_button(row, QString::fromLatin1(show_none_caption), d.show_none);
    if (d.value_frame)
        Frame7 = add_frame(Frame1, QString(), *d.value_frame);
    QWidget* value_row = Frame7 ? static_cast<QWidget*>(Frame7) : Frame1;
    CheckChartDisplay.reset(1, d.values);
    for (int v = 1; v <= d.values; ++v) {
        const int i = v - 1;
        CheckChartDisplay[v] =
            add_check(value_row, d.chart_value_captions[i], box_at(d.first_value_check, d.value_check_pitch * (v - 1)));
        CheckChartDisplay[v]->setChecked(d.value_checked[i]);
        CheckChartDisplay[v]->setVisible(d.value_visible[i]);
    }

    // Events, chart scale, zoom, name and picture: in Frame2 or under the chart.
    if (d.bottom_frame)
        Frame2 = add_frame(area, QString(), *d.bottom_frame);
    QWidget* lower = Frame2 ? static_cast<QWidget*>(Frame2) : Frame1;
    Frame8 = add_frame(lower, QString(), d.chart_scale_frame);
    OptionScaleChart.reset(1, 3);
    for (int k = 1; k <= 3; ++k)
        OptionScaleChart[k] = add_option(Frame8, d.chart_scale_captions[k - 1],
                                         box_at(d.first_chart_scale_option, d.chart_scale_pitch * (k - 1)));
    Txt_event = new QPlainTextEdit(lower);
    Txt_event->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Read-only text: Tab moves on, so the keyboard can get back to the chart.
    Txt_event->setTabChangesFocus(true);
    place_twips(Txt_event, d.events.left, d.events.top, d.events.width, d.events.height);
    cmd_zoom_xy = add_button(lower, QString::fromLatin1(zoom_enlarge_caption), d.zoom_button);
    Lbl_name = add_label(lower, program_title, d.name_label, {.font = arial(12, true)});
    const QSize picture_size(twips(d.picture.width), twips(d.picture.height));
    picture = add_picture(
        lower,
        d.system == sensor_system::rudlex ? artwork::compartments(picture_size) : artwork::oil_drop(picture_size),
        d.picture);

    // The design's selected indices must lie in the ranges reset above: 1..3 for the chart scale,
    // 1..count for the gauge scale and 1..values for the gauge value.
    OptionScaleChart[d.chart_scale_selected]->setChecked(true);
    OptionScaleGauge[d.gauge_scale_selected]->setChecked(true);
    OptionDisplayGauge[d.gauge_value_selected]->setChecked(true);

    on_click(MenueFileLoad, this, &sensor_viewer::MenueFileLoad_Click);
    on_click(MenueFileStop, this, &sensor_viewer::MenueFileStop_Click);
    on_click(MenueFileSwap, this, &sensor_viewer::MenueFileSwap_Click);
    on_click(MenueFileUnload, this, &sensor_viewer::MenueFileUnload_Click);
    on_click(MenuFilePrint, this, &sensor_viewer::MenuFilePrint_Click);
    on_click(MenueFileExit, this, &sensor_viewer::MenueFileExit_Click);
    // The lambda calls the virtual, so each system's own parameter window opens.
    detail::connect_click(parameter_menu, this, [this] { show_parameter_window(); });
    on_click(about_menu, this, &sensor_viewer::about_window_Click);
    on_click(CheckShow, this, &sensor_viewer::CheckShow_Click);
    on_click(CheckChartDisplay, this, &sensor_viewer::CheckChartDisplay_Click);
    on_click(OptionScaleChart, this, &sensor_viewer::OptionScaleChart_Click);
    on_click(OptionScaleGauge, this, &sensor_viewer::OptionScaleGauge_Click);
    on_click(CmdShowNone, this, &sensor_viewer::CmdShowNone_Click);
    on_click(cmd_zoom_xy, this, &sensor_viewer::cmd_zoom_xy_Click);
    on_double_click(Lbl_name, this, &sensor_viewer::Lbl_name_DblClick);
    // The double-click is taken on the viewport, which receives a plain text edit's mouse events.
    on_double_click(Txt_event->viewport(), this, &sensor_viewer::Txt_event_DblClick);
    connect(iStripChartX1, &iStripChartX::CursorMoved, this, &sensor_viewer::iStripChartX1_cursor_moved);
    connect(iStripChartX1, &iStripChartX::ModeToggle, this, &sensor_viewer::iStripChartX1_toggle_event);
}

sensor_viewer_state& sensor_viewer::state() const
{
    return viewer_state(system());
}

sensor_flags sensor_viewer::checked_sensors() const
{
    sensor_flags checked{};
    // Flags are indexed by sensor number, starting at 1.
    CheckShow.for_each([&](int s, QCheckBox* box) { checked[s] = box->isChecked(); });
    return checked;
}

int sensor_viewer::gauge_value_selected() const
{
    int selected = 0;
    // The highest checked option wins, and 0 means none is checked.
    OptionDisplayGauge.for_each([&](int v, QRadioButton* option) {
        if (option->isChecked())
            selected = v;
    });
    return selected;
}

QChar sensor_viewer::locale_decimal_point()
{
    return QLocale().decimalPoint().at(0);
}

void sensor_viewer::apply_load_scales()
{
    // Chart scale option 3, and the system's load gauge scale with its third argument true on
    // every gauge.
    OptionScaleChart_Click(3);
    const gauge_scale scale = load_gauge_scale(system());
    iLinearGaugeX1.for_each([&](int, iLinearGaugeX* gauge) { apply_gauge_scale(*gauge, scale, true); });
}

void sensor_viewer::set_default_channels_visible(int v, bool shown)
{
    strip_chart_model& chart = *iStripChartX1;
    CheckShow.for_each([&](int s, QCheckBox* box) {
        // Hiding hides value v on every sensor; showing shows it only on sensors whose box is
        // checked.
        if (!shown || box->isChecked()) {
            chart.show_channel(default_channel(system(), s, v), shown);
        }
    });
}

void sensor_viewer::load_handler_steps()
{
    const viewer_design& d = design_;
    setWindowTitle(caption_prefix);
    strip_chart_model& chart = *iStripChartX1;
    chart.ClearData();
    chart.RemoveAllChannels();
    // The gauges' pointer colours become the sensor colours, used for the LEDs and the default
    // channels, so chart lines match the gauges.
    std::array<std::int32_t, 16>& sensor_colors = sensor_colors_of(system());
    iLinearGaugeX1.for_each([&](int g, iLinearGaugeX* gauge) {
        sensor_colors[g] = static_cast<std::int32_t>(gauge->Pointers(0).Color());
        iLedRectangleX* led = iLedRectangleX1[g];
        led->setActiveColor(static_cast<std::uint32_t>(sensor_colors[g]));
        if (d.led_active_at_load)
            led->setActive(*d.led_active_at_load);
    });
    add_default_channels(chart, system(), sensor_colors);
    for (int v = 1; v <= d.values; ++v) {
        CheckChartDisplay[v]->setText(d.chart_value_captions[v - 1]);
        OptionDisplayGauge[v]->setText(d.gauge_value_captions[v - 1]);
    }
    for (int k = 1; k <= 3; ++k)
        OptionScaleGauge[k]->setVisible(true);
    for (int v = 1; v <= d.values; ++v) {
        OptionDisplayGauge[v]->setVisible(true);
        OptionDisplayGauge[v]->setEnabled(true);
        CheckChartDisplay[v]->setEnabled(true);
    }
    CheckShow.for_each([](int, QCheckBox* box) { box->setEnabled(true); });
    apply_load_scales();
    // Each value's channels end up shown or hidden as its check box stands.
    CheckChartDisplay.for_each([&](int v, QCheckBox* box) { set_default_channels_visible(v, box->isChecked()); });
}

bool sensor_viewer::take_start_file()
{
    // Without a start file nothing changes; with one the window is shown modeless and marked as
    // holding a log.
    if (start_file.isEmpty())
        return false;
    show_modeless();
    state().log_loaded = 1;
    log_file_name = start_file;
    return true;
}

bool sensor_viewer::DisplayFileData()
{
    // Refused while a load runs, since the chart belongs to it.
    if (load_)
        return false;
    read_error_.clear();

    value_flags value_checked{};
    CheckChartDisplay.for_each([&](int v, QCheckBox* box) { value_checked[v] = box->isChecked(); });
    const sensor_flags sensor_checked = checked_sensors();

    auto host = std::make_unique<window_host>(*this);
    auto reader = std::make_unique<column_log_reader>(system(), *iStripChartX1, *host);
    // On failure the reader's error and summary are kept for say_not_read, the host and reader are
    // destroyed at return and no timer starts.
    if (!reader->prepare(log_file_name, value_checked, sensor_checked, sensor_colors_of(system()), load_layout)) {
        read_error_ = reader->error();
        last_reading_ = reader->summary();
        return false;
    }
    // The viewer now owns the host and the reader that refers to it until close_load.
    load_host_ = std::move(host);
    load_ = std::move(reader);
    // Restored in close_load when the load ends.
    pointer_before_load_ = current_mouse_pointer();
    set_mouse_pointer(mouse_pointer::hourglass);

    // The window's side of the layout: the gauges show the first charted
    // value; boxes without a channel are disabled.
    if (load_layout.first_charted_value > 0)
        show_gauge_value(load_layout.first_charted_value);
    // Only when the layout shows at least one sensor are the boxes of uncharted values disabled.
    if (load_layout.shown_sensors > 0)
        for (int v = 1; v <= values(); ++v)
            if (!load_layout.quantity_charted[v]) {
                CheckChartDisplay[v]->setEnabled(false);
                OptionDisplayGauge[v]->setEnabled(false);
            }
    CheckShow.for_each([&](int s, QCheckBox* box) {
        if (!load_layout.sensor_visible[s])
            box->setEnabled(false);
    });
    load_timer_->start();
    return true;
}

bool sensor_viewer::load_step()
{
    if (!load_)
        return false;
    // Each pass reads at most lines_per_turn lines; while the reader still reports reading, the
    // timer is re-armed.
    if (load_->step(column_log_reader::lines_per_turn) == load_status::reading) {
        load_timer_->start();
        return true;
    }
    finish_load();
    return false;
}

// The log could not be read (read_error_ says why): say so and leave the
// window ready for another load.
void sensor_viewer::say_not_read()
{
    message_box(join_lines({QStringLiteral("The logfile could not be read:"), log_file_name, read_error_}),
                msg_buttons::ok, title_warning);
    // Load on, Stop off and the title without a file name: the window is ready for another load.
    MenueFileLoad->setEnabled(true);
    MenueFileStop->setEnabled(false);
    setWindowTitle(caption_prefix);
}

load_status sensor_viewer::close_load()
{
    // Stopped first so no further step runs once load_ is reset.
    load_timer_->stop();
    last_reading_ = load_->summary();
    const load_status status = load_->status();
    // The reader goes before the host it refers to.
    load_.reset();
    load_host_.reset();
    set_mouse_pointer(pointer_before_load_);
    return status;
}

void sensor_viewer::finish_load()
{
    const load_status status = close_load();

    // Hidden value boxes stay charted (for the COT diagrams) but their channels hidden.
    CheckChartDisplay.for_each([](int, QCheckBox* box) {
        if (box->isHidden())
            box->setChecked(false);
    });
    // Runs on success and on failure, so gauges beyond the log's sensors grey either way.
    grey_absent_gauges();
    if (status == load_status::failed) {
        // The reading failed in the middle: what was read stays; say so and
        // leave the window ready for another load.
        read_error_ = last_reading_.error;
        say_not_read();
        return;
    }
    // Both Stop and Load are turned off after a successful read.
    MenueFileStop->setEnabled(false);
    MenueFileLoad->setEnabled(false);
    file_mode_loaded(load_startup_);
    // A file read to its end without one record line is no log of this
    // viewer's kind: say so rather than show an empty chart as loaded.
    if (status == load_status::done && last_reading_.records_read == 0)
        message_box(join_lines({QStringLiteral("The logfile holds no data:"), log_file_name,
                                no_record_lines_text(last_reading_)}),
                    msg_buttons::ok, title_warning);
}

void sensor_viewer::end_load_now()
{
    if (!load_)
        return;
    // The reader is cancelled and stepped once more before finish_load reads its status.
    load_->cancel();
    load_->step();
    finish_load();
}

void sensor_viewer::grey_absent_gauges()
{
    const absent_gauge_look& grey = design_.absent;
    // Gauges from max_nrsens up are greyed: 4 sensors on a six-gauge window grey gauges 4 and 5,
    // that is sensors 5 and 6; a negative count greys every gauge.
    for (int g = std::max<int>(state().max_nrsens, 0); g < sensors(); ++g) {
        iLinearGaugeX* gauge = iLinearGaugeX1[g];
        if (grey.section_count)
            gauge->setSectionCount(*grey.section_count);
        gauge->setSectionColor1(grey.section_colour);
        gauge->setTickLabelColor(grey.tick_colour);
        gauge->setTickMajorColor(grey.tick_colour);
        gauge->setTickMinorColor(grey.tick_colour);
        if (grey.pointer_colour)
            gauge->setPointerColor(*grey.pointer_colour);
        TextGauge[g]->setEnabled(false);
        if (grey.clear_text)
            TextGauge[g]->clear();
        Label3[g + design_.sensor_label_lbound]->setEnabled(false);
        // Check boxes count from 1, so gauge g's sensor box is CheckShow[g + 1].
        CheckShow[g + 1]->setChecked(false);
        CheckShow[g + 1]->setEnabled(false);
    }
}

void sensor_viewer::load_procedure(bool chosen, bool startup)
{
    // One load at a time: the chart belongs to the running one.
    if (load_)
        return;
    // A file that cannot be opened changes nothing: the channels stay as
    // they are, and so must the mode that tells the handlers which they are.
    const std::int16_t mode_before = file_mode;
    // Set before DisplayFileData so the handlers use the load layout, and put back on failure.
    file_mode = vb_true;
    setWindowTitle(caption_prefix + design_.caption_word + QStringLiteral(" *** Loaded File:") + log_file_name
                   + QStringLiteral("  ***"));
    MenueFileStop->setEnabled(true);
    stop_loading = vb_false;
    // A file chosen in the Zentor dialog keeps the chart's x range.
    if (!chosen)
        iStripChartX1->SetXAxisRange(0.0, 0.5);
    // The chart's y scale always returns to option 3 at a load.
    OptionScaleChart[3]->setChecked(true);
    OptionScaleChart_Click(3);
    Txt_event->clear();
    // A sensor not in this log reads 0, never the last log's value.
    clear_cursor_values();
    file_mode_begins(chosen);

    if (!DisplayFileData()) {
        // The file cannot be opened: say so and leave the window ready for another load.
        file_mode = mode_before;
        say_not_read();
        return;
    }
    // Set only once the load has started; the first step runs on a later event-loop pass, so
    // finish_load always sees this value.
    load_startup_ = startup;
}

void sensor_viewer::MenueFileLoad_Click()
{
    // A second load while one is reading would pull the chart from under it.
    if (load_)
        return;
    // Set before the dialog; a cancel leaves the name empty and nothing loads.
    state().log_loaded = 1;
    file_dialog_request request;
    request.kind = file_dialog_request::open;
    request.filter = design_.file_filter;
    request.file_name = QString();
    request.owner = this;
    // value_or turns a cancelled dialog into an empty name.
    log_file_name = file_dialog(request).value_or(QString());
    if (!log_file_name.isEmpty())
        load_chosen_file();
}

void sensor_viewer::MenueFileStop_Click()
{
    // The running reader sees this at its next step through window_host and stops there.
    stop_loading = vb_true;
    MenueFileStop->setEnabled(false);
}

void sensor_viewer::MenueFileSwap_Click()
{
    // Any nonzero value counts as set, and the toggle writes only vb_true or vb_false.
    swap_day_month = swap_day_month ? vb_false : vb_true;
    MenueFileSwap->setChecked(swap_day_month != 0);
}

void sensor_viewer::MenueFileUnload_Click()
{
    // A running load is stopped first, keeping nothing: the window empties.
    end_load_now();
    unload_log();
    // The rows of the log just dropped go back to the system.
    release_free_memory();
}

void sensor_viewer::MenueFileExit_Click()
{
    unload();
}

void sensor_viewer::Form_Unload(int& cancel)
{
    // A running load ends with the window; its steps stop here.
    stop_loading = vb_true;
    // Cancelled, stepped and closed without finish_load: no message and no file_mode_loaded while
    // the window goes away.
    if (load_) {
        load_->cancel();
        load_->step();
        close_load();
    }
    // The window itself goes later; its log's rows go now, and the memory
    // they held back to the system.
    iStripChartX1->ClearData();
    iStripChartX1->RemoveAllChannels();
    Txt_event->clear();
    release_free_memory();
}

void sensor_viewer::reset_gauge(int g)
{
    iLinearGaugeX* gauge = iLinearGaugeX1[g];
    // The position is set to 0 between BeginUpdate and EndUpdate.
    gauge->BeginUpdate();
    gauge->setPosition(0);
    gauge->EndUpdate();
}

void sensor_viewer::CheckShow_Click(int index)
{
    // Indexes outside the box array are ignored.
    if (!CheckShow.contains(index))
        return;
    strip_chart_model& chart = *iStripChartX1;
    const bool checked = CheckShow[index]->isChecked();
    // Without a loaded file the default numbering applies: hiding hides every value of the sensor,
    // showing only the checked values.
    if (!file_mode) {
        for (int v = 1; v <= values(); ++v)
            if (!checked || CheckChartDisplay[v]->isChecked()) {
                chart.show_channel(default_channel(system(), index, v), checked);
            }
        return;
    }
    // In file mode a sensor's channels are contiguous: first channel 6 with 3 charted quantities
    // gives channels 6, 7 and 8.
    const int first = load_layout.first_channel[index];
    for (int c = first; c < first + load_layout.charted_quantities; ++c) {
        chart.show_channel(c, checked);
    }
    // A shown sensor is refreshed by the system's hook; a hidden one gets the unchecked text and
    // its gauge goes back to 0.
    if (checked) {
        sensor_shown_after_load(index);
        return;
    }
    TextGauge[index - 1]->setText(design_.unchecked_sensor_text);
    reset_gauge(index - 1);
}

void sensor_viewer::CheckChartDisplay_Click(int index)
{
    if (!CheckChartDisplay.contains(index))
        return;
    const bool checked = CheckChartDisplay[index]->isChecked();
    if (!file_mode) {
        set_default_channels_visible(index, checked);
        return;
    }
    // A value this log does not chart has no channel to switch.
    if (!load_layout.quantity_charted[index])
        return;
    strip_chart_model& chart = *iStripChartX1;
    CheckShow.for_each([&](int s, QCheckBox* box) {
        if (box->isChecked()) {
            // Channel of sensor s and value index: the sensor's first channel plus the value's
            // slot, so first channel 6 and slot 2 give channel 8.
            const int channel = load_layout.first_channel[s] + load_layout.quantity_slot[index];
            chart.show_channel(channel, checked);
        }
    });
}

void sensor_viewer::OptionScaleChart_Click(int index)
{
    // Only the three chart scale options exist.
    if (index < 1 || index > 3)
        return;
    const chart_scale scale = chart_scale_option(system(), index);
    iStripChartX1->SetYAxisRange(scale.min, scale.max);
    iStripChartX1->setYAxisTickMajorCount(scale.major);
    iStripChartX1->setYAxisTickMinorCount(scale.minor);
}

void sensor_viewer::OptionScaleGauge_Click(int index)
{
    const std::optional<gauge_scale> scale = gauge_scale_option(system(), index);
    if (!scale)
        return;
    // Gauges beyond the log's sensors keep their greyed look.
    const std::int16_t count = eva_para(system()).eva_nrsens;
    iLinearGaugeX1.for_each(
        [&](int g, iLinearGaugeX* gauge) { apply_gauge_scale(*gauge, *scale, g + 1 <= count || count == 0); });
}

void sensor_viewer::show_channels_of_range(int last_sensor, bool shown)
{
    strip_chart_model& chart = *iStripChartX1;
    for (int s = 1; s <= last_sensor; ++s)
        for (int v = 1; v <= values(); ++v) {
            // Showing skips unchecked values; hiding hides every value.
            if (shown && !CheckChartDisplay[v]->isChecked())
                continue;
            chart.show_channel(default_channel(system(), s, v), shown);
        }
}

void sensor_viewer::CmdShowNone_Click()
{
    // The plan comes from the button's current caption, the file mode, the evaluator parameters
    // and the load layout.
    const show_none_plan plan =
        show_none_step(system(), CmdShowNone->text(), file_mode != 0, eva_para(system()), load_layout);
    // A disabled box belongs to a sensor the log does not have: showing all
    // leaves it unchecked, and its channels and greyed gauge alone.
    for (int s = 1; s <= plan.last_sensor; ++s)
        if (plan.set_box[s] && (!plan.box_state || CheckShow[s]->isEnabled()))
            CheckShow[s]->setChecked(plan.box_state);
    strip_chart_model& chart = *iStripChartX1;
    switch (plan.channels) {
    case show_channels::hide_default_of_range: show_channels_of_range(plan.last_sensor, false); break;
    case show_channels::show_default_of_range: show_channels_of_range(plan.last_sensor, true); break;
    case show_channels::hide_all: {
        // Limited to the smaller of the layout's and the chart's channel count.
        const int count = std::min<int>(load_layout.channel_count, chart.ChannelCount());
        for (int c = 0; c < count; ++c) {
            chart.show_channel(c, false);
        }
        break;
    }
    case show_channels::show_all:
        // The channels of the sensors whose box is checked now.
        CheckShow.for_each([&](int s, QCheckBox* box) {
            if (!box->isChecked() || !load_layout.sensor_visible[s])
                return;
            const int first = load_layout.first_channel[s];
            // Also capped by the chart's channel count.
            for (int c = first; c < first + load_layout.charted_quantities && c < chart.ChannelCount(); ++c) {
                chart.show_channel(c, true);
            }
        });
        break;
    case show_channels::none: break;
    }
    // Re-running each value box hides again the values that are unchecked.
    if (plan.rerun_value_boxes)
        for (int v = 1; v <= values(); ++v)
            CheckChartDisplay_Click(v);
    // The caption the plan gives decides the next click's step.
    CmdShowNone->setText(plan.caption);
}

void sensor_viewer::cmd_zoom_xy_Click()
{
    sensor_viewer_state& st = state();
    const QRect g = iStripChartX1->geometry();
    // The chart height goes in as twips: pixels times twips_per_pixel.
    const zoom_result zoom = zoom_step(system(), st.zoom_xy != 0, g.height() * twips_per_pixel);
    place_twips(iStripChartX1, g.x() * twips_per_pixel, g.y() * twips_per_pixel, g.width() * twips_per_pixel,
                zoom.chart_height);
    // The enlarged chart lies over the controls under it, all but the
    // button that gives the room back; that one sits in the plot's corner,
    // clear of the time labels below it.
    const design_rect& b = design_.zoom_button;
    // The button is moved only when it shares the chart's parent, so both positions are in the
    // same coordinates.
    const bool over_chart = cmd_zoom_xy->parentWidget() == iStripChartX1->parentWidget();
    if (zoom.zoomed) {
        iStripChartX1->raise();
        cmd_zoom_xy->raise();
        if (over_chart) {
            const QRect chart_box = iStripChartX1->geometry();
            const QRectF plot = layout_strip_chart(*iStripChartX1, QRectF(QPointF(0, 0), chart_box.size())).plot;
            // The bottom-right corner of the plot area, inset 2 pixels.
            cmd_zoom_xy->move(chart_box.x() + static_cast<int>(plot.right()) - cmd_zoom_xy->width() - 2,
                              chart_box.y() + static_cast<int>(plot.bottom()) - cmd_zoom_xy->height() - 2);
        }
    } else if (over_chart) {
        // Back to its design position once the chart shrinks.
        move_twips(cmd_zoom_xy, b.left, b.top);
    }
    st.zoom_xy = zoom.zoomed ? vb_true : vb_false;
    cmd_zoom_xy->setText(zoom.caption);
}

void sensor_viewer::iStripChartX1_cursor_moved()
{
    // Only a window that holds a log shows read-outs.
    if (state().log_loaded != 1)
        return;
    const strip_chart_model& chart = *iStripChartX1;
    int index = chart.CursorIndex();
    // A chart without rows has no row to read: no read-out and no trace.
    if (index < 0 || index >= chart.RowCount())
        return;
    const double x = chart.RowX(index);
    // The row is kept apart because show_cursor_values takes the index by reference.
    const int row = index;
    show_cursor_values(index);
    debug_trace(cursor_trace(row, x));
}

void sensor_viewer::iStripChartX1_toggle_event()
{
    iStripChartX1->setViewMode(!iStripChartX1->ViewMode());
}

QDateTime sensor_viewer::get_time(double& x)
{
    return from_serial(x);
}

void sensor_viewer::printplot()
{
    iStripChartX& chart = *iStripChartX1;
    const print_setup setup = printplot_setup(system(), version_text);
    // Comment lines are added for this print and cleared afterwards whatever the result, so the
    // next print does not repeat them.
    chart.setPrintShowDialog(true);
    chart.setPrinterOrientation(setup.orientation);
    chart.setPrinterCommentLinesFont(setup.font_name, setup.font_size, setup.font_bold);
    for (const QString& line : setup.comment_lines)
        chart.AddPrinterCommentLine(line);
    chart.setPrinterMarginLeft(setup.margin_left);
    chart.setPrinterMarginTop(setup.margin_top);
    chart.setPrinterMarginRight(setup.margin_right);
    chart.setPrinterMarginBottom(setup.margin_bottom);
    const bool printed = chart.PrintChart();
    chart.ClearPrinterCommentLines();
    // A print the user cancelled gets no message; only a failed one does.
    if (!printed && !chart.LastPrintCancelled())
        message_box(QStringLiteral("The xy diagram could not be printed: no printer could be opened."), msg_buttons::ok,
                    program_title);
}

void sensor_viewer::MenuFilePrint_Click()
{
    printplot();
}

void sensor_viewer::Lbl_name_DblClick()
{
    // Shown modal: the viewer waits until it closes.
    Frmlog::instance().show_modal();
}

void sensor_viewer::Txt_event_DblClick()
{
    // Opens the system's status window, which copies this viewer's event text.
    show_status_window();
}

void sensor_viewer::about_window_Click()
{
    frmSplash::instance().show_modal();
}

}  // namespace lumetrix
