/*
 * Main log viewer window: a strip chart of logged channels with one check box per channel, a
 * comment box, an hour-minute-second picker and menus for loading, printing, snapshots, setup
 * dialogs and DC alarm simulation. A log is read by a tagged_reader built over loaded_log, the
 * chart's model and this window. open_logfile begins the load, and run_load_step then advances it
 * one step per tick of a zero-interval single-shot timer until the reader stops reporting reading.
 * Moving the chart cursor, or Search with the time labels, leads to display_polar_data, which
 * draws each checked entry of the diagram menu in the polar windows. Comments reach the box
 * through add_comment, which keeps a trimmed text buffer and refreshes the box at most once per
 * event-loop turn.
 */
#include "varnox/forms/frmvarnox.h"

#include "varnox/forms/frmParam.h"
#include "varnox/forms/frmSetupdiagrams.h"
#include "varnox/forms/frmcylsetup.h"

#include "app/app_state.h"
#include "app/log_kinds.h"
#include "app/forms/Frmlog.h"
#include "app/forms/frmSplash.h"
#include "instruments/iStripChartX.h"
#include "platform/controls.h"
#include "platform/date_time.h"
#include "platform/debug_trace.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "varnox/chart_feed.h"
#include "varnox/forms/frmstatustext.h"
#include "varnox/forms/polar_windows.h"
#include "varnox/polar_search.h"
#include "varnox/print_colours.h"
#include "varnox/tagged_reader.h"
#include "varnox/time_search.h"
#include "varnox/varnox_state.h"
#include "varnox/viewer_layout.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <exception>

using namespace lumetrix;

namespace {
// Design positions (twips) of what the layout moves.
constexpr int chart_left = 2040, chart_top = 120;
// Check boxes stand at this left edge and are check_height apart when built;
// arrange_channel_checks later sets their real tops.
constexpr int check_left = 120, check_height = 220;
// Label1 stands this far above the channel frame's foot.
constexpr int label_foot = 270;
// Longest earlier comment text carried into each new line; see add_comment.
constexpr int comment_limit = 60000;

// The range is inclusive, so a maximum of 24 gives 25 positions (0 to 24) and 60 gives 61. A page
// step of 1 makes a trough click move one unit, like the arrows.
QScrollBar* add_time_bar(QWidget* parent, int maximum, twips_box box)
{
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setRange(0, maximum);
    bar->setPageStep(1);
    place_twips(bar, box.left, box.top, box.width, box.height);
    return bar;
}

// The mouse pointer goes back on every way out: to normal, or to the
// hourglass of a load that is still running.
class hourglass {
public:
    // Stores the pointer in use before switching, so the destructor puts back that pointer rather
    // than always the normal one.
    explicit hourglass(form& window) : window_(window), before_(window.current_mouse_pointer())
    {
        window_.set_mouse_pointer(mouse_pointer::hourglass);
    }
    ~hourglass() { window_.set_mouse_pointer(before_); }
    // Not copyable, so only one object ever restores the pointer.
    hourglass(const hourglass&) = delete;
    hourglass& operator=(const hourglass&) = delete;

private:
    form& window_;
    mouse_pointer before_;
};
}  // namespace

