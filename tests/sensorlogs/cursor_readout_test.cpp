// Cursor read-outs of both viewers over a chart built with a load's channel
// layout: stored values, gauge looks and texts, the hold of unset cells.
#include "platform/debug_trace.h"
#include "instruments/strip_chart_model.h"
#include "sensorlogs/cot_diagram.h"
#include "sensorlogs/cursor_readout.h"

#include <gtest/gtest.h>

#include <map>

using namespace lumetrix;

namespace {

// A chart with the layout of a load from the given boxes.
struct charted_log {
    // The layout maps a (sensor, value) pair to a chart channel.
    channel_layout layout;
    strip_chart_model chart;
    sensor_system system;

    explicit charted_log(sensor_system sys, sensor_flags sensors = all_sensors(), value_flags values = all_values())
        : system(sys)
    {
        // The layout must be fixed first, since add_layout_channels builds the chart's channels
        // from it.
        fix_channel_layout(layout, system, values, sensors);
        add_layout_channels(chart, layout, system, {});
    }
    static sensor_flags all_sensors()
    {
        sensor_flags f{};
        f.fill(true);
        return f;
    }
    static value_flags all_values()
    {
        value_flags f{};
        f.fill(true);
        return f;
    }
    // A row with the given (sensor, value) -> chart value cells.
    int add_row(const std::map<std::pair<int, int>, double>& cells)
    {
        // Each new row gets x = row count + 1, so rows sit at x = 1, 2, 3 and so on.
        const int row = chart.AddRow(chart.RowCount() + 1.0);
        for (const auto& [key, value] : cells)
            chart.SetChannelValue(layout.channel_of(key.first, key.second), row, value);
        return row;
    }
};

// Gauge index is sensor number minus one; a sensor that is not shown or has no gauge yields
// nullptr.
const gauge_readout* gauge(const std::vector<gauge_readout>& gauges, int index)
{
    for (const auto& g : gauges)
        if (g.gauge == index)
            return &g;
    return nullptr;
}

sensor_flags checked_all()
{
    return charted_log::all_sensors();
}

}  // namespace

TEST(RudlexReadout, ValueTable)
{
    struct row {
        int v;
        double chart;
        std::int16_t stored;
        std::uint32_t colour;
        double min;
        double position;
        const char* text;
    };
    // Rudlex stores 16-bit numbers, some in tenths: value 1 at 4.5 stores 45, 0.25 stores 2
    // because 2.5 rounds to even, value 3 at 12 stores 120, value 7 at 853 stores 853 and shows
    // 85.3, and value 8 stores 25 but shows "2.5" with its pointer at 25 on a scale from -75.
    const row rows[] = {
        {1, 4.5, 45, 0x8000, 0, 4.5, " 4.5"},  {1, 0.25, 2, 0x8000, 0, 0.2, " 0.2"},  // tenths rounded halves to even
        {2, 45, 45, 0xC000, 0, 45, " 45"},     {2, 0, 0, 0xC000, 0, 0, " 0"},
        {3, 12, 120, 0xC0C000, 0, 12, " 120"}, {4, -3, -3, 0x80FF, 0, -3, "-3"},
        {5, 45, 45, 0xFF00, 0, 4.5, "4.5"},    {5, 3, 3, 0xFF00, 0, 0.3, "0.3"},
        {6, 7.5, 75, 0x808000, 0, 7.5, " 75"}, {7, 853, 853, 0xFF, 0, 85.3, "85.3"},
        {8, 25, 25, 0xC000C0, -75, 25, "2.5"}, {8, -12, -12, 0xC000C0, -75, -12, "-1.2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "value " << r.v << " at " << r.chart);
        charted_log log(sensor_system::rudlex);
        const int at = log.add_row({{{1, r.v}, r.chart}, {{2, r.v}, 1}});
        rudlex_cursor_values values{};
        const auto result = rudlex_readout(log.layout, log.chart, at, r.v, checked_all(), values, QLatin1Char('.'));
        ASSERT_TRUE(result.complete);
        // Stored values are indexed [sensor - 1][value - 1].
        EXPECT_EQ(values[0][std::size_t(r.v - 1)], r.stored);
        ASSERT_EQ(result.gauges.size(), 16u);
        const gauge_readout* g = gauge(result.gauges, 0);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->pointer_colour, r.colour);
        EXPECT_EQ(g->position_min, r.min);
        ASSERT_TRUE(g->position);
        EXPECT_DOUBLE_EQ(*g->position, r.position);
        EXPECT_EQ(g->text, QString::fromLatin1(r.text));
        // The Rudlex readout leaves the pointer style unset for every value here.
        EXPECT_FALSE(g->pointer_style);
    }
}

