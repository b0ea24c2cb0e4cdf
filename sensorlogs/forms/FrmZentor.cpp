/*
 * The Zentor log viewer, built on the shared sensor viewer: six gauges, a mode label, an engine
 * picture, an event box and two append files. Loads go through load_procedure, and
 * file_mode_begins and file_mode_loaded mark the start and end of file mode. A cursor move applies
 * the zentor_readout result in a fixed order: looks, Frame3 caption, scale option, positions and
 * texts, and last the white pointers. Form_Resize lays the frames out through zentor_layout and,
 * in the normal state, pulls the window back to its design size.
 */
#include "sensorlogs/forms/FrmZentor.h"

#include "app/app_state.h"
#include "instruments/iLinearGaugeX.h"
#include "instruments/iStripChartX.h"
#include "platform/controls.h"
#include "platform/number_text.h"
#include "app/forms/artwork.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "sensorlogs/event_texts.h"
#include "sensorlogs/forms/FrmZentorPara.h"
#include "sensorlogs/forms/frmstatus.h"
#include "sensorlogs/gauge_scales.h"
#include "sensorlogs/sensorlogs_state.h"
#include "sensorlogs/viewer_commands.h"

#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace lumetrix;

FrmZentor::FrmZentor() : window(sensor_system::zentor)
{
    const design_rect& r = *design().mode_label;
    // The mode label shows the idle text until a file mode begins.
    Lbl_mode = add_label(Frame2, design().mode_label_idle, {r.left, r.top, r.width, r.height});
    const design_rect& i = *design().image;
    Image1 = add_picture(Frame1, artwork::engine(QSize(twips(i.width), twips(i.height))),
                         {i.left, i.top, i.width, i.height});
    // Hidden until zentor_layout reports the picture visible.
    Image1->setVisible(false);
}

void FrmZentor::Form_Load()
{
    load_handler_steps();
    const QSize screen = screen_size();
    // When the screen size draws a warning, the window unloads after the message and the steps
    // below never run.
    if (const auto warning = zentor_screen_warning(screen.width(), screen.height())) {
        message_box(*warning, msg_buttons::ok, QString::fromLatin1(zentor_screen_warning_title));
        // Closed here: no start file is loaded into a window that is gone.
        unload();
        return;
    }
    // One day of one-second samples. The chart drops rows only for the live
    // windows' ring, so a longer log still keeps its first rows.
    iStripChartX1->setSampleCapacity(86400);
    if (take_start_file())
        load_startup_file();
}

void FrmZentor::load_startup_file()
{
    // A start file and a chosen file differ only in the flags passed to load_procedure.
    load_procedure(false, true);
}
void FrmZentor::load_selected_file()
{
    load_procedure(true, false);
}

void FrmZentor::load_chosen_file()
{
    load_selected_file();
}

void FrmZentor::show_mode(const QString& text, std::uint32_t colour)
{
    set_fore_color(Lbl_mode, colour);
    Lbl_mode->setText(text);
}

void FrmZentor::restore_sensor(int s)
{
    iLinearGaugeX* gauge = iLinearGaugeX1[s - 1];
    gauge->setTickLabelColor(0);
    gauge->setTickMajorColor(0);
    gauge->setTickMinorColor(0);
    gauge->setPositionMin(0);
    reset_gauge(s - 1);
    TextGauge[s - 1]->setEnabled(true);
    TextGauge[s - 1]->clear();
    Label3[s - 1]->setEnabled(true);
}

void FrmZentor::file_mode_begins(bool chosen)
{
    show_mode(QStringLiteral("Zentor file mode"), 0xFF);
    // Only a chosen file resets the boxes, scales and gauges; a start file just changes the mode
    // label.
    if (!chosen)
        return;
    // Unload stays off during the load; file_mode_loaded turns it on again.
    MenueFileUnload->setEnabled(false);
    const gauge_scale scale = load_gauge_scale(sensor_system::zentor);
    for (int s = 1; s <= 6; ++s) {
        CheckShow[s]->setChecked(true);
        CheckShow[s]->setEnabled(true);
        apply_gauge_scale(*iLinearGaugeX1[s - 1], scale, true);
        restore_sensor(s);
    }
    Frame3->setTitle(QStringLiteral("Sensor Gauge"));
}

void FrmZentor::file_mode_loaded(bool startup)
{
    MenueFileUnload->setEnabled(true);
    // log_loaded is set only for the start file.
    if (startup)
        state().log_loaded = 1;
}

void FrmZentor::show_gauge_value(int v)
{
    set_gauge_quantity(v);
}