frmvarnox::frmvarnox()
{
    set_client_size_twips(14085, 8985);

    Frame_channel = add_frame(client(), QStringLiteral("Channels"), {120, chart_top, 1815, 6285});
    Label1 = add_label(Frame_channel, QStringLiteral("Lumetrix"), {120, 6000, 1500, 240});
    // Every box is created hidden. Only channel_added and arrange_channel_checks show those that
    // match chart channels.
    for (int i = Check_channel.lbound(); i <= Check_channel.ubound(); ++i) {
        Check_channel[i] =
            add_check(Frame_channel, QString(), {check_left, 240 + i * check_height, 1620, check_height});
        Check_channel[i]->hide();
    }
    // The handler receives the box's index, which Check_channel_Click also uses as the chart
    // channel number.
    on_click(Check_channel, this, &frmvarnox::Check_channel_Click);

    StripChart = new iStripChartX(client());
    place_twips(StripChart, chart_left, chart_top, 11925, 6285);

    Textbox = new QPlainTextEdit(client());
    Textbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Read-only text: Tab moves on, so the keyboard can get back to the chart.
    Textbox->setTabChangesFocus(true);
    // Under the channel frame too, ending left of the select-time frame.
    place_twips(Textbox, 120, 6525, 11880, 1455);

    Frame_seltime = add_frame(client(), QStringLiteral("Select time"), {12145, 6425, 1815, 1555});
    // Bars tall enough that the style still draws their thumb.
    VScroll_hour = add_time_bar(Frame_seltime, 24, {105, 225, 255, 885});
    Label_hour = add_label(Frame_seltime, QStringLiteral("00"), {390, 540, 210, 255});
    VScroll_min = add_time_bar(Frame_seltime, 60, {675, 225, 255, 885});
    Label_min = add_label(Frame_seltime, QStringLiteral("00"), {960, 540, 210, 255});
    VScroll_sec = add_time_bar(Frame_seltime, 60, {1245, 225, 255, 885});
    Label_sec = add_label(Frame_seltime, QStringLiteral("00"), {1530, 540, 210, 255});
    Command_go = add_button(Frame_seltime, QStringLiteral("Search"), {105, 1140, 1605, 330});
    // A handler may set its bar again. That set emits valueChanged and re-enters the handler once
    // more.
    connect(VScroll_hour, &QScrollBar::valueChanged, this, [this] { VScroll_hour_Change(); });
    connect(VScroll_min, &QScrollBar::valueChanged, this, [this] { VScroll_min_Change(); });
    connect(VScroll_sec, &QScrollBar::valueChanged, this, [this] { VScroll_sec_Change(); });
    on_click(Command_go, this, &frmvarnox::Command_go_Click);
    connect(StripChart, &iStripChartX::CursorMoved, this, [this] { StripChart_cursor_moved(); });
    connect(StripChart, &iStripChartX::ModeToggle, this, [this] { StripChart_toggle_event(); });
    // Mouse events of a plain text edit arrive at its viewport, so the double-click is hooked
    // there and not on the edit itself.
    on_double_click(Textbox->viewport(), this, &frmvarnox::Textbox_DblClick);
    on_double_click(Label1, this, &frmvarnox::Label1_DblClick);

    QStatusBar* bar = new QStatusBar(this);
    StatusBar_panel1 = new QLabel(QStringLiteral("no logfile loaded"), bar);
    bar->addWidget(StatusBar_panel1, 1);
    setStatusBar(bar);

    file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuload = file->addAction(QStringLiteral("&Load Varnox/Jilo logfile"));
    print = file->addAction(QStringLiteral("&Print XY graph"));
    snapshot = file->addAction(QStringLiteral("&Snapshot XY graph"));
    quit = file->addAction(QStringLiteral("E&xit"));
    mnuParameter = menuBar()->addMenu(QStringLiteral("& Parameter"));
    parameter = mnuParameter->addAction(QStringLiteral("&Show Parameters"));
    mnuDiagram = menuBar()->addMenu(QStringLiteral("&Polardiagram"));
    // Entry 0 is a separator line, never an entry one could click.
    mnuDiagramList[0] = mnuDiagram->addAction(QStringLiteral("-"));
    mnuDiagramList[0]->setSeparator(true);
    // A top-level action, hidden by Form_Load; set_cancel_visible shows it.
    Cancel = menuBar()->addAction(QStringLiteral("&Cancel"));
    setup = menuBar()->addMenu(QStringLiteral("&Setup"));
    setup_diagram = setup->addAction(QStringLiteral("Setup diagrams"));
    setup_zyl_range = setup->addAction(QStringLiteral("Setup cylinder range"));
    simulation = menuBar()->addMenu(QStringLiteral("&Simulation OFF"));
    DC_alm_up = simulation->addAction(QStringLiteral("DC alarm level +1 simulation"));
    DC_alm_down = simulation->addAction(QStringLiteral("DC alarm level --1 simulation"));
    DC_alm_log = simulation->addAction(QStringLiteral("DC alarmlevel simulation OFF"));
    // Checkable so that the marks show the mode. set_simulation leaves exactly one of the three
    // checked.
    for (QAction* a : {DC_alm_up, DC_alm_down, DC_alm_log})
        a->setCheckable(true);
    about = menuBar()->addAction(QStringLiteral("&About"));
    on_click(mnuload, this, &frmvarnox::mnuload_Click);
    on_click(print, this, &frmvarnox::print_Click);
    on_click(snapshot, this, &frmvarnox::snapshot_Click);
    on_click(quit, this, &frmvarnox::quit_Click);
    on_click(parameter, this, &frmvarnox::parameter_Click);
    on_click(setup_diagram, this, &frmvarnox::setup_diagram_Click);
    on_click(setup_zyl_range, this, &frmvarnox::setup_zyl_range_Click);
    on_click(about, this, &frmvarnox::about_Click);
    on_click(Cancel, this, &frmvarnox::Cancel_Click);
    on_click(DC_alm_up, this, &frmvarnox::DC_alm_up_Click);
    on_click(DC_alm_down, this, &frmvarnox::DC_alm_down_Click);
    on_click(DC_alm_log, this, &frmvarnox::DC_alm_log_Click);

    Timer_refresh_chart = new QTimer(this);
    connect(Timer_refresh_chart, &QTimer::timeout, this, [this] { Timer_refresh_chart_Timer(); });

    // Lives as long as the window and works directly on loaded_log and the chart's model.
    reader_ = std::make_unique<tagged_reader>(loaded_log, StripChart->model(), *this);
    // The load runs in steps from the event loop, one per zero-time tick.
    load_timer_ = new QTimer(this);
    // Being single-shot, the timer fires again only when run_load_step restarts it, so the steps
    // stop as soon as it is not restarted.
    load_timer_->setSingleShot(true);
    load_timer_->setInterval(0);
    connect(load_timer_, &QTimer::timeout, this, [this] { run_load_step(); });
    center_on_screen();
}