TEST(RudlexReadout, DecimalSeparatorOfOneDecimalTexts)
{
    charted_log log(sensor_system::rudlex);
    const int at = log.add_row({{{1, 7}, 853}});
    rudlex_cursor_values values{};
    // The chosen separator replaces the point in one-decimal texts.
    const auto result = rudlex_readout(log.layout, log.chart, at, 7, checked_all(), values, QLatin1Char(','));
    EXPECT_EQ(gauge(result.gauges, 0)->text, QStringLiteral("85,3"));
}

TEST(RudlexReadout, HoldsTheLastValueOfEachSensor)
{
    // One row per sensor line: a row holds one sensor's values, the others
    // read what they had last.
    charted_log log(sensor_system::rudlex);
    log.add_row({{{1, 2}, 10}});
    log.add_row({{{2, 2}, 20}});
    log.add_row({{{1, 2}, 11}});
    log.add_row({{{2, 2}, 21}});
    rudlex_cursor_values values{};
    // At row 2 sensor 1 reads 11 from that row, while sensor 2 has no cell there and holds 20 from
    // the row before.
    auto result = rudlex_readout(log.layout, log.chart, 2, 2, checked_all(), values, QLatin1Char('.'));
    ASSERT_TRUE(result.complete);
    EXPECT_EQ(values[0][1], 11);
    EXPECT_EQ(values[1][1], 20);
    EXPECT_EQ(gauge(result.gauges, 1)->text, QStringLiteral(" 20"));
    // The planted 99 shows that held values are read again from the chart: at row 0 sensor 2 has
    // no earlier cell and gets 0.
    values[1][1] = 99;
    result = rudlex_readout(log.layout, log.chart, 0, 2, checked_all(), values, QLatin1Char('.'));
    EXPECT_EQ(values[0][1], 10);
    EXPECT_EQ(values[1][1], 0);
}

TEST(RudlexReadout, LayoutAndBoxes)
{
    // Sensor 2 not shown at load, value 4 not charted; sensor 5's box
    // unchecked after the load.
    sensor_flags shown = charted_log::all_sensors();
    // Sensor and value flags are indexed by their numbers, so index 2 is sensor 2 and index 4 is
    // value 4.
    shown[2] = false;
    value_flags charted = charted_log::all_values();
    charted[4] = false;
    charted_log log(sensor_system::rudlex, shown, charted);
    const int at = log.add_row({{{3, 2}, 33}, {{5, 2}, 55}, {{3, 4}, 7}});
    rudlex_cursor_values values{};
    values[1][1] = 17;  // sensor 2 keeps its older value
    values[2][3] = 18;  // value 4 is not read
    sensor_flags checked = checked_all();
    checked[5] = false;
    const auto result = rudlex_readout(log.layout, log.chart, at, 2, checked, values, QLatin1Char('.'));
    ASSERT_TRUE(result.complete);
    // Sensor 2 has no channel, so its old 17 is kept.
    EXPECT_EQ(values[1][1], 17);
    EXPECT_EQ(values[2][1], 33);
    EXPECT_EQ(values[2][3], 18);
    EXPECT_EQ(values[4][1], 55);  // read although its gauge stays
    EXPECT_EQ(gauge(result.gauges, 1), nullptr);
    EXPECT_EQ(gauge(result.gauges, 4), nullptr);
    ASSERT_NE(gauge(result.gauges, 2), nullptr);
    EXPECT_EQ(gauge(result.gauges, 2)->text, QStringLiteral(" 33"));
    // Sixteen gauges minus those of sensors 2 and 5 leaves 14.
    EXPECT_EQ(result.gauges.size(), 14u);

    // A value that is not charted shows on no gauge, but values are still kept.
    const auto none = rudlex_readout(log.layout, log.chart, at, 4, checked, values, QLatin1Char('.'));
    EXPECT_TRUE(none.complete);
    EXPECT_TRUE(none.gauges.empty());
}

