/*
 * Builds and drives one log viewer window for either the Rudlex or the Zentor system; the system
 * is fixed when the viewer is made. build_controls creates the gauges, strip chart, sensor and
 * value check boxes and scale options once, and wires them to the click handlers. load_command
 * asks for a file and hands it to load_procedure, which resets the window and calls
 * DisplayFileData; that reads the log through a column_log_reader, which asks window_host for the
 * current controls between lines. Until a file is loaded the handlers address chart channels
 * through default_channel; once file_mode is set they go through load_layout, which the reader
 * filled. unload_command and unload_tail return the controls to their design state.
 */
#include "sensorlogs/sensor_viewer.h"

#include "app/app_state.h"
#include "instruments/iLedRectangleX.h"
#include "instruments/iLinearGaugeX.h"
#include "instruments/iStripChartX.h"
#include "platform/event_loop.h"
#include "platform/file_dialog.h"
#include "platform/form.h"
#include "platform/message_box.h"
#include "platform/number_text.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>

namespace lumetrix {

namespace {

// Colours are packed with red in the low byte: zentor_gauge_scale's red, yellow, green bands are
// 0xFF, 0xFFFF and 0x8000.
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t light_grey = 0xC0C0C0;

// Design colours of pointer 0 of each gauge: they become the sensor colours.
constexpr std::uint32_t rudlex_design_colours[16] = {0xFF0000, 0xFF00, 0xFF,     0xFFFF,   0x4080FF, 0x8080,
                                                     0x800080, 0xFF00FF, 0x404080, 0x0,      0xFFFF00, 0xFF8000,
                                                     0x80,     0x8000,   0x808040, 0x804000};
// Entry g colours gauge g and, through load_handler_steps, sensor g+1 and its LED.
constexpr std::uint32_t zentor_design_colours[6] = {0xFFFF00, 0xFF00, 0x3E3EFF, 0xFF2D96, 0xFFFF, 0x29983};

// Value v takes entry v-1; load_handler_steps writes these captions into the chart check boxes and
// gauge options on every load.
const char* const rudlex_chart_captions[8] = {"Opacity",          "OMC rel. to Alarmlevel", "Reference /10",
                                              "Temperature deg.", "Oilmist 1/10 mg/l",      "Transmission /10",
                                              "Value 7",          "Value 8"};
const char* const rudlex_gauge_captions[8] = {"Opacity",          "OMC rel. to Alarmlevel", "Reference /10",
                                              "Temperature deg.", "Oilmist mg/l",           "Transmission /10",
                                              "Temperature 1/10 deg.", "Temperature deviation"};
const char* const zentor_chart_captions[5] = {"Oil Quality", "Oil Temperature", "Loss factor %", "TDN number / 10",
                                              "Ambient Temperature"};
const char* const zentor_gauge_captions[5] = {"Oil Quality", "Oil Temperature", "Loss factor %", "TDN number",
                                              "Ambient Temperature"};

// How the Zentor gauges look for one displayed quantity: set_gauge_quantity gives every gauge this
// pointer and minimum, and scale_option is the OptionScaleGauge index it checks the first time
// that quantity is chosen.
struct gauge_quantity_look {
    std::uint32_t pointer_colour;
    int pointer_style;
    double position_min;
    int scale_option;
};
// Indexed by quantity 1..5; entry 0 is never read because set_gauge_quantity rejects k < 1.
// Example: quantity 3 (Loss factor) gives pointer 0xC0C000 in style 3, minimum -10, and scale
// option 2 (end at 150).
constexpr gauge_quantity_look zentor_quantity_looks[6] = {
    {0, 0, 0, 0}, {0, 0, -2, 1}, {0xC0C000, 3, -10, 2}, {0, 0, -20, 3}, {0, 0, 0, 4}, {0x808000, 3, -10, 2},
};

// The Zentor gauges' scale: 0..1200 with red, yellow, green, yellow, red bands.
void zentor_gauge_scale(iLinearGaugeX* gauge)
{
    gauge->setPointerStyle(0);
    gauge->setPositionMax(1200);
    gauge->setTickMajorCount(11);
    gauge->setTickMinorCount(6);
    gauge->setSectionCount(5);
    // The band ends cut 0..1200 into 0..280, 280..400, 400..1040, 1040..1120 and 1120..1200; entry
    // 4 of the scales in OptionScaleGauge_Click sets the same bands.
    gauge->setSectionEnd1(280);
    gauge->setSectionEnd2(400);
    gauge->setSectionEnd3(1040);
    gauge->setSectionEnd4(1120);
    gauge->setSectionColor1(0xFF);
    gauge->setSectionColor2(0xFFFF);
    gauge->setSectionColor3(0x8000);
    gauge->setSectionColor4(0xFFFF);
    gauge->setSectionColor5(0xFF);
}
}  // namespace

// Returns the Y range and the major and minor tick counts for chart scale option n. Any n other
// than 1 or 2, including 3, gives the widest range. Example: Zentor n = 2 gives -20..50 with 15
// major ticks, 14 gaps of 5 units; Zentor n = 3 gives -30..150 with 19 major ticks, one every 10.
chart_scale chart_scale_option(sensor_system system, int n)
{
    if (system == sensor_system::rudlex) {
        switch (n) {
        case 1: return {0, 10, 11, 4};
        case 2: return {0, 50, 11, 4};
        default: return {0, 150, 7, 4};
        }
    }
    switch (n) {
    case 1: return {-10, 10, 11, 4};
    case 2: return {-20, 50, 15, 4};
    default: return {-30, 150, 19, 3};
    }
}

// The window as the reader sees it between lines.
class sensor_viewer::window_host : public reader_host {
public:
    // The form is held by QPointer so read_controls can tell that the window was destroyed while a
    // reading ran.
    explicit window_host(sensor_viewer& viewer) : viewer_(viewer), window_(&viewer.window_) {}

