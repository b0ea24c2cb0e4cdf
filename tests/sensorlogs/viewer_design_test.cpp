// The twin viewers' design tables and scale tables, without any window.
#include "instruments/gauge_models.h"
#include "sensorlogs/column_log.h"
#include "sensorlogs/gauge_scales.h"
#include "sensorlogs/viewer_design.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace lumetrix;

namespace {

// Both systems, for the tests that walk each design.
constexpr sensor_system both_systems[] = {sensor_system::rudlex, sensor_system::zentor};

const char* name_of(sensor_system system)
{
    // Any system other than Rudlex is named Zentor.
    return system == sensor_system::rudlex ? "Rudlex" : "Zentor";
}

bool inside(const design_rect& r, int width, int height)
{
    // True when the rect has positive size and lies wholly within a container of width by height,
    // in the container's own coordinates; touching the far edge is allowed, so left 10 and width
    // 90 fit a width of 100.
    return r.left >= 0 && r.top >= 0 && r.width > 0 && r.height > 0 && r.left + r.width <= width
           && r.top + r.height <= height;
}

// Every control of the design with its container's size: the client area,
// the tab, the gauge frame, the option frames, the chart frame.
void for_each_placed(const viewer_design& d,
                     const std::function<void(const char* what, int index, const design_rect& r, int w, int h)>& f)
{
    // Each rect is passed with its container's size, not with absolute positions; since every
    // container is itself checked in its parent, all checks passing keeps each control inside the
    // client area.
    const int cw = d.client_width, ch = d.client_height;
    // The tab and Frame1 sit straight in the client area.
    f("SSTab1", 0, d.tab, cw, ch);
    f("Frame1", 0, d.chart_frame, cw, ch);
    const design_rect& f1 = d.chart_frame;
    // The lower controls: in Frame2 when there is one, else in Frame1.
    const design_rect lower = d.bottom_frame ? *d.bottom_frame : f1;
    if (d.bottom_frame)
        f("Frame2", 0, *d.bottom_frame, cw, ch);
    f("Txt_event", 0, d.events, lower.width, lower.height);
    f("cmd_zoom_xy", 0, d.zoom_button, lower.width, lower.height);
    f("Lbl_name", 0, d.name_label, lower.width, lower.height);
    f("picture", 0, d.picture, lower.width, lower.height);
    if (d.mode_label)
        f("Lbl_mode", 0, *d.mode_label, lower.width, lower.height);
    f("chart scale frame", 0, d.chart_scale_frame, lower.width, lower.height);
    // The three chart scale options lie in a row: option k moves right by (k - 1) pitches, so
    // option 3 sits two pitches right of option 1.
    for (int k = 1; k <= 3; ++k)
        f("OptionScaleChart", k, d.first_chart_scale_option.moved(d.chart_scale_pitch * (k - 1), 0),
          d.chart_scale_frame.width, d.chart_scale_frame.height);

    // The gauge frame lives in the tab, so it is checked against the tab's size.
    f("Frame3", 0, d.gauge_frame, d.tab.width, d.tab.height);
    const design_rect& g3 = d.gauge_frame;
    // One gauge and one text per sensor, g from 0, so the first gauge is not moved.
    for (int g = 0; g < d.sensors; ++g) {
        f("iLinearGaugeX1", g, d.first_gauge.moved(d.gauge_pitch * g, 0), g3.width, g3.height);
        f("TextGauge", g, d.first_gauge_text.moved(d.gauge_pitch * g, 0), g3.width, g3.height);
    }
    f("display frame", 0, d.display_frame, g3.width, g3.height);
    f("scale frame", 0, d.scale_frame, g3.width, g3.height);
    // Display options stack downward by option_pitch, one per value.
    for (int v = 1; v <= d.values; ++v)
        f("OptionDisplayGauge", v, d.first_option.moved(0, d.option_pitch * (v - 1)), d.display_frame.width,
          d.display_frame.height);
    // Gauge scale options reuse first_option and option_pitch but are measured against the scale
    // frame, one per caption.
    for (int k = 1; k <= static_cast<int>(d.gauge_scale_captions.size()); ++k)
        f("OptionScaleGauge", k, d.first_option.moved(0, d.option_pitch * (k - 1)), d.scale_frame.width,
          d.scale_frame.height);

    // The chart itself sits in Frame1.
    f("iStripChartX1", 0, d.chart, f1.width, f1.height);
    // The sensor row: in Frame5 within Frame3 when there is one, else in Frame1.
    if (d.sensor_row_frame)
        f("Frame5", 0, *d.sensor_row_frame, g3.width, g3.height);
    const design_rect row = d.sensor_row_frame ? *d.sensor_row_frame : f1;
    // Sensors count from 1, so sensor 1 has dx 0, and a sensor's check, label and LED move
    // together.
    for (int s = 1; s <= d.sensors; ++s) {
        const int dx = d.sensor_pitch * (s - 1);
        f("CheckShow", s, d.first_sensor_check.moved(dx, 0), row.width, row.height);
        f("Label3", s, d.first_sensor_label.moved(dx, 0), row.width, row.height);
        f("LED", s, d.first_led.moved(dx, 0), row.width, row.height);
    }
    // The show-none button is checked in the sensor row's container.
    f("CmdShowNone", 0, d.show_none, row.width, row.height);
    if (d.value_frame)
        f("Frame7", 0, *d.value_frame, f1.width, f1.height);
    // Value checks go in Frame7 when there is one, else in Frame1, stepping right by
    // value_check_pitch.
    const design_rect values = d.value_frame ? *d.value_frame : f1;
    for (int v = 1; v <= d.values; ++v)
        f("CheckChartDisplay", v, d.first_value_check.moved(d.value_check_pitch * (v - 1), 0), values.width,
          values.height);
}

}  // namespace

