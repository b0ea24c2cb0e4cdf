/*
 * Checks the models behind the gauges, digit and text displays, LEDs and plots, without drawing
 * anything. They turn settings into ticks, colour bands, angles and display text, refuse bad
 * numbers and trace them, store colours as 24 bits, and call their changed callback once per
 * change or once when EndUpdate ends a batch. Tests that expect traces read them through
 * trace_capture.
 */
#include "instruments/gauge_models.h"
#include "instruments/plot_model.h"
#include "platform/debug_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace lumetrix;

// Major ticks split the span into major-1 equal steps with minor ticks in each: 0..150 with 7
// majors steps by 25, and 6 steps times 4 minors makes 24.
TEST(GaugeScale, MajorTicksSpreadEvenlyWithBothEnds)
{
    struct c {
        double min, max;
        int major, minor;
        std::vector<double> ticks;
        std::size_t minor_ticks;
    };
    // With one major there is no step, so only the minimum and no minor ticks; with none, nothing
    // at all. For the ±1.7e308 cases max - min overflows, yet the middle tick must still come out
    // as 0.
    const c cases[] = {
        {0, 150, 7, 4, {0, 25, 50, 75, 100, 125, 150}, 24},
        {0, 10, 11, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 40},
        {-75, 75, 3, 1, {-75, 0, 75}, 2},
        {0, 2000, 9, 1, {0, 250, 500, 750, 1000, 1250, 1500, 1750, 2000}, 8},
        {0, 100, 1, 3, {0}, 0},
        {0, 100, 0, 3, {}, 0},
        // Ends so far apart that their difference leaves the double range.
        {-1.7e308, 1.7e308, 3, 1, {-1.7e308, 0, 1.7e308}, 2},
        {-1.7e308, 1.7e308, 2, 4, {-1.7e308, 1.7e308}, 4},
    };
    for (const c& k : cases) {
        linear_gauge_model g;
        g.setPositionMin(k.min);
        g.setPositionMax(k.max);
        g.setTickMajorCount(k.major);
        g.setTickMinorCount(k.minor);
        const auto ticks = g.major_ticks();
        ASSERT_EQ(ticks.size(), k.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], k.ticks[i], 1e-9);
        EXPECT_EQ(g.minor_ticks().size(), k.minor_ticks);
        // Minor ticks lie strictly between the ends, never on them.
        for (double v : g.minor_ticks())
            EXPECT_TRUE(std::isfinite(v) && v > k.min && v < k.max) << v << " on " << k.min << ".." << k.max;
        // The midpoint is taken as min/2 + max/2 because min + max would overflow for the huge
        // cases.
        EXPECT_NEAR(g.fraction(k.min / 2 + k.max / 2), 0.5, 1e-9) << k.min << ".." << k.max;
    }
    linear_gauge_model g;
    g.setPositionMax(150);
    g.setTickMajorCount(7);
    g.setTickMinorCount(4);
    // Only the maximum is set, so this expects the minimum to default to 0: a step of 25 split in
    // five gives 5.
    EXPECT_NEAR(g.minor_ticks()[0], 5, 1e-9) << "4 minor ticks make steps of a fifth";
}