frmvarnox::~frmvarnox() = default;

void frmvarnox::Form_Load()
{
    load_settings();
    DC_alm_up->setChecked(false);
    DC_alm_down->setChecked(false);
    DC_alm_log->setChecked(true);
    // Matches the check marks set just above, so a reloaded form starts with no simulation.
    loaded_log.dc_alarm_sim = dc_alarm_simulation::off;

    StripChart->setXAxisMin(0.0);
    StripChart->setYAxisMin(0.0);
    StripChart->setYAxisMax(150.0);
    StripChart->setXAxisDateTimeFormatString(QStringLiteral("hh:nn:ss"));
    StripChart->RemoveAllChannels();

    for (QCheckBox* box : Check_channel)
        box->hide();
    Cancel->setVisible(false);
    // Diagram and Parameter menus stay hidden until EmptyMenu shows them for a new log.
    mnuDiagram->menuAction()->setVisible(false);
    mnuParameter->menuAction()->setVisible(false);
    textbox_text_.clear();
    textbox_length_ = 0;
    Textbox->clear();
    for (QLabel* label : {Label_hour, Label_min, Label_sec})
        label->setText(QStringLiteral("00"));

    setWindowTitle(caption_prefix);
    // With no start file the user opens a log later. With one, the window is shown first so it is
    // on screen while the load steps run.
    if (start_file.isEmpty())
        return;
    show_modeless();
    debug_trace(QCoreApplication::arguments().join(QLatin1Char(' ')));
    open_logfile(start_file);
}

void frmvarnox::Form_Unload(int& cancel)
{
    // A load in progress is stopped; what it read stays in the loaded log.
    if (reader_->loading()) {
        reader_->cancel();
        // Runs one step directly rather than on a later tick, so the cancelled load is wound up
        // before the polar windows unload.
        run_load_step();
    }
    polar_windows_unload();
}

