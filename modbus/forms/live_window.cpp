/*
 * Builds the shared frame of the live windows from a live_design: four time-resolution options
 * with caption and logo, one tab per slot, a Setup and About menu and a coarse timer whose
 * timeouts call tick. The subclass supplies chart_of, refresh_slot, after_slot and show_setup, and
 * state_.count decides how many slots tick and which charts a resolution change touches.
 * live_setup edits that count with a scroll bar and stores it under the design's count_key.
 * Frm_modsetup and Frm_modsetup_RU bind the dialog to the Varnox and Rudlex designs.
 */
#include "modbus/forms/live_window.h"

#include "app/forms/artwork.h"
#include "app/forms/frmSplash.h"
#include "instruments/strip_chart_model.h"
#include "modbus/modbus_state.h"
#include "platform/number_text.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

namespace lumetrix {

namespace {

constexpr int tabs_top = 960;

}  // namespace

live_window::live_window(const live_design& design, live_slots_state state) : design_(design), state_(state)
{
    setWindowTitle(QString::fromLatin1(design.window_caption));
    set_client_size_twips(design.client_width, design.client_height);
    QWidget* c = client();
    set_back_color(c, live_back_colour);

    frame_resolution =
        add_frame(c, time_resolution_caption, {120, 0, design.client_width - 240, 900}, {.back = live_back_colour});
    // Options sit at a 1080-twip pitch, each label 300 twips right of its option; for i 3 the
    // option is at 3480 and the label at 3780.
    for (int i = 0; i <= 3; ++i) {
        opt_res[i] = add_option(frame_resolution, QString(), {240 + 1080 * i, 420, 255, 255});
        Lbl_opt_res[i] = add_label(frame_resolution, QString(), {540 + 1080 * i, 420, 720, 255});
    }
    Label3 =
        add_label(frame_resolution, QString::fromLatin1(design.window_caption), {4800, 240, design.title_width, 555},
                  {.font = arial(20.25, true), .fore = live_title_colour, .align = Qt::AlignHCenter});
    Image1 = add_picture(frame_resolution, artwork::logo(QSize(twips(2400), twips(600))),
                         {design.client_width - 2760, 200, 2400, 600});

    tabs_ = new QTabWidget(c);
    // The tabs start below the resolution frame, which ends at 900 twips, and leave 60 twips free
    // at the bottom.
    place_twips(tabs_, 120, tabs_top, design.client_width - 240, design.client_height - tabs_top - 60);
    for (int slot = 0; slot < live_slots; ++slot) {
        auto* page = new QWidget;
        set_back_color(page, live_back_colour);
        // Captions are numbered from 1; install_slots later replaces them with slot_caption.
        tabs_->addTab(page, QString::fromLatin1(design.tab_prefix) + QString::number(slot + 1));
    }

    setup = menuBar()->addAction(QStringLiteral("Setup"));
    about = menuBar()->addAction(QStringLiteral("About"));

    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::CoarseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });

    on_click(opt_res, this, &live_window::opt_res_Click);
    on_click(setup, this, &live_window::setup_Click);
    on_click(about, this, &live_window::about_Click);
}

live_window::~live_window() = default;

QWidget* live_window::slot_page(int slot) const
{
    return tabs_->widget(slot);
}

void live_window::add_relay_leds(QWidget* parent, int slot, std::array<relay_row, 3> rows, twips_box first_led,
                                 int label_left, int pitch)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Rows are pitch twips apart, each label 45 twips lower than its LED; with a top of 2000
        // and a pitch of 360 the rows sit at 2000, 2360 and 2720.
        const int top = first_led.top + pitch * int(r);
        iLedRoundX* led = rows[r].led[slot] =
            add_instrument<iLedRoundX>(parent, {first_led.left, top, first_led.width, first_led.height});
        rows[r].label[slot] =
            add_label(parent, QString::fromLatin1(design_.relay_captions[r]), {label_left, top + 45, 1700, 255});
        // Rows 0 and 1 light in the alarm colour, row 1 also takes the design's off colour, and
        // row 2 keeps the LED's defaults.
        if (r < 2)
            led->setActiveColor(relay_alarm_colour);
        if (r == 1)
            led->setInactiveColor(design_.prealarm_off_colour);
    }
}

