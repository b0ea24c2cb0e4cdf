#include "sensorlogs/forms/FrmZentor.h"

#include "app/app_state.h"
#include "instruments/iLinearGaugeX.h"
#include "instruments/iStripChartX.h"
#include "platform/controls.h"
#include "platform/number_text.h"
#include "sensorlogs/gauge_scales.h"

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
    Lbl_mode = add_label(client(), design().mode_label_idle, {r.left, r.top, r.width, r.height});
}

void FrmZentor::Form_Load()
{
    load_handler_steps();
    // One day of one-second samples. The chart drops rows only for the live
    // windows' ring, so a longer log still keeps its first rows.
    iStripChartX1->setSampleCapacity(86400);
    if (take_start_file())
        load_startup_file();
}

void FrmZentor::load_startup_file() { load_procedure(false, true); }
void FrmZentor::load_selected_file() { load_procedure(true, false); }

void FrmZentor::load_chosen_file() { load_selected_file(); }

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
    if (!chosen)
        return;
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
    if (startup)
        log_loaded = 1;
}

void FrmZentor::show_gauge_value(int v) { set_gauge_quantity(v); }

void FrmZentor::set_gauge_quantity(int k)
{
    const std::optional<quantity_look> look = zentor_quantity_look(k);
    if (!look)
        return;
    OptionDisplayGauge[k]->setChecked(true);
    iLinearGaugeX1.for_each([&](int, iLinearGaugeX* gauge) {
        gauge->setPointerColor(look->pointer_colour);
        gauge->setPointerStyle(look->pointer_style);
        gauge->setPositionMin(look->position_min);
    });
    Frame3->setTitle(OptionDisplayGauge[k]->text());
    if (!scale_selected[k]) {
        OptionScaleGauge[look->scale_option]->setChecked(true);
        scale_selected[k] = true;
    }
}

void FrmZentor::unload_log()
{
    file_mode = vb_false;
    for (int s = 1; s <= 6; ++s)
        iLinearGaugeX1[s - 1]->setPointerColor(static_cast<std::uint32_t>(sensor_colors[s - 1]));
    MenueFileUnload->setEnabled(false);
    MenueFileStop->setEnabled(false);
    MenueFileLoad->setEnabled(true);
    show_mode(design().mode_label_idle, 0);
    OptionDisplayGauge.for_each([](int, QRadioButton* option) { option->setEnabled(true); });
    Txt_event->clear();
    log_loaded = 0;
    for (int s = 1; s <= 6; ++s) {
        restore_sensor(s);
        CheckShow[s]->setEnabled(true);
    }
    start_file.clear();
    Form_Load();
    for (int s = 1; s <= 6; ++s)
        CheckShow[s]->setChecked(true);
    OptionDisplayGauge[4]->setChecked(true);
    OptionScaleGauge[4]->setChecked(true);
    Frame3->setTitle(design().gauge_frame_caption);
    scale_selected.fill(false);
}
