// The cylinder bar charts: sample windows, speeds and thermosignals at the
// firing positions, differences from the engine mean, plot set-up and labels.
#include "picture_fixture.h"

#include "varnox/bar_values.h"
#include "varnox/parameter_texts.h"

#include <gtest/gtest.h>

using namespace picture_test;

namespace {

// Record names handed to speed_bars and thermo_bars; each test record here is built under one of
// them.
const QString speed_name = QStringLiteral("Angular Acceleration");
const QString thermo_name = QStringLiteral("Angular Signal");

// Builds a record named name with one sample per entry of values, in order, so single samples can
// differ where filled gives every sample the same value.
log_record samples(const QString& name, std::vector<double> values)
{
    return record(name, values);
}

// sample_window(idx, k) gives the 2k + 1 samples centred on idx and wraps below 0 to 255, so idx 1
// with k 3 starts at 254. A window that would run past 255 collapses to idx alone, as 253 with k 3
// and 255 with k 1 show. k 0 always gives idx alone.
TEST(BarValues, SampleWindow)
{
    struct window_case {
        int idx, k;
        std::vector<int> window;
    } cases[] = {
        {1, 3, {254, 255, 0, 1, 2, 3, 4}},
        {253, 3, {253}},
        {252, 3, {249, 250, 251, 252, 253, 254, 255}},
        {3, 3, {0, 1, 2, 3, 4, 5, 6}},
        {0, 1, {255, 0, 1}},
        {255, 1, {255}},
        {10, 0, {10}},
    };
    for (const window_case& c : cases)
        EXPECT_EQ(sample_window(c.idx, c.k), c.window) << c.idx << " k " << c.k;
}

// Mode 0 lists each cylinder's angle by cylinder number. six_inline fires 1 5 3 6 2 4 sixty
// degrees apart, so cylinder 2, fifth to fire, lies at 240. The indexes match
// round_half_even(angle x 255 / cycle): 240 gives 170, 300 gives 212.5 to 212, 60 gives 42.5 to 42
// and 180 gives 127.5 to 128.
TEST(BarValues, IndexesInBothOrders)
{
    const log_header h = six_inline();
    EXPECT_EQ(cylinder_angles(h, 0), (std::vector<std::int64_t>{0, 240, 120, 300, 60, 180}));
    EXPECT_EQ(bar_indexes(h, 0), (std::vector<int>{0, 170, 85, 212, 42, 128}));
    // In firing order the angles are running sums of the firing angles, the first one included.
    EXPECT_EQ(cylinder_angles(h, 1), (std::vector<std::int64_t>{0, 60, 120, 180, 240, 300}));
    EXPECT_EQ(bar_indexes(h, 1), (std::vector<int>{0, 42, 85, 128, 170, 212}));
    EXPECT_EQ(bar_indexes(h, -7), bar_indexes(h, 1));  // any non-zero mode is firing order

    // Four-stroke: 360 degrees lies at sample 128 (127.5 to even).
    EXPECT_EQ(bar_indexes(engine(4, 4, {"1", "2"}, {0, 360}), 1), (std::vector<int>{0, 128}));
    // firingangle(0) counts here (not in the picture).
    EXPECT_EQ(cylinder_angles(engine(2, 4, {"1", "2"}, {10, 60}), 1), (std::vector<std::int64_t>{10, 70}));
}

// cylinder_number(name, cylconf) numbers A n as 2n - 1 and B n as 2n on a V engine (cylconf 2) and
// takes a plain whole number in line (cylconf 4); any other name or arrangement gives 0. Each
// numbered cylinder takes the running angle of its place in the firing order. A cylinder no name
// reaches stays at 0, and a name given twice keeps its later angle, so cylinder 1 ends at 120 in
// the sixth case.
TEST(BarValues, GeometricNumbering)
{
    struct numbering_case {
        const char* what;
        log_header header;
        std::vector<std::int64_t> angles;
    } cases[] = {
        {"V banks", engine(2, 2, {"A1", "B1", "A2", "B2"}, {0, 30, 150, 30}), {0, 30, 180, 210}},
        {"V swapped", engine(2, 2, {"B1", "A1"}, {0, 90}), {90, 0}},
        {"V numeric names", engine(2, 2, {"2", "1"}, {0, 90}), {90, 0}},
        {"in-line names not numbers", engine(2, 4, {"1", "x", "3"}, {0, 120, 120}), {0, 0, 240}},
        {"in-line fraction names no cylinder", engine(2, 4, {"1.5", "2"}, {0, 90}), {0, 90}},
        {"unnamed cylinder at sample 0", engine(2, 4, {"1", "1", "3"}, {0, 120, 120}), {120, 0, 240}},
        {"other arrangement", engine(2, 3, {"1", "2", "3"}, {0, 120, 120}), {0, 0, 0}},
    };
    // V banks: the running sums 0, 30, 180 and 210 land on A1 = 1, B1 = 2, A2 = 3 and B2 = 4,
    // which is already geometric order.
    for (const numbering_case& c : cases)
        EXPECT_EQ(cylinder_angles(c.header, 0), c.angles) << c.what;
    // A space between the bank letter and the number is passed over: B 3 is 2 x 3 = 6.
    EXPECT_EQ(cylinder_number("A3", 2), 5);
    EXPECT_EQ(cylinder_number("B 3", 2), 6);
    EXPECT_EQ(cylinder_number("a3", 2), 0);  // bank letters are capitals
    EXPECT_EQ(cylinder_number("7", 4), 7);
    // A bank name in line and any name under cylconf 3 give 0, read here as false.
    EXPECT_FALSE(cylinder_number("A1", 4));
    EXPECT_FALSE(cylinder_number("1", 3));
}

TEST(BarValues, AnglesBeyondTheCycleIndexInsideIt)
{
    const log_header two = engine(2, 4, {"1", "2", "3", "4"}, {0, 400, -500, 32767});
    // The running sums are brought into 0 to 359 before indexing: 40 x 255 / 360 = 28.3 gives 28,
    // 260 gives 184.2 and so 184, and 267 gives 189.1 and so 189.
    const std::vector<int> idx = bar_indexes(two, 1);
    EXPECT_EQ(idx, (std::vector<int>{0, 28, 184, 189}));  // 400, -100, 32667 -> 40, 260, 267 degrees
    // Running sums of -30000 and -60000 lie far outside the four-stroke cycle, yet each index
    // still falls in 0 to 255.
    const log_header four = engine(4, 4, {"1", "2"}, {-30000, -30000});
    for (int i : bar_indexes(four, 1))
        EXPECT_TRUE(i >= 0 && i <= 255) << i;
    // The whole cycle itself stays the last sample.
    EXPECT_EQ(bar_indexes(engine(2, 4, {"1", "2"}, {0, 360}), 1), (std::vector<int>{0, 255}));
}

// Each window's speed matches 6000 / (mean period x 256 x 3.33e-7), as the mean check in
// SpeedCapAndLimits writes it. value holds hundredths of rpm, absolute is the rpm bar, and
// difference is round_half_even((value - mean) / 100). A period of 1000 gives 70382.9, so the bar
// is 704. k 3 makes windows of seven samples.
TEST(BarValues, SpeedsAndDifferences)
{
    const bar_settings k3{0, 3};
    bar_values all = speed_bars(six_inline(), filled(speed_name, 1000), k3);
    ASSERT_EQ(all.result, bar_values::state::drawn);
    EXPECT_EQ(all.absolute, (std::vector<std::int64_t>(6, 704)));
    EXPECT_EQ(all.difference, (std::vector<std::int64_t>(6, 0)));
    EXPECT_EQ(all.time_caption, "Time: 10:00:00");

    // Cylinder 2 fires at sample 170: its seven samples at 940.
    std::vector<double> v(256, 1000);
    // Samples 167 to 173 are exactly cylinder 2's k 3 window around index 170, so only that bar
    // moves.
    for (int i = 167; i <= 173; ++i)
        v[std::size_t(i)] = 940;
    const bar_values one = speed_bars(six_inline(), samples(speed_name, v), k3);
    // The mean period is (249 x 1000 + 7 x 940) / 256 = 998.4, taken whole as 998, and 6000 / (998
    // x 256 x 3.33e-7) gives 70524.
    EXPECT_EQ(one.mean, 70524);  // mean period 998
    EXPECT_EQ(one.absolute, (std::vector<std::int64_t>{704, 749, 704, 704, 704, 704}));
    // Cylinder 2's period of 940 gives 74875, and (74875 - 70524) / 100 = 43.5 rounds to 44. The
    // others give (70383 - 70524) / 100 = -1.4, which rounds to -1.
    EXPECT_EQ(one.difference, (std::vector<std::int64_t>{-1, 44, -1, -1, -1, -1}));
}

// speed_at returns rpm rather than hundredths. A period of 235 with k 1 gives 2995.0162. A period
// of 234 gives 3007.8, which is past the 3000 bar cap.
TEST(BarValues, SpeedCapAndLimits)
{
    sample_buffer periods;
    periods.fill(235);
    EXPECT_NEAR(*speed_at(periods, 5, 1), 2995.0162, 1e-3);
    periods.fill(234);
    EXPECT_NEAR(*speed_at(periods, 5, 1), 3007.8155, 1e-3);

    const bar_values b235 = speed_bars(six_inline(), filled(speed_name, 235), {0, 1});
    EXPECT_EQ(b235.absolute[0], 2995);
    // Capped bars; the difference follows the real speed.
    const bar_values b234 = speed_bars(six_inline(), filled(speed_name, 234), {0, 1});
    // The bars stop at 3000, but value and mean keep the uncapped speed, so equal cylinders still
    // differ by 0.
    EXPECT_EQ(b234.absolute, (std::vector<std::int64_t>(6, 3000)));
    EXPECT_EQ(b234.difference, (std::vector<std::int64_t>(6, 0)));
    std::vector<double> v(256, 1000);
    // For i 0, 1 and 2 this sets samples 255, 0 and 1, which is cylinder 1's k 1 window.
    for (int i = 0; i < 3; ++i)
        v[std::size_t(i == 0 ? 255 : i - 1)] = 100;  // cylinder 1's window round sample 0
    const bar_values fast = speed_bars(six_inline(), samples(speed_name, v), {0, 1});
    EXPECT_EQ(fast.absolute[0], 3000);
    // value keeps the uncapped speed for period 100: 6000 / (100 x 256 x 3.33e-7) = 703829
    // hundredths, about 7038 rpm.
    EXPECT_EQ(fast.value[0], 703829);
    EXPECT_EQ(fast.mean, round_half_even(6000 / (989 * 256 * 3.33e-7)));  // mean period 253300 / 256
    EXPECT_EQ(fast.difference[0], round_half_even(double(703829 - fast.mean) / 100));
}

TEST(BarValues, PeriodsWithoutASpeed)
{
    // A window mean of 0 or below: that bar and its difference are 0.
    std::vector<double> v(256, 1000);
    for (int i = 168; i <= 172; ++i)
        v[std::size_t(i)] = -5;
    // With k 2, cylinder 2's window is 168 to 172. All five samples are -5, so its window mean is
    // below 0.
    const bar_values b = speed_bars(six_inline(), samples(speed_name, v), {0, 2});
    EXPECT_EQ(b.absolute, (std::vector<std::int64_t>{704, 0, 704, 704, 704, 704}));
    EXPECT_EQ(b.mean, 71819);  // mean period 980
    // The -5 samples still enter the engine mean: (251 x 1000 - 25) / 256 = 980.4. Each other
    // cylinder gives (70383 - 71819) / 100 = -14.4, which rounds to -14.
    EXPECT_EQ(b.difference, (std::vector<std::int64_t>{-14, 0, -14, -14, -14, -14}));

    // An engine mean of 0 or below: every difference 0.
    std::vector<double> w(256, -1000);
    // Only cylinder 1's window (255, 0 and 1) is positive. Its bar is drawn while the engine mean
    // period is far below 0.
    w[0] = 1000, w[1] = 1000, w[255] = 1000;
    const bar_values m = speed_bars(six_inline(), samples(speed_name, w), {0, 1});
    EXPECT_EQ(m.absolute[0], 704);
    EXPECT_EQ(m.difference, (std::vector<std::int64_t>(6, 0)));

    // All periods 0: the record is still drawn, and every bar is 0.
    const bar_values zero = speed_bars(six_inline(), filled(speed_name, 0), {0, 1});
    EXPECT_EQ(zero.result, bar_values::state::drawn);
    EXPECT_EQ(zero.absolute, (std::vector<std::int64_t>(6, 0)));
}

TEST(BarValues, LargePeriodsSumIn64Bits)
{
    // 256 x 1e7 and 1e7 x 256 both overflow 32 bits.
    const bar_values b = speed_bars(six_inline(), filled(speed_name, 1e7), {0, 20});
    ASSERT_EQ(b.result, bar_values::state::drawn);
    EXPECT_EQ(b.absolute, (std::vector<std::int64_t>(6, 0)));  // 0.07 rpm
    // 6000 / (1e7 x 256 x 3.33e-7) = 7.04 gives a value of 7 hundredths, and 7 / 100 rounds to a
    // bar of 0.
    EXPECT_EQ(b.value, (std::vector<std::int64_t>(6, 7)));
    EXPECT_EQ(b.mean, 7);
    EXPECT_EQ(b.difference, (std::vector<std::int64_t>(6, 0)));
}

TEST(BarValues, Thermosignal)
{
    log_header h = six_inline();
    h.alarmlevel = 3;
    h.dcalarmpercent = 0;
    // A sample's percent matches (sample - 479) x 100 / t, and here t is 100. So 479 draws 0 and
    // 579 draws 100.
    const bar_values zero = thermo_bars(h, filled(thermo_name, 479), {0, 3});
    EXPECT_EQ(zero.absolute, (std::vector<std::int64_t>(6, 0)));
    EXPECT_EQ(zero.difference, (std::vector<std::int64_t>(6, 0)));

    EXPECT_EQ(thermo_bars(h, filled(thermo_name, 579), {0, 3}).absolute[0], 100);
    // 379 lies 100 below 479 and also draws a bar of 100.
    EXPECT_EQ(thermo_bars(h, filled(thermo_name, 379), {0, 3}).absolute[0], 100);
    // Cylinder 1 at 202 %: drawn as 200, its difference from 202.
    std::vector<double> v(256, 479);
    // These are cylinder 1's k 2 window, and 681 - 479 = 202 %.
    for (int i : {254, 255, 0, 1, 2})
        v[std::size_t(i)] = 681;
    const bar_values capped = thermo_bars(h, samples(thermo_name, v), {0, 2});
    EXPECT_EQ(capped.absolute[0], 200);
    EXPECT_EQ(capped.value[0], 202);
    EXPECT_EQ(capped.mean, 4);  // 5 x 202 / 256 = 3.95
    // difference[0] is 202 - 4 = 198, taken from the uncapped value. Cylinder 2 sits at 0 %, so 0
    // - 4 = -4.
    EXPECT_EQ(capped.difference[0], 198);
    EXPECT_EQ(capped.difference[1], -4);

    // t 80 (alarmlevel 3 at 80 %): 2.5 % per sample goes to 2, in the bars and the mean.
    h.dcalarmpercent = 80;
    // 481 lies 2 above 479, and 2 x 100 / 80 = 2.5 rounds to even 2, so the bars, the mean and the
    // differences all agree.
    const bar_values t80 = thermo_bars(h, filled(thermo_name, 481), {0, 3});
    EXPECT_EQ(t80.absolute, (std::vector<std::int64_t>(6, 2)));
    EXPECT_EQ(t80.mean, 2);
    EXPECT_EQ(t80.difference, (std::vector<std::int64_t>(6, 0)));

    h.alarmlevel = 5, h.dcalarmpercent = 150;  // t 645
    // 645 above 479 is exactly one t here, so the bar is 100.
    EXPECT_EQ(thermo_bars(h, filled(thermo_name, 479 + 645), {0, 1}).absolute[0], 100);

    // thermo_percent_at(buffer, index, k, t) averages the window's percents. One sample 1000 above
    // 479 at t 100 is 1000 %.
    sample_buffer b;
    b.fill(479);
    b[1] = 479 + 1000;
    EXPECT_EQ(thermo_percent_at(b, 1, 0, 100), 1000);
    EXPECT_EQ(thermo_percent_at(b, 0, 1, 100), 333);  // (0 + 1000 + 0) / 3
}

// cleared keeps the time caption but gives no bars, and failed is used for a sample that is not a
// number. Every case leaves absolute empty and a failure text set.
TEST(BarValues, RecordsThatGiveNoBars)
{
    struct no_bars_case {
        const char* what;
        bar_values result;
        bar_values::state state;
    };
    std::vector<double> big(256, 1000);
    // 3e9 lies beyond the 32-bit range, which clears the record in both kinds of chart.
    big[7] = 3e9;
    std::vector<double> bad_text(256, 1000);
    log_record not_number = samples(speed_name, bad_text);
    not_number.values[3] = "abc";
    // alarmlevel 9 lies outside the table thermo_bars reads, so that record is cleared.
    log_header no_level = six_inline();
    no_level.alarmlevel = 9;
    const no_bars_case cases[] = {
        {"fewer than 256 samples", speed_bars(six_inline(), filled(speed_name, 1000, 255), {0, 1}),
         bar_values::state::cleared},
        {"a sample beyond 32 bits", speed_bars(six_inline(), samples(speed_name, big), {0, 1}),
         bar_values::state::cleared},
        {"a thermosignal beyond 32 bits", thermo_bars(six_inline(), samples(thermo_name, big), {0, 1}),
         bar_values::state::cleared},
        {"alarmlevel outside the table", thermo_bars(no_level, filled(thermo_name, 500), {0, 1}),
         bar_values::state::cleared},
        {"a sample that is not a number", speed_bars(six_inline(), not_number, {0, 1}), bar_values::state::failed},
    };
    for (const no_bars_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.result, c.state);
        EXPECT_TRUE(c.result.absolute.empty());
        EXPECT_FALSE(c.result.failure.isEmpty());
        if (c.state == bar_values::state::cleared) {
            EXPECT_EQ(c.result.time_caption, "Time: 10:00:00");
        }
    }