void frmvarnox::Form_Resize()
{
    // Widget places are read back in twips, the units resize_viewer and the design use.
    auto read = [](const QWidget* w) {
        return twips_rect{w->x() * twips_per_pixel, w->y() * twips_per_pixel, w->width() * twips_per_pixel,
                          w->height() * twips_per_pixel};
    };
    auto apply = [](QWidget* w, const twips_rect& r) { place_twips(w, r.left, r.top, r.width, r.height); };
    const viewer_boxes before{read(StripChart), read(Textbox), read(Frame_channel), read(Frame_seltime)};
    // The status bar counts as part of the inner height, as the layout was
    // drawn with it inside the window's client area.
    const int inner_height = client()->height() + (statusBar() ? statusBar()->height() : 0);
    const viewer_boxes after =
        resize_viewer(before, client()->width() * twips_per_pixel, inner_height * twips_per_pixel);
    apply(StripChart, after.chart);
    apply(Textbox, after.textbox);
    apply(Frame_channel, after.channel_frame);
    apply(Frame_seltime, after.seltime_frame);
    // Run after the frames move, since the check places depend on the channel frame's new height.
    arrange_channel_checks();
}

void frmvarnox::load_settings()
{
    varnox_setup = lumetrix::load_settings(ini_settings());
}

void frmvarnox::var_save()
{
    lumetrix::var_save(ini_settings(), varnox_setup.speedbar_mode);
}

void frmvarnox::open_logfile(const QString& path)
{
    // One load at a time: a command queued while a log loads (a second Load,
    // a start file) waits for no one and is refused.
    if (reader_->loading()) {
        debug_trace(QStringLiteral("a log is loading: not loading ") + path);
        return;
    }
    // Only a begin that reports loaded starts the timer; any other result starts no step.
    if (reader_->begin_load(path) == load_result::loaded)
        load_timer_->start();
}

void frmvarnox::run_load_step()
{
    // Each tick runs one step with load_budget_. While the reader still reports reading, the timer
    // is restarted, so other events are handled between steps.
    if (reader_->step(load_budget_) == lumetrix::load_status::reading) {
        load_timer_->start();
        return;
    }
    load_timer_->stop();
    // Set by loadfile when its load was still under way. The repeat reset then happens after the
    // reader's last step rather than while it still reads.
    if (fresh_repeats_after_load_) {
        fresh_repeats_after_load_ = false;
        fresh_repeat_counting();
    }
}

void frmvarnox::fresh_repeat_counting()
{
    // Only a load of the Load command starts the next one with fresh repeat counting.
    loaded_log.last_rec_time.clear();
    loaded_log.same_time_count = 0;
}

void frmvarnox::loadfile()
{
    if (reader_->loading()) {
        debug_trace(QStringLiteral("a log is loading: Load refused"));
        return;
    }
    file_dialog_request request;
    request.kind = file_dialog_request::open;
    request.filter = log_kind_of(log_system::varnox).dialog_filter;
    // The dialog opens on the name chosen last time.
    request.file_name = last_file_name_;
    request.initial_folder = QCoreApplication::applicationDirPath();
    request.owner = this;
    const std::optional<QString> chosen = file_dialog(request);
    if (!chosen)
        return;
    last_file_name_ = *chosen;
    debug_trace(QStringLiteral("Filename :") + *chosen);
    // An empty name is remembered but never opened.
    if (chosen->isEmpty())
        return;
    open_logfile(*chosen);
    // If the load is under way the reset waits for run_load_step; if it never began, the reset
    // happens now.
    if (reader_->loading())
        fresh_repeats_after_load_ = true;
    else
        fresh_repeat_counting();
}

void frmvarnox::prepare_load(const QString& path)
{
    start_timer_refresh_chart();
    EmptyMenu();
    textbox_text_.clear();
    textbox_length_ = 0;
    Textbox->clear();
    log_path = path;
    setWindowTitle(caption_prefix + QStringLiteral(" - ") + path);
    // Stores the file's size in bytes as a double in loaded_log.
    loaded_log.log_file_length = double(QFileInfo(path).size());
}

