// The polar picture as a display list: scale geometry, cylinder marks and
// labels for every engine variant, and the records drawn over it.
#include "picture_fixture.h"

#include "platform/debug_trace.h"
#include "varnox/polar_picture.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace picture_test;
using namespace lumetrix::polar_design;

namespace {

// Short names for the picture's size in millimetres.
constexpr double W = width;
constexpr double H = height;

// Spokes start at the polar centre.
std::vector<drawn_line> spokes(const display_list& d)
{
    std::vector<drawn_line> out;
    for (const drawn_line& l : d.lines())
        if (l.x1 == centre_x && l.y1 == centre_y)
            out.push_back(l);
    return out;
}

// Cylinder marks of the x-y graph: vertical lines from the x axis to y 30,
// as offsets from x0.
std::vector<double> mark_offsets(const display_list& d)
{
    std::vector<double> out;
    for (const drawn_line& l : d.lines())
        if (l.x1 == l.x2 && l.y1 == H - 15 && l.y2 == 30)
            out.push_back(l.x1 - x0);
    return out;
}

// The circle step a spoke ends on, from its x (the 45 mm table point).
double spoke_step_x(int step)
{
    // W / 5 + 5 equals centre_x (53.6575 + 5 = 58.6575). At 45 mm, step 0 lies straight above the
    // centre, and a negative s0 turns positive steps clockwise.
    return W / 5 + std::cos(pi / 2 + step * s0) * 45 + 5;
}

const drawn_text* text_at(const display_list& d, double x, double y)
{
    // A static copy: the pointer stays valid after d is gone, but each call overwrites it, so only
    // one result can be held at a time.
    static drawn_text found;
    for (const drawn_text& t : d.texts())
        if (t.x == x && t.y == y)
            return &(found = t);
    return nullptr;
}

int placed(const std::array<std::optional<label_place>, 24>& labels)
{
    int n = 0;
    for (const auto& l : labels)
        n += l.has_value();
    return n;
}

bool all_finite(const display_list& d)
{
    // Only the coordinates of lines are checked.
    for (const drawn_line& l : d.lines())
        if (!std::isfinite(l.x1) || !std::isfinite(l.y1) || !std::isfinite(l.x2) || !std::isfinite(l.y2))
            return false;
    return true;
}

TEST(PolarPicture, FixedGeometry)
{
    EXPECT_NEAR(W, 268.2875, 1e-9);
    EXPECT_NEAR(H, 118.797917, 1e-6);
    EXPECT_NEAR(centre_x, 58.6575, 1e-9);
    EXPECT_NEAR(centre_y, 59.3990, 1e-4);
    EXPECT_NEAR(x0, 126.14375, 1e-9);
    EXPECT_EQ(x_width_rounded(), 137);
    EXPECT_NEAR(reference_line_y(), 66.7979, 1e-4);
    // s0 * 255 is -2 * pi, so 255 steps make one clockwise turn and step 255 is back at the top.
    EXPECT_DOUBLE_EQ(s0, -0.024639942381096392);

    display_list d;
    draw_refline(d);
    const auto lines = d.lines();
    // One line per step of the 255-step reference line, plus the legend line.
    ASSERT_EQ(lines.size(), 256u);  // 255 + the legend line
    EXPECT_NEAR(lines[0].y1, 66.7979, 1e-4);
    EXPECT_DOUBLE_EQ(lines[0].x1, x0);
    EXPECT_NEAR(lines[254].x2, x0 + 137, 1e-9);
    EXPECT_EQ(lines[0].colour, 0xFFFFFFu);
    ASSERT_NE(text_at(d, 220, 3), nullptr);
    EXPECT_EQ(text_at(d, 220, 3)->text, "average value");

    display_list alarm;
    draw_almcircle(alarm);
    draw_almline(alarm);
    EXPECT_EQ(alarm.lines().front().colour, 0x0080FFu);
    // The alarm circle starts at angle 0 to the right of the centre, unlike the spokes, which
    // start at the top.
    EXPECT_NEAR(alarm.lines().front().x1, centre_x + 40, 1e-9);  // point 0 on the 40 mm circle
    EXPECT_NEAR(alarm.lines().back().y1, H - 75, 1e-9);
    ASSERT_NE(text_at(alarm, 93, H - 6), nullptr);
    // The alarm legend text sits 6 mm above the bottom edge.
    EXPECT_EQ(text_at(alarm, 93, H - 6)->text, "Thermosignal 100% Alarmlevel");
}

TEST(PolarPicture, SixCylinderStepsMarksAndLabels)
{
    display_list d;
    draw_engine(d, six_inline(), 2);
    const auto sp = spokes(d);
    ASSERT_EQ(sp.size(), 6u);
    // Steps are cumulative firing angles times 255 / 360, rounded half to even: 60 degrees gives
    // 42.5 and so 42, 180 degrees gives 127.5 and so 128, and 300 degrees gives 212.5 and so 212.
    const int steps[] = {0, 42, 85, 128, 170, 212};
    for (int j = 0; j < 6; ++j)
        EXPECT_DOUBLE_EQ(sp[std::size_t(j)].x2, spoke_step_x(steps[j])) << "cylinder " << j;
    EXPECT_EQ(mark_offsets(d), (std::vector<double>{0, 23, 46, 69, 92, 115}));

    ASSERT_TRUE(d.lblzyl[1]);
    EXPECT_NEAR(d.lblzyl[1]->left, 106.289, 1e-3);
    EXPECT_NEAR(d.lblzyl[1]->top, 31.899, 1e-3);
    EXPECT_EQ(d.lblzyl[1]->caption, "5");
    ASSERT_TRUE(d.lblzyl[0]);
    // Label 0 sits 54 mm above the centre, while the others sit at 55 mm.
    EXPECT_NEAR(d.lblzyl[0]->left, centre_x, 1e-9);  // straight above the centre
    EXPECT_NEAR(d.lblzyl[0]->top, centre_y - 54, 1e-9);
    // 60 degrees apart clockwise from the top.
    for (int c = 1; c < 6; ++c) {
        const double angle = c * pi / 3;
        EXPECT_NEAR(d.lblzyl[std::size_t(c)]->left, centre_x + std::sin(angle) * 55, 1e-6);
        EXPECT_NEAR(d.lblzyl[std::size_t(c)]->top, centre_y - std::cos(angle) * 55, 1e-6);
    }

    log_header v = six_inline();
    v.cylconf = 2;
    display_list dv;
    draw_engine(dv, v, 2);
    // V-type (cylconf 2) moves odd positions to a 50 mm radius: 58.6575 + sin(60°) * 50 = 101.959,
    // and 59.399 - cos(60°) * 50 = 34.399.
    EXPECT_NEAR(dv.lblzyl[1]->left, 101.959, 1e-3);
    EXPECT_NEAR(dv.lblzyl[1]->top, 34.399, 1e-3);
}

struct variant_case {
    int enginetype, cylconf;
    const char* engine_text;    // at (5, 3); "" none
    const char* cylinder_text;  // at (5, 7)
    const char* end_label;
    // Odd positions use radius 50 and top 20 for V-type, and 55 and 25 otherwise; even positions
    // keep 55 and 25.
    double radius_odd, top_odd;  // label radius and x-y label top of odd positions
};

TEST(PolarPicture, EngineVariants)
{
    const variant_case cases[] = {
        {2, 2, "2 stroke engine 360 degrees", "6 cylinder V - type", "360 deg.", 50, 20},
        {2, 4, "2 stroke engine 360 degrees", "6 cylinder in line", "360 deg.", 55, 25},
        {2, 3, "2 stroke engine 360 degrees", "", "360 deg.", 55, 25},
        {4, 2, "4 stroke engine 720 degrees", "6 cylinder V - type", "720 deg.", 50, 20},
        {4, 4, "4 stroke engine 720 degrees", "6 cylinder in line", "720 deg.", 55, 25},
        {4, 0, "4 stroke engine 720 degrees", "", "720 deg.", 55, 25},
        {3, 2, "", "6 cylinder V - type", "360 deg.", 50, 20},
        {3, 4, "", "6 cylinder in line", "360 deg.", 55, 25},
        {0, 7, "", "", "360 deg.", 55, 25},
    };
    for (const variant_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enginetype " << c.enginetype << " cylconf " << c.cylconf);
        // Four-stroke angles are twice as wide for the same picture.
        log_header h = six_inline(c.enginetype == 4 ? 4 : 2);
        h.enginetype = std::int16_t(c.enginetype);
        h.cylconf = std::int16_t(c.cylconf);
        display_list d;
        draw_engine(d, h, 2);

        const int steps[] = {0, 42, 85, 128, 170, 212};
        const auto sp = spokes(d);
        ASSERT_EQ(sp.size(), 6u);
        for (int j = 0; j < 6; ++j)
            EXPECT_DOUBLE_EQ(sp[std::size_t(j)].x2, spoke_step_x(steps[j]));
        EXPECT_EQ(mark_offsets(d), (std::vector<double>{0, 23, 46, 69, 92, 115}));

        // A missing text is compared as an empty string, which is what "" in the table stands for.
        const drawn_text* engine_text = text_at(d, 5, 3);
        EXPECT_EQ(engine_text ? engine_text->text : QString(), QString(c.engine_text));
        const drawn_text* cylinder_text = text_at(d, 5, 7);
        EXPECT_EQ(cylinder_text ? cylinder_text->text : QString(), QString(c.cylinder_text));
        ASSERT_TRUE(d.lblenddeg);
        EXPECT_EQ(d.lblenddeg->caption, c.end_label);
        EXPECT_EQ(d.lblenddeg->left, W - 12);
        EXPECT_EQ(d.lbl0deg->caption, "0 deg.");

        const double a1 = 42.5 * s0;  // position 1
        // Labels use the exact step, 42.5 for position 1, while spokes use the rounded step, 42.
        EXPECT_NEAR(d.lblzyl[1]->top, H / 2 - std::sin(pi / 2 + a1) * c.radius_odd, 1e-9);
        EXPECT_NEAR(d.lblzyl[2]->top, H / 2 - std::sin(pi / 2 + 85 * s0) * 55, 1e-9);
        EXPECT_EQ(d.lblzyl2[1]->top, c.top_odd);
        EXPECT_EQ(d.lblzyl2[2]->top, 25);
        EXPECT_EQ(d.lblzyl2[3]->top, c.top_odd);
    }
}

TEST(PolarPicture, FourStrokeMarkOfWideAngle)
{
    // A four-stroke cycle spans 720 degrees, so 240 degrees is a third of the 137 mm graph.
    const log_header h = engine(4, 4, {"1", "2"}, {0, 240});
    display_list d;
    draw_xygraph(d, h, 2);
    EXPECT_EQ(mark_offsets(d), (std::vector<double>{0, 46}));  // 240 x 137 / 720 = 45.67
}

TEST(PolarPicture, CylinderCountLimits)
{
    struct count_case {
        int numzyl;
        int labels;
        const char* text;
    } cases[] = {
        {0, 0, "0 cylinder in line"},
        {-3, 0, "-3 cylinder in line"},
        {24, 24, "24 cylinder in line"},
        {30, 24, "30 cylinder in line"},
    };
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.numzyl);
        log_header h = six_inline();
        h.numzyl = std::int16_t(c.numzyl);
        for (int i = 0; i < 24; ++i)
            h.firingangle[std::size_t(i)] = 15;
        const display_list d = draw_scale(h);
        EXPECT_EQ(placed(d.lblzyl), c.labels);
        EXPECT_EQ(placed(d.lblzyl2), c.labels);
        EXPECT_EQ(d.lbl0deg.has_value(), c.labels > 0);
        EXPECT_EQ(d.lblenddeg.has_value(), c.labels > 0);
        EXPECT_EQ(int(spokes(d).size()), c.labels);
        EXPECT_EQ(int(mark_offsets(d).size()), c.labels);
        ASSERT_NE(text_at(d, 5, 7), nullptr);
        EXPECT_EQ(text_at(d, 5, 7)->text, c.text);
    }
}