TEST(RudlexReadout, ValueBeyondSixteenBitsEndsTheReadout)
{
    charted_log log(sensor_system::rudlex);
    // Chart value 4000 for sensor 2 is 40000 tenths, past the 16-bit top of 32767, so the readout
    // stops at sensor 2 of value 3.
    const int at = log.add_row({{{1, 3}, 5}, {{2, 1}, 3276.8}, {{2, 3}, 4000}, {{3, 3}, 6}});
    rudlex_cursor_values values{};
    values[2][2] = -1;
    const auto result = rudlex_readout(log.layout, log.chart, at, 3, checked_all(), values, QLatin1Char('.'));
    // An incomplete readout still keeps the gauges and values it made before the stop.
    EXPECT_FALSE(result.complete);
    ASSERT_EQ(result.gauges.size(), 1u);  // sensor 1 only
    EXPECT_EQ(values[0][2], 50);
    EXPECT_EQ(values[2][2], -1);  // sensor 3 not reached
    EXPECT_EQ(values[1][0], 0);   // 32768 does not fit either: left as it was
}

TEST(RudlexReadout, NoRowUnderTheCursor)
{
    charted_log log(sensor_system::rudlex);
    rudlex_cursor_values values{};
    values[0][0] = 5;
    // The chart has no rows, so -1, 0 and 1 all miss and the stored values stay as they were.
    for (int row : {-1, 0, 1}) {
        const auto result = rudlex_readout(log.layout, log.chart, row, 1, checked_all(), values, QLatin1Char('.'));
        EXPECT_FALSE(result.complete);
        EXPECT_TRUE(result.gauges.empty());
    }
    EXPECT_EQ(values[0][0], 5);
}

TEST(RudlexReadout, FeedsTheCotDiagrams)
{
    charted_log log(sensor_system::rudlex);
    const int at = log.add_row({{{3, 7}, 853}, {{4, 7}, 860}, {{3, 8}, 4}, {{4, 8}, 11}});
    rudlex_cursor_values values{};
    // The readout is made for value 2, yet it also stores the charted values 7 and 8 of sensors 3
    // and 4.
    rudlex_readout(log.layout, log.chart, at, 2, checked_all(), values, QLatin1Char('.'));
    const cot_picture p =
        cot_diagram(3, 2, 25, cursor_value_column(values, 7), cursor_value_column(values, 8), QLatin1Char('.'));
    EXPECT_EQ(p.temperature_text, QStringLiteral("85.3C 86.0C "));
    EXPECT_EQ(p.deviation_text, QStringLiteral("0.4C  1.1C  "));
}

