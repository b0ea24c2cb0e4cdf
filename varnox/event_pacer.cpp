/*
 * A turn processes pending events, then times the next interval from its end.
 */
#include "varnox/event_pacer.h"

#include "platform/event_loop.h"

namespace lumetrix {

void event_pacer::turn()
{
    do_events();
    timer_.restart();
}

}  // namespace lumetrix