TEST(PolarPicture, FewerCylindersLeaveNoStaleLabels)
{
    log_header h = six_inline();
    h.numzyl = 12;
    EXPECT_EQ(placed(draw_scale(h).lblzyl), 12);
    h.numzyl = 6;
    const display_list d = draw_scale(h);
    EXPECT_EQ(placed(d.lblzyl), 6);
    EXPECT_EQ(placed(d.lblzyl2), 6);
    EXPECT_FALSE(d.lblzyl[6]);
}

TEST(PolarPicture, WithoutMarksNoLabelsOrTexts)
{
    display_list d;
    // A last argument of 0 draws no marks, labels or texts.
    draw_engine(d, six_inline(), 0);
    EXPECT_EQ(placed(d.lblzyl), 0);
    EXPECT_EQ(placed(d.lblzyl2), 0);
    EXPECT_TRUE(spokes(d).empty());
    EXPECT_TRUE(d.texts().empty());
    // 255 segments of the engine circle plus 7 lines for the graph's axes.
    EXPECT_EQ(d.lines().size(), 255u + 7u);  // engine circle and the graph's axes
}

TEST(PolarPicture, AngleSumsBeyondTheCycleStayOnTheirCircle)
{
    // 5 x 300 degrees runs far past the table of 256 steps; -200 before it.
    for (const std::vector<int>& angles :
         {std::vector<int>{0, 300, 300, 300, 300, 300}, std::vector<int>{0, -200, -200, 30000, -32768, 5}}) {
        const log_header h = engine(2, 4, {"1", "2", "3", "4", "5", "6"}, angles);
        const display_list d = draw_scale(h);
        ASSERT_TRUE(all_finite(d));
        double p = 0;
        const auto sp = spokes(d);
        ASSERT_EQ(sp.size(), 6u);
        for (int c = 1; c < 6; ++c) {
            // p is the exact cumulative step; 300 degrees adds 212.5.
            p += angles[std::size_t(c)] * 255.0 / 360;
            // Every spoke ends 45 mm from the centre (x of the rounded step,
            // y of the exact angle).
            const double step = double(round_half_even(p));
            EXPECT_NEAR(sp[std::size_t(c)].x2, W / 5 + std::cos(pi / 2 + step * s0) * 45 + 5, 1e-9);
            EXPECT_NEAR(sp[std::size_t(c)].y2, H / 2 - std::sin(pi / 2 + p * s0) * 45, 1e-9);
        }
    }
}

