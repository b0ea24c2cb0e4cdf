// COT diagrams: the picture from first sensor, count, alarm level and the
// cursor values, and what it puts on the two plots.
#include "instruments/plot_model.h"
#include "sensorlogs/cot_diagram.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumetrix;

namespace {

// Sensor s at index s-1; the example's sensors 3..6 carry their values.
cot_tenths example_temperatures()
{
    cot_tenths t{};
    t[2] = 853, t[3] = 860, t[4] = 849, t[5] = 855;
    return t;
}
cot_tenths example_deviations()
{
    cot_tenths d{};
    d[2] = 4, d[3] = 11, d[4] = -2, d[5] = 5;
    return d;
}

std::vector<double> heights(const std::vector<cot_bar>& bars)
{
    std::vector<double> h;
    for (const auto& b : bars)
        h.push_back(b.height);
    return h;
}

}  // namespace

TEST(CotDiagram, Example)
{
    // First sensor 3 and count 4 select sensors 3 to 6, and the alarm level 25 is in tenths, so
    // the limit line sits at 2.5.
    const cot_picture p = cot_diagram(3, 4, 25, example_temperatures(), example_deviations(), QLatin1Char('.'));
    // The x span is count + 1, here 5, so bars at x = 1..4 leave one unit free at each end of the
    // axis.
    EXPECT_EQ(p.x_span, 5);
    ASSERT_TRUE(p.drawn);
    EXPECT_EQ(p.range_text, QStringLiteral("S3 - S6: "));
    // Each temperature ends in "C" and one space, while each deviation ends in "C" and two spaces,
    // so the two texts differ in width for the same numbers.
    EXPECT_EQ(p.temperature_text, QStringLiteral("85.3C 86.0C 84.9C 85.5C "));
    EXPECT_EQ(p.deviation_text, QStringLiteral("0.4C  1.1C  -0.2C  0.5C  "));
    // Heights are tenths divided by ten, e.g. 853 -> 85.3 and -2 -> -0.2; a negative deviation
    // stays a negative bar.
    EXPECT_EQ(heights(p.temperatures), (std::vector<double>{85.3, 86.0, 84.9, 85.5}));
    EXPECT_EQ(heights(p.deviations), (std::vector<double>{0.4, 1.1, -0.2, 0.5}));
    // The bar for the j-th sensor of the range stands at x = j + 1, whatever the first sensor
    // number is.
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_EQ(p.temperatures[j].x, j + 1.0);
        EXPECT_EQ(p.temperatures[j].width, 0.5);
        EXPECT_EQ(p.deviations[j].x, j + 1.0);
        EXPECT_EQ(p.deviations[j].width, 0.5);
    }
    // The limit line has count + 2 points, at x = 0..5, so it crosses the whole x axis at the
    // alarm level.
    ASSERT_EQ(p.limit_line.size(), 6u);
    for (std::size_t x = 0; x < 6; ++x) {
        EXPECT_EQ(p.limit_line[x][0], double(x));
        EXPECT_EQ(p.limit_line[x][1], 2.5);
    }
}

