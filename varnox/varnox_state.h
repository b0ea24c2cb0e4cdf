#pragma once
// Program-wide state of the Varnox viewer: the loaded log (header, parser
// collections, hour index, date and the chart feed's flags).
// The cores take it by reference; only the windows reach for it here.
#include "varnox/varnox_log.h"
#include "varnox/viewer_settings.h"

namespace lumetrix {

// Kept while the viewer is closed and reopened.
inline varnox_log loaded_log;

// The values the viewer, its picture windows and the two setup dialogs share
// while the program runs: the viewer's Form_Load fills it, the dialogs change it.
inline viewer_settings varnox_setup;

// Where the three picture windows (polar, speed bars, thermosignal bars)
// stood at the last moment shown, the user's own moves included: a window
// opened again comes back there.
struct picture_places {
    struct place {
        bool known = false;
        int x = 0, y = 0;
    };
    place polar, speed, thermo;
};
inline picture_places varnox_picture_places;

// Everything above back to its state at program start.
void reset_varnox_state();

}  // namespace lumetrix
