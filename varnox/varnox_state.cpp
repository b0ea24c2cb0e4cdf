/*
 * Resets the shared log, viewer settings and picture window places to default-constructed values.
 */
#include "varnox/varnox_state.h"

namespace lumetrix {

void reset_varnox_state()
{
    loaded_log = varnox_log{};
    varnox_setup = viewer_settings{};
    varnox_picture_places = picture_places{};
}

}  // namespace lumetrix
