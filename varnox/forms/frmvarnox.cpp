#include "varnox/forms/frmvarnox.h"

#include "app/app_state.h"
#include "instruments/iStripChartX.h"
#include "platform/controls.h"
#include "platform/date_time.h"
#include "platform/debug_trace.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "varnox/chart_feed.h"
#include "varnox/tagged_reader.h"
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
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

using namespace lumetrix;

namespace {
// Design positions (twips) of what the layout moves.
constexpr int chart_left = 2040, chart_top = 120;
constexpr int check_left = 120, check_height = 220;
constexpr int comment_limit = 60000;
}  // namespace

frmvarnox::frmvarnox()
{
    set_client_size_twips(14085, 8985);

    Frame_channel = add_frame(client(), QStringLiteral("Channels"), {120, chart_top, 1815, 6285});
    Label1 = add_label(Frame_channel, QStringLiteral("Lumetrix"), {120, 6000, 1500, 240});
    for (int i = Check_channel.lbound(); i <= Check_channel.ubound(); ++i) {
        Check_channel[i] = add_check(Frame_channel, QString(), {check_left, 240 + i * check_height, 1620, check_height});
        Check_channel[i]->hide();
    }
    on_click(Check_channel, this, &frmvarnox::Check_channel_Click);

    StripChart = new iStripChartX(client());
    place_twips(StripChart, chart_left, chart_top, 11925, 6285);

    Textbox = new QPlainTextEdit(client());
    Textbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place_twips(Textbox, chart_left, 6525, 8000, 1455);

    QStatusBar* bar = new QStatusBar(this);
    StatusBar_panel1 = new QLabel(QStringLiteral("no logfile loaded"), bar);
    bar->addWidget(StatusBar_panel1, 1);
    setStatusBar(bar);

    file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuload = file->addAction(QStringLiteral("&Load Varnox/Jilo logfile"));
    quit = file->addAction(QStringLiteral("E&xit"));
    mnuParameter = menuBar()->addMenu(QStringLiteral("& Parameter"));
    parameter = mnuParameter->addAction(QStringLiteral("&Show Parameters"));
    mnuDiagram = menuBar()->addMenu(QStringLiteral("&Polardiagram"));
    mnuDiagramList[0] = mnuDiagram->addAction(QStringLiteral("-"));
    Cancel = menuBar()->addAction(QStringLiteral("&Cancel"));
    simulation = menuBar()->addMenu(QStringLiteral("&Simulation OFF"));
    DC_alm_up = simulation->addAction(QStringLiteral("DC alarm level +1 simulation"));
    DC_alm_down = simulation->addAction(QStringLiteral("DC alarm level --1 simulation"));
    DC_alm_log = simulation->addAction(QStringLiteral("DC alarmlevel simulation OFF"));
    for (QAction* a : {DC_alm_up, DC_alm_down, DC_alm_log})
        a->setCheckable(true);
    on_click(mnuload, this, &frmvarnox::mnuload_Click);
    on_click(quit, this, &frmvarnox::quit_Click);
    on_click(Cancel, this, &frmvarnox::Cancel_Click);
    on_click(DC_alm_up, this, &frmvarnox::DC_alm_up_Click);
    on_click(DC_alm_down, this, &frmvarnox::DC_alm_down_Click);
    on_click(DC_alm_log, this, &frmvarnox::DC_alm_log_Click);

    Timer_refresh_chart = new QTimer(this);
    connect(Timer_refresh_chart, &QTimer::timeout, this, [this] { Timer_refresh_chart_Timer(); });

    reader_ = std::make_unique<tagged_reader>(loaded_log, StripChart->model(), *this);
}

frmvarnox::~frmvarnox() = default;

void frmvarnox::Form_Load()
{
    DC_alm_up->setChecked(false);
    DC_alm_down->setChecked(false);
    DC_alm_log->setChecked(true);
    loaded_log.dc_alarm_sim = 0;

    StripChart->setXAxisMin(0.0);
    StripChart->setYAxisMin(0.0);
    StripChart->setYAxisMax(150.0);
    StripChart->setXAxisDateTimeFormatString(QStringLiteral("hh:nn:ss"));
    StripChart->RemoveAllChannels();

    for (QCheckBox* box : Check_channel)
        box->hide();
    Cancel->setVisible(false);
    mnuDiagram->menuAction()->setVisible(false);
    mnuParameter->menuAction()->setVisible(false);
    loaded_log.abort_load = 0;
    textbox_text_.clear();
    Textbox->clear();

    setWindowTitle(caption_prefix);
    if (start_file.isEmpty())
        return;
    show_modeless();
    debug_trace(QCoreApplication::arguments().join(QLatin1Char(' ')));
    open_logfile(start_file);
}

