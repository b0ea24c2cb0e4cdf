#pragma once
// What the viewer asks of its three picture windows (frmdetailedpic, frmbarpic,
// Frmbarpic2) for one moment: clear and draw the scale, draw each record the
// second pass hands on, repaint, and unload with the viewer.
#include "varnox/varnox_state.h"
#include "varnox/log_header.h"
#include "varnox/log_record.h"
#include "varnox/polar_picture.h"
#include "varnox/polar_search.h"

#include <QRect>
#include <optional>

namespace lumetrix {

// Sets the bar captions, clears the polar window and draws its scale. Shows
// the windows and brings them to the front without taking the focus, so the
// arrow keys keep moving the chart cursor. A window shown for the first time
// goes where it covers the viewer (its frame: `viewer`) and the other
// pictures least inside the screen, or back where it stood before.
void polar_windows_begin(const log_header& header, const QRect& viewer = QRect());

// show_polar_at: only for a moment on log_date's day: shows the polar window,
// lets the second pass hand the diagram's record to `draw` and traces the
// time of day. nullopt (nothing done) for a moment of another day.
std::optional<polar_result> show_polar_at(const varnox_log& log, const QString& path, double sel_time,
                                          const QString& name, const polar_drawer& draw, QString* failure);

// Draws one record over the polar picture and passes it on to the speed or
// thermosignal bar chart (order and moving mean from varnox_setup). A failure
// draws nothing more of this record and comes back not ok with its reason;
// a record that gives no bars empties its chart and is traced.
polar_outcome polar_windows_show_record(const log_header& header, const log_record& record,
                                        const polar_settings& settings, int legend_row);

// Once every checked diagram is drawn.
void polar_windows_end();

// The viewer's Form_Unload: the three picture windows go with it.
void polar_windows_unload();

}  // namespace lumetrix