    // More than 256 samples: the first 256 count.
    std::vector<double> longer(300, 1000);
    // Sample 280 is past the first 256 and is ignored. Had it counted, it would have moved the
    // mean and so the differences.
    longer[280] = 1;
    EXPECT_EQ(speed_bars(six_inline(), samples(speed_name, longer), {0, 1}).difference,
              (std::vector<std::int64_t>(6, 0)));
}

TEST(BarValues, CylinderCounts)
{
    log_header h = six_inline();
    // A cylinder count of 0 is still drawn, just with no bars.
    h.numzyl = 0;
    const bar_values none = speed_bars(h, filled(speed_name, 1000), {0, 1});
    EXPECT_EQ(none.result, bar_values::state::drawn);
    EXPECT_TRUE(none.absolute.empty());
    h.numzyl = -4;
    EXPECT_TRUE(speed_bars(h, filled(speed_name, 1000), {0, 1}).absolute.empty());
    // A count of 40 is cut to the 24 firing order entries.
    h.numzyl = 40;
    for (int i = 0; i < 24; ++i)
        h.firingorder[std::size_t(i)] = QString::number(i + 1);
    EXPECT_EQ(speed_bars(h, filled(speed_name, 1000), {0, 1}).absolute.size(), 24u);
    // x_span is the cylinder count plus one: 24 gives 25 here, six give 7 and eight give 9.
    EXPECT_EQ(speed_plot_setup(h).x_span, 25);
}