TEST(GaugeScale, SectionsColourTheScaleInBands)
{
    struct c {
        int count;
        double ends[4];
        std::vector<scale_band> bands;
    };
    const std::uint32_t k1 = 0xC0C0C0, k2 = 0x4080FF, k3 = 0xFF, k4 = 0xFF00, k5 = 0xFF0000;
    // Section count N uses the first N-1 ends and the last band runs to the maximum, 150. Each
    // band starts at the highest end so far: with count 3 and ends 50 and 20, band 2 would run
    // 50..20 and is dropped, and band 3 runs 50..150 in colour 3.
    const c cases[] = {
        {1, {100, 120, 130, 140}, {{0, 150, k1}}},
        {2, {100, 120, 130, 140}, {{0, 100, k1}, {100, 150, k2}}},
        {5, {10, 20, 30, 40}, {{0, 10, k1}, {10, 20, k2}, {20, 30, k3}, {30, 40, k4}, {40, 150, k5}}},
        // An end below an earlier one leaves its band empty.
        {3, {150, 90, 95, 0}, {{0, 150, k1}}},
        {3, {50, 20, 100, 0}, {{0, 50, k1}, {50, 150, k3}}},
    };
    for (const c& k : cases) {
        linear_gauge_model g;
        g.setPositionMax(150);
        g.setSectionCount(k.count);
        for (int e = 1; e <= 4; ++e)
            g.setSectionEnd(e, k.ends[e - 1]);
        const std::uint32_t colours[] = {k1, k2, k3, k4, k5};
        for (int s = 1; s <= 5; ++s)
            g.setSectionColor(s, colours[s - 1]);
        const auto bands = g.bands();
        ASSERT_EQ(bands.size(), k.bands.size()) << "count " << k.count;
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_EQ(bands[i].from, k.bands[i].from);
            EXPECT_EQ(bands[i].to, k.bands[i].to);
            EXPECT_EQ(bands[i].colour, k.bands[i].colour);
        }
    }
}

TEST(GaugeScale, SettingsNotSetAgainKeepTheirLastValue)
{
    linear_gauge_model g;
    g.setSectionColor1(0xFFFFFF);
    g.setTickLabelColor(0xC0C0C0);
    g.setSectionCount(2);
    g.setSectionEnd1(100);
    // Lowering the count and raising it again keeps end 1 and the colours as they were set.
    g.setSectionCount(1);
    g.setSectionCount(2);
    EXPECT_EQ(g.SectionEnd1(), 100);
    EXPECT_EQ(g.SectionColor1(), 0xFFFFFFu);
    EXPECT_EQ(g.TickLabelColor(), 0xC0C0C0u);
    // Counts are clamped to 1..5: 9 reads back as 5 and 0 as 1.
    g.setSectionCount(9);
    EXPECT_EQ(g.SectionCount(), 5);
    g.setSectionCount(0);
    EXPECT_EQ(g.SectionCount(), 1);
}

TEST(GaugeScale, PointerColourReadsThroughPointers)
{
    linear_gauge_model g;
    // The gauge-wide pointer colour is written into pointer 0, and both getters read it back.
    g.setPointerColor(0x404080);
    EXPECT_EQ(g.Pointers(0).Color(), 0x404080u);
    EXPECT_EQ(g.PointerColor(), 0x404080u);
}

TEST(GaugeScale, PositionRepaintsAtOnceOrAtEndUpdate)
{
    linear_gauge_model g;
    int repaints = 0;
    g.changed = [&] { ++repaints; };
    g.setPosition(10);
    EXPECT_EQ(repaints, 1);
    // Inside BeginUpdate the three changes repaint nothing; EndUpdate repaints once for them all.
    g.BeginUpdate();
    g.setPointerColor(0x8000);
    g.setPositionMin(-75);
    g.setPosition(25);
    EXPECT_EQ(repaints, 1);
    g.EndUpdate();
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(g.Position(), 25);
}

TEST(GaugeScale, BadNumbersKeepAUsableScale)
{
    trace_capture traces;
    linear_gauge_model g;
    g.setPositionMax(150);
    // NaN and infinity are refused, so Position and PositionMin keep their value 0; the NaN is
    // traced.
    g.setPosition(std::nan(""));
    g.setPositionMin(std::numeric_limits<double>::infinity());
    EXPECT_EQ(g.Position(), 0);
    EXPECT_EQ(g.PositionMin(), 0);
    EXPECT_TRUE(traces.contains("Position nan ignored"));
    // With min = max = 150 the scale still gets a positive span, so fraction has something to
    // divide by, and a value far beyond it clamps to 1.
    g.setPositionMin(150);  // zero span
    EXPECT_GT(g.scale_max(), g.scale_min());
    EXPECT_EQ(g.fraction(1e9), 1);
    // A major count of 1<<30 is capped at 100, which keeps the number of minor ticks bounded too.
    g.setTickMajorCount(1 << 30);
    EXPECT_EQ(g.TickMajorCount(), 100);
    EXPECT_LE(g.minor_ticks().size(), 100u * 50u);
}