TEST(ViewerDesign, EveryControlLiesInsideItsContainerAndSoInsideTheClientArea)
{
    for (sensor_system system : both_systems) {
        const viewer_design& d = design_of(system);
        EXPECT_EQ(d.system, system);
        // Counting the calls makes sure the walk placed something, so the test cannot pass empty.
        int placed = 0;
        for_each_placed(d, [&](const char* what, int index, const design_rect& r, int w, int h) {
            ++placed;
            // The message names system, control, index, rect and container, enough to find a
            // misplaced control.
            EXPECT_TRUE(inside(r, w, h)) << name_of(system) << " " << what << "(" << index << ") at " << r.left << ", "
                                         << r.top << ", " << r.width << " x " << r.height << " in " << w << " x " << h;
        });
        EXPECT_GT(placed, 0);
    }
}

TEST(ViewerDesign, CaptionsAndDesignValuesMatchTheCounts)
{
    struct row {
        sensor_system system;
        int sensors, values, gauge_scales, label_lbound;
    };
    // Rudlex: 16 sensors, 8 values, 3 gauge scales, labels from 1; Zentor: 6, 5, 4, labels from 0.
    const row rows[] = {{sensor_system::rudlex, 16, 8, 3, 1}, {sensor_system::zentor, 6, 5, 4, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(name_of(r.system));
        const viewer_design& d = design_of(r.system);
        EXPECT_EQ(d.sensors, r.sensors);
        EXPECT_EQ(d.values, r.values);
        EXPECT_EQ(d.sensors, sensor_count(r.system));
        EXPECT_EQ(d.values, value_count(r.system));
        EXPECT_EQ(d.sensor_label_lbound, r.label_lbound);
        // Every per-value list, and the per-sensor colour list, has one entry per value or sensor.
        EXPECT_EQ(static_cast<int>(d.chart_value_captions.size()), d.values);
        EXPECT_EQ(static_cast<int>(d.gauge_value_captions.size()), d.values);
        EXPECT_EQ(static_cast<int>(d.value_checked.size()), d.values);
        EXPECT_EQ(static_cast<int>(d.value_visible.size()), d.values);
        EXPECT_EQ(static_cast<int>(d.pointer_colours.size()), d.sensors);
        EXPECT_EQ(static_cast<int>(d.gauge_scale_captions.size()), r.gauge_scales);
        EXPECT_EQ(gauge_scale_options(r.system), r.gauge_scales);
        EXPECT_EQ(d.chart_scale_captions.size(), 3u);
        // Selected options are 1-based and lie within their own option counts.
        EXPECT_GE(d.chart_scale_selected, 1);
        EXPECT_LE(d.chart_scale_selected, 3);
        EXPECT_GE(d.gauge_scale_selected, 1);
        EXPECT_LE(d.gauge_scale_selected, r.gauge_scales);
        EXPECT_GE(d.gauge_value_selected, 1);
        EXPECT_LE(d.gauge_value_selected, d.values);
        // Each File command once.
        std::set<file_command> commands;
        for (const menu_entry& entry : d.file_menu) {
            EXPECT_FALSE(entry.caption.isEmpty());
            // insert returns false for a command seen before, so a duplicate fails here; with the
            // count below, the menu holds six distinct commands.
            EXPECT_TRUE(commands.insert(entry.command).second);
        }
        EXPECT_EQ(commands.size(), 6u);
        // "Print xy diagram" just before "Exit".
        ASSERT_GE(d.file_menu.size(), 2u);
        // Checked from the end, so it holds whatever comes before the last two entries.
        EXPECT_EQ(d.file_menu[d.file_menu.size() - 2].caption, QStringLiteral("Print xy diagram"));
        EXPECT_EQ(d.file_menu.back().command, file_command::exit);
        EXPECT_EQ(d.chart_frame_caption, QStringLiteral("XY graph"));
    }
}

TEST(ViewerDesign, TwinDifferences)
{
    const viewer_design& r = design_of(sensor_system::rudlex);
    const viewer_design& z = design_of(sensor_system::zentor);
    EXPECT_EQ(r.pointer_colours[0], 0xFF0000u);
    EXPECT_EQ(r.pointer_colours[15], 0x804000u);
    EXPECT_EQ(z.pointer_colours[5], 0x29983u);
    EXPECT_EQ(r.chart_value_captions[1], QStringLiteral("OMC rel. to Alarmlevel"));
    EXPECT_EQ(r.gauge_value_captions[4], QStringLiteral("Oilmist mg/l"));
    EXPECT_EQ(z.chart_value_captions[3], QStringLiteral("TDN number / 10"));
    EXPECT_EQ(z.gauge_value_captions[3], QStringLiteral("TDN number"));
    // Rudlex: values 2..8 checked, 7 and 8 hidden; Zentor: 2 and 4 checked.
    EXPECT_EQ(r.value_checked, (std::vector<bool>{false, true, true, true, true, true, true, true}));
    EXPECT_EQ(r.value_visible, (std::vector<bool>{true, true, true, true, true, true, false, false}));
    EXPECT_EQ(z.value_checked, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(r.file_menu[0].caption, QStringLiteral("Load Rudlex/Pexa logfile"));
    EXPECT_EQ(z.file_menu[1].command, file_command::swap);
    // The third Zentor entry is disabled.
    EXPECT_FALSE(z.file_menu[2].enabled);
    // The filter alternates a description and its pattern, separated by |.
    EXPECT_EQ(z.file_filter, QStringLiteral("Zentor logfile (*.zlg)|*.zlg|Former logfile (*.log)|*.log"));
    EXPECT_TRUE(r.scale_frame_enabled);
    EXPECT_FALSE(z.scale_frame_enabled);
    EXPECT_FALSE(r.mode_label.has_value());
    // Only Zentor has the mode label, so only its walk checks Lbl_mode.
    EXPECT_TRUE(z.mode_label.has_value());
}

TEST(GaugeScales, ChartScaleOptions)
{
    struct row {
        sensor_system system;
        int n;
        chart_scale expected;
    };
    // Out-of-range numbers, 0 for Rudlex and 9 for Zentor, fall back to option 3's scale.
    const row rows[] = {
        {sensor_system::rudlex, 1, {0, 10, 11, 4}},    {sensor_system::rudlex, 2, {0, 50, 11, 4}},
        {sensor_system::rudlex, 3, {0, 150, 7, 4}},    {sensor_system::rudlex, 0, {0, 150, 7, 4}},
        {sensor_system::zentor, 1, {-10, 10, 11, 4}},  {sensor_system::zentor, 2, {-20, 50, 15, 4}},
        {sensor_system::zentor, 3, {-30, 150, 19, 3}}, {sensor_system::zentor, 9, {-30, 150, 19, 3}},
    };
    for (const row& r : rows) {
        const chart_scale s = chart_scale_option(r.system, r.n);
        EXPECT_EQ(s.min, r.expected.min) << name_of(r.system) << " " << r.n;
        EXPECT_EQ(s.max, r.expected.max) << name_of(r.system) << " " << r.n;
        EXPECT_EQ(s.major, r.expected.major) << name_of(r.system) << " " << r.n;
        EXPECT_EQ(s.minor, r.expected.minor) << name_of(r.system) << " " << r.n;
    }
}

TEST(GaugeScales, GaugeScaleOptionsOnAGauge)
{
    struct row {
        sensor_system system;
        int n;
        double max;
        int major, minor;
        int sections;  // after applying with bands; 0: left as it was
        std::uint32_t colour1;
    };
    const row rows[] = {
        {sensor_system::rudlex, 1, 10, 11, 4, 0, 0},         {sensor_system::rudlex, 2, 50, 11, 4, 0, 0},
        {sensor_system::rudlex, 3, 150, 7, 4, 0, 0},         {sensor_system::zentor, 1, 22, 11, 4, 4, 0xED05D6},
        {sensor_system::zentor, 2, 150, 17, 3, 1, 0xC0C0C0}, {sensor_system::zentor, 3, 250, 10, 5, 5, 0xFF},
        {sensor_system::zentor, 4, 1200, 11, 4, 5, 0xFF},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(name_of(r.system)) + " option " + std::to_string(r.n));
        const std::optional<gauge_scale> scale = gauge_scale_option(r.system, r.n);
        ASSERT_TRUE(scale);
        linear_gauge_model gauge;
        // Two sections in 0x123456 set first show which options touch the bands: Rudlex options
        // leave them, Zentor options set count and first colour.
        gauge.setSectionCount(2);
        gauge.setSectionColor1(0x123456);
        apply_gauge_scale(gauge, *scale, true);
        EXPECT_EQ(gauge.PositionMax(), r.max);
        EXPECT_EQ(gauge.TickMajorCount(), r.major);
        EXPECT_EQ(gauge.TickMinorCount(), r.minor);
        EXPECT_EQ(gauge.SectionCount(), r.sections ? r.sections : 2);
        EXPECT_EQ(gauge.SectionColor1(), r.sections ? r.colour1 : 0x123456u);

        // Without the bands only the scale changes.
        linear_gauge_model greyed;
        greyed.setSectionCount(1);
        greyed.setSectionColor1(0xFFFFFF);
        apply_gauge_scale(greyed, *scale, false);
        EXPECT_EQ(greyed.PositionMax(), r.max);
        EXPECT_EQ(greyed.SectionCount(), 1);
        EXPECT_EQ(greyed.SectionColor1(), 0xFFFFFFu);
    }
    // Rudlex has options 1..3 and Zentor 1..4; any other number gives no scale.
    EXPECT_FALSE(gauge_scale_option(sensor_system::rudlex, 4));
    EXPECT_FALSE(gauge_scale_option(sensor_system::rudlex, 0));
    EXPECT_FALSE(gauge_scale_option(sensor_system::zentor, 5));
}

TEST(GaugeScales, ZentorBandsNotSetKeepWhatTheGaugeHolds)
{
    // Each option sets only some bands and leaves the rest as the gauge holds them, so the outcome
    // depends on what was applied before.
    linear_gauge_model gauge;
    gauge.setSectionColor5(0x00AA00);
    apply_gauge_scale(gauge, *gauge_scale_option(sensor_system::zentor, 3), true);
    EXPECT_EQ(gauge.SectionColor5(), 0x00AA00u) << "option 3 leaves the fifth colour";
    EXPECT_EQ(gauge.SectionEnd1(), -7);
    EXPECT_EQ(gauge.SectionEnd4(), 60);
    apply_gauge_scale(gauge, *gauge_scale_option(sensor_system::zentor, 4), true);
    apply_gauge_scale(gauge, *gauge_scale_option(sensor_system::zentor, 3), true);
    EXPECT_EQ(gauge.SectionColor5(), 0xFFu) << "red, left from option 4";
    apply_gauge_scale(gauge, *gauge_scale_option(sensor_system::zentor, 2), true);
    EXPECT_EQ(gauge.SectionEnd1(), 150);
    EXPECT_EQ(gauge.SectionEnd2(), 25) << "option 2 sets only the first end";
}

TEST(GaugeScales, LoadScales)
{
    // Pointer style 3 set first shows which load scale changes the pointer.
    linear_gauge_model rudlex;
    rudlex.setPointerStyle(3);
    apply_gauge_scale(rudlex, load_gauge_scale(sensor_system::rudlex), true);
    EXPECT_EQ(rudlex.PositionMax(), 150);
    EXPECT_EQ(rudlex.TickMajorCount(), 7);
    EXPECT_EQ(rudlex.TickMinorCount(), 4);
    EXPECT_EQ(rudlex.PointerStyle(), 3) << "the design's colour bar stays";

    linear_gauge_model zentor;
    zentor.setPointerStyle(3);
    apply_gauge_scale(zentor, load_gauge_scale(sensor_system::zentor), true);
    // Zentor's load scale resets the pointer style and sets five bands.
    EXPECT_EQ(zentor.PointerStyle(), 0);
    EXPECT_EQ(zentor.PositionMax(), 1200);
    EXPECT_EQ(zentor.TickMajorCount(), 11);
    EXPECT_EQ(zentor.TickMinorCount(), 6);
    EXPECT_EQ(zentor.SectionCount(), 5);
    // Four ends split the five sections; the colour list is symmetric around the middle section.
    const double ends[4] = {280, 400, 1040, 1120};
    const std::uint32_t colours[5] = {0xFF, 0xFFFF, 0x8000, 0xFFFF, 0xFF};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(zentor.SectionEnd(k), ends[k - 1]) << k;
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(zentor.SectionColor(k), colours[k - 1]) << k;
}

TEST(GaugeScales, ZentorQuantityLooks)
{
    struct row {
        int k;
        std::uint32_t colour;
        int style;
        double min;
        int option;
    };
    // Quantity k maps to a pointer look and a gauge scale option; quantities 2 and 5 share option
    // 2 and style 3 with different colours.
    const row rows[] = {
        {1, 0, 0, -2, 1}, {2, 0xC0C000, 3, -10, 2}, {3, 0, 0, -20, 3}, {4, 0, 0, 0, 4}, {5, 0x808000, 3, -10, 2},
    };
    for (const row& r : rows) {
        const std::optional<quantity_look> look = zentor_quantity_look(r.k);
        ASSERT_TRUE(look) << r.k;
        EXPECT_EQ(look->pointer_colour, r.colour) << r.k;
        EXPECT_EQ(look->pointer_style, r.style) << r.k;
        EXPECT_EQ(look->position_min, r.min) << r.k;
        EXPECT_EQ(look->scale_option, r.option) << r.k;
    }
    // Only quantities 1..5 have a look.
    EXPECT_FALSE(zentor_quantity_look(0));
    EXPECT_FALSE(zentor_quantity_look(6));
}