TEST(BarValues, PlotSetup)
{
    // Overspeed picks the speed axis span and step. Below 120, negatives included, gives 160 by
    // 20; 120 to 399 gives 800 by 100; 400 to 1399 gives 2400 by 300; 1400 and over gives 8000 by
    // 1000.
    struct span_case {
        int overspeed;
        double span, increment;
    } cases[] = {{119, 160, 20},    {120, 800, 100},    {399, 800, 100}, {400, 2400, 300},
                 {1399, 2400, 300}, {1400, 8000, 1000}, {-5, 160, 20},   {32767, 8000, 1000}};
    for (const span_case& c : cases) {
        log_header h = six_inline();
        h.overspeed = std::int16_t(c.overspeed);
        const bar_plot_setup s = speed_plot_setup(h);
        EXPECT_EQ(s.y0.span, c.span) << c.overspeed;
        EXPECT_EQ(s.y0.increment, c.increment) << c.overspeed;
    }
    const bar_plot_setup t = thermo_plot_setup(six_inline());
    EXPECT_EQ(t.y0.span, 400);
    EXPECT_EQ(t.y0.increment, 20);

    plot_model plot;
    apply_plot_setup(plot, speed_plot_setup(six_inline()));
    // apply_plot_setup replaces the axes and channels rather than adding to them, so a second call
    // leaves two y axes and two channels.
    apply_plot_setup(plot, speed_plot_setup(six_inline()));  // again: still two y axes
    EXPECT_EQ(plot.TitleText(), "Cylinder speed difference diagram");
    EXPECT_EQ(plot.ChannelCount(), 2);
    ASSERT_EQ(plot.YAxisCount(), 2);
    EXPECT_EQ(plot.x_axis().Span(), 7);
    EXPECT_FALSE(plot.x_axis().Visible());
    EXPECT_EQ(plot.y_axis(0).AxisColors(), 0xFF0000u);
    EXPECT_EQ(plot.y_axis(0).Title(), "RPM");
    EXPECT_EQ(plot.y_axis(1).Name(), "diffspeed");
    EXPECT_EQ(plot.y_axis(1).Min(), -60);
    EXPECT_EQ(plot.y_axis(1).Span(), 80);
    EXPECT_EQ(plot.y_axis(1).AxisColors(), 0xC000C0u);
    EXPECT_EQ(plot.channel_at(0)->TitleText(), "Speed absolut");
    EXPECT_TRUE(plot.channel_at(0)->BarEnabled());
    EXPECT_EQ(plot.channel_at(1)->TitleText(), "Speed relative");
    // Channel 1, the differences, is plotted against y axis 1, and the absolute bars against axis
    // 0.
    EXPECT_EQ(plot.y_axis_of(1), 1);
    EXPECT_EQ(plot.y_axis_of(0), 0);

    plot_model thermo;
    apply_plot_setup(thermo, thermo_plot_setup(six_inline()));
    EXPECT_EQ(thermo.TitleText(), "Cylinder thermosignal difference diagram");
    EXPECT_EQ(thermo.y_axis(0).Title(), "Thermosignal in % Alarmlevel");
    EXPECT_EQ(thermo.y_axis(0).AxisColors(), 0x0000FFu);
    EXPECT_EQ(thermo.y_axis(1).Title(), "Thermosignal difference in % to meanvalue");
    EXPECT_EQ(thermo.channel_at(0)->TitleText(), "Signal absolut");
    EXPECT_EQ(thermo.channel_at(1)->TitleText(), "Signal difference");
}