void frmvarnox::Form_Unload(int& cancel)
{
    // A load in progress is stopped first; the window closes once it has returned.
    if (reader_->loading()) {
        loaded_log.abort_load = vb_true;
        close_after_load_ = true;
        cancel = 1;
    }
}

void frmvarnox::Form_Resize()
{
    arrange_channel_checks();
}

void frmvarnox::open_logfile(const QString& path)
{
    reader_->open_logfile(path);
    if (close_after_load_) {
        close_after_load_ = false;
        unload();
    }
}

void frmvarnox::loadfile()
{
    file_dialog_request request;
    request.kind = file_dialog_request::open;
    request.filter = QStringLiteral("Varnox logfile (*.xlg)|*.xlg|Former logfile (*.log)|*.log");
    request.file_name = last_file_name_;
    request.initial_folder = QCoreApplication::applicationDirPath();
    request.owner = this;
    const std::optional<QString> chosen = file_dialog(request);
    if (!chosen)
        return;
    last_file_name_ = *chosen;
    debug_trace(QStringLiteral("Filename :") + *chosen);
    if (chosen->isEmpty())
        return;
    open_logfile(*chosen);
    // Only a load of the Load command starts the next one with fresh repeat counting.
    loaded_log.last_rec_time.clear();
    loaded_log.same_time_count = 0;
}

void frmvarnox::prepare_load(const QString& path)
{
    start_timer_refresh_chart();
    EmptyMenu();
    textbox_text_.clear();
    Textbox->clear();
    log_path = path;
    setWindowTitle(caption_prefix + QStringLiteral(" - ") + path);
    loaded_log.log_file_length = double(QFileInfo(path).size());
}

void frmvarnox::start_timer_refresh_chart()
{
    Timer_refresh_chart->setInterval(1000);
    Timer_refresh_chart->start();
}

void frmvarnox::EmptyMenu()
{
    QAction* placeholder = mnuDiagramList[0];
    placeholder->setVisible(true);
    mnuDiagramList.for_each([this](int index, QAction* entry) {
        if (index == 0)
            return;
        mnuDiagram->removeAction(entry);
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
    if (textbox_text_.size() > comment_limit)
        textbox_text_ = textbox_text_.right(comment_limit);
    const double date = loaded_log.log_date;
    const QString date_text =
        format_serial(date, system_date_order() == date_order::day_first ? QStringLiteral("dd/mm/yyyy")
                                                                          : QStringLiteral("mm/dd/yyyy"));
    textbox_text_ += date_text + QLatin1Char(' ') + str + QStringLiteral("\r\n");
    // The box is redrawn once per event-loop turn, not once per comment.
    if (!textbox_refresh_pending_) {
        textbox_refresh_pending_ = true;
        QTimer::singleShot(0, this, [this] { refresh_textbox(); });
    }
}

void frmvarnox::refresh_textbox()
{
    textbox_refresh_pending_ = false;
    QString shown = textbox_text_;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    Textbox->setPlainText(shown);
    Textbox->verticalScrollBar()->setValue(Textbox->verticalScrollBar()->maximum());
    QTextCursor end = Textbox->textCursor();
    end.movePosition(QTextCursor::End);
    Textbox->setTextCursor(end);
}

void frmvarnox::arrange_channel_checks()
{
    const int n = StripChart->ChannelCount();
    const std::vector<int> tops =
        channel_check_tops(check_height, n, Frame_channel->height() * twips_per_pixel, chart_top);
    Check_channel.for_each([&](int i, QCheckBox* box) {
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
    loaded_log.abort_load = vb_true;
}

void frmvarnox::Check_channel_Click(int index)
{
    const bool on = Check_channel[index]->isChecked();
    StripChart->SetChannelActive(index, on);
    StripChart->SetChannelVisible(index, on);
}

void frmvarnox::mnuDiagramList_Click(int index)
{
    if (QAction* entry = index > 0 ? mnuDiagramList.at_or_null(index) : nullptr)
        debug_trace(entry->text());
}

void frmvarnox::set_simulation(std::int16_t mode)
{
    DC_alm_down->setChecked(mode == 1);
    DC_alm_up->setChecked(mode == 2);
    DC_alm_log->setChecked(mode == 0);
    simulation->setTitle(mode == 0 ? QStringLiteral("Simulation OFF") : QStringLiteral("Simulation ON"));
    loaded_log.dc_alarm_sim = mode;
}

void frmvarnox::DC_alm_down_Click()
{
    // The action has already toggled its own check mark when this runs.
    set_simulation(DC_alm_down->isChecked() ? 1 : 0);
}

void frmvarnox::DC_alm_up_Click()
{
    set_simulation(DC_alm_up->isChecked() ? 2 : 0);
}

void frmvarnox::DC_alm_log_Click()
{
    set_simulation(0);
}

void frmvarnox::Timer_refresh_chart_Timer()
{
    loaded_log.refresh_chart = vb_true;
}
