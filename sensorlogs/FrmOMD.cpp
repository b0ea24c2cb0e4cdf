/*
 * Ties the Rudlex viewer window's load, unload and menu events to the shared sensor_viewer steps;
 * a start file, when set, is shown and read as the window loads.
 */
#include "sensorlogs/FrmOMD.h"

#include "app/app_state.h"
#include "platform/number_text.h"
#include "sensorlogs/sensor_state.h"

using namespace lumetrix;

FrmOMD::FrmOMD() : sensor_viewer(sensor_system::rudlex, *this) {}

void FrmOMD::Form_Load()
{
    load_handler_steps();
    if (!start_file.isEmpty()) {
        show_modeless();
        log_loaded = 1;
        log_file_name = start_file;
        load_logfile();
    }
}

// Only flags the stop; cancel is never set, so closing always goes ahead.
void FrmOMD::Form_Unload(int& cancel)
{
    // A reading in progress ends at its next line.
    stop_loading = vb_true;
}

void FrmOMD::load_logfile() { load_procedure(false, false); }

void FrmOMD::MenueFileLoad_Click() { load_command(); }
void FrmOMD::MenueFileStop_Click() { stop_command(); }
void FrmOMD::MenueFileSwap_Click() { swap_command(); }

void FrmOMD::MenueFileUnload_Click()
{
    // Only when unload_command reports success do the load steps run again, as when the window
    // first opened.
    if (unload_command())
        Form_Load();
}

void FrmOMD::MenueFileExit_Click() { unload(); }