TEST(GaugeScale, MaximumPointerFollowsTheHighestPosition)
{
    linear_gauge_model g;
    g.setShowMaxPointer(true);
    for (double v : {10.0, 90.0, 40.0})
        g.setPosition(v);
    EXPECT_EQ(g.CurrentMax(), 90);
    // ResetMinMax restarts the maximum from the current position, 40.
    g.ResetMinMax();
    EXPECT_EQ(g.CurrentMax(), 40);
}

TEST(AngularGauge, ScaleRunsClockwiseOverTheArc)
{
    angular_gauge_model g;
    // Angles run clockwise from 230 degrees over 280: 1000 is half the scale, so 230 - 140 = 90,
    // and 2000 gives 230 - 280 = -50.
    g.setArcStartDegrees(230);
    g.setArcRangeDegrees(280);
    g.setPositionMax(2000);
    EXPECT_EQ(g.angle_of(0), 230);
    EXPECT_EQ(g.angle_of(2000), -50);
    EXPECT_EQ(g.angle_of(1000), 90);
    EXPECT_EQ(g.angle_of(5000), -50) << "a value beyond the scale stops at its end";
    // A zero arc is refused and the last range, 280, is kept.
    g.setArcRangeDegrees(0);
    EXPECT_EQ(g.ArcRangeDegrees(), 280);
}

TEST(ScaleLabel, ShowsAsManyDecimalsAsTheStepNeeds)
{
    struct c {
        double value, step;
        const char* text;
    };
    // Decimals follow the step: steps of 25 or 250 print none, 0.1 and 100/6 print one, 0.25 two
    // and 1/3 three. 0.1 + 0.2 prints as "0.3" and -1e-17 as "0", not "-0".
    for (const c& k :
         {c{25, 25, "25"}, c{2.5, 2.5, "2.5"}, c{0.1 + 0.2, 0.1, "0.3"}, c{-1e-17, 0.1, "0"}, c{1500, 250, "1500"},
          c{-60, 20, "-60"}, c{100.0 * 5 / 6, 100.0 / 6, "83.3"}, c{0.25, 0.25, "0.25"}, c{1.0 / 3, 1.0 / 3, "0.333"}})
        EXPECT_EQ(scale_label(k.value, k.step), k.text);
}

TEST(SevenSegment, DisplayText)
{
    struct c {
        double value;
        int precision, digits;
        bool sign;
        const char* text;
    };
    const double nan = std::nan("");
    // Precision 0 rounds half to even (2.5 to 2, 3.5 to 4) and text is right-aligned to the digit
    // count. The decimal point takes no digit, so "  12.3" has six characters for five digits. A
    // value too wide, or NaN, shows dashes, and -0.01 at one decimal loses its minus.
    const c cases[] = {
        {1500, 0, 5, false, " 1500"},  {2.5, 0, 5, false, "    2"},    {3.5, 0, 5, false, "    4"},
        {-12, 0, 5, false, "  -12"},   {12, 0, 5, true, "  +12"},      {123456, 0, 5, false, "-----"},
        {nan, 0, 4, false, "----"},    {12.34, 1, 5, false, "  12.3"}, {-0.01, 1, 4, false, "  0.0"},
        {65535, 0, 5, false, "65535"},
    };
    for (const c& k : cases) {
        seven_segment_model d;
        d.setPrecision(k.precision);
        d.setDigitCount(k.digits);
        d.setShowSign(k.sign);
        d.setValue(k.value);
        EXPECT_EQ(d.display_text(), k.text) << k.value;
    }
}