TEST(CotDiagram, RangesAndClamps)
{
    struct row {
        const char* name;
        int a, n;
        int span;
        bool drawn;
        const char* range;
        std::size_t bars;
    };
    // The span is count + 1 with a floor of 1 when nothing is drawn; when bars are drawn the range
    // is cut at sensor 16, e.g. 14 + 5 gives sensors 14..16, 3 bars and span 4; a = 0, n = 32767
    // gives 32768, which needs more than 16 bits.
    const row rows[] = {
        {"one sensor", 1, 1, 2, true, "S1 - S1: ", 1},
        {"all sixteen", 1, 16, 17, true, "S1 - S16: ", 16},
        {"count cut at sensor 16", 14, 5, 4, true, "S14 - S16: ", 3},
        {"last sensor only", 16, 9, 2, true, "S16 - S16: ", 1},
        {"no parameter record", 0, 0, 1, false, "", 0},
        {"first sensor 0", 0, 4, 5, false, "", 0},
        {"count 0", 3, 0, 1, false, "", 0},
        {"negative count keeps a span of 1", 3, -7, 1, false, "", 0},
        {"first sensor beyond 16 draws nothing", 17, 4, 5, false, "", 0},
        {"largest count: span without overflow", 0, 32767, 32768, false, "", 0},
        {"largest count from sensor 1", 1, 32767, 17, true, "S1 - S16: ", 16},
        {"smallest numbers", -32768, -32768, 1, false, "", 0},
        {"largest first sensor", 32767, 1, 2, false, "", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The rows hold plain ints, so the casts bring -32768 and 32767 to the 16-bit ends that
        // cot_diagram takes.
        const cot_picture p = cot_diagram(std::int16_t(r.a), std::int16_t(r.n), 25, example_temperatures(),
                                          example_deviations(), QLatin1Char('.'));
        EXPECT_EQ(p.x_span, r.span);
        EXPECT_EQ(p.drawn, r.drawn);
        EXPECT_EQ(p.range_text, QString::fromLatin1(r.range));
        EXPECT_EQ(p.temperatures.size(), r.bars);
        EXPECT_EQ(p.deviations.size(), r.bars);
        // With bars the limit line always has two more points than bars; an undrawn picture has
        // none.
        EXPECT_EQ(p.limit_line.size(), r.drawn ? r.bars + 2 : 0u);
    }
}

TEST(CotDiagram, NumberTexts)
{
    struct row {
        const char* name;
        std::int16_t tenths;
        QChar point;
        const char* temperature;
        const char* deviation;
    };
    // 12345 tenths prints as "1234.5" with no group separator, and -2 keeps its sign as "-0.2".
    const row rows[] = {
        {"zero", 0, QLatin1Char('.'), "0.0C ", "0.0C  "},
        {"comma separator", 853, QLatin1Char(','), "85,3C ", "85,3C  "},
        {"four integer digits, no group separator", 12345, QLatin1Char('.'), "1234.5C ", "1234.5C  "},
        {"negative below one", -2, QLatin1Char('.'), "-0.2C ", "-0.2C  "},
        {"16-bit ends", -32768, QLatin1Char('.'), "-3276.8C ", "-3276.8C  "},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Only sensor 5, at index 4, gets the value, and the call uses first sensor 5 and count 1,
        // so each text holds one number.
        cot_tenths values{};
        values[4] = r.tenths;
        // An alarm level of -15 gives a limit at -1.5, with three points at x = 0, 1 and 2.
        const cot_picture p = cot_diagram(5, 1, -15, values, values, r.point);
        EXPECT_EQ(p.temperature_text, QString::fromLatin1(r.temperature));
        EXPECT_EQ(p.deviation_text, QString::fromLatin1(r.deviation));
        ASSERT_EQ(p.limit_line.size(), 3u);
        EXPECT_EQ(p.limit_line[2][1], -1.5);
    }
}

TEST(CotPlots, SetUpGivesEmptyPlotsFromZeroToTwo)
{
    plot_model cot, diff;
    // A channel holding a point from an earlier log checks that setup leaves one empty channel.
    cot.AddChannel();  // left over from an earlier log
    cot.Channel(0)->AddXY(1, 1);
    cot_setup(cot, diff);

    ASSERT_EQ(cot.ChannelCount(), 1);
    EXPECT_TRUE(cot.Channel(0)->BarEnabled());
    EXPECT_EQ(cot.Channel(0)->Color(), 0xFFu);
    EXPECT_EQ(cot.Channel(0)->Count(), 0);
    EXPECT_EQ(cot.Channel(0)->TitleText(), QStringLiteral("Signal absolut"));
    EXPECT_EQ(cot.TitleText(), QStringLiteral("COT temperature diagram"));
    EXPECT_EQ(cot.YAxis(0)->Min(), 0.0);
    // The temperature axis covers 0 to 120 in steps of 30.
    EXPECT_EQ(cot.YAxis(0)->Span(), 120.0);
    EXPECT_EQ(cot.YAxis(0)->DesiredIncrement(), 30.0);
    EXPECT_EQ(cot.YAxis(0)->MinorCount(), 5);
    EXPECT_EQ(cot.YAxis(0)->Title(), QStringLiteral("Temperature in degree C"));
    EXPECT_TRUE(cot.YAxis(0)->TitleShow());

    ASSERT_EQ(diff.ChannelCount(), 2);
    EXPECT_TRUE(diff.Channel(0)->BarEnabled());
    EXPECT_EQ(diff.Channel(0)->Color(), 0xC000C0u);
    EXPECT_FALSE(diff.Channel(1)->BarEnabled());
    EXPECT_EQ(diff.Channel(1)->Color(), 0xFFu);
    EXPECT_EQ(diff.TitleText(), QStringLiteral("COT temperature difference"));
    // The difference axis runs from -10 up to 15, min plus span.
    EXPECT_EQ(diff.YAxis(0)->Min(), -10.0);
    EXPECT_EQ(diff.YAxis(0)->Span(), 25.0);
    EXPECT_EQ(diff.YAxis(0)->DesiredIncrement(), 1.0);
    EXPECT_EQ(diff.YAxis(0)->MinorCount(), 4);
    EXPECT_EQ(diff.YAxis(0)->Title(), QStringLiteral("Temperature difference in degree C"));

    // Both x axes stay at 0..2 until a picture is applied.
    for (plot_model* p : {&cot, &diff}) {
        EXPECT_EQ(p->XAxis(0)->Min(), 0.0);
        EXPECT_EQ(p->XAxis(0)->Span(), 2.0);
        EXPECT_FALSE(p->LegendVisible());
    }
}

TEST(CotPlots, ApplyDrawsBarsAndLimitLineOnce)
{
    plot_model cot, diff;
    cot_setup(cot, diff);
    int repaints = 0;
    // The changed callbacks count notifications from both plots.
    cot.changed = [&] { ++repaints; };
    diff.changed = [&] { ++repaints; };
    const cot_picture p = cot_diagram(3, 4, 25, example_temperatures(), example_deviations(), QLatin1Char('.'));
    // Twice: the second drawing replaces the first.
    cot_apply(p, cot, diff);
    cot_apply(p, cot, diff);
    // Four means each apply notifies each of the two plots once.
    EXPECT_EQ(repaints, 4);

    EXPECT_EQ(cot.XAxis(0)->Span(), 5.0);
    EXPECT_EQ(diff.XAxis(0)->Span(), 5.0);
    ASSERT_EQ(cot.Channel(0)->Count(), 4);
    // The second bar is sensor 4 at x = 2 with 86.0.
    EXPECT_EQ(cot.Channel(0)->points()[1].x, 2.0);
    EXPECT_EQ(cot.Channel(0)->points()[1].y, 86.0);
    EXPECT_EQ(cot.Channel(0)->BarWidth(3), 0.5);
    ASSERT_EQ(diff.Channel(0)->Count(), 4);
    EXPECT_EQ(diff.Channel(0)->points()[2].y, -0.2);
    // The difference plot's second channel holds the limit line: 6 points, the last at x = 5 and
    // 2.5.
    ASSERT_EQ(diff.Channel(1)->Count(), 6);
    EXPECT_EQ(diff.Channel(1)->points()[5].x, 5.0);
    EXPECT_EQ(diff.Channel(1)->points()[5].y, 2.5);
}

TEST(CotPlots, UnusableRangeChangesOnlyTheSpans)
{
    plot_model cot, diff;
    cot_setup(cot, diff);
    cot_apply(cot_diagram(3, 4, 25, example_temperatures(), example_deviations(), QLatin1Char('.')), cot, diff);
    for (const auto& [a, n] : {std::pair{0, 6}, std::pair{2, 0}, std::pair{20, 3}}) {
        // Empty value arrays suffice because an undrawn picture changes only the x spans, e.g.
        // (20, 3) gives span 4 and (2, 0) gives 1; the bars and limit line of the first drawing
        // stay.
        cot_apply(cot_diagram(std::int16_t(a), std::int16_t(n), 0, {}, {}, QLatin1Char('.')), cot, diff);
        EXPECT_EQ(cot.XAxis(0)->Span(), std::max(n + 1, 1));
        EXPECT_EQ(diff.XAxis(0)->Span(), std::max(n + 1, 1));
        EXPECT_EQ(cot.Channel(0)->Count(), 4);
        EXPECT_EQ(diff.Channel(0)->Count(), 4);
        EXPECT_EQ(diff.Channel(1)->Count(), 6);
    }
}

TEST(CotPlots, CountDroppingBetweenDrawings)
{
    plot_model cot, diff;
    cot_setup(cot, diff);
    cot_apply(cot_diagram(3, 4, 25, example_temperatures(), example_deviations(), QLatin1Char('.')), cot, diff);
    // A smaller count replaces the old points rather than adding to them: 2 bars, 4 limit points,
    // span 3.
    cot_apply(cot_diagram(3, 2, 25, example_temperatures(), example_deviations(), QLatin1Char('.')), cot, diff);
    EXPECT_EQ(cot.Channel(0)->Count(), 2);
    EXPECT_EQ(diff.Channel(0)->Count(), 2);
    EXPECT_EQ(diff.Channel(1)->Count(), 4);
    EXPECT_EQ(cot.XAxis(0)->Span(), 3.0);
}