TEST(ZentorReadout, QuantityTable)
{
    struct row {
        int q;
        double chart;
        double stored;
        std::uint32_t colour;
        int style;
        double min;
        int scale;
        const char* text;
    };
    // In Zentor values are doubles: quantity 4 stores ten times the chart value (12.3 -> 123), the
    // pointer sits at the stored value, and quantity 5 asks for the same scale option as quantity
    // 2.
    const row rows[] = {
        {1, 7, 7, 0, 0, -2, 1, " 7"},
        {2, 45.5, 45.5, 0xC0C000, 3, -10, 2, "45.5"},
        {3, 3, 3, 0, 0, -20, 3, "3.0"},
        {4, 12.3, 123, 0, 0, 0, 4, " 123"},
        {5, -4.2, -4.2, 0x808000, 3, -10, 2, "-4.2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "quantity " << r.q);
        charted_log log(sensor_system::zentor);
        const int at = log.add_row({{{1, r.q}, r.chart}});
        zentor_cursor_values values{};
        // Remembers which scale options were already reported, so a repeated choice reports none.
        std::array<bool, 6> scale_selected{};
        const auto result =
            zentor_readout(log.layout, log.chart, at, r.q, checked_all(), values, scale_selected, 6, QLatin1Char('.'));
        ASSERT_TRUE(result.complete);
        EXPECT_DOUBLE_EQ(values[0][std::size_t(r.q - 1)], r.stored);
        ASSERT_EQ(result.gauges.size(), 6u);
        const gauge_readout* g = gauge(result.gauges, 0);
        EXPECT_EQ(g->pointer_colour, r.colour);
        EXPECT_EQ(g->pointer_style, r.style);
        EXPECT_EQ(g->position_min, r.min);
        EXPECT_DOUBLE_EQ(*g->position, r.stored);
        EXPECT_EQ(g->text, QString::fromLatin1(r.text));
        EXPECT_EQ(result.frame3_quantity, r.q);
        EXPECT_EQ(result.scale_option, r.scale);
        EXPECT_TRUE(result.white_pointers.empty());
    }
}

TEST(ZentorReadout, ScaleOptionOncePerChoice)
{
    charted_log log(sensor_system::zentor);
    const int at = log.add_row({{{1, 1}, 1}});
    zentor_cursor_values values{};
    std::array<bool, 6> scale_selected{};
    auto move = [&](int q) {
        return zentor_readout(log.layout, log.chart, at, q, checked_all(), values, scale_selected, 6, QLatin1Char('.'))
            .scale_option;
    };
    EXPECT_EQ(move(1), 1);
    EXPECT_EQ(move(1), std::nullopt);
    // Choosing another quantity reports its option and clears the earlier choice, so quantity 1
    // reports its option once more afterwards.
    EXPECT_EQ(move(3), 3);
    EXPECT_FALSE(scale_selected[1]);
    EXPECT_EQ(move(1), 1);
    EXPECT_EQ(move(1), std::nullopt);
}

TEST(ZentorReadout, UncheckedSensorKeepsItsPointer)
{
    charted_log log(sensor_system::zentor);
    const int at = log.add_row({{{2, 1}, 8}});
    zentor_cursor_values values{};
    std::array<bool, 6> scale_selected{};
    sensor_flags checked = checked_all();
    // Sensor 2 is unchecked: its gauge still gets its look and its value is stored, but its
    // pointer position is left unset.
    checked[2] = false;
    const auto result =
        zentor_readout(log.layout, log.chart, at, 1, checked, values, scale_selected, 6, QLatin1Char('.'));
    const gauge_readout* g = gauge(result.gauges, 1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->position_min, -2);  // the look still changes
    EXPECT_FALSE(g->position);
    EXPECT_EQ(values[1][0], 8);
}

TEST(ZentorReadout, WhitePointersBeyondTheSensorCount)
{
    struct row {
        std::int16_t nrsens;
        int shown;
        std::vector<int> white;
    };
    // White pointers run from eva_nrsens, with a negative count taken as 0, through the shown
    // count, ending at gauge 5, e.g. (4, 6) -> 4, 5 and (2, 3) -> 2, 3.
    const row rows[] = {
        {4, 6, {4, 5}}, {0, 6, {0, 1, 2, 3, 4, 5}},  {6, 6, {}},
        {16, 6, {}},    {-3, 6, {0, 1, 2, 3, 4, 5}}, {2, 3, {2, 3}},  // up to shown_sensors itself
        {1, 1, {1}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "eva_nrsens " << r.nrsens << ", shown " << r.shown);
        sensor_flags shown{};
        // Sensors 1 to shown are flagged; flag 0 stays false.
        for (int s = 1; s <= r.shown; ++s)
            shown[s] = true;
        charted_log log(sensor_system::zentor, shown);
        const int at = log.add_row({});
        zentor_cursor_values values{};
        std::array<bool, 6> scale_selected{};
        const auto result = zentor_readout(log.layout, log.chart, at, 4, checked_all(), values, scale_selected,
                                           r.nrsens, QLatin1Char('.'));
        EXPECT_EQ(result.white_pointers, r.white);
    }
}

TEST(CursorTrace, RowAndX)
{
    // The x value is printed without padding zeros, and a long fraction is cut, as the second case
    // shows.
    EXPECT_EQ(cursor_trace(12, 45000.5), QStringLiteral("cursor: 12 45000.5"));
    EXPECT_EQ(cursor_trace(0, 45361.123456789012345), QStringLiteral("cursor: 0 45361.123456789"));
    EXPECT_EQ(cursor_trace(3, 0.25), QStringLiteral("cursor: 3 0.25"));
}
