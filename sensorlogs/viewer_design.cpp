/*
 * Builds the two fixed window design tables, one per sensor system, from which the viewer windows
 * lay out and preset their controls, and hands them out through design_of. make_rudlex and
 * make_zentor each fill a value-initialised viewer_design field by field. The optional parts
 * (bottom frame, sensor row frame, value frame, image, COT labels, mode label) are set only in the
 * table of the system that has them and stay empty in the other. design_of builds each table once
 * and returns a reference that stays valid for the rest of the program.
 */
#include "sensorlogs/viewer_design.h"

#include "app/log_kinds.h"
#include "sensorlogs/column_log.h"
#include "sensorlogs/gauge_scales.h"

namespace lumetrix {

namespace {

// Shared by both tables for the gauge background and the look of gauges above the log's sensor
// count.
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t light_grey = 0xC0C0C0;

// Keeps the list order, so entry i is the caption of option or box i + 1.
std::vector<QString> texts(std::initializer_list<const char*> list)
{
    std::vector<QString> out;
    for (const char* text : list)
        out.push_back(QString::fromLatin1(text));
    return out;
}

// Rudlex gauge and chart scale options both take their captions from this, so the two option rows
// always list the same ranges in rudlex_scales order.
std::vector<QString> rudlex_scale_captions()
{
    std::vector<QString> out;
    for (const rudlex_scale& s : rudlex_scales)
        out.push_back(QString::fromLatin1(s.caption));
    return out;
}

viewer_design make_rudlex()
{
    // Value-initialised, so optional fields that are not set stay empty and unset numbers are
    // zero.
    viewer_design d{};
    d.system = sensor_system::rudlex;
    // The caption, colour and flag vectors below are indexed against these counts.
    d.sensors = sensor_count(d.system);
    d.values = value_count(d.system);
    d.client_width = 19080;
    d.client_height = 10695;
    d.caption_word = QStringLiteral("Rudlex/Pexa  ");
    d.file_menu = {{file_command::load, QStringLiteral("Load Rudlex/Pexa logfile")},
                   {file_command::stop, QStringLiteral("Stop logfile loading"), false},
                   {file_command::unload, QStringLiteral("Unload logfile")},
                   {file_command::swap, QStringLiteral("Swap Month-Day")},
                   {file_command::print, QStringLiteral("Print xy diagram")},
                   {file_command::exit, QStringLiteral("Exit")}};
    d.parameter_menu_caption = QStringLiteral("&Parameter");
    d.about_menu_caption = QStringLiteral("&About");
    d.file_filter = log_kind_of(log_system::rudlex).dialog_filter;

    d.tab = {120, 120, 18855, 4860};
    d.tab_caption = QStringLiteral("Sensor Gauges ");
    d.gauge_frame = {60, 60, 18615, 3855};
    d.first_gauge = {120, 240, 855, 3015};
    d.first_gauge_text = {120, 3360, 855, 315};
    d.gauge_pitch = 960;
    // Copied from the shared table, so the viewer's pointers, LEDs and chart lines use the same
    // colours as the live window.
    d.pointer_colours.assign(rudlex_sensor_colours.begin(), rudlex_sensor_colours.end());
    d.design_pointer_style = 3;  // a colour bar
    d.gauge_back_colour = white;

    // The option frames sit right of the last gauge, options 270 apart.
    d.option_pitch = 270;
    // The display frame holds 8 options at a pitch of 270 plus 300 for caption and margins. Its
    // bottom is at 120 + 2460 = 2580, and the scale frame, sized for 3 options, starts 60 below
    // that at 2640.
    d.display_frame = {15540, 120, 2835, 270 * 8 + 300};
    d.scale_frame = {15540, 270 * 8 + 480, 2835, 270 * 3 + 300};
    d.scale_frame_enabled = true;
    d.first_option = {120, 240, 2655, 270};
    d.gauge_value_captions =
        texts({"Opacity", "OMC rel. to Alarmlevel", "Reference /10", "Temperature deg.", "Oilmist mg/l",
               "Transmission /10", "Temperature 1/10 deg.", "Temperature deviation"});
    d.gauge_scale_captions = rudlex_scale_captions();

    d.chart_frame = {120, 5040, 18855, 5535};
    d.chart_frame_caption = QStringLiteral("XY graph");
    d.chart = {120, 240, 18615, 3615};
    d.sensor_pitch = 960;
    // Sensor s's check box, label and LED repeat sensor_pitch * (s - 1) to the right, so sensor
    // 16's box starts at 120 + 15 * 960 = 14520.
    d.first_sensor_check = {120, 3900, 255, 255};
    d.first_sensor_label = {390, 3900, 300, 255};
    d.first_led = {720, 3930, 195, 195};
    // With lbound 1, Rudlex sensor s uses Label3(s); Zentor's lbound 0 gives Label3(s - 1).
    d.sensor_label_lbound = 1;
    d.first_value_check = {120, 4260, 2250, 285};
    d.value_check_pitch = 2300;
    d.chart_value_captions = texts({"Opacity", "OMC rel. to Alarmlevel", "Reference /10", "Temperature deg.",
                                    "Oilmist 1/10 mg/l", "Transmission /10", "Value 7", "Value 8"});
    // Entries are values 1..V in order: value 1 starts unchecked, and values 7 and 8 are checked
    // but their boxes are not shown.
    d.value_checked = {false, true, true, true, true, true, true, true};
    d.value_visible = {true, true, true, true, true, true, false, false};
    d.chart_scale_frame = {13980, 4620, 4500, 600};
    d.first_chart_scale_option = {60, 60, 1450, 255};
    d.chart_scale_pitch = 1480;
    d.chart_scale_captions = rudlex_scale_captions();
    d.events = {120, 4620, 13700, 840};
    d.zoom_button = {13980, 4215, 2055, 345};
    d.name_label = {16200, 4260, 1200, 285};
    d.picture = {17640, 4170, 1080, 420};
    d.show_none = {15600, 3855, 3135, 330};
    // Wider range labels than the design's 735, which cut "S10 - S12: "; two
    // lines for the values.
    d.cot_labels = cot_label_boxes{
        {120, 4080, 1035, 255}, {1155, 4080, 8175, 390}, {9480, 4080, 1035, 255}, {10515, 4080, 8175, 390}};

    // Selections are 1-based option numbers: chart and gauge scale option 3, and gauge value 2,
    // "OMC rel. to Alarmlevel".
    d.chart_scale_selected = 3;
    d.gauge_scale_selected = 3;
    d.gauge_value_selected = 2;
    d.led_active_at_load = false;
    d.unchecked_sensor_text = QStringLiteral("0");
    // Absent Rudlex gauges get white sections and grey ticks, and keep their section count,
    // pointer colour and text.
    d.absent = {white, light_grey, std::nullopt, std::nullopt, false};
    return d;
}

viewer_design make_zentor()
{
    viewer_design d{};
    d.system = sensor_system::zentor;
    d.sensors = sensor_count(d.system);
    d.values = value_count(d.system);
    d.client_width = 19080;
    d.client_height = 9720;
    d.caption_word = QStringLiteral("Zentor  ");
    // The Zentor menu lists Swap second, and both Unload and Stop start disabled.
    d.file_menu = {{file_command::load, QStringLiteral("Load")},
                   {file_command::swap, QStringLiteral("Swap Month-Day")},
                   {file_command::unload, QStringLiteral("Unload"), false},
                   {file_command::stop, QStringLiteral("Stop Loading"), false},
                   {file_command::print, QStringLiteral("Print xy diagram")},
                   {file_command::exit, QStringLiteral("Exit")}};
    d.parameter_menu_caption = QStringLiteral("&Parameter");
    d.about_menu_caption = QStringLiteral("About");
    d.file_filter = log_kind_of(log_system::zentor).dialog_filter;

    d.tab = {0, 75, 8445, 8175};
    d.tab_caption = QStringLiteral("Sensor Gauges");
    d.gauge_frame = {120, 60, 8175, 7695};  // on the tab page, under the tab row
    d.gauge_frame_caption = QStringLiteral("Sensor Gauges");
    d.first_gauge = {120, 360, 855, 6135};
    d.first_gauge_text = {120, 6600, 855, 315};
    d.gauge_pitch = 960;
    // Six colours, one per gauge pointer 0..5.
    d.pointer_colours = {0xFFFF00, 0xFF00, 0x3E3EFF, 0xFF2D96, 0xFFFF, 0x29983};
    d.design_pointer_style = 0;
    d.gauge_back_colour = white;

    d.option_pitch = 300;
    // The display frame holds 5 options at a pitch of 300 and ends at 1920; the scale frame below
    // it starts at 2160 and is sized for 4 options.
    d.display_frame = {5940, 120, 2040, 300 * 5 + 300};
    d.scale_frame = {5940, 360 + 1800, 2040, 300 * 4 + 300};
    d.scale_frame_enabled = false;  // the program chooses the Zentor gauge scale
    d.first_option = {120, 240, 1860, 270};
    d.gauge_value_captions =
        texts({"Oil Quality", "Oil Temperature", "Loss factor %", "TDN number", "Ambient Temperature"});
    // Four gauge scale options, so Zentor's OptionScaleGauge runs 1..4.
    d.gauge_scale_captions = texts({"end  ->     22", "end  ->   150", "end  ->   250", "end  -> 1200"});

    d.chart_frame = {8520, 120, 10485, 8085};
    d.chart_frame_caption = QStringLiteral("XY graph");
    d.chart = {120, 360, 10215, 6645};
    // The sensor row under the gauges, in Frame5 at the foot of Frame3.
    d.sensor_row_frame = design_rect{120, 7095, 7935, 555};
    d.sensor_pitch = 960;
    d.first_sensor_check = {120, 210, 255, 255};
    d.first_sensor_label = {390, 210, 300, 255};
    d.first_led = {720, 240, 195, 195};
    d.show_none = {5850, 165, 1980, 330};
    d.sensor_label_lbound = 0;
    d.value_frame = design_rect{120, 7080, 10215, 855};
    d.first_value_check = {120, 300, 1950, 285};
    d.value_check_pitch = 2000;
    d.image = design_rect{13680, 600, 1500, 1500};
    d.chart_value_captions =
        texts({"Oil Quality", "Oil Temperature", "Loss factor %", "TDN number / 10", "Ambient Temperature"});
    // At design time only value 2 (oil temperature) and value 4 (TDN number) are charted.
    d.value_checked = {false, true, false, true, false};
    d.value_visible = {true, true, true, true, true};
    // The bottom frame Frame2: picture, name, mode, events, chart scale (Frame8) and zoom.
    d.bottom_frame = design_rect{0, 8280, 18975, 1335};
    d.picture = {120, 240, 960, 960};
    d.name_label = {1200, 300, 1335, 285};
    d.mode_label = design_rect{1200, 720, 1335, 285};
    d.events = {2640, 180, 11400, 1035};
    d.chart_scale_frame = {14160, 240, 4680, 480};
    d.first_chart_scale_option = {60, 150, 1450, 255};
    d.chart_scale_pitch = 1520;
    d.chart_scale_captions = texts({"-10......10", "-20......50", "-30......150"});
    d.zoom_button = {14160, 840, 2055, 345};
    d.mode_label_idle = QStringLiteral("no data");

    d.chart_scale_selected = 3;
    // Gauge scale option 4 is "end -> 1200" and gauge value option 4 is the TDN number.
    d.gauge_scale_selected = 4;
    d.gauge_value_selected = 4;
    d.unchecked_sensor_text = QString();
    // Absent Zentor gauges get white sections, grey ticks, a single section and a white pointer,
    // and their text box is cleared.
    d.absent = {white, light_grey, 1, white, true};
    return d;
}

}  // namespace

const viewer_design& design_of(sensor_system system)
{
    // Function-local statics are built on the first call only, and that initialisation is
    // thread-safe under C++11.
    static const viewer_design rudlex = make_rudlex();
    static const viewer_design zentor = make_zentor();
    // Any system other than rudlex gets the Zentor table.
    return system == sensor_system::rudlex ? rudlex : zentor;
}

}  // namespace lumetrix
