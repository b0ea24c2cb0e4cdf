#pragma once
// The logic of a few sensor-viewer commands that needs no window: show
// none / show all, the chart zoom and the print header.
#include "sensorlogs/channel_layout.h"
#include "sensorlogs/sensor_types.h"
#include "sensorlogs/show_none_captions.h"

#include <QString>
#include <QStringList>

namespace lumetrix {

enum class show_channels {
    hide_default_of_range,  // default channels of every value of the range's sensors
    hide_all,               // channels 0 .. channel_count - 1
    show_default_of_range,  // default channels of the range's sensors, values whose box is checked
    show_all,               // channels 0 .. channel_count - 1 (Rudlex only)
    none,
};

struct show_none_plan {
    bool hide = false;
    int last_sensor = 0;     // the range is 1 .. last_sensor
    sensor_flags set_box{};  // CheckShow boxes to set to box_state (handlers run on a change)
    bool box_state = false;
    show_channels channels = show_channels::none;
    bool rerun_value_boxes = false;  // then CheckChartDisplay_Click(v) for every value box
    QString caption;                 // the caption afterwards
};

// What CmdShowNone_Click does with the caption it has now. The Zentor range
// comes from the parameter set's sensor count and never passes its six boxes.
show_none_plan show_none_step(sensor_system system, const QString& caption, bool file_mode,
                              const evaluator_parameters& eva, const channel_layout& layout);

// TextGauge of a sensor unchecked after a load: "0" in the Rudlex viewer,
// empty in the Zentor viewer.
QString unchecked_sensor_text(sensor_system system);

struct zoom_result {
    int chart_height = 0;
    bool zoomed = false;
    QString caption;  // cmd_zoom_xy
};
// The sensor charts' date-time labels: month/day and the time of day.
inline const char* const sensor_chart_x_format = "m/d hh:nn:ss";

inline const char* const zoom_enlarge_caption = "Enlarge XY graph";
inline const char* const zoom_reduce_caption = "Reduce XY graph";
// cmd_zoom_xy_Click on the chart height it finds (twips).
zoom_result zoom_step(sensor_system system, bool zoomed, int chart_height);

// The chart printout's settings and header lines.
struct print_setup {
    QString font_name = QStringLiteral("arial");
    int font_size = 12;
    bool font_bold = false;
    int orientation = 1;                                                                  // landscape
    double margin_left = 0.5, margin_top = 2.0, margin_right = 0.5, margin_bottom = 2.0;  // inches
    QStringList comment_lines;
};
// version: the program's version text ("V1.52 ").
print_setup printplot_setup(sensor_system system, const QString& version);

}  // namespace lumetrix