void frmvarnox::start_timer_refresh_chart()
{
    // Fires every 1000 ms until stopped.
    Timer_refresh_chart->setInterval(1000);
    Timer_refresh_chart->start();
}

void frmvarnox::FillMenu()
{
    add_diagram_menu(QStringLiteral("Angular signal"));
    add_diagram_menu(QStringLiteral("Angular speed"));
    // Entry 0 is hidden again once the real entries exist.
    mnuDiagramList[0]->setVisible(false);
}

void frmvarnox::EmptyMenu()
{
    // reset drops every member, so entry 0 is set aside and put back afterwards as the only
    // member.
    QAction* placeholder = mnuDiagramList[0];
    placeholder->setVisible(true);
    mnuDiagramList.for_each([this](int index, QAction* entry) {
        if (index == 0)
            return;
        mnuDiagram->removeAction(entry);
        // deleteLater frees the action once control returns to the event loop, not while a caller
        // may still be using it.
        entry->deleteLater();
    });
    mnuDiagramList.reset(0, 0);
    mnuDiagramList[0] = placeholder;
    mnuDiagram->menuAction()->setVisible(true);
    mnuParameter->menuAction()->setVisible(true);
}

void frmvarnox::add_diagram_menu(const QString& mnuitem)
{
    mnuDiagramList[0]->setVisible(true);
    // Example: with members 0 to 2 the new entry gets index 3, and the array becomes 0 to 3.
    const int index = mnuDiagramList.ubound() + 1;
    QAction* entry = mnuDiagram->addAction(mnuitem);
    entry->setCheckable(true);
    entry->setChecked(true);
    // The array is loaded one member higher, keeping the members it has.
    control_array<QAction> grown(0, index);
    mnuDiagramList.for_each([&grown](int i, QAction* member) { grown[i] = member; });
    grown[index] = entry;
    mnuDiagramList = std::move(grown);
    // Only the new member is wired here; the others are wired already.
    control_array<QAction> added(index, index);
    added[index] = entry;
    on_click(added, this, &frmvarnox::mnuDiagramList_Click);
    mnuDiagramList[0]->setVisible(false);
}

void frmvarnox::add_comment(const QString& str)
{
    // The box keeps its last 60000 characters before each new line. The text
    // is cut only now and then, so a log of countless comments costs no
    // more per comment than a short one: the box is always the last
    // textbox_length_ characters of the text kept.
    const double date = loaded_log.log_date;
    // Each line is stamped with the log's date, not today's, in the system's day or month order.
    const QString date_text =
        format_serial(date, system_date_order() == date_order::day_first ? QStringLiteral("dd/mm/yyyy")
                                                                         : QStringLiteral("mm/dd/yyyy"));
    const QString line = date_text + QLatin1Char(' ') + str + QStringLiteral("\r\n");
    // Example: with textbox_length_ at 60000 and a 40-character line, the length becomes 60040.
    // The buffer then grows until it passes 2*60040+4096 = 124176 characters and is cut to its
    // last 60040.
    textbox_length_ = std::min<qsizetype>(textbox_length_, comment_limit) + line.size();
    textbox_text_ += line;
    if (textbox_text_.size() > 2 * textbox_length_ + 4096)
        textbox_text_ = textbox_text_.right(textbox_length_);
    // The box is redrawn once per event-loop turn, not once per comment.
    if (!textbox_refresh_pending_) {
        textbox_refresh_pending_ = true;
        // Queued once per turn; comments added before it fires only extend the buffer.
        QTimer::singleShot(0, this, [this] { refresh_textbox(); });
    }
}