    // The reader calls this between lines. If the form is gone it only sets abandon and leaves
    // every other field as it was.
    void read_controls(reader_controls& c) override
    {
        if (!window_) {
            c.abandon = true;
            return;
        }
        // Cleared first so slot 0 and any slot above sensors() read as unchecked; sensor slots are
        // 1-based.
        c.sensor_checked.fill(false);
        for (int s = 1; s <= viewer_.sensors(); ++s)
            c.sensor_checked[s] = viewer_.CheckShow[s]->isChecked();
        // A window closed during a turn stops the reading like the Stop command.
        c.stop_loading = viewer_.stop_loading != 0 || window_->unloaded();
        c.swap_day_month = viewer_.swap_day_month != 0;
    }
    void append_event_text(const QString& text) override
    {
        QPlainTextEdit* box = viewer_.Txt_event;
        // Moving to the end before inserting keeps the text after earlier events even if the user
        // clicked inside the box, and moving again afterwards keeps the newest line in view.
        box->moveCursor(QTextCursor::End);
        box->insertPlainText(text);
        box->moveCursor(QTextCursor::End);
    }

private:
    sensor_viewer& viewer_;
    QPointer<form> window_;
};

// All controls exist from construction on; every later method indexes them without checking.
sensor_viewer::sensor_viewer(sensor_system system, form& window) : system_(system), window_(window)
{
    build_controls();
}

sensor_viewer::~sensor_viewer() = default;

// Positions are in twips through place_twips. OptionDisplayGauge, OptionScaleGauge, CheckShow,
// CheckChartDisplay and OptionScaleChart are 1-based with a null slot 0. The gauge, text and LED
// vectors are 0-based. Label3 is 1-based for Rudlex and 0-based for Zentor.
void sensor_viewer::build_controls()
{
    const bool rudlex = system_ == sensor_system::rudlex;
    const int n = sensors();
    const int v_count = values();
    QWidget* client = window_.client();
    window_.set_client_size_twips(19080, rudlex ? 10695 : 9720);

    // File menu.
    MenueFile = window_.menuBar()->addMenu(QStringLiteral("&File"));
    // The two systems list the commands in different orders. Stop stays disabled for both until
    // load_procedure, and the Zentor Unload also stays disabled until a load has succeeded.
    MenueFileLoad = MenueFile->addAction(rudlex ? QStringLiteral("Load Rudlex/Pexa logfile") : QStringLiteral("Load"));
    if (rudlex) {
        MenueFileStop = MenueFile->addAction(QStringLiteral("Stop logfile loading"));
        MenueFileUnload = MenueFile->addAction(QStringLiteral("Unload logfile"));
        MenueFileSwap = MenueFile->addAction(QStringLiteral("Swap Month-Day"));
    } else {
        MenueFileSwap = MenueFile->addAction(QStringLiteral("Swap Month-Day"));
        MenueFileUnload = MenueFile->addAction(QStringLiteral("Unload"));
        MenueFileStop = MenueFile->addAction(QStringLiteral("Stop Loading"));
        MenueFileUnload->setEnabled(false);
    }
    MenueFileStop->setEnabled(false);
    // Checkable so swap_command can show swap_day_month as a check mark.
    MenueFileSwap->setCheckable(true);
    MenueFileExit = MenueFile->addAction(QStringLiteral("Exit"));

    // Gauges on the first tab.
    SSTab1 = new QTabWidget(client);
    auto* gauge_page = new QWidget;
    SSTab1->addTab(gauge_page, rudlex ? QStringLiteral("Sensor Gauges ") : QStringLiteral("Sensor Gauges"));
    Frame3 = new QGroupBox(rudlex ? QString() : QStringLiteral("Sensor Gauges"), gauge_page);
    const int gauge_height = rudlex ? 3015 : 6135;
    const int gauge_top = rudlex ? 240 : 360;
    const int text_top = rudlex ? 3360 : 6600;
    if (rudlex) {
        place_twips(SSTab1, 120, 120, 18855, 4860);
        place_twips(Frame3, 60, 60, 18615, 3855);
    } else {
        place_twips(SSTab1, 0, 75, 8445, 8175);
        place_twips(Frame3, 120, 360, 8175, 7695);
    }
    for (int g = 0; g < n; ++g) {
        auto* gauge = new iLinearGaugeX(Frame3);
        // Gauges sit 960 twips apart: gauge g = 2 starts at 120 + 1920 = 2040.
        place_twips(gauge, 120 + 960 * g, gauge_top, 855, gauge_height);
        gauge->setPointerColor(rudlex ? rudlex_design_colours[g] : zentor_design_colours[g]);
        gauge->setPointerStyle(rudlex ? 3 : 0);
        gauge->setBackGroundColor(white);
        iLinearGaugeX1.push_back(gauge);
        auto* text = new QLineEdit(Frame3);
        place_twips(text, 120 + 960 * g, text_top, 855, 315);
        TextGauge.push_back(text);
    }

    // Value shown by the gauges and the gauge scale, right of the gauges.
    auto* frame_display = new QGroupBox(QStringLiteral("Gauges displayed values"), Frame3);
    auto* frame_scale = new QGroupBox(QStringLiteral("Gauges scale"), Frame3);
    // Just right of the last gauge. For six gauges, as the Zentor loops below use, this is 120 +
    // 5760 + 60 = 5940.
    const int options_left = 120 + 960 * n + 60;
    const int step = rudlex ? 270 : 300;
    place_twips(frame_display, options_left, 120, rudlex ? 2835 : 2040, step * v_count + 300);
    const int scale_options = rudlex ? 3 : 4;
    // The scale frame starts 180 twips below the bottom of the display frame, whose height is one
    // step per value plus 300.
    place_twips(frame_scale, options_left, step * v_count + 480, rudlex ? 2835 : 2040, step * scale_options + 300);
    if (!rudlex)
        frame_scale->setEnabled(false);  // the program chooses the Zentor gauge scale
    // v_count + 1 slots so value v sits at index v.
    OptionDisplayGauge.assign(static_cast<std::size_t>(v_count + 1), nullptr);
    for (int v = 1; v <= v_count; ++v) {
        auto* option = new QRadioButton(frame_display);
        place_twips(option, 120, 240 + step * (v - 1), rudlex ? 2655 : 1860, 270);
        OptionDisplayGauge[static_cast<std::size_t>(v)] = option;
    }
    OptionScaleGauge.assign(static_cast<std::size_t>(scale_options + 1), nullptr);
    for (int k = 1; k <= scale_options; ++k) {
        auto* option = new QRadioButton(frame_scale);
        place_twips(option, 120, 240 + step * (k - 1), rudlex ? 2655 : 1860, 270);
        OptionScaleGauge[static_cast<std::size_t>(k)] = option;
    }
    static const char* const rudlex_scale_captions[3] = {"   0......10", "   0......50", "   0.....150"};
    static const char* const zentor_scale_captions[4] = {"end  ->     22", "end  ->   150", "end  ->   250",
                                                         "end  -> 1200"};
    for (int k = 1; k <= scale_options; ++k)
        OptionScaleGauge[static_cast<std::size_t>(k)]->setText(
            QString::fromLatin1(rudlex ? rudlex_scale_captions[k - 1] : zentor_scale_captions[k - 1]));

    // The chart with the sensor row, value boxes, chart scale and events.
    Frame1 = new QGroupBox(QStringLiteral("XY graph"), client);
    iStripChartX1 = new iStripChartX(Frame1);
    if (rudlex) {
        place_twips(Frame1, 120, 5040, 18855, 5535);
        place_twips(iStripChartX1, 120, 240, 18615, 3615);
    } else {
        place_twips(Frame1, 8520, 120, 10485, 8085);
        place_twips(iStripChartX1, 120, 360, 10215, 6645);
    }
    const int row_top = rudlex ? 3900 : 7080;
    CheckShow.assign(static_cast<std::size_t>(n + 1), nullptr);
    // Rudlex keeps a spare slot 0 and files label s at s; Zentor files it at s - 1.
    // grey_absent_gauges and unload_command repeat this split.
    Label3.assign(static_cast<std::size_t>(rudlex ? n + 1 : n), nullptr);
    for (int s = 1; s <= n; ++s) {
        // Rudlex columns line up with the gauges 960 apart; Zentor columns are 1500 apart.
        const int left = 120 + (rudlex ? 960 : 1500) * (s - 1);
        auto* box = new QCheckBox(Frame1);
        place_twips(box, left, row_top, 255, 255);
        // These boxes are checked before the toggled connections below, so building them never
        // runs CheckShow_Click.
        box->setChecked(true);
        CheckShow[static_cast<std::size_t>(s)] = box;
        auto* label = new QLabel(QString::number(s), Frame1);
        place_twips(label, left + 270, row_top, 300, 255);
        Label3[static_cast<std::size_t>(rudlex ? s : s - 1)] = label;
        auto* led = new iLedRectangleX(Frame1);
        place_twips(led, left + 600, row_top + 30, 195, 195);
        iLedRectangleX1.push_back(led);
    }
    CheckChartDisplay.assign(static_cast<std::size_t>(v_count + 1), nullptr);
    for (int v = 1; v <= v_count; ++v) {
        auto* box = new QCheckBox(Frame1);
        place_twips(box, 120 + (rudlex ? 2300 : 2050) * (v - 1), row_top + 360, rudlex ? 2250 : 2000, 285);
        CheckChartDisplay[static_cast<std::size_t>(v)] = box;
    }
    if (rudlex) {
        // Rudlex starts with value 1 unchecked and values 2..8 checked; Zentor starts with only
        // values 2 and 4 checked.
        for (int v = 1; v <= 8; ++v)
            CheckChartDisplay[static_cast<std::size_t>(v)]->setChecked(v != 1);
        // Values 7 and 8 are charted at every load for the COT diagrams; the
        // user never sees their boxes.
        CheckChartDisplay[7]->setVisible(false);
        CheckChartDisplay[8]->setVisible(false);
    } else {
        CheckChartDisplay[2]->setChecked(true);
        CheckChartDisplay[4]->setChecked(true);
    }
    auto* frame_chart_scale = new QGroupBox(Frame1);
    place_twips(frame_chart_scale, rudlex ? 13980 : 120, rudlex ? row_top + 720 : row_top + 720, 4500,
                rudlex ? 600 : 280);
    // Four slots for options 1..3.
    OptionScaleChart.assign(4, nullptr);
    static const char* const rudlex_chart_scale[3] = {"   0......10", "   0......50", "   0.....150"};
    static const char* const zentor_chart_scale[3] = {"-10......10", "-20......50", "-30......150"};
    for (int k = 1; k <= 3; ++k) {
        auto* option = new QRadioButton(
            QString::fromLatin1(rudlex ? rudlex_chart_scale[k - 1] : zentor_chart_scale[k - 1]), frame_chart_scale);
        place_twips(option, 60 + 1480 * (k - 1), 60, 1450, 255);
        OptionScaleChart[static_cast<std::size_t>(k)] = option;
    }
    // The event box sits inside the chart frame for Rudlex and directly on the client area for
    // Zentor.
    Txt_event = new QPlainTextEdit(rudlex ? static_cast<QWidget*>(Frame1) : client);
    Txt_event->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (rudlex) {
        place_twips(Txt_event, 120, row_top + 720, 13700, 840);
    } else {
        place_twips(Txt_event, 2400, 8400, 10000, 1200);
        Lbl_mode = new QLabel(QStringLiteral("no data"), client);
        place_twips(Lbl_mode, 120, 8400, 2200, 300);
    }

    // Design selections.
    OptionScaleChart[3]->setChecked(true);
    OptionScaleGauge[static_cast<std::size_t>(rudlex ? 3 : 4)]->setChecked(true);
    OptionDisplayGauge[static_cast<std::size_t>(rudlex ? 2 : 4)]->setChecked(true);

    // The form is the context object, so these connections end when the form is destroyed.
    QObject::connect(MenueFileLoad, &QAction::triggered, &window_, [this] { MenueFileLoad_Click(); });
    QObject::connect(MenueFileStop, &QAction::triggered, &window_, [this] { MenueFileStop_Click(); });
    QObject::connect(MenueFileSwap, &QAction::triggered, &window_, [this] { MenueFileSwap_Click(); });
    QObject::connect(MenueFileUnload, &QAction::triggered, &window_, [this] { MenueFileUnload_Click(); });
    QObject::connect(MenueFileExit, &QAction::triggered, &window_, [this] { MenueFileExit_Click(); });

    // Handlers run when a state really changes, by the user or the program.
    for (int s = 1; s <= n; ++s)
        QObject::connect(CheckShow[static_cast<std::size_t>(s)], &QCheckBox::toggled, &window_,
                         [this, s] { CheckShow_Click(s); });
    for (int v = 1; v <= v_count; ++v)
        QObject::connect(CheckChartDisplay[static_cast<std::size_t>(v)], &QCheckBox::toggled, &window_,
                         [this, v] { CheckChartDisplay_Click(v); });
    // toggled fires for the option losing its check too, so the on flag lets only the newly
    // checked option apply its scale.
    for (int k = 1; k <= 3; ++k)
        QObject::connect(OptionScaleChart[static_cast<std::size_t>(k)], &QRadioButton::toggled, &window_,
                         [this, k](bool on) {
                             if (on)
                                 OptionScaleChart_Click(k);
                         });
    for (int k = 1; k <= scale_options; ++k)
        QObject::connect(OptionScaleGauge[static_cast<std::size_t>(k)], &QRadioButton::toggled, &window_,
                         [this, k](bool on) {
                             if (on)
                                 OptionScaleGauge_Click(k);
                         });
}

QString sensor_viewer::idle_caption() const { return caption_prefix; }

// Alternating description and pattern entries separated by "|", passed as the open dialog's
// filter.
QString sensor_viewer::file_filter() const
{
    return system_ == sensor_system::rudlex ? QStringLiteral("Rudlex logfile (*.rlg)|*.rlg|Former logfile (*.log)|*.log")
                                            : QStringLiteral("Zentor logfile (*.zlg)|*.zlg|Former logfile (*.log)|*.log");
}

// Applies chart option 3 and the widest gauge scale, the same as the design selections: Rudlex
// gauges run 0..150 with 7 major and 4 minor ticks, as in OptionScaleGauge_Click(3); Zentor gauges
// get the 0..1200 bands of scale 4.
void sensor_viewer::apply_load_scales()
{
    const bool rudlex = system_ == sensor_system::rudlex;
    iStripChartX* chart = iStripChartX1;
    const chart_scale scale = chart_scale_option(system_, 3);
    chart->SetYAxisRange(scale.min, scale.max);
    chart->setYAxisTickMajorCount(scale.major);
    chart->setYAxisTickMinorCount(scale.minor);
    for (iLinearGaugeX* gauge : iLinearGaugeX1) {
        if (rudlex) {
            gauge->setPositionMax(150);
            gauge->setTickMajorCount(7);
            gauge->setTickMinorCount(4);
        } else {
            zentor_gauge_scale(gauge);
        }
    }
}

// Returns the window to a freshly loaded state: empties the chart, takes each sensor colour from
// its gauge's pointer 0, recreates the default channels, rewrites the captions, re-enables the
// boxes, applies the load scales and then switches the channels to match the check boxes.
void sensor_viewer::load_handler_steps()
{
    const bool rudlex = system_ == sensor_system::rudlex;
    window_.setWindowTitle(caption_prefix);
    strip_chart_model& chart = *iStripChartX1;
    chart.ClearData();
    chart.RemoveAllChannels();
    for (int s = 1; s <= sensors(); ++s) {
        iLinearGaugeX* gauge = iLinearGaugeX1[static_cast<std::size_t>(s - 1)];
        // The colour comes from the gauge pointer, so the pointer must hold the sensor colour at
        // this point; the Zentor unload restores the pointers from sensor_colors for this reason.
        sensor_colors[static_cast<std::size_t>(s - 1)] = static_cast<std::int32_t>(gauge->Pointers(0).Color());
        iLedRectangleX* led = iLedRectangleX1[static_cast<std::size_t>(s - 1)];
        led->setActiveColor(static_cast<std::uint32_t>(sensor_colors[static_cast<std::size_t>(s - 1)]));
        if (rudlex)
            led->setActive(false);
    }
    add_default_channels(chart, system_, sensor_colors);
    for (int v = 1; v <= values(); ++v) {
        CheckChartDisplay[static_cast<std::size_t>(v)]->setText(
            QString::fromLatin1(rudlex ? rudlex_chart_captions[v - 1] : zentor_chart_captions[v - 1]));
        OptionDisplayGauge[static_cast<std::size_t>(v)]->setText(
            QString::fromLatin1(rudlex ? rudlex_gauge_captions[v - 1] : zentor_gauge_captions[v - 1]));
    }
    for (int k = 1; k <= 3; ++k)
        OptionScaleGauge[static_cast<std::size_t>(k)]->setVisible(true);
    for (int v = 1; v <= values(); ++v) {
        if (rudlex)
            OptionDisplayGauge[static_cast<std::size_t>(v)]->setEnabled(true);
        else
            OptionDisplayGauge[static_cast<std::size_t>(v)]->setVisible(true);
        CheckChartDisplay[static_cast<std::size_t>(v)]->setEnabled(true);
    }
    for (int s = 1; s <= sensors(); ++s)
        CheckShow[static_cast<std::size_t>(s)]->setEnabled(true);
    apply_load_scales();
    // For an unchecked value every sensor's channel is switched off. For a checked value only
    // checked sensors are switched on, and unchecked sensors' channels stay as they were.
    for (int v = 1; v <= values(); ++v) {
        const bool shown = CheckChartDisplay[static_cast<std::size_t>(v)]->isChecked();
        for (int s = 1; s <= sensors(); ++s)
            if (!shown || CheckShow[static_cast<std::size_t>(s)]->isChecked()) {
                chart.SetChannelActive(default_channel(system_, s, v), shown);
                chart.SetChannelVisible(default_channel(system_, s, v), shown);
            }
    }
}

// Returns false both when a reading already runs, with reading_ left true, and when the file could
// not be read, with reading_ cleared. load_procedure tells the two apart by reading_.
bool sensor_viewer::DisplayFileData()
{
    if (reading_)
        return false;
    reading_ = true;
    read_error_.clear();
    const bool rudlex = system_ == sensor_system::rudlex;

    // A snapshot of the boxes for prepare; the sensor boxes are read again before each line
    // through window_host.
    value_flags value_checked{};
    for (int v = 1; v <= values(); ++v)
        value_checked[v] = CheckChartDisplay[static_cast<std::size_t>(v)]->isChecked();
    sensor_flags sensor_checked{};
    for (int s = 1; s <= sensors(); ++s)
        sensor_checked[s] = CheckShow[static_cast<std::size_t>(s)]->isChecked();

    window_host host(*this);
    column_log_reader reader(system_, *iStripChartX1, host);
    // prepare fills load_layout. On failure only reading_, read_error_ and the summary change; the
    // mouse pointer has not been touched yet.
    if (!reader.prepare(log_file_name, value_checked, sensor_checked, sensor_colors, load_layout)) {
        read_error_ = reader.error();
        last_reading_ = reader.summary();
        reading_ = false;
        return false;
    }
    // Saved so the user's pointer comes back after the hourglass.
    const mouse_pointer pointer_before = window_.current_mouse_pointer();
    window_.set_mouse_pointer(mouse_pointer::hourglass);

    // The window's side of the layout: the gauges show the first charted
    // value; boxes without a channel are disabled.
    if (load_layout.first_charted_value > 0) {
        if (rudlex)
            OptionDisplayGauge[static_cast<std::size_t>(load_layout.first_charted_value)]->setChecked(true);
        else
            set_gauge_quantity(load_layout.first_charted_value);
    }
    // Value boxes are disabled only when at least one sensor is shown.
    if (load_layout.shown_sensors > 0)
        for (int v = 1; v <= values(); ++v)
            if (!load_layout.quantity_charted[v]) {
                CheckChartDisplay[static_cast<std::size_t>(v)]->setEnabled(false);
                OptionDisplayGauge[static_cast<std::size_t>(v)]->setEnabled(false);
            }
    for (int s = 1; s <= sensors(); ++s)
        if (!load_layout.sensor_visible[s])
            CheckShow[static_cast<std::size_t>(s)]->setEnabled(false);

    // The reading can run for a long time with the window open to the user, who may close it.
    const QPointer<form> alive(&window_);
    const reader_summary summary = reader.read();
    // No member is touched after this point, so reading_, the mouse pointer and the summary are
    // left as they were.
    if (!alive)
        return false;  // the window is gone with everything in it
    last_reading_ = summary;

    // Values 7 and 8 stay charted for the COT diagrams but hidden.
    if (rudlex) {
        CheckChartDisplay[7]->setChecked(false);
        CheckChartDisplay[8]->setChecked(false);
    }
    // Uses max_nrsens as it stands after the reading has seen the log's parameter records.
    grey_absent_gauges();
    window_.set_mouse_pointer(pointer_before);
    reading_ = false;
    // A read error is reported only after the window has been restored, so the caller gets a
    // usable window either way.
    if (last_reading_.read_error) {
        read_error_ = last_reading_.error;
        return false;
    }
    return true;
}

// Greys every gauge from index max_nrsens to the last one and unchecks and disables its sensor
// box. Example: a log whose records give four sensors leaves gauges 0..3 alone and greys gauge 4
// onward, with CheckShow[5] onward. A max_nrsens of 0 or below greys every gauge.
void sensor_viewer::grey_absent_gauges()
{
    const bool rudlex = system_ == sensor_system::rudlex;
    // A negative count is clamped to 0 so the index never goes below the first gauge.
    for (int g = std::max<int>(max_nrsens, 0); g < sensors(); ++g) {
        iLinearGaugeX* gauge = iLinearGaugeX1[static_cast<std::size_t>(g)];
        if (!rudlex)
            gauge->setSectionCount(1);
        gauge->setSectionColor1(white);
        gauge->setTickLabelColor(light_grey);
        gauge->setTickMajorColor(light_grey);
        gauge->setTickMinorColor(light_grey);
        if (!rudlex)
            gauge->setPointerColor(white);
        QLineEdit* text = TextGauge[static_cast<std::size_t>(g)];
        text->setEnabled(false);
        if (!rudlex)
            text->clear();
        Label3[static_cast<std::size_t>(rudlex ? g + 1 : g)]->setEnabled(false);
        QCheckBox* box = CheckShow[static_cast<std::size_t>(g + 1)];
        box->setChecked(false);
        box->setEnabled(false);
    }
}

// selected is true for a Zentor load from the menu and restores all six Zentor gauges first;
// startup marks the Zentor log as loaded after a successful read. file_mode is set before reading
// so the handlers use load_layout from here on.
void sensor_viewer::load_procedure(bool selected, bool startup)
{
    const bool rudlex = system_ == sensor_system::rudlex;
    file_mode = vb_true;
    window_.setWindowTitle(caption_prefix + (rudlex ? QStringLiteral("Rudlex/Pexa  ") : QStringLiteral("Zentor  "))
                           + QStringLiteral(" *** Loaded File:") + log_file_name + QStringLiteral("  ***"));
    MenueFileStop->setEnabled(true);
    if (selected)
        MenueFileUnload->setEnabled(false);
    stop_loading = vb_false;
    iStripChartX1->SetXAxisRange(0.0, 0.5);
    // OptionScaleChart_Click is called directly because setChecked emits no toggled when option 3
    // is already checked.
    OptionScaleChart[3]->setChecked(true);
    OptionScaleChart_Click(3);
    Txt_event->clear();
    if (!rudlex) {
        Lbl_mode->setStyleSheet(QStringLiteral("color: #ff0000"));
        Lbl_mode->setText(QStringLiteral("Zentor file mode"));
    }
    // Undoes the greying a previous Zentor log may have left on all six gauges.
    if (selected && !rudlex) {
        for (int s = 1; s <= 6; ++s) {
            QCheckBox* box = CheckShow[static_cast<std::size_t>(s)];
            box->setChecked(true);
            box->setEnabled(true);
            iLinearGaugeX* gauge = iLinearGaugeX1[static_cast<std::size_t>(s - 1)];
            zentor_gauge_scale(gauge);
            gauge->setTickLabelColor(0);
            gauge->setTickMajorColor(0);
            gauge->setTickMinorColor(0);
            // set_gauge_quantity can have lowered the minimum to -2, -10 or -20.
            gauge->setPositionMin(0);
            reset_gauge(s - 1);
            QLineEdit* text = TextGauge[static_cast<std::size_t>(s - 1)];
            text->setEnabled(true);
            text->clear();
            Label3[static_cast<std::size_t>(s - 1)]->setEnabled(true);
        }
        Frame3->setTitle(QStringLiteral("Sensor Gauge"));
    }

    // DisplayFileData can end with the window destroyed.
    const QPointer<form> alive(&window_);
    const bool read = DisplayFileData();
    if (!alive)
        return;
    if (!read) {
        // Here DisplayFileData refused because of its reentry guard, not because of a read
        // failure.
        if (reading_)
            return;  // a reading already runs in this window: it goes on
        // The reading failed: say so and leave the window ready for another load.
        if (!window_.unloaded()) {
            message_box(join_lines({QStringLiteral("The logfile could not be read:"), log_file_name, read_error_}),
                        msg_buttons::ok, title_warning);
            MenueFileLoad->setEnabled(true);
            MenueFileStop->setEnabled(false);
            window_.setWindowTitle(idle_caption());
        }
        return;
    }
    // After a successful read Load stays disabled, so a second log has to be preceded by Unload.
    MenueFileStop->setEnabled(false);
    MenueFileLoad->setEnabled(false);
    if (!rudlex)
        MenueFileUnload->setEnabled(true);
    if (startup && !rudlex)
        log_loaded = 1;
}

// The cursor read-out flag is set before the dialog opens. Cancelling the dialog leaves an empty
// name, and nothing is loaded.
void sensor_viewer::load_command()
{
    // A second load while one is reading would pull the chart from under it.
    if (reading_)
        return;
    log_loaded = 1;
    file_dialog_request request;
    request.kind = file_dialog_request::open;
    request.filter = file_filter();
    request.file_name = QString();
    request.owner = &window_;
    log_file_name = file_dialog(request).value_or(QString());
    if (!log_file_name.isEmpty())
        load_procedure(system_ == sensor_system::zentor, false);
}

// The flag reaches the reader through read_controls at the next line, so the reading stops there
// rather than at once.
void sensor_viewer::stop_command()
{
    stop_loading = vb_true;
    MenueFileStop->setEnabled(false);
}

void sensor_viewer::swap_command()
{
    // Flips between vb_true and vb_false; the reader sees the new value at its next line.
    swap_day_month = swap_day_month ? vb_false : vb_true;
    MenueFileSwap->setChecked(swap_day_month != 0);
}

void sensor_viewer::reset_gauge(int g)
{
    iLinearGaugeX* gauge = iLinearGaugeX1[static_cast<std::size_t>(g)];
    // Resets the gauge's position to 0 inside an update bracket.
    gauge->BeginUpdate();
    gauge->setPosition(0);
    gauge->EndUpdate();
}

// Returns false when a reading runs, after asking it to stop; returns true once the controls are
// reset.
bool sensor_viewer::unload_command()
{
    // Unloading while a reading runs would take the chart from under it: the
    // reading is stopped instead and the unload is left to the user.
    if (reading_) {
        stop_command();
        return false;
    }
    // Rudlex returns all 16 gauges to the design look: sensor pointer colour, grey band, black
    // ticks and the 0..150 scale.
    if (system_ == sensor_system::rudlex) {
        for (int s = 1; s <= 16; ++s) {
            iLinearGaugeX* gauge = iLinearGaugeX1[static_cast<std::size_t>(s - 1)];
            reset_gauge(s - 1);
            gauge->setPointerColor(static_cast<std::uint32_t>(sensor_colors[static_cast<std::size_t>(s - 1)]));
            TextGauge[static_cast<std::size_t>(s - 1)]->clear();
            gauge->setSectionColor1(light_grey);
            gauge->setTickLabelColor(0);
            gauge->setTickMajorColor(0);
            gauge->setTickMinorColor(0);
            gauge->setPositionMax(150);
            gauge->setTickMajorCount(7);
            gauge->setTickMinorCount(4);
            gauge->setPositionMin(0);
            TextGauge[static_cast<std::size_t>(s - 1)]->setEnabled(true);
            // Rudlex labels are 1-based, so sensor s uses Label3[s].
            Label3[static_cast<std::size_t>(s)]->setEnabled(true);
            CheckShow[static_cast<std::size_t>(s)]->setChecked(true);
            CheckShow[static_cast<std::size_t>(s)]->setEnabled(true);
        }
        // Values 7 and 8 are checked again so the next load charts them.
        CheckChartDisplay[7]->setChecked(true);
        CheckChartDisplay[8]->setChecked(true);
        OptionScaleGauge[3]->setChecked(true);
        start_file.clear();
        // Cleared so only the next log's parameter records decide which gauges are greyed.
        max_nrsens = 0;
        MenueFileLoad->setEnabled(true);
        MenueFileStop->setEnabled(true);
        return true;  // the window runs Form_Load next
    }
    // With file_mode off, the click handlers go back to default_channel.
    file_mode = vb_false;
    // Restores the sensor colours that set_gauge_quantity replaced with a quantity's pointer
    // colour.
    for (int s = 1; s <= 6; ++s)
        iLinearGaugeX1[static_cast<std::size_t>(s - 1)]->setPointerColor(
            static_cast<std::uint32_t>(sensor_colors[static_cast<std::size_t>(s - 1)]));
    MenueFileUnload->setEnabled(false);
    MenueFileStop->setEnabled(false);
    MenueFileLoad->setEnabled(true);
    Lbl_mode->setStyleSheet(QStringLiteral("color: #000000"));
    Lbl_mode->setText(QStringLiteral("no data"));
    for (int v = 1; v <= 5; ++v)
        OptionDisplayGauge[static_cast<std::size_t>(v)]->setEnabled(true);
    Txt_event->clear();
    log_loaded = 0;
    for (int s = 1; s <= 6; ++s) {
        iLinearGaugeX* gauge = iLinearGaugeX1[static_cast<std::size_t>(s - 1)];
        gauge->setTickLabelColor(0);
        gauge->setTickMajorColor(0);
        gauge->setTickMinorColor(0);
        gauge->setPositionMin(0);
        reset_gauge(s - 1);
        TextGauge[static_cast<std::size_t>(s - 1)]->setEnabled(true);
        TextGauge[static_cast<std::size_t>(s - 1)]->clear();
        Label3[static_cast<std::size_t>(s - 1)]->setEnabled(true);
        CheckShow[static_cast<std::size_t>(s)]->setEnabled(true);
    }
    start_file.clear();
    return true;  // the window runs Form_Load, then unload_tail()
}

// Zentor only: restores the design selections. Clearing scale_selected lets each quantity pick its
// own scale again the first time it is chosen.
void sensor_viewer::unload_tail()
{
    if (system_ != sensor_system::zentor)
        return;
    for (int s = 1; s <= 6; ++s)
        CheckShow[static_cast<std::size_t>(s)]->setChecked(true);
    OptionDisplayGauge[4]->setChecked(true);
    OptionScaleGauge[4]->setChecked(true);
    Frame3->setTitle(QStringLiteral("Sensor Gauges"));
    scale_selected.fill(false);
}

// Shows or hides every chart channel of one sensor; indexes outside 1..sensors() are ignored.
// Without a file it uses default_channel for each value, switching a channel on only when its
// value is checked. In file mode the sensor's channels are consecutive: if first_channel[2] were 3
// and charted_quantities 3, sensor 2 would switch channels 3, 4 and 5.
void sensor_viewer::CheckShow_Click(int index)
{
    if (index < 1 || index > sensors())
        return;
    strip_chart_model& chart = *iStripChartX1;
    const bool checked = CheckShow[static_cast<std::size_t>(index)]->isChecked();
    if (!file_mode) {
        for (int v = 1; v <= values(); ++v)
            if (!checked || CheckChartDisplay[static_cast<std::size_t>(v)]->isChecked()) {
                chart.SetChannelActive(default_channel(system_, index, v), checked);
                chart.SetChannelVisible(default_channel(system_, index, v), checked);
            }
        return;
    }
    const int first = load_layout.first_channel[index];
    for (int c = first; c < first + load_layout.charted_quantities; ++c) {
        chart.SetChannelActive(c, checked);
        chart.SetChannelVisible(c, checked);
    }
    // After all of the sensor's channels are switched on, the Rudlex handler replays each value's
    // handler so that unchecked values are switched off again.
    if (checked) {
        if (system_ == sensor_system::rudlex)
            for (int v = 1; v <= 8; ++v)
                CheckChartDisplay_Click(v);
        return;
    }
    // An unchecked sensor's read-out shows "0" for Rudlex and stays empty for Zentor, and its
    // gauge drops to 0.
    TextGauge[static_cast<std::size_t>(index - 1)]->setText(system_ == sensor_system::rudlex ? QStringLiteral("0")
                                                                                             : QString());
    reset_gauge(index - 1);
}

// Shows or hides one value for the sensors. In file mode the channel is the sensor's first channel
// plus the value's slot in load_layout; a value the log does not chart is ignored, and only
// checked sensors are touched in either direction. Without a file, switching off reaches every
// sensor and switching on reaches only the checked ones.
void sensor_viewer::CheckChartDisplay_Click(int index)
{
    if (index < 1 || index > values())
        return;
    strip_chart_model& chart = *iStripChartX1;
    const bool checked = CheckChartDisplay[static_cast<std::size_t>(index)]->isChecked();
    if (file_mode) {
        if (!load_layout.quantity_charted[index])
            return;
        for (int s = 1; s <= sensors(); ++s)
            if (CheckShow[static_cast<std::size_t>(s)]->isChecked()) {
                const int channel = load_layout.first_channel[s] + load_layout.quantity_slot[index];
                chart.SetChannelActive(channel, checked);
                chart.SetChannelVisible(channel, checked);
            }
        return;
    }
    for (int s = 1; s <= sensors(); ++s)
        if (!checked || CheckShow[static_cast<std::size_t>(s)]->isChecked()) {
            chart.SetChannelActive(default_channel(system_, s, index), checked);
            chart.SetChannelVisible(default_channel(system_, s, index), checked);
        }
}

void sensor_viewer::OptionScaleChart_Click(int index)
{
    if (index < 1 || index > 3)
        return;
    // Option 1..3 picks one of the ranges from chart_scale_option.
    const chart_scale scale = chart_scale_option(system_, index);
    iStripChartX1->SetYAxisRange(scale.min, scale.max);
    iStripChartX1->setYAxisTickMajorCount(scale.major);
    iStripChartX1->setYAxisTickMinorCount(scale.minor);
}

// Sets the scale of the gauges: index 1..3 for Rudlex and 1..4 for Zentor; any other index changes
// nothing.
void sensor_viewer::OptionScaleGauge_Click(int index)
{
    if (system_ == sensor_system::rudlex) {
        // Slot 0 is a filler so option k reads entry k.
        static constexpr int maxima[4] = {0, 10, 50, 150};
        static constexpr int majors[4] = {0, 11, 11, 7};
        if (index < 1 || index > 3)
            return;
        for (iLinearGaugeX* gauge : iLinearGaugeX1) {
            gauge->setPositionMax(maxima[index]);
            gauge->setTickMajorCount(majors[index]);
            gauge->setTickMinorCount(4);
        }
        return;
    }
    // One Zentor gauge scale: maximum, tick counts, band count, and the band ends and colours, of
    // which only the first ends_set and colours_set entries are applied.
    struct zentor_scale {
        double max;
        int major, minor, sections;
        double ends[4];
        int ends_set;
        std::uint32_t colours[5];
        int colours_set;
    };
    // Entry 0 is never read. Entry 2 is a single light grey band ending at 150; entry 4 repeats
    // zentor_gauge_scale.
    static const zentor_scale scales[5] = {
        {},
        {22, 11, 4, 4, {0, 13, 17, 22}, 4, {0xED05D6, 0x8000, 0xFFFF, 0xFF, 0}, 4},
        {150, 17, 3, 1, {150, 0, 0, 0}, 1, {0xC0C0C0, 0, 0, 0, 0}, 1},
        {250, 10, 5, 5, {-7, 25, 31, 60}, 4, {0xFF, 0x8000, 0xFFFF, 0xFF, 0}, 4},
        {1200, 11, 4, 5, {280, 400, 1040, 1120}, 4, {0xFF, 0xFFFF, 0x8000, 0xFFFF, 0xFF}, 5},
    };
    if (index < 1 || index > 4)
        return;
    const zentor_scale& z = scales[index];
    // The sensor count of the stored Zentor parameter record. Example: a count of 4 gives gauges 5
    // and 6 only the new maximum and ticks; a count of 0 gives all six gauges the bands.
    const std::int16_t count = eva_para(sensor_system::zentor).eva_nrsens;
    for (int g = 1; g <= 6; ++g) {
        iLinearGaugeX* gauge = iLinearGaugeX1[static_cast<std::size_t>(g - 1)];
        gauge->setPositionMax(z.max);
        gauge->setTickMajorCount(z.major);
        gauge->setTickMinorCount(z.minor);
        // Gauges beyond the log's sensors keep their greyed look.
        if (g <= count || count == 0) {
            gauge->setSectionCount(z.sections);
            for (int k = 1; k <= z.ends_set; ++k)
                gauge->setSectionEnd(k, z.ends[k - 1]);
            for (int k = 1; k <= z.colours_set; ++k)
                gauge->setSectionColor(k, z.colours[k - 1]);
        }
    }
}

// Zentor only, for k in 1..5. OptionDisplayGauge has no toggled connection in build_controls, so
// checking the option here only marks the choice; the look is applied directly.
void sensor_viewer::set_gauge_quantity(int k)
{
    if (system_ != sensor_system::zentor || k < 1 || k > 5)
        return;
    OptionDisplayGauge[static_cast<std::size_t>(k)]->setChecked(true);
    const gauge_quantity_look& look = zentor_quantity_looks[k];
    for (iLinearGaugeX* gauge : iLinearGaugeX1) {
        gauge->setPointerColor(look.pointer_colour);
        gauge->setPointerStyle(look.pointer_style);
        gauge->setPositionMin(look.position_min);
    }
    // The gauge frame takes the chosen quantity's caption as its title.
    Frame3->setTitle(OptionDisplayGauge[static_cast<std::size_t>(k)]->text());
    // Only the first choice of a quantity since unload_tail picks its scale, through
    // OptionScaleGauge_Click by way of toggled; later choices keep the scale the user has set.
    // Example: the first choice of quantity 2 checks scale option 1, ending at 22.
    if (!scale_selected[static_cast<std::size_t>(k)]) {
        OptionScaleGauge[static_cast<std::size_t>(look.scale_option)]->setChecked(true);
        scale_selected[static_cast<std::size_t>(k)] = true;
    }
}

}  // namespace lumetrix