TEST(AnalogDisplay, ValueWithUnitOrErrorText)
{
    analog_display_model d;
    d.setPrecision(2);
    d.setUnitsText("mV");
    d.setValue(123.45);
    EXPECT_EQ(d.display_text(), "123.45 mV");
    // Rounding to two decimals drops the minus, giving "0.00" rather than "-0.00".
    d.setValue(-0.001);
    EXPECT_EQ(d.display_text(), "0.00 mV");
    d.setValue(std::nan(""));
    EXPECT_EQ(d.display_text(), "Error");
    d.setValue(1);
    // An active error shows "Error" even over a valid value.
    d.setErrorActive(true);
    EXPECT_EQ(d.display_text(), "Error");
}

TEST(Led, OffLooks)
{
    // The second argument is the starting active state and the third the active colour: the relay
    // below starts off and shows 0xFF once made active.
    led_model colour_key(led_model::off_look::keep, true, 0xFF);
    colour_key.setActiveColor(0x4080FF);
    colour_key.setActive(false);
    EXPECT_EQ(colour_key.shown_colour(), 0x4080FFu) << "a switched-off colour key still shows its colour";

    led_model relay(led_model::off_look::dim, false, 0xFF);
    // With the dim look and no inactive colour set, the off relay shows something other than its
    // active colour; once an inactive colour is set, it is shown as given.
    EXPECT_NE(relay.shown_colour(), 0xFFu);
    relay.setInactiveColor(0x4080);
    EXPECT_EQ(relay.shown_colour(), 0x4080u);
    relay.setActive(true);
    EXPECT_EQ(relay.shown_colour(), 0xFFu);
}

// A live window sets several properties of a display per refresh: one
// repaint for all of them, as the gauges do.
template <typename model>
void expect_one_repaint_per_update(model& m, const std::function<void(int)>& set)
{
    int repaints = 0;
    m.changed = [&] { ++repaints; };
    set(1);
    const int before = repaints;
    EXPECT_GT(before, 0) << "a change outside an update repaints at once";
    m.BeginUpdate();
    // BeginUpdate is called twice, yet one EndUpdate ends the update and repaints once: the calls
    // are not counted as nesting.
    m.BeginUpdate();
    for (int k = 2; k < 6; ++k)
        set(k);
    EXPECT_EQ(repaints, before);
    EXPECT_TRUE(m.updating());
    m.EndUpdate();
    EXPECT_EQ(repaints, before + 1);
    EXPECT_FALSE(m.updating());
}

TEST(DisplaysAndLeds, RepaintAtOnceOrAtEndUpdate)
{
    seven_segment_model digits;
    expect_one_repaint_per_update(digits, [&](int k) {
        digits.setValue(k);
        digits.setSegmentColor(0x10u * unsigned(k));
    });
    // The last value set was 5, shown right-aligned in five characters.
    EXPECT_EQ(digits.display_text(), "    5");

    analog_display_model text;
    expect_one_repaint_per_update(text, [&](int k) {
        text.setValue(k);
        text.setErrorActive(k == 3);
    });
    // k = 5 cleared the error set at k = 3, and with no unit the text has no trailing space.
    EXPECT_EQ(text.display_text(), "5.00");

    led_model led(led_model::off_look::keep, false, 0xFF);
    expect_one_repaint_per_update(led, [&](int k) {
        led.setActive(k % 2 == 1);
        led.setActiveColor(0x100u * unsigned(k));
    });
    EXPECT_TRUE(led.Active());
    // The last call, k = 5, left the LED active in colour 0x500.
    EXPECT_EQ(led.shown_colour(), 0x500u);
}