void frmvarnox::refresh_textbox()
{
    textbox_refresh_pending_ = false;
    QString shown = Textbox_text();
    // CRLF line ends become single newlines, and the last one is dropped so no empty line stands
    // at the foot.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    Textbox->setPlainText(shown);
    // Scrolling and the cursor go to the end, so the newest comment is in view.
    Textbox->verticalScrollBar()->setValue(Textbox->verticalScrollBar()->maximum());
    QTextCursor end = Textbox->textCursor();
    end.movePosition(QTextCursor::End);
    Textbox->setTextCursor(end);
}

void frmvarnox::arrange_channel_checks()
{
    const int n = StripChart->ChannelCount();
    // Returns one top per placed channel and Label1's top, worked out from the check height, the
    // channel count and the frame height in twips.
    const channel_frame_places places =
        arrange_channel_frame(check_height, n, Frame_channel->height() * twips_per_pixel, chart_top, label_foot);
    // The program name keeps to the frame's foot, clear of the channel boxes.
    move_twips(Label1, 120, places.label_top);
    const std::vector<int>& tops = places.tops;
    Check_channel.for_each([&](int i, QCheckBox* box) {
        // Boxes beyond the returned tops are hidden, so a chart with fewer channels than boxes
        // shows only its own. Titles come from the chart.
        if (i < int(tops.size())) {
            place_twips(box, check_left, tops[std::size_t(i)], 1620, check_height);
            box->setText(StripChart->ChannelTitle(i));
            box->setVisible(true);
        } else {
            box->setVisible(false);
        }
    });
}

void frmvarnox::channel_added(int channel_count)
{
    // contains ends the loop at the array's last member, so a chart with more channels than boxes
    // never indexes past it.
    for (int i = 0; i < channel_count && Check_channel.contains(i); ++i) {
        Check_channel[i]->setVisible(true);
        Check_channel[i]->setEnabled(true);
        Check_channel[i]->setChecked(true);
    }
    arrange_channel_checks();
}

void frmvarnox::set_progress_text(const QString& text)
{
    StatusBar_panel1->setText(text);
}

void frmvarnox::set_load_enabled(bool enabled)
{
    mnuload->setEnabled(enabled);
}

void frmvarnox::set_cancel_visible(bool visible)
{
    Cancel->setVisible(visible);
}

void frmvarnox::set_busy_pointer(bool busy)
{
    set_mouse_pointer(busy ? mouse_pointer::hourglass : mouse_pointer::normal);
}

msg_result frmvarnox::message(const QString& text, msg_buttons buttons, const QString& title)
{
    return message_box(text, buttons, title);
}

void frmvarnox::mnuload_Click()
{
    loadfile();
}

void frmvarnox::quit_Click()
{
    unload();
}

void frmvarnox::Cancel_Click()
{
    // Only asks the reader to stop. run_load_step stops the timer once a step no longer reports
    // reading.
    reader_->cancel();
}

void frmvarnox::Check_channel_Click(int index)
{
    const bool on = Check_channel[index]->isChecked();
    StripChart->show_channel(index, on);
}

void frmvarnox::mnuDiagramList_Click(int index)
{
    // Entry 0 and indexes with no member are ignored. A real entry has already toggled its own
    // check mark, which display_polar_data reads later.
    if (QAction* entry = index > 0 ? mnuDiagramList.at_or_null(index) : nullptr)
        debug_trace(entry->text());
}

void frmvarnox::set_simulation(dc_alarm_simulation mode)
{
    // The down entry marks doubled and the up entry marks halved. Afterwards exactly one of the
    // three marks is set, whatever was clicked.
    DC_alm_down->setChecked(mode == dc_alarm_simulation::doubled);
    DC_alm_up->setChecked(mode == dc_alarm_simulation::halved);
    DC_alm_log->setChecked(mode == dc_alarm_simulation::off);
    simulation->setTitle(mode == dc_alarm_simulation::off ? QStringLiteral("Simulation OFF")
                                                          : QStringLiteral("Simulation ON"));
    loaded_log.dc_alarm_sim = mode;
}

void frmvarnox::DC_alm_down_Click()
{
    // The action has already toggled its own check mark when this runs.
    set_simulation(DC_alm_down->isChecked() ? dc_alarm_simulation::doubled : dc_alarm_simulation::off);
}