// The record's own polar curve: its first n - 1 lines.
std::vector<drawn_line> curve(const display_list& d, std::size_t n)
{
    auto lines = d.lines();
    lines.resize(std::min(lines.size(), n - 1));
    return lines;
}

TEST(PolarPicture, CurveRadiusClipping)
{
    struct clip_case {
        double first, second;  // mean = their average, deviation of the first = half their difference
        // The radius is 25 mm plus the deviation as each case's comment gives it: 25 + 35 = 60, 25
        // - 40 = -15 and 25 - 65 = -40; a deviation of 0 stays on the 25 mm circle.
        double radius;         // of sample 0, straight above the centre (negative: below)
    } cases[] = {
        {1071, 1000, 60},   // r 35.5 -> 35
        {1000, 1080, -15},  // r -40 stays
        {1000, 1082, -40},  // r -41 -> -65
        {1000, 1000, 25},   // on the reference circle
    };
    for (const clip_case& c : cases) {
        SCOPED_TRACE(c.radius);
        display_list d;
        const auto outcome = draw_polar_picture(d, six_inline(), record("Other", {c.first, c.second}), {}, 0);
        ASSERT_TRUE(outcome.ok);
        const auto line = curve(d, 2).at(0);
        EXPECT_NEAR(line.x1, centre_x, 1e-9);
        EXPECT_NEAR(line.y1, centre_y - c.radius, 1e-9);
        // 0xFF00 is green in the 0xBBGGRR order.
        EXPECT_EQ(line.colour, 0xFF00u);
    }
}