TEST(PlotModel, ChannelsAxesAndTheSecondYAxisByName)
{
    plot_model plot;
    EXPECT_EQ(plot.AddChannel(), 0);
    EXPECT_EQ(plot.AddChannel(), 1);
    // Y axis 0 exists from the start, so the first added one gets index 1.
    EXPECT_EQ(plot.AddYAxis(), 1);
    plot.YAxis(1)->setName("diffspeed");
    plot.YAxis(1)->setMin(-60);
    plot.YAxis(1)->setSpan(80);
    // Channels bind to a y axis by its name; y_axis_of turns that name into an index.
    plot.Channel(1)->setYAxisName("diffspeed");
    EXPECT_EQ(plot.y_axis_of(0), 0);
    EXPECT_EQ(plot.y_axis_of(1), 1);
    plot.Channel(0)->setYAxisName("nothing");
    EXPECT_EQ(plot.y_axis_of(0), 0) << "an unknown axis name draws against y axis 0";
    // high is min + span: -60 + 80 = 20.
    EXPECT_EQ(plot.y_axis(1).low(), -60);
    EXPECT_EQ(plot.y_axis(1).high(), 20);

    for (int k = 0; k < 6; ++k) {
        plot.Channel(0)->AddXY(k + 1, 100 * k);
        plot.Channel(0)->setBarWidth(k, 0.5);
    }
    EXPECT_EQ(plot.Channel(0)->Count(), 6);
    EXPECT_EQ(plot.Channel(0)->BarWidth(5), 0.5);
    // ClearAllData empties the points but keeps both channels; RemoveAllChannels drops them, and
    // numbering restarts at 0.
    plot.ClearAllData();
    EXPECT_EQ(plot.Channel(0)->Count(), 0);
    EXPECT_EQ(plot.ChannelCount(), 2);
    plot.RemoveAllChannels();
    EXPECT_EQ(plot.ChannelCount(), 0);
    EXPECT_EQ(plot.AddChannel(), 0);
}

TEST(PlotModel, MissingObjectsAndBadPointsAreTracedNotFatal)
{
    trace_capture traces;
    plot_model plot;
    // Channel(3) on a plot without channels still returns an object to call; its settings are
    // ignored and traced, and calls on missing axes do not fail either.
    plot.Channel(3)->setColor(0xFF);
    plot.Channel(3)->AddXY(1, 2);
    plot.YAxis(4)->setSpan(10);
    plot.XAxis(1)->setMin(3);
    EXPECT_EQ(plot.ChannelCount(), 0);
    EXPECT_TRUE(traces.contains("channel 3 does not exist"));
    plot.AddChannel();
    // A NaN x is refused: AddXY returns -1 and adds no point.
    EXPECT_EQ(plot.Channel(0)->AddXY(std::nan(""), 1), -1);
    plot.Channel(0)->setBarWidth(7, 0.5);  // no such point
    EXPECT_EQ(plot.Channel(0)->Count(), 0);
    EXPECT_TRUE(traces.contains("BarWidth of point 7"));
}

TEST(PlotModel, TicksFollowTheDesiredIncrement)
{
    plot_model plot;
    plot_axis* y = plot.YAxis(0);
    y->setMin(0);
    y->setSpan(120);
    // 0..120 in steps of 30 gives five majors, and 4 gaps times 5 minors gives 20.
    y->setDesiredIncrement(30);
    y->setMinorCount(5);
    EXPECT_EQ(y->major_ticks(), (std::vector<double>{0, 30, 60, 90, 120}));
    EXPECT_EQ(y->minor_ticks().size(), 20u);
    y->setMin(-10);
    y->setSpan(25);
    y->setDesiredIncrement(1);
    // -10..15 in steps of 1 gives 26 ticks, both ends included.
    EXPECT_EQ(y->major_ticks().size(), 26u);
    y->setDesiredIncrement(1e-9);  // absurd: a readable step instead
    // An increment of 1e-9 over a span of 25 would mean 25e9 ticks; the axis picks a step giving
    // at most 12.
    EXPECT_LE(y->major_ticks().size(), 12u);
    y->setSpan(0);
    EXPECT_GT(y->high(), y->low());
}

