#include "sensorlogs/forms/FrmOMD.h"

#include "app/app_state.h"
#include "instruments/iLinearGaugeX.h"
#include "sensorlogs/gauge_scales.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace lumetrix;

FrmOMD::FrmOMD() : window(sensor_system::rudlex) {}

void FrmOMD::Form_Load()
{
    load_handler_steps();
    if (take_start_file())
        load_logfile();
}

void FrmOMD::load_logfile() { load_procedure(false, false); }

void FrmOMD::load_chosen_file() { load_logfile(); }

void FrmOMD::show_gauge_value(int v) { OptionDisplayGauge[v]->setChecked(true); }

void FrmOMD::sensor_shown_after_load(int)
{
    // Values whose boxes are unchecked stay hidden.
    for (int v = 1; v <= 8; ++v)
        CheckChartDisplay_Click(v);
}

void FrmOMD::unload_log()
{
    const gauge_scale scale = load_gauge_scale(sensor_system::rudlex);
    for (int s = 1; s <= 16; ++s) {
        iLinearGaugeX* gauge = iLinearGaugeX1[s - 1];
        reset_gauge(s - 1);
        gauge->setPointerColor(static_cast<std::uint32_t>(sensor_colors[s - 1]));
        TextGauge[s - 1]->clear();
        gauge->setSectionColor1(0xC0C0C0);
        gauge->setTickLabelColor(0);
        gauge->setTickMajorColor(0);
        gauge->setTickMinorColor(0);
        apply_gauge_scale(*gauge, scale, false);
        gauge->setPositionMin(0);
        TextGauge[s - 1]->setEnabled(true);
        Label3[s]->setEnabled(true);
        CheckShow[s]->setChecked(true);
        CheckShow[s]->setEnabled(true);
    }
    // The COT values are charted again at the next load.
    CheckChartDisplay[7]->setChecked(true);
    CheckChartDisplay[8]->setChecked(true);
    OptionScaleGauge[3]->setChecked(true);
    start_file.clear();
    max_nrsens = 0;
    MenueFileLoad->setEnabled(true);
    MenueFileStop->setEnabled(true);
    Form_Load();
}