TEST(PolarPicture, LegendRows)
{
    const std::vector<diagram_entry> menu = {
        {"Angular Signal", true}, {"Angular Acceleration", true}, {"Third", false}, {"Fourth", true}};
    // The row of a name is the count of checked entries before it. An unmatched name gets the
    // count of all checked entries, 3, and an unchecked entry earlier in the menu does not count.
    EXPECT_EQ(legend_row(menu, "Angular Signal"), 0);
    EXPECT_EQ(legend_row(menu, "Angular Acceleration"), 1);
    EXPECT_EQ(legend_row(menu, "Fourth"), 2);
    EXPECT_EQ(legend_row(menu, "angular signal"), 3);  // exact compare; no entry: all checked
    EXPECT_EQ(legend_row({{"A", false}, {"B", true}}, "B"), 0);

    // The second diagram's legend is one row down, whether or not the first was drawn.
    display_list d;
    // Diagram index 1 puts the legend at y 6, its line at y 8 from x 86 to 91 and its text at x
    // 93.
    draw_polar_picture(d, six_inline(), record("Angular Acceleration", {500, 510, 520}), {}, 1);
    const auto texts = d.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, 93);
    EXPECT_EQ(texts[0].y, 6);
    EXPECT_EQ(texts[0].text, "Angular Acceleration (10:00:00)");
    const auto lines = d.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const drawn_line& l) { return l.x1 == 86 && l.y1 == 8 && l.x2 == 91 && l.y2 == 8; }));
}

