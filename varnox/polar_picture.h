#pragma once
// The polar picture of the Varnox viewer as a display list: the fixed scale
// (engine circle with the cylinders at their firing positions, reference and
// alarm circles, the x-y graph with its reference and alarm lines) and the
// records drawn over it (polar curve, legend row, x-y curve, thermosignal).
//
// How the picture window uses it, for one moment:
//   display_list pic = draw_scale(header);                 // cleared + scale
//   for each checked diagram, in menu order, the second pass hands a record:
//       polar_outcome o = draw_polar_picture(pic, header, rec, settings,
//                                            legend_row(menu, rec.name));
//       o.bars names the bar chart that follows (bar_values.h); o.ok false:
//       trace o.failure and name it in the status bar, go on with the next.
//   The window replays pic on every paint (lines and texts in order, in mm),
//   shows Lblzyl/Lblzyl2/Lbl0deg/Lblenddeg where pic places them and hides
//   every label it does not place. A resize redraws draw_scale(header) only.
// The drawing area is the window's fixed design size, whatever the screen.
#include "varnox/display_list.h"
#include "varnox/log_header.h"
#include "varnox/log_record.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumetrix {

namespace polar_design {
// The 15-digit constants the picture has always used (not the full doubles).
constexpr double pi = 3.14159265358979;
constexpr double two_pi = 6.28318530717958;
constexpr double s0 = -two_pi / 255;  // circle step
// Client area 15210 x 6735 twips, in millimetres.
constexpr double width = 15210 * 25.4 / 1440;
constexpr double height = 6735 * 25.4 / 1440;
// Where the polar picture's centre lies, where the x-y graph's x range starts,
// its exact and rounded widths, the reference line's height.
constexpr double centre_x = width / 5 + 5;
constexpr double centre_y = height / 2;
constexpr double x0 = width / 2 - 8;
constexpr double x_width = (width - 5) - (width / 2 - 8);
int x_width_rounded();  // Xi
double reference_line_y();
}  // namespace polar_design

struct polar_settings {
    double scale_polar_a = 999;  // "Angular Acceleration"; 999: the record's own scale
    double scale_polar_t = 999;  // "Angular Signal"
};

// Cylinders drawn and computed: numzyl within 0..24 (above 24 the first 24,
// below 0 none). Texts show the stored number.
int drawn_cylinders(std::int16_t numzyl);

// The cylinder count (as stored) and arrangement: "6 cylinder V - type",
// "6 cylinder in line"; "" for a cylconf other than 2 and 4.
QString cylinders_text(const log_header& header);

// The alarm-table value of alarmlevel, scaled by dcalarmpercent when that
// lies within 80..199; nullopt for an alarmlevel outside 0..5.
std::optional<double> thermo_reference(const log_header& header);

// The scale's parts; mode 2 draws the cylinder marks and places their labels.
void draw_engine(display_list& out, const log_header& header, int mode);
void draw_xygraph(display_list& out, const log_header& header, int mode);
void draw_refcircle(display_list& out);
void draw_refline(display_list& out);
void draw_almcircle(display_list& out);
void draw_almline(display_list& out);
// A cleared picture with the whole scale (engine with marks, reference and
// alarm circles and lines).
display_list draw_scale(const log_header& header);

// One entry of the viewer's polar-diagram menu (entries 1 and up).
struct diagram_entry {
    QString caption;
    bool checked = false;
};
// The checked entries before the first one captioned name (exact compare);
// every checked entry when no entry carries the name.
int legend_row(const std::vector<diagram_entry>& menu, const QString& name);

enum class bar_chart { none, speed, thermo };

struct polar_outcome {
    bool ok = true;                    // false: nothing of the record was drawn
    QString failure;                   // why, when not ok
    bar_chart bars = bar_chart::none;  // the bar chart the record goes on to
};

// Draws one record over the picture. Traces "mittelwert: " and the mean; a
// thermosignal record with an alarmlevel outside 0..5 draws its curve but no
// thermosignal (traced) and goes to no bar chart.
polar_outcome draw_polar_picture(display_list& out, const log_header& header, const log_record& rec,
                                 const polar_settings& settings, int legend_row);

}  // namespace lumetrix