void frmvarnox::DC_alm_up_Click()
{
    // Clicking an entry that is already checked clears it, which turns the simulation off.
    set_simulation(DC_alm_up->isChecked() ? dc_alarm_simulation::halved : dc_alarm_simulation::off);
}

void frmvarnox::DC_alm_log_Click()
{
    // Always off. If the entry was clicked while checked, its own toggle unchecked it, and
    // set_simulation checks it again.
    set_simulation(dc_alarm_simulation::off);
}

void frmvarnox::Timer_refresh_chart_Timer()
{
    // The timer never redraws the chart. It only raises refresh_chart in loaded_log each second.
    loaded_log.refresh_chart = vb_true;
}

void frmvarnox::display_polar_data(double dat)
{
    shown_moment_ = dat;
    const log_header& header = loaded_log.header;
    // Each begin is paired with the end below, called after the hourglass scope has closed and
    // every diagram has been tried.
    polar_windows_begin(header, frameGeometry());
    {
        hourglass busy(*this);
        // The menu is copied first as caption and check pairs, leaving out entry 0. The loop and
        // legend_row then work on a plain list.
        std::vector<diagram_entry> menu;
        mnuDiagramList.for_each([&menu](int index, QAction* entry) {
            if (index > 0)
                menu.push_back({entry->text(), entry->isChecked()});
        });
        const polar_settings polar = varnox_setup.polar();
        // Each diagram stands alone: one that fails is named in the status
        // bar, and the others are still drawn.
        for (const diagram_entry& entry : menu) {
            if (!entry.checked)
                continue;
            QString why;
            try {
                polar_outcome outcome;
                // Overwritten on every call, so when several records are drawn only the last
                // outcome counts.
                auto draw = [&](const log_record& rec) {
                    outcome = polar_windows_show_record(header, rec, polar, legend_row(menu, rec.name));
                };
                const auto shown = show_polar_at(loaded_log, log_path, dat, entry.caption, draw, &why);
                // A result other than failed replaces why with the drawing's failure, or clears it
                // on success. A failed result or no result keeps what show_polar_at wrote.
                if (shown && *shown != polar_result::failed)
                    why = outcome.ok ? QString() : outcome.failure;
            } catch (const std::exception& e) {
                why = QString::fromLocal8Bit(e.what());
            } catch (...) {
                why = QStringLiteral("unexpected failure");
            }
            if (!why.isEmpty())
                show_failure(entry.caption, why);
        }
    }
    polar_windows_end();
    // Repainted after the polar windows end.
    repaint();
}

void frmvarnox::show_failure(const QString& diagram, const QString& why)
{
    const QString text = diagram + QStringLiteral(" not shown: ") + why;
    debug_trace(text);
    // The status bar holds only the latest failure; every failure also goes to the trace.
    StatusBar_panel1->setText(text);
}

void frmvarnox::display_cursor_to_seltime(const QString& str)
{
    const seltime t = seltime_from_text(str);
    Label_hour->setText(t.labels[0]);
    Label_min->setText(t.labels[1]);
    Label_sec->setText(t.labels[2]);
    // Labels are set before the bars. Each bar set that changes the value runs that bar's handler,
    // which rewrites its label from the bar.
    VScroll_hour->setValue(t.values[0]);
    VScroll_min->setValue(t.values[1]);
    VScroll_sec->setValue(t.values[2]);
}

void frmvarnox::Command_go_Click()
{
    // The time is read from the three labels, not the bars, on the log's date. With no time found,
    // nothing is drawn.
    const auto moment = search_moment(loaded_log.log_date, Label_hour->text(), Label_min->text(), Label_sec->text());
    if (!moment) {
        debug_trace(QStringLiteral("Search: no time in the labels"));
        return;
    }
    display_polar_data(*moment);
}