TEST(PolarPicture, ScaleChoice)
{
    // With a scale of 999, acceleration takes its factor from the record's scale text. The
    // thermosignal takes its factor from t (5) whatever the record says. Other names parse their
    // scale text: "&H2" is hex 2, "0.5 mV" gives 0.5 and "none" gives 0.
    const polar_settings settings{999, 5};  // a: 999, t: 5
    struct scale_case {
        const char* name;
        const char* scale;
        double factor;
    } cases[] = {
        {"Angular Signal", "3", 5},
        {"Angular Acceleration", "3", 3},
        {"Angular Acceleration", "&H2", 2},
        {"Other", "0.5 mV", 0.5},
        {"Other", "none", 0},
    };
    for (const scale_case& c : cases) {
        SCOPED_TRACE(c.name);
        display_list d;
        log_header h = six_inline();
        draw_polar_picture(d, h, record(c.name, {502, 498}, c.scale), settings, 0);
        // x-y curve: the line after the polar curve and the legend.
        const auto lines = d.lines();
        // Index 2: two samples give one polar line, then the legend line, then the x-y line.
        const drawn_line xy = lines.at(2);
        EXPECT_NEAR(xy.x1, x0, 1e-9);
        // The mean is 500 and the first sample deviates by +2, so the x-y line starts 2 * factor
        // above the middle of the graph.
        EXPECT_NEAR(xy.y1, (H - 15) - (H - 45) / 2 - 2 * c.factor, 1e-9);
    }
}

