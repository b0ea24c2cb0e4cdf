// Records to chart rows: times, repeated times, scales, the DC alarm
// simulation and channels.
#include "varnox_fixture.h"

#include "varnox/chart_feed.h"

#include <gtest/gtest.h>
#include <limits>

using namespace varnox_test;

namespace {

// Four channels, 0 to 3, on a fresh chart, with the log dated march_1, all wired to one
// chart_feed. add builds a LINEAR record whose scales default to 1 per value and returns the
// feed's failure text or nullptr.
struct feed_bench {
    varnox_log log;
    strip_chart_model chart;
    recording_host host;
    chart_feed feed{log, chart, host};

    feed_bench()
    {
        log.log_date = march_1();
        for (int c = 0; c < 4; ++c)
            chart.AddChannel(QString::number(c), 0);
    }
    const char* add(const char* time, std::vector<std::string> values, std::vector<std::string> scales = {})
    {
        log_record r;
        r.time = time;
        r.values = std::move(values);
        r.scales = scales.empty() ? std::vector<std::string>(r.values.size(), "1") : std::move(scales);
        r.kind = QStringLiteral("LINEAR");
        return feed.add_linear_record(r);
    }
    double value(int channel, int row = -1) { return chart.ChannelValue(channel, row); }
};

TEST(ChartFeed, RepeatedTimesAreSpreadByFifthsOfASecond)
{
    feed_bench f;
    for (const char* t : {"10:00:00", "10:00:00", "10:00:00", "10:00:01"})
        EXPECT_EQ(f.add(t, {"1"}), nullptr);
    // Row x is in days, so one millisecond is 1 / 86400000. Each repeat of the same time text adds
    // another 200 ms: the first repeat 200, the second 400.
    const double ms = 1.0 / 86400000.0;
    EXPECT_NEAR(f.chart.RowX(0), at(10, 0, 0), ms / 100);
    EXPECT_NEAR(f.chart.RowX(1), at(10, 0, 0, 200), ms / 100);
    EXPECT_NEAR(f.chart.RowX(2), at(10, 0, 0, 400), ms / 100);
    EXPECT_EQ(f.chart.RowX(3), at(10, 0, 1));
    // The text is compared, not the time: "10:00:1" is another text.
    EXPECT_EQ(f.add("10:00:1", {"1"}), nullptr);
    EXPECT_EQ(f.chart.RowX(4), at(10, 0, 1));
}

TEST(ChartFeed, TheRepeatCountEndsAt32767)
{
    feed_bench f;
    // With the repeat count at the 16-bit maximum, the next repeat is refused and adds no row. A
    // new time sets the count back to 0.
    f.log.last_rec_time = "10:00:00";
    f.log.same_time_count = std::numeric_limits<std::int16_t>::max();
    EXPECT_STREQ(f.add("10:00:00", {"1"}), "record time is not a time");
    EXPECT_EQ(f.chart.RowCount(), 0);
    EXPECT_EQ(f.add("10:00:05", {"1"}), nullptr);
    EXPECT_EQ(f.log.same_time_count, 0);
}

TEST(ChartFeed, DcAlarmSimulationTable)
{
    // The simulation touches only channels 0 and 3. Doubled and halved change 40 and 30, while 12
    // and 7 stay as read.
    const struct {
        dc_alarm_simulation sim;
        std::vector<std::string> values;
        std::vector<double> written;
    } cases[] = {
        {dc_alarm_simulation::off, {"40", "12", "7", "30"}, {40, 12, 7, 30}},
        {dc_alarm_simulation::doubled, {"40", "12", "7", "30"}, {80, 12, 7, 60}},
        {dc_alarm_simulation::halved, {"40", "12", "7", "30"}, {20, 12, 7, 15}},
        {dc_alarm_simulation::halved, {"5", "12", "7", "7"}, {2, 12, 7, 4}},  // 2.5 and 3.5 go to the even neighbour
    };
    for (const auto& c : cases) {
        feed_bench f;
        f.log.dc_alarm_sim = c.sim;
        f.add("10:00:00", c.values);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(f.value(k), c.written[k]) << "sim " << int(c.sim) << " value " << k;
    }
}

TEST(ChartFeed, ScaleTable)
{
    // The scale is read from its leading number, so 2 mV scales by 2 and x by 0. -7 x 0.5 = -3.5
    // rounds to even -4.
    const struct {
        const char* value;
        const char* scale;
        double written;
    } cases[] = {
        {"12", "0.5", 6}, {"12", "1", 12},   {"12", "0.25", 3}, {"12", "2 mV", 24},
        {"12", "x", 0},   {"-7", "0.5", -4}, {"1E2", "1", 100},
    };
    for (const auto& c : cases) {
        feed_bench f;
        f.add("10:00:00", {c.value}, {c.scale});
        EXPECT_EQ(f.value(0), c.written) << c.value << " x " << c.scale;
    }
}

TEST(ChartFeed, ChannelsOfTheRecordOrByPosition)
{
    feed_bench f;
    log_record r;
    r.time = "10:00:00";
    r.values = {"1", "2", "3"};
    r.scales = {"1", "1", "1"};
    // channels names each value's channel: 1 goes to channel 2 and 3 to channel 0. -1 drops value
    // 2, which leaves channel 1 unset.
    r.channels = {2, -1, 0};
    EXPECT_EQ(f.feed.add_linear_record(r), nullptr);
    EXPECT_EQ(f.value(2), 1);
    EXPECT_EQ(f.value(0), 3);
    EXPECT_FALSE(f.chart.ChannelValueSet(1, 0));
    // By position, a word beyond the channels is passed over unread, and so
    // is a word of no channel before a value that has one.
    EXPECT_EQ(f.add("10:00:01", {"1", "2", "3", "4", "5", "x"}), nullptr);
    EXPECT_EQ(f.value(3), 4);
    // The word of no channel is not a number here, yet the record passes and 3 still reaches
    // channel 0.
    r.time = "10:00:02";
    r.values = {"1", "not a number", "3"};
    EXPECT_EQ(f.feed.add_linear_record(r), nullptr);
    EXPECT_EQ(f.value(0), 3);
}

TEST(ChartFeed, ARowRefusedByTheChartAddsNoValues)
{
    feed_bench f;
    // A chart that takes one row refuses the second record, which adds nothing to the row already
    // there.
    f.chart.setRowLimit(1);
    EXPECT_EQ(f.add("10:00:00", {"1"}), nullptr);
    EXPECT_STREQ(f.add("10:00:01", {"2"}), "the chart takes no more rows");
    EXPECT_EQ(f.chart.RowCount(), 1);
    EXPECT_EQ(f.value(0, 0), 1);
}

TEST(ChartFeed, ChannelTitleAndColour)
{
    feed_bench f;
    tag_definition t;
    t.add("T5", "TAG");
    t.add("Thermo", "NAME");
    t.add("mV", "UNIT");
    t.add("&HFF8000", "COLOR");
    // The new channel takes the next index, 4. Its title joins NAME and UNIT with a space, its
    // colour is the &H text read as hex, and the host's count follows.
    EXPECT_EQ(f.feed.add_chart_channel(t), 4);
    EXPECT_EQ(f.chart.ChannelTitle(4), "Thermo mV");
    EXPECT_EQ(f.chart.ChannelColor(4), 0xFF8000u);
    EXPECT_EQ(f.host.channel_count, 5);
}

TEST(ChartFeed, EndUpdateShowsOneDayFromTheMinimum)
{
    feed_bench f;
    // chart_end_update sets the x axis maximum to the minimum plus one day and ends the update
    // begun before it.
    f.chart.setXAxisMin(45000.25);
    f.feed.chart_begin_update();
    f.feed.chart_end_update();
    EXPECT_EQ(f.chart.XAxisMax(), 45001.25);
    EXPECT_FALSE(f.chart.updating());
}

}  // namespace