TEST(BarValues, ShowBarsReappliesTheAxes)
{
    plot_model plot;
    apply_plot_setup(plot, speed_plot_setup(six_inline()));
    // A later log with more cylinders and another overspeed.
    log_header h = six_inline();
    h.numzyl = 8;
    h.firingorder[6] = "7", h.firingorder[7] = "8";
    h.overspeed = 500;
    const bar_plot_setup setup = speed_plot_setup(h);
    std::vector<double> v(256, 1000);
    v[0] = 900;
    // show_bars applies setup along with the values, so the eight-cylinder x span and the 2400
    // axis of overspeed 500 replace the six-cylinder ones.
    show_bars(plot, setup, speed_bars(h, samples(speed_name, v), {0, 1}));
    EXPECT_EQ(plot.x_axis().Span(), 9);
    EXPECT_EQ(plot.y_axis(0).Span(), 2400);
    ASSERT_EQ(plot.channel_at(0)->Count(), 8);
    // Cylinder i's bar stands at x i, from 1 to the cylinder count.
    EXPECT_EQ(plot.channel_at(0)->points()[0].x, 1);
    EXPECT_EQ(plot.channel_at(0)->points()[7].x, 8);
    EXPECT_EQ(plot.channel_at(0)->BarWidth(3), 0.5);
    EXPECT_EQ(plot.channel_at(1)->points()[0].y, speed_bars(h, samples(speed_name, v), {0, 1}).difference[0]);

    // A cleared result empties both channels.
    bar_values cleared;
    cleared.result = bar_values::state::cleared;
    show_bars(plot, setup, cleared);
    EXPECT_EQ(plot.channel_at(0)->Count(), 0);
    EXPECT_EQ(plot.channel_at(1)->Count(), 0);
}