TEST(PolarPicture, ThermosignalOnAlarmCircleAndLine)
{
    log_header h = six_inline();
    h.alarmlevel = 5;
    h.dcalarmpercent = 150;
    // Alarm level 5 with 150 percent gives 645. Percents of 79, 200 and 0 all give 430, and 645 is
    // 430 * 1.5.
    EXPECT_DOUBLE_EQ(*thermo_reference(h), 645);
    for (int percent : {79, 200, 0}) {
        h.dcalarmpercent = std::int16_t(percent);
        EXPECT_DOUBLE_EQ(*thermo_reference(h), 430);
    }
    h.dcalarmpercent = 150;
    // Constant samples of 479 plus the reference put the polar curve on the 40 mm alarm circle and
    // the x-y curve on the alarm line at H - 75.
    const double alarm = 479 + 645;
    display_list d;
    const auto outcome = draw_polar_picture(d, h, record("Angular Signal", {alarm, alarm, alarm}), {}, 0);
    EXPECT_EQ(outcome.bars, bar_chart::thermo);
    std::vector<drawn_line> yellow;
    for (const drawn_line& l : d.lines())
        if (l.colour == 0x00FFFFu)
            yellow.push_back(l);
    ASSERT_EQ(yellow.size(), 2u + 1u + 2u);  // polar, legend, x-y
    EXPECT_NEAR(yellow[0].y1, centre_y - 40, 1e-9);
    EXPECT_NEAR(yellow[3].y1, H - 75, 1e-9);
    // The thermosignal legend line starts at x 146, and its text starts at 153.
    EXPECT_EQ(yellow[2].x1, 146);
    ASSERT_NE(text_at(d, 153, 3), nullptr);
    EXPECT_EQ(text_at(d, 153, 3)->text, "Thermosignal abs. (10:00:00)");
}

TEST(PolarPicture, SampleCountsAndTheCycle)
{
    // 256 samples: sample 255 at the top again and at the x-y graph's end.
    std::vector<double> values(256, 100);
    // 255 polar segments bring sample 255 back to the top, and 255 x-y segments span the full
    // x_width.
    values[255] = 100;
    display_list d;
    draw_polar_picture(d, six_inline(), record("Other", values), {}, 0);
    auto lines = d.lines();
    ASSERT_EQ(lines.size(), 255u + 1u + 255u);
    EXPECT_NEAR(lines[254].x2, centre_x, 1e-9);
    EXPECT_NEAR(lines[254].y2, centre_y - 25, 1e-9);
    EXPECT_NEAR(lines.back().x2, x0 + x_width, 1e-9);

    // 100 samples span the full circle but only 99/255 of the graph.
    display_list d100;
    // Each x-y step is x_width / 255, so 99 segments reach 99/255 of the graph, while the polar
    // angle is spread over the full turn.
    draw_polar_picture(d100, six_inline(), record("Other", std::vector<double>(100, 7)), {}, 0);
    lines = d100.lines();
    ASSERT_EQ(lines.size(), 99u + 1u + 99u);
    EXPECT_NEAR(lines[98].y2, centre_y - 25, 1e-9);
    EXPECT_NEAR(lines.back().x2, x0 + x_width * 99 / 255, 1e-9);

    // More than 256: the polar curve takes every sample, the x-y curve 256.
    display_list d300;
    draw_polar_picture(d300, six_inline(), record("Other", std::vector<double>(300, 7)), {}, 0);
    EXPECT_EQ(d300.lines().size(), 299u + 1u + 255u);
    EXPECT_NEAR(d300.lines().back().x2, x0 + x_width, 1e-9);

    // One value: its legend only.
    display_list d1;
    // A single sample gives no segments, so only the legend line and its text are drawn.
    const auto outcome = draw_polar_picture(d1, six_inline(), record("Other", {5}), {}, 0);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(d1.lines().size(), 1u);
    EXPECT_EQ(d1.texts().size(), 1u);
    EXPECT_TRUE(all_finite(d1));

    display_list d0;
    draw_polar_picture(d0, six_inline(), record("Other", {}), {}, 0);
    // No samples: not even a legend is drawn.
    EXPECT_TRUE(d0.ops.empty());
}