TEST(PlotModel, HugeAxisEndsStillGiveAFiniteScale)
{
    // Ends whose difference or sum leaves the double range, or that are too
    // large for a span of 1 to tell apart: the drawn axis and its ticks stay
    // finite, and working out the minor ticks ends.
    const double big = 1.7e308;
    struct c {
        double min, span;
    };
    // big + big overflows to infinity, and 1e300 + 1 rounds back to 1e300.
    const c cases[] = {{big, big}, {-big, -big}, {1e308, 1e-300}, {1e300, 1}, {-big, big}};
    for (const c& k : cases) {
        plot_model plot;
        plot_axis* y = plot.YAxis(0);
        y->setMin(k.min);
        y->setSpan(k.span);
        y->setMinorCount(4);
        const double lo = y->low(), hi = y->high();
        EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi)) << k.min << " " << k.span;
        EXPECT_GT(hi, lo) << k.min << " " << k.span;
        const auto major = y->major_ticks();
        EXPECT_FALSE(major.empty()) << k.min << " " << k.span;
        EXPECT_LE(major.size(), 101u);
        for (double v : major)
            EXPECT_TRUE(std::isfinite(v) && v >= lo && v <= hi) << v << " on " << k.min << " " << k.span;
        for (double v : y->minor_ticks())
            EXPECT_TRUE(std::isfinite(v) && v > lo && v < hi) << v << " on " << k.min << " " << k.span;
    }
}

TEST(PlotModel, NestedUpdatesRepaintOnceAtEndUpdate)
{
    plot_model plot;
    int repaints = 0;
    plot.changed = [&] { ++repaints; };
    plot.AddChannel();
    repaints = 0;
    for (int k = 0; k < 3; ++k) {  // an update left open, as a cylinder count above 24 does
        plot.BeginUpdate();
        plot.Channel(0)->AddXY(k, k);
    }
    EXPECT_EQ(repaints, 0);
    plot.EndUpdate();
    EXPECT_EQ(repaints, 1);
}