TEST(BarValues, LabelLefts)
{
    std::vector<double> speed, thermo;
    // Each label's left comes from its slot and the span passed in. The two spans give steps of
    // about 25.4 and exactly 25 from 63, all at top 116.
    const bar_labels s = bar_label_layout(six_inline(), 0, speed_label_span);
    const bar_labels t = bar_label_layout(six_inline(), 0, thermo_label_span);
    for (int i = 0; i < 6; ++i) {
        speed.push_back(s.lbl_bar[std::size_t(i)]->left);
        thermo.push_back(t.lbl_bar[std::size_t(i)]->left);
        EXPECT_EQ(s.lbl_bar[std::size_t(i)]->top, 116);
    }
    EXPECT_EQ(speed, (std::vector<double>{63, 89, 114, 139, 164, 190}));
    EXPECT_EQ(thermo, (std::vector<double>{63, 88, 113, 138, 163, 188}));
    // Slots past the cylinder count hold no label.
    EXPECT_FALSE(s.lbl_bar[6]);
}

// Gathers the captions of the bar labels that exist, skipping empty slots.
std::vector<QString> captions(const bar_labels& l)
{
    std::vector<QString> out;
    for (const auto& p : l.lbl_bar)
        if (p)
            out.push_back(p->caption);
    return out;
}

