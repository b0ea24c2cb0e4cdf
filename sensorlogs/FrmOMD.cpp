#include "sensorlogs/FrmOMD.h"

#include "app/app_state.h"
#include "sensorlogs/sensor_state.h"

using namespace lumetrix;

FrmOMD::FrmOMD() = default;

void FrmOMD::Form_Load()
{
    setWindowTitle(caption_prefix);
    if (start_file.isEmpty())
        return;
    show_modeless();
    log_loaded = 1;
    log_file_name = start_file;
    setWindowTitle(caption_prefix + QStringLiteral("Rudlex/Pexa   *** Loaded File:") + log_file_name
                   + QStringLiteral("  ***"));
}