void FrmZentor::set_gauge_quantity(int k)
{
    const std::optional<quantity_look> look = zentor_quantity_look(k);
    // A quantity without a look changes nothing, not even the option.
    if (!look)
        return;
    OptionDisplayGauge[k]->setChecked(true);
    // Unlike the cursor read-out, this gives the look to every gauge, whatever the state of its
    // sensor's box.
    iLinearGaugeX1.for_each([&](int, iLinearGaugeX* gauge) {
        gauge->setPointerColor(look->pointer_colour);
        gauge->setPointerStyle(look->pointer_style);
        gauge->setPositionMin(look->position_min);
    });
    Frame3->setTitle(OptionDisplayGauge[k]->text());
    // scale_selected is shared with zentor_readout, so each quantity selects its scale once until
    // its flag is cleared.
    if (!scale_selected[k]) {
        OptionScaleGauge[look->scale_option]->setChecked(true);
        scale_selected[k] = true;
    }
}

void FrmZentor::unload_log()
{
    file_mode = vb_false;
    for (int s = 1; s <= 6; ++s)
        iLinearGaugeX1[s - 1]->setPointerColor(static_cast<std::uint32_t>(sensor_colors_zentor[s - 1]));
    MenueFileUnload->setEnabled(false);
    MenueFileStop->setEnabled(false);
    MenueFileLoad->setEnabled(true);
    show_mode(design().mode_label_idle, 0);
    OptionDisplayGauge.for_each([](int, QRadioButton* option) { option->setEnabled(true); });
    Txt_event->clear();
    state().log_loaded = 0;
    for (int s = 1; s <= 6; ++s) {
        restore_sensor(s);
        CheckShow[s]->setEnabled(true);
    }
    start_file.clear();
    // Form_Load runs with start_file cleared; the boxes, options and caption below are set after
    // it.
    Form_Load();
    for (int s = 1; s <= 6; ++s)
        CheckShow[s]->setChecked(true);
    OptionDisplayGauge[4]->setChecked(true);
    OptionScaleGauge[4]->setChecked(true);
    Frame3->setTitle(design().gauge_frame_caption);
    // Cleared so that the next choice of any quantity selects its scale again.
    scale_selected.fill(false);
}

void FrmZentor::clear_cursor_values()
{
    cursor_values = {};
}

void FrmZentor::show_cursor_values(int& index)
{
    const sensor_flags checked = checked_sensors();
    const int selected = gauge_value_selected();
    const zentor_readout_result r =
        zentor_readout(load_layout, *iStripChartX1, index, selected, checked, cursor_values, scale_selected,
                       eva_para(sensor_system::zentor).eva_nrsens, locale_decimal_point());
    // Looks go on every gauge first, then the caption and scale option, then positions and texts;
    // the white pointers at the end override the colours set here.
    for (const gauge_readout& g : r.gauges) {
        iLinearGaugeX* gauge = iLinearGaugeX1[g.gauge];
        gauge->setPointerColor(g.pointer_colour);
        if (g.pointer_style)
            gauge->setPointerStyle(*g.pointer_style);
        gauge->setPositionMin(g.position_min);
    }
    if (r.frame3_quantity)
        Frame3->setTitle(OptionDisplayGauge[*r.frame3_quantity]->text());
    // A scale option without a button is skipped.
    if (r.scale_option && OptionScaleGauge.contains(*r.scale_option))
        OptionScaleGauge[*r.scale_option]->setChecked(true);
    for (const gauge_readout& g : r.gauges) {
        // Unchecked sensors keep their pointer and text.
        if (!g.position)
            continue;
        iLinearGaugeX* gauge = iLinearGaugeX1[g.gauge];
        gauge->BeginUpdate();
        gauge->setPosition(*g.position);
        gauge->EndUpdate();
        TextGauge[g.gauge]->setText(g.text);
    }
    for (int g : r.white_pointers)
        iLinearGaugeX1[g]->setPointerColor(0xFFFFFF);
}

void FrmZentor::show_parameter_window()
{
    FrmZentorPara::instance().show_modal();
}

void FrmZentor::show_status_window()
{
    frmstatusZentor::instance().show_modal();
}

zentor_design FrmZentor::layout_sizes() const
{
    // Converts pixels to twips, the unit the layout works in.
    const auto tw = [](int pixels) { return pixels * twips_per_pixel; };
    zentor_design d;
    d.frame1_left = tw(Frame1->x());
    d.frame1_top = tw(Frame1->y());
    d.frame2_height = tw(Frame2->height());
    d.frame3_top = 360;  // below the tab row
    d.frame7_width = tw(Frame7->width());
    d.frame7_height = tw(Frame7->height());
    d.sstab1_width = tw(SSTab1->width());
    d.sstab1_height = tw(SSTab1->height());
    return d;
}

