/*
 * Puts the program-wide state and the process-wide test seams back to their start-up values
 * between tests. reset_program_state resets the app, varnox, sensorlogs and modbus state in that
 * order. reset_test_seams clears each override and hook by passing nullopt, nullptr or an empty
 * QString.
 */
#include "support/program_state.h"

#include "app/app_state.h"
#include "instruments/iStripChartX.h"
#include "modbus/modbus_state.h"
#include "platform/date_time.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/registry_store.h"
#include "platform/screen.h"
#include "sensorlogs/sensorlogs_state.h"
#include "varnox/varnox_state.h"

namespace lumetrix {

void reset_program_state()
{
    reset_app_state();
    reset_varnox_state();
    reset_sensorlogs_state();
    reset_modbus_state();
}

void reset_test_seams()
{
    set_date_order_override(std::nullopt);
    set_screen_size_override(std::nullopt);
    set_available_area_override(std::nullopt);
    set_window_frame_override(std::nullopt);
    set_end_program_hook(nullptr);
    set_registry_override(nullptr);
    form::set_modal_hook(nullptr);
    iStripChartX::set_print_file_override(QString());
}

}  // namespace lumetrix