TEST(PolarPicture, XyCurveClippedOnlyAtTheTop)
{
    display_list d;
    // With scale "1" the mean is 333.33. Sample 1 is 666.67 above it and is held at the top, y 10;
    // samples 0 and 2 lie 333.33 below and stay unclipped.
    draw_polar_picture(d, six_inline(), record("Other", {0, 1000, 0}, "1"), {}, 0);
    const auto lines = d.lines();
    const drawn_line first = lines.at(3), second = lines.at(4);           // after 2 polar lines and the legend
    EXPECT_EQ(first.y2, 10);                                              // +667 above the top
    EXPECT_NEAR(second.y2, (H - 15) - (H - 45) / 2 + 333.3333333, 1e-6);  // below: open
}

TEST(PolarPicture, NegativeMeanStillDrawsTheThermosignal)
{
    trace_capture traces;
    display_list d;
    const auto outcome = draw_polar_picture(d, six_inline(), record("Angular Signal", {-10, -20, -30}), {}, 0);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.bars, bar_chart::thermo);
    // The trace records the mean of the three samples, -20.
    EXPECT_TRUE(traces.lines().contains("mittelwert: -20"));
    for (const drawn_line& l : d.lines())
        EXPECT_EQ(l.colour, 0x00FFFFu);
    ASSERT_EQ(d.texts().size(), 1u);
    EXPECT_TRUE(d.texts()[0].text.startsWith("Thermosignal abs."));

    display_list a;
    // Negative acceleration samples draw nothing, yet the outcome still names the speed bars.
    EXPECT_EQ(draw_polar_picture(a, six_inline(), record("Angular Acceleration", {-1, -2}), {}, 0).bars,
              bar_chart::speed);
    EXPECT_TRUE(a.ops.empty());
}

TEST(PolarPicture, AlarmLevelWithoutTableValue)
{
    for (int level : {-1, 6, 300}) {
        trace_capture traces;
        log_header h = six_inline();
        h.alarmlevel = std::int16_t(level);
        display_list d;
        const auto outcome = draw_polar_picture(d, h, record("Angular Signal", {480, 490, 500}), {}, 0);
        EXPECT_TRUE(outcome.ok);
        // Without a table value for the level, no reference exists, no bars are chosen, and the
        // curves keep the record's own colour rather than yellow; the trace names the level.
        EXPECT_EQ(outcome.bars, bar_chart::none);
        EXPECT_FALSE(thermo_reference(h));
        EXPECT_EQ(d.lines().size(), 2u + 1u + 2u);  // curve, legend, x-y curve in the record's colour
        for (const drawn_line& l : d.lines())
            EXPECT_NE(l.colour, 0x00FFFFu);
        EXPECT_TRUE(traces.contains(QStringLiteral("alarmlevel %1").arg(level)));
    }
}

TEST(PolarPicture, SampleThatIsNotANumberDrawsNothing)
{
    log_record r = record("Angular Signal", {480, 490, 500});
    r.values[1] = "4x0";
    display_list d;
    const auto outcome = draw_polar_picture(d, six_inline(), r, {}, 0);
    EXPECT_FALSE(outcome.ok);
    // Samples are numbered from 1 in the failure text, so values[1] is sample 2.
    EXPECT_EQ(outcome.failure, "sample 2 is not a number");
    EXPECT_EQ(outcome.bars, bar_chart::none);
    EXPECT_TRUE(d.ops.empty());
}

TEST(PolarPicture, ExtremeSamplesAndScalesStayFinite)
{
    log_header h = six_inline();
    h.alarmlevel = 1;
    h.dcalarmpercent = 80;
    // Huge or zero scales and samples must still yield finite coordinates.
    for (const char* scale : {"1e300", "0", "-1e300"}) {
        display_list d;
        draw_polar_picture(d, h, record("Angular Signal", {1e300, -1e300, 1e-300, 0, 1e308}, scale), {}, 0);
        EXPECT_TRUE(all_finite(d)) << scale;
    }
    display_list d;
    // Two samples of 1.7e308 make the sum overflow, and the record fails instead of drawing.
    EXPECT_FALSE(draw_polar_picture(d, h, record("Other", {1.7e308, 1.7e308}), {}, 0).ok);  // sum overflows
}

}  // namespace