void live_window::start_resolution()
{
    for (int i = 0; i <= 3; ++i)
        Lbl_opt_res[i]->setText(QString::fromLatin1(resolution_captions[std::size_t(i)]));
    opt_res[0]->setChecked(true);
}

void live_window::read_count()
{
    state_.count = read_live_count(*design_.count_key);
}

void live_window::install_slots()
{
    const int installed = counted_slots(state_.count);
    for (int slot = 0; slot < live_slots; ++slot) {
        // Slots below the count are enabled, but slots above it are never disabled here.
        if (slot < installed)
            state_.enabled[std::size_t(slot)] = true;
        tabs_->setTabText(slot, slot_caption(design_, slot, installed));
    }
}

void live_window::opt_res_Click(int index)
{
    // The span comes from the clicked option's label text, and only the counted slots' charts get
    // the range 0 to span.
    const double span = resolution_span(Lbl_opt_res[index]->text());
    for (int slot = 0; slot < counted_slots(state_.count); ++slot) {
        strip_chart_model& chart = chart_of(slot);
        chart.setXAxisMin(0);
        chart.setXAxisMax(span);
    }
}

void live_window::setup_Click()
{
    show_setup();
}

void live_window::about_Click()
{
    frmSplash::instance().show_modal(this);
}

void live_window::start_timer()
{
    state_.interval = live_refresh_ms;
    timer_->setInterval(state_.interval);
    timer_->start();
}

void live_window::stop_timer()
{
    timer_->stop();
}

void live_window::tick()
{
    // A timeout still pending after unload does nothing.
    if (unloaded())
        return;
    ++ticks_;
    const int counted = counted_slots(state_.count);
    for (int slot = 0; slot < counted; ++slot) {
        if (state_.enabled[std::size_t(slot)])
            refresh_slot(slot);
        // after_slot runs for every counted slot, enabled or not.
        after_slot(slot);
    }
}

void live_window::Form_Unload(int& cancel)
{
    stop_timer();
}

// ---- the number-of-systems dialog ----

live_setup::live_setup(const live_design& design, live_slots_state state) : design_(design), state_(state)
{
    setWindowTitle(QString::fromLatin1(design.setup_caption));
    set_client_size_twips(design.setup_width, design.setup_height);
    QWidget* c = client();
    Label2 = add_label(c, setup_count_label, {120, 120, 2400, 495});
    Text_num_sensors = add_text_box(c, QString(), {2640, 120, 615, 375}, {.align = Qt::AlignRight});
    Text_num_sensors->setReadOnly(true);
    scroll_max_sys = new QScrollBar(Qt::Vertical, c);
    place_twips(scroll_max_sys, 3300, 120, 255, 375);
    // Page step 1 makes a click on the bar's track move the count by one, like the arrows.
    scroll_max_sys->setRange(live_count_min, live_count_max);
    scroll_max_sys->setPageStep(1);
    // Down grows the count, as the design's bar does.
    scroll_max_sys->setInvertedControls(false);
    Cmd_store = add_button(c, store_caption, {120, design.setup_height - 735, 1215, 495});

    connect(scroll_max_sys, &QScrollBar::valueChanged, this, [this] { scroll_max_sys_Change(); });
    on_click(Cmd_store, this, &live_setup::Cmd_store_Click);
    set_dialog_keys(Cmd_store);
}

void live_setup::Form_Load()
{
    // The text is set here as well, because setValue emits no change when the value is already the
    // count.
    Text_num_sensors->setText(QString::number(state_.count));
    scroll_max_sys->setValue(state_.count);
}

void live_setup::scroll_max_sys_Change()
{
    Text_num_sensors->setText(QString::number(scroll_max_sys->value()));
    state_.count = std::int16_t(scroll_max_sys->value());
}

void live_setup::Cmd_store_Click()
{
    // The count is stored before the dialog unloads.
    store_live_count(*design_.count_key, state_.count);
    unload();
}

}  // namespace lumetrix

Frm_modsetup::Frm_modsetup() : window(lumetrix::varnox_live_design, lumetrix::slots_state(lumetrix::varnox_live))
{}

Frm_modsetup_RU::Frm_modsetup_RU() : window(lumetrix::rudlex_live_design, lumetrix::slots_state(lumetrix::rudlex_live))
{}