TEST(BarValues, LabelCaptions)
{
    const log_header v = engine(2, 2, {"A1", "B1", "A2", "B2", "A3"}, {0, 30, 30, 30, 30});
    // Mode 0 writes V names as bank letter, space, number; mode 1 shows the firing order names as
    // written.
    EXPECT_EQ(captions(bar_label_layout(v, 0, 177)), (std::vector<QString>{"A 1", "B 1", "A 2", "B 2", "A 3"}));
    EXPECT_EQ(captions(bar_label_layout(v, 1, 177)), (std::vector<QString>{"A1", "B1", "A2", "B2", "A3"}));
    // In line, mode 0 gives each caption as the cylinder number after a space; mode 1 follows the
    // firing order 1 5 3 6 2 4.
    EXPECT_EQ(captions(bar_label_layout(six_inline(), 0, 177)),
              (std::vector<QString>{" 1", " 2", " 3", " 4", " 5", " 6"}));
    EXPECT_EQ(captions(bar_label_layout(six_inline(), 1, 177)), (std::vector<QString>{"1", "5", "3", "6", "2", "4"}));
    const log_header other = engine(2, 3, {"X", "Y"}, {0, 180});
    // An arrangement other than V or in line numbers the labels by position and ignores the names.
    EXPECT_EQ(captions(bar_label_layout(other, 0, 177)), (std::vector<QString>{" 1", " 2"}));
    log_header none = six_inline();
    none.numzyl = 0;
    EXPECT_TRUE(captions(bar_label_layout(none, 0, 177)).empty());
}

