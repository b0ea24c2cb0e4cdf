#include "sensorlogs/FrmZentor.h"

#include "app/app_state.h"
#include "instruments/iStripChartX.h"
#include "platform/number_text.h"
#include "sensorlogs/sensor_state.h"

using namespace lumetrix;

FrmZentor::FrmZentor() : sensor_viewer(sensor_system::zentor, *this) {}

void FrmZentor::Form_Load()
{
    load_handler_steps();
    // One day of one-second samples. The chart drops rows only for the live
    // windows' ring, so a longer log still keeps its first rows.
    iStripChartX1->setSampleCapacity(86400);
    if (!start_file.isEmpty()) {
        show_modeless();
        log_loaded = 1;
        log_file_name = start_file;
        load_startup_file();
    }
}

void FrmZentor::Form_Unload(int& cancel)
{
    // A reading in progress ends at its next line.
    stop_loading = vb_true;
}

void FrmZentor::load_startup_file() { load_procedure(false, true); }
void FrmZentor::load_selected_file() { load_procedure(true, false); }

void FrmZentor::MenueFileLoad_Click() { load_command(); }
void FrmZentor::MenueFileStop_Click() { stop_command(); }
void FrmZentor::MenueFileSwap_Click() { swap_command(); }

void FrmZentor::MenueFileUnload_Click()
{
    if (!unload_command())
        return;
    Form_Load();
    unload_tail();
}

void FrmZentor::MenueFileExit_Click() { unload(); }