namespace {
void bar_changed(QScrollBar* bar, QLabel* label, time_bar_change (*change)(int))
{
    // The change function maps the bar value to the value to keep and the label to show. The bar
    // is set only when these differ, and that set runs this again with the new value.
    const time_bar_change c = change(bar->value());
    if (c.value != bar->value())
        bar->setValue(c.value);
    label->setText(c.label);
}
}  // namespace

void frmvarnox::VScroll_hour_Change()
{
    bar_changed(VScroll_hour, Label_hour, hour_bar_change);
}

void frmvarnox::VScroll_min_Change()
{
    bar_changed(VScroll_min, Label_min, minute_bar_change);
}

void frmvarnox::VScroll_sec_Change()
{
    // Seconds use the minute mapping, since both bars run 0 to 60.
    bar_changed(VScroll_sec, Label_sec, minute_bar_change);
}

void frmvarnox::StripChart_cursor_moved()
{
    const int i = StripChart->CursorIndex();
    // A cursor outside the rows, such as a negative index, does nothing.
    if (i < 0 || i >= StripChart->RowCount())
        return;
    const double x = StripChart->RowX(i);
    // The row's x becomes a date serial. It drives the polar display, the time picker and the
    // trace line.
    const double dat = chart_feed::chart_x_to_date(x);
    display_polar_data(dat);
    display_cursor_to_seltime(cursor_time_text(dat));
    debug_trace(cursor_trace(i, x));
}

void frmvarnox::StripChart_toggle_event()
{
    StripChart->setViewMode(!StripChart->ViewMode());
}

void frmvarnox::Textbox_DblClick()
{
    frmstatustext::instance().show_modeless();
}

void frmvarnox::Label1_DblClick()
{
    Frmlog::instance().show_modal(this);
}

bool frmvarnox::print_chart()
{
    StripChart->setPrinterOrientation(1);
    StripChart->setPrinterMarginLeft(0.5);
    StripChart->setPrinterMarginTop(0.5);
    StripChart->setPrinterMarginRight(0.5);
    StripChart->setPrinterMarginBottom(0.5);
    StripChart->ClearPrinterCommentLines();
    StripChart->setPrintShowDialog(true);
    bool printed = false;
    {
        print_colour_scope colours(StripChart->model());
        printed = StripChart->PrintChart();
    }
    // A cancelled print dialog counts as no failure and shows no message. Otherwise the target
    // named is the last print target, else the print-to-file name, else the printer.
    if (!printed && !StripChart->LastPrintCancelled()) {
        QString target = StripChart->LastPrintTarget();
        if (target.isEmpty())
            target = StripChart->PrintToFile().isEmpty() ? QStringLiteral("the printer") : StripChart->PrintToFile();
        message_box(join_lines({QStringLiteral("The chart could not be printed to:"), target}), msg_buttons::ok,
                    title_notification);
    }
    return printed;
}

void frmvarnox::print_Click()
{
    print_chart();
}

void frmvarnox::snapshot_Click()
{
    file_dialog_request request;
    request.kind = file_dialog_request::save;
    request.filter = QStringLiteral("Picture (*.jpg)|*.jpg");
    request.initial_folder = QCoreApplication::applicationDirPath();
    request.owner = this;
    const std::optional<QString> chosen = file_dialog(request);
    if (!chosen || chosen->isEmpty())
        return;
    // The message names the adjusted name, not the one typed in the dialog.
    const QString name = snapshot_file_name(*chosen);
    // Quality 100.
    if (!StripChart->SaveImageToJPEG(name, 100, false))
        message_box(join_lines({QStringLiteral("The picture could not be written:"), name}), msg_buttons::ok,
                    title_notification);
}

void frmvarnox::parameter_Click()
{
    // Setup and information dialogs are shown modal over this window.
    frmParam::instance().show_modal(this);
}

void frmvarnox::setup_diagram_Click()
{
    frmSetupdiagrams::instance().show_modal(this);
}

void frmvarnox::setup_zyl_range_Click()
{
    frmcylsetup::instance().show_modal(this);
}

void frmvarnox::about_Click()
{
    frmSplash::instance().show_modal(this);
}