// One engine type and arrangement, with the captions expected on the two type labels and the two
// parameter window texts.
struct variant_case {
    int enginetype, cylconf;
    const char* mtyp1;  // "" hidden
    const char* mtyp2;
    const char *engine_typ, *engine_anord;  // frmParam
};

TEST(BarValues, EngineVariantTexts)
{
    const variant_case cases[] = {
        {2, 2, "2 stroke engine", "6 cylinder V - type", "2 stroke", "V-cylinder"},
        {2, 4, "2 stroke engine", "6 cylinder in line", "2 stroke", "in-line"},
        {2, 3, "2 stroke engine", "", "2 stroke", ""},
        {4, 2, "4 stroke engine", "6 cylinder V - type", "4 stroke", "V-cylinder"},
        {4, 4, "4 stroke engine", "6 cylinder in line", "4 stroke", "in-line"},
        {4, 0, "4 stroke engine", "", "4 stroke", ""},
        {1, 2, "", "6 cylinder V - type", "", "V-cylinder"},
        {1, 4, "", "6 cylinder in line", "", "in-line"},
        {5, 5, "", "", "", ""},
    };
    // Only enginetype 2 and 4 give a stroke text, and only cylconf 2 (V) and 4 (in line) give an
    // arrangement text. Any other value hides the label and leaves the text empty.
    for (const variant_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enginetype " << c.enginetype << " cylconf " << c.cylconf);
        log_header h = six_inline(c.enginetype == 4 ? 4 : 2);
        h.enginetype = std::int16_t(c.enginetype);
        h.cylconf = std::int16_t(c.cylconf);
        const bar_labels l = bar_label_layout(h, 0, 177);
        // A hidden label is a null pointer, compared here as an empty caption.
        EXPECT_EQ(l.mtyp1 ? l.mtyp1->caption : QString(), QString(c.mtyp1));
        EXPECT_EQ(l.mtyp2 ? l.mtyp2->caption : QString(), QString(c.mtyp2));
        if (l.mtyp1) {
            EXPECT_EQ(l.mtyp1->left, 2);
            EXPECT_EQ(l.mtyp1->top, 122);
        }
        if (l.mtyp2) {
            EXPECT_EQ(l.mtyp2->left, 23);
        }
        // Bars in geometric order follow the cylinder numbers only in line.
        const std::vector<int> idx = bar_indexes(h, 0);
        // Numeric names number the cylinders in line and on a V engine alike.
        if (c.cylconf == 4 || c.cylconf == 2)
            EXPECT_EQ(idx, (std::vector<int>{0, 170, 85, 212, 42, 128}));
        else
            EXPECT_EQ(idx, (std::vector<int>(6, 0)));
        // parameter_window_texts reads the same enginetype and cylconf as the labels do.
        const parameter_texts p = parameter_window_texts(h);
        EXPECT_EQ(p.txt_engine_typ, c.engine_typ);
        EXPECT_EQ(p.txt_engine_anord, c.engine_anord);
    }
}

}  // namespace