// Every colour of every model goes through one setter: stored as 24 bits,
// one repaint, read back under the name the windows use.
TEST(ModelColours, EveryColourIsStoredAs24BitsWithOneRepaint)
{
    linear_gauge_model gauge;
    seven_segment_model digits;
    analog_display_model text;
    led_model led;
    plot_model plot;
    plot.AddChannel();
    struct colour_case {
        const char* name;
        // The setters of all five models are reached through batched_model, whose changed,
        // BeginUpdate and EndUpdate are used below.
        batched_model& model;
        std::function<void(std::uint32_t)> set;
        std::function<std::uint32_t()> get;
    };
    const colour_case cases[] = {
        {"gauge TickMajorColor", gauge, [&](std::uint32_t c) { gauge.setTickMajorColor(c); },
         [&] { return gauge.TickMajorColor(); }},
        {"gauge TickMinorColor", gauge, [&](std::uint32_t c) { gauge.setTickMinorColor(c); },
         [&] { return gauge.TickMinorColor(); }},
        {"gauge TickLabelColor", gauge, [&](std::uint32_t c) { gauge.setTickLabelColor(c); },
         [&] { return gauge.TickLabelColor(); }},
        {"gauge PointerColor", gauge, [&](std::uint32_t c) { gauge.setPointerColor(c); },
         [&] { return gauge.Pointers(0).Color(); }},
        {"gauge MaxPointerColor", gauge, [&](std::uint32_t c) { gauge.setMaxPointerColor(c); },
         [&] { return gauge.MaxPointerColor(); }},
        {"gauge BackGroundColor", gauge, [&](std::uint32_t c) { gauge.setBackGroundColor(c); },
         [&] { return gauge.BackGroundColor(); }},
        {"gauge SectionColor3", gauge, [&](std::uint32_t c) { gauge.setSectionColor3(c); },
         [&] { return gauge.SectionColor3(); }},
        {"digits SegmentColor", digits, [&](std::uint32_t c) { digits.setSegmentColor(c); },
         [&] { return digits.SegmentColor(); }},
        {"digits SegmentOffColor", digits, [&](std::uint32_t c) { digits.setSegmentOffColor(c); },
         [&] { return digits.SegmentOffColor(); }},
        {"digits BackGroundColor", digits, [&](std::uint32_t c) { digits.setBackGroundColor(c); },
         [&] { return digits.BackGroundColor(); }},
        {"text FontColor", text, [&](std::uint32_t c) { text.setFontColor(c); }, [&] { return text.FontColor(); }},
        {"text BackGroundColor", text, [&](std::uint32_t c) { text.setBackGroundColor(c); },
         [&] { return text.BackGroundColor(); }},
        {"LED ActiveColor", led, [&](std::uint32_t c) { led.setActiveColor(c); }, [&] { return led.ActiveColor(); }},
        {"LED InactiveColor", led, [&](std::uint32_t c) { led.setInactiveColor(c); },
         [&] { return led.InactiveColor(); }},
        {"LED BackGroundColor", led, [&](std::uint32_t c) { led.setBackGroundColor(c); },
         [&] { return led.BackGroundColor(); }},
        {"plot BackGroundColor", plot, [&](std::uint32_t c) { plot.setBackGroundColor(c); },
         [&] { return plot.BackGroundColor(); }},
        {"plot DataViewColor", plot, [&](std::uint32_t c) { plot.setDataViewColor(c); },
         [&] { return plot.DataViewColor(); }},
        {"plot TitleFontColor", plot, [&](std::uint32_t c) { plot.setTitleFontColor(c); },
         [&] { return plot.TitleFontColor(); }},
        {"plot GridColor", plot, [&](std::uint32_t c) { plot.setGridColor(c); }, [&] { return plot.GridColor(); }},
        {"plot axis AxisColors", plot, [&](std::uint32_t c) { plot.YAxis(0)->setAxisColors(c); },
         [&] { return plot.y_axis(0).AxisColors(); }},
        {"plot channel Color", plot, [&](std::uint32_t c) { plot.Channel(0)->setColor(c); },
         [&] { return plot.channel_at(0)->Color(); }},
    };
    for (const colour_case& c : cases) {
        int repaints = 0;
        c.model.changed = [&] { ++repaints; };
        // The top byte of 0xAB123456 is dropped, leaving 0x123456.
        c.set(0xAB123456);
        EXPECT_EQ(c.get(), 0x123456u) << c.name;
        EXPECT_EQ(repaints, 1) << c.name;
        c.model.BeginUpdate();
        c.set(0x00FF00);
        EXPECT_EQ(repaints, 1) << c.name << ": held back inside an update";
        c.model.EndUpdate();
        EXPECT_EQ(repaints, 2) << c.name;
        EXPECT_EQ(c.get(), 0x00FF00u) << c.name;
        // changed captures this iteration's repaints by reference, so it is cleared before that
        // variable goes out of scope.
        c.model.changed = nullptr;
    }
}

TEST(ModelTraces, AFloodOfBadGaugeSettingsTracesTwentyLines)
{
    trace_capture traces;
    linear_gauge_model gauge;
    // Each of the 1000 NaN positions would trace a line, but only 20 lines come out.
    for (int i = 0; i < 1000; ++i)
        gauge.setPosition(std::nan(""));
    EXPECT_EQ(traces.lines().size(), 20);
    // Gauge traces carry a "gauge: " prefix.
    EXPECT_TRUE(traces.contains("gauge: Position nan ignored"));

    // Settings of a channel that does not exist go nowhere and are traced
    // once, where the channel was asked for, not at every setting.
    trace_capture plot_traces;
    plot_model plot;
    int repaints = 0;
    plot.changed = [&] { ++repaints; };
    // The one trace line comes from asking for channel 2; the setters and the NaN point after it
    // add no line and no repaint.
    plot_channel* missing = plot.Channel(2);
    missing->setColor(0xFF);
    missing->AddXY(std::nan(""), 1);
    missing->setTitleText("nowhere");
    EXPECT_EQ(plot_traces.lines().size(), 1);
    EXPECT_EQ(repaints, 0);
}
