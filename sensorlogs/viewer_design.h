#pragma once
// The one window design of the Rudlex viewer (FrmOMD) and the Zentor viewer
// (FrmZentor): every rectangle, pitch, caption, colour and default option of
// the twins, one table per system. Rectangles are twips relative to their
// container. No widgets: the windows build their controls from it.
#include "platform/twips_box.h"
#include "sensorlogs/sensor_types.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumetrix {

using design_rect = twips_box;

// The Rudlex sensor colours, sensors 1..16: the design colours of the gauge
// pointers in the viewer and in the live window, and so of the sensors' LEDs
// and chart lines.
inline constexpr std::array<std::uint32_t, 16> rudlex_sensor_colours = {
    0xFF0000, 0xFF00, 0xFF,     0xFFFF,   0x4080FF, 0x8080, 0x800080, 0xFF00FF,
    0x404080, 0x0,    0xFFFF00, 0xFF8000, 0x80,     0x8000, 0x808040, 0x804000,
};

enum class file_command { load, stop, unload, swap, print, exit };

struct menu_entry {
    file_command command;
    QString caption;
    bool enabled = true;
};

// The four COT labels below the plots: sensor range and temperatures, sensor
// range and deviations. The value labels wrap at blanks over the lines their
// height holds, enough for the widest texts (16 sensors at -3276.8C).
struct cot_label_boxes {
    design_rect temperature_range, temperatures, deviation_range, deviations;
};

// What a gauge of a sensor above the log's sensor count looks like.
struct absent_gauge_look {
    std::uint32_t section_colour = 0;
    std::uint32_t tick_colour = 0;
    std::optional<int> section_count;
    std::optional<std::uint32_t> pointer_colour;
    bool clear_text = false;
};

struct viewer_design {
    sensor_system system;
    int sensors;  // N
    int values;   // V
    int client_width, client_height;

    // Window caption while a log is loaded: prefix, this word, then the file.
    QString caption_word;
    std::vector<menu_entry> file_menu;  // in menu order
    // The menu bar's entries after File: the parameter window and About.
    QString parameter_menu_caption;
    QString about_menu_caption;
    QString file_filter;

    // The gauge tab.
    design_rect tab;
    QString tab_caption;
    design_rect gauge_frame;  // Frame3, on the tab's page
    QString gauge_frame_caption;
    design_rect first_gauge;  // gauge g (0-based) sits gauge_pitch * g to the right
    design_rect first_gauge_text;
    int gauge_pitch;
    std::vector<std::uint32_t> pointer_colours;  // design colour of pointer 0, per gauge
    int design_pointer_style;
    std::uint32_t gauge_back_colour;

    // Gauge value options and gauge scale options, right of the gauges.
    design_rect display_frame;
    QString display_frame_caption;
    design_rect scale_frame;
    QString scale_frame_caption;
    bool scale_frame_enabled;
    design_rect first_option;  // within its frame; options option_pitch apart
    int option_pitch;
    std::vector<QString> gauge_value_captions;  // OptionDisplayGauge 1..V
    std::vector<QString> gauge_scale_captions;  // OptionScaleGauge 1..3 or 1..4

    // The chart frame with the sensor row, value boxes, chart scale and events.
    design_rect chart_frame;
    QString chart_frame_caption;
    design_rect chart;
    int sensor_pitch;  // sensor s sits sensor_pitch * (s - 1) to the right
    design_rect first_sensor_check;
    design_rect first_sensor_label;
    design_rect first_led;
    int sensor_label_lbound;        // Label3 of sensor s has index s - 1 + this
    design_rect first_value_check;  // value v sits value_check_pitch * (v - 1) to the right
    int value_check_pitch;
    std::vector<QString> chart_value_captions;  // CheckChartDisplay 1..V
    std::vector<bool> value_checked;            // design states
    std::vector<bool> value_visible;            // hidden boxes: charted at every load for the COT diagrams
    design_rect chart_scale_frame;
    design_rect first_chart_scale_option;
    int chart_scale_pitch;
    std::vector<QString> chart_scale_captions;  // OptionScaleChart 1..3
    // The chart's lower controls (events, chart scale, zoom, name, mode) sit
    // in the bottom frame Frame2 when there is one, else in Frame1.
    std::optional<design_rect> bottom_frame;
    design_rect events;
    design_rect zoom_button;  // cmd_zoom_xy
    design_rect name_label;   // Lbl_name "Lumetrix"
    design_rect picture;
    // The sensor row (check boxes, numbers, LEDs, CmdShowNone) sits in its
    // own frame Frame5 inside Frame3 when given, else in Frame1.
    std::optional<design_rect> sensor_row_frame;
    design_rect show_none;  // CmdShowNone
    // The value check boxes sit in their own frame Frame7 in Frame1 when given.
    std::optional<design_rect> value_frame;
    std::optional<design_rect> image;  // Image1 in Frame1 (hidden in the design)
    // The COT tab's labels below its two plots, on the tab's page (the
    // Rudlex viewer only has the tab).
    std::optional<cot_label_boxes> cot_labels;
    std::optional<design_rect> mode_label;
    QString mode_label_idle;

    // Design selections.
    int chart_scale_selected;
    int gauge_scale_selected;
    int gauge_value_selected;

    // LEDs at load: Active set to this when given.
    std::optional<bool> led_active_at_load;
    // Text of an unchecked sensor's gauge box after a load.
    QString unchecked_sensor_text;
    absent_gauge_look absent;
};

const viewer_design& design_of(sensor_system system);

}  // namespace lumetrix