void FrmZentor::Form_Resize()
{
    // A resize can arrive during construction, before Image1 exists.
    if (!Image1)
        return;  // still being built
    const Qt::WindowStates ws = windowState();
    // In the normal state every position is fixed, the size too: a drag
    // goes back to the design size. Checked once the pass's events are in,
    // as the window manager may tell the size before the maximized state.
    if (!(ws & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, [this] {
            // The state and size are read again when the deferred check runs, not taken from this
            // call.
            const QSize design_size(twips(design().client_width), twips(design().client_height));
            const QSize now = client()->size();
            if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
                || now == design_size) {
                // Forgetting the last refused size lets a later drag be taken back again.
                size_not_taken_back_ = QSize();
                return;
            }
            // A window manager that keeps its own size gets it: no tug of war.
            if (now == size_not_taken_back_)
                return;
            // Remembered so that if the window manager hands back this same size, it is left
            // alone.
            size_not_taken_back_ = now;
            set_client_size_twips(design().client_width, design().client_height);
        });
    // Full screen counts as normal for the layout, though the size snap-back above skips it.
    const window_state st = (ws & Qt::WindowMinimized)   ? window_state::minimized
                            : (ws & Qt::WindowMaximized) ? window_state::maximized
                                                         : window_state::normal;
    const int menu = menuWidget() ? menuWidget()->height() : 0;
    const int sw = width() * twips_per_pixel;
    // The height handed to the layout leaves out the menu bar; both sizes are in twips.
    const int sh = (height() - menu) * twips_per_pixel;
    const zentor_layout_result r = zentor_layout(st, sw, sh, layout_sizes(), state().zoom_xy != 0);
    const auto set_top = [](QWidget* w, int top) { w->move(w->x(), twips(top)); };
    const auto set_height = [](QWidget* w, int height) { w->resize(w->width(), twips(height)); };
    // Only the parts that zentor_layout returns are moved; the Frame3, Frame5, Frame4 and gauge
    // sizes below are always set.
    if (r.frame2_top)
        set_top(Frame2, *r.frame2_top);
    if (r.frame1_top && r.frame1_width && r.frame1_height)
        Frame1->setGeometry(Frame1->x(), twips(*r.frame1_top), twips(*r.frame1_width), twips(*r.frame1_height));
    if (r.frame7_top)
        set_top(Frame7, *r.frame7_top);
    if (r.frame8_left && r.frame8_top)
        move_twips(Frame8, *r.frame8_left, *r.frame8_top);
    if (const auto top = r.chart_top_in_frame1(); top && r.chart_width && r.chart_height)
        iStripChartX1->setGeometry(iStripChartX1->x(), twips(*top), twips(*r.chart_width), twips(*r.chart_height));
    if (r.sstab1_height)
        set_height(SSTab1, *r.sstab1_height);
    if (r.image1_left && r.image1_top)
        Image1->move(twips(*r.image1_left), twips(*r.image1_top));
    if (r.image1_visible)
        Image1->setVisible(*r.image1_visible);
    set_height(Frame3, r.frame3_height);
    set_top(Frame5, r.frame5_top);
    set_top(Frame4, r.frame4_top);
    // All six gauges and their boxes get the same top and height.
    for (int k = 0; k <= 5; ++k) {
        set_top(TextGauge[k], r.text_gauge_top);
        set_height(iLinearGaugeX1[k], r.gauge_height);
    }
    // A layout that ends the zoom also puts the zoom button's caption back.
    if (r.zoom_reset) {
        state().zoom_xy = vb_false;
        cmd_zoom_xy->setText(QString::fromLatin1(zoom_enlarge_caption));
    }
}

void FrmZentor::SetEventtext(std::int16_t& Value, std::int16_t& sensnr)
{
    // The box keeps its lines apart by one character; the 60000 count
    // takes each line end as CR LF.
    QString shown = Txt_event->toPlainText();
    shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QString text = set_event_text(shown, Value, sensnr, clock());
    // The box is rewritten only when the text changed; the caret goes to the end either way.
    if (text != shown)
        Txt_event->setPlainText(text);
    Txt_event->moveCursor(QTextCursor::End);
}

void FrmZentor::append_info(const QString& file_name, bool& unavailable, bool event_file, const QString& text)
{
    // After the first failure this file is not tried again while its flag stays set, so the
    // message shows once.
    if (unavailable)
        return;
    QFile file(file_name);
    // The line is written in the local 8-bit encoding.
    const QByteArray line = info_line(text, clock()).toLocal8Bit();
    // An empty name, a failed open, a short write or a failed flush all count as failure.
    if (file_name.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size()
        || !file.flush()) {
        unavailable = true;
        message_box(info_file_failure(event_file), msg_buttons::ok, program_title);
    }
}

void FrmZentor::SetInfotext(const QString& InfoText)
{
    // The info file and the event info file each keep their own failure flag.
    append_info(info_file_name, info_file_unavailable, false, InfoText);
}

void FrmZentor::SetEvtInfotext(const QString& InfoText)
{
    append_info(event_info_file_name, event_info_file_unavailable, true, InfoText);
}
