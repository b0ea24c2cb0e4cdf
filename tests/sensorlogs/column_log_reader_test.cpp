// The reader over whole generated logs: grouping, x values, what reaches the
// chart, event text, parameter records, Stop, malformed lines.
#include "platform/debug_trace.h"
#include "platform/number_text.h"
#include "reader_fixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <tuple>

using namespace lumetrix;
using namespace lumetrix::testlog;

namespace {

// The date every st() stamp carries, and the one the expected x values are built from.
const QDate day(2024, 3, 12);

class ReaderTest : public ::testing::Test {
protected:
    // Stamps are read day first during each test, and the override is cleared afterwards so it
    // does not carry over to other tests.
    void SetUp() override { set_date_order_override(date_order::day_first); }
    void TearDown() override { set_date_order_override(std::nullopt); }
};

std::string st(int hour, int minute, int second)
{
    // Out-of-range fields such as hour 24 or second 60 are passed on purpose in the malformed-line
    // cases.
    return stamp(12, 3, 2024, hour, minute, second);
}

// A Rudlex sensor line whose value 2 (OMC) carries a tag to find it on the chart.
std::string rudlex_line(const std::string& stamp_text, int sensor, int tag)
{
    // The other seven values are fixed, so rows differ only in sensor and tag.
    return record_line(stamp_text, rudlex_sensor_payload(sensor, {100, tag, 1000, 50, 7, 900, 650, -12}));
}

// Value 2 of the row (sensors checked in order, all values charted).
double tag_of_row(const reading& r, int row, int sensor)
{
    return r.chart.ChannelValue(r.layout.channel_of(sensor, 2), row);
}

}  // namespace

TEST_F(ReaderTest, GroupSpreadsLinesOverItsSecond)
{
    std::vector<std::string> lines;
    // Two seconds of sixteen sensor lines each; the tag 100 * t + s marks each line.
    for (int t = 0; t < 2; ++t)
        for (int s = 1; s <= 16; ++s)
            lines.push_back(rudlex_line(st(10, 0, t), s, 100 * t + s));
    reading r;
    r.run(sensor_system::rudlex, join(lines));
    ASSERT_TRUE(r.opened);
    // Each of the 32 lines gets its own row.
    ASSERT_EQ(r.chart.RowCount(), 32);
    for (int t = 0; t < 2; ++t)
        for (int j = 0; j < 16; ++j) {
            const int row = 16 * t + j;
            // The lines of one second share it evenly: line j of 16 lands at t + j/16 seconds, so
            // row 17 is second 1 plus 1/16.
            EXPECT_NEAR(r.chart.RowX(row), x_at(day, 10, 0, t, j / 16.0), 1e-9) << row;
            EXPECT_TRUE(r.chart.ChannelValueSet(r.layout.channel_of(j + 1, 2), row));
            EXPECT_EQ(tag_of_row(r, row, j + 1), 100 * t + j + 1);
        }
    EXPECT_EQ(r.summary.record_lines, 32);
    EXPECT_EQ(r.summary.malformed_lines, 0);
}

TEST_F(ReaderTest, GroupsByTheWholeTimeStamp)
{
    // A log written once a minute: every line is its own moment.
    std::vector<std::string> lines;
    // Three lines a minute apart, then one at the same time on the next day: the whole stamp, date
    // included, separates groups, so each line sits alone at fraction 0.
    for (int m = 0; m < 3; ++m)
        lines.push_back(rudlex_line(st(10, m, 0), 1, m));
    lines.push_back(rudlex_line(stamp(13, 3, 2024, 10, 0, 0), 1, 9));  // next day, same time
    reading r;
    r.run(sensor_system::rudlex, join(lines));
    ASSERT_EQ(r.chart.RowCount(), 4);
    for (int m = 0; m < 3; ++m)
        EXPECT_NEAR(r.chart.RowX(m), x_at(day, 10, m, 0), 1e-9);
    // The 13 March line is one whole day further on.
    EXPECT_NEAR(r.chart.RowX(3), x_at(day.addDays(1), 10, 0, 0), 1e-9);
}

TEST_F(ReaderTest, OnlyLinesLaterThanTheLastDrawnReachTheChart)
{
    // The clock set back by three seconds, then going on.
    std::vector<std::string> lines;
    // Seconds 0 to 5, then 2 and 3 again, then 6: the repeated 2 and 3 are not later than the
    // drawn 5, so they are dropped and 7 rows remain, with 6 last.
    for (int t : {0, 1, 2, 3, 4, 5, 2, 3, 6})
        lines.push_back(rudlex_line(st(10, 0, t), 1, t));
    reading r;
    r.run(sensor_system::rudlex, join(lines));
    ASSERT_EQ(r.chart.RowCount(), 7);
    EXPECT_NEAR(r.chart.RowX(6), x_at(day, 10, 0, 6), 1e-9);
    // Dates before 2000 never get past the start value 0.
    reading old;
    old.run(sensor_system::rudlex, join({rudlex_line(stamp(12, 3, 1999, 10, 0, 0), 1, 1)}));
    EXPECT_EQ(old.chart.RowCount(), 0);
}

TEST_F(ReaderTest, BigFileRuleKeepsLinesOneSecondOn)
{
    // Two sensors, four seconds; lines L1..L8.
    std::vector<std::string> lines;
    // Tags count 1 to 8 in line order: L1 and L2 are second 0, L3 and L4 second 1, and so on, with
    // odd tags on sensor 1.
    int tag = 0;
    for (int t = 0; t < 4; ++t)
        for (int s = 1; s <= 2; ++s)
            lines.push_back(rudlex_line(st(10, 0, t), s, ++tag));
    const std::string text = join(lines);

    struct expected_row {
        int tag;
        int second;
        double fraction;
    };
    struct row {
        const char* name;
        std::int64_t threshold;
        std::vector<expected_row> rows;
    };
    // The threshold is compared with the size of the whole text: equal to it keeps the normal
    // rule, and one byte less switches to the big-file rule.
    const auto size = static_cast<std::int64_t>(text.size());
    // L5 to L8 repeat the pattern two seconds later: L5 is alone at second 2, and L6 opens a group
    // that L7 and L8 join, with L6 dropped on L5's x.
    const std::vector<row> rows = {
        {"at the threshold: every line",
         size,
         {{1, 0, 0}, {2, 0, 0.5}, {3, 1, 0}, {4, 1, 0.5}, {5, 2, 0}, {6, 2, 0.5}, {7, 3, 0}, {8, 3, 0.5}}},
        // Above it a group takes only lines one second on: L2 opens a group
        // that L3 and L4 join, L2 itself lands on L1's x and stays off.
        {"above the threshold",
         size - 1,
         {{1, 0, 0}, {3, 0, 1.0 / 3}, {4, 0, 2.0 / 3}, {5, 2, 0}, {7, 2, 1.0 / 3}, {8, 2, 2.0 / 3}}},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.name);
        reading r;
        r.big_file_bytes = c.threshold;
        r.run(sensor_system::rudlex, text);
        // big_file is set only when the text is longer than big_file_bytes.
        EXPECT_EQ(r.summary.big_file, c.threshold < size);
        ASSERT_EQ(r.chart.RowCount(), static_cast<int>(c.rows.size()));
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const auto& e = c.rows[i];
            EXPECT_NEAR(r.chart.RowX(static_cast<int>(i)), x_at(day, 10, 0, e.second, e.fraction), 1e-9) << i;
            // (tag - 1) % 2 + 1 maps odd tags to sensor 1 and even tags to sensor 2.
            const int sensor = (e.tag - 1) % 2 + 1;
            EXPECT_EQ(tag_of_row(r, static_cast<int>(i), sensor), e.tag) << i;
        }
    }
}

TEST_F(ReaderTest, BigFileRuleStaysInsideTheMinute)
{
    std::vector<std::string> lines = {rudlex_line(st(10, 0, 59), 1, 1), rudlex_line(st(10, 1, 0), 1, 2),
                                      rudlex_line(st(10, 1, 1), 1, 3)};
    reading r;
    // With a threshold of 0, any non-empty log counts as big.
    r.big_file_bytes = 0;
    r.run(sensor_system::rudlex, join(lines));
    // 10:00:59 and 10:01:00 are in different minutes: two groups; 10:01:01 joins the second.
    ASSERT_EQ(r.chart.RowCount(), 3);
    EXPECT_NEAR(r.chart.RowX(0), x_at(day, 10, 0, 59), 1e-9);
    EXPECT_NEAR(r.chart.RowX(1), x_at(day, 10, 1, 0), 1e-9);
    // 10:01:01 is one second after 10:01:00, so both share that second's x at halves.
    EXPECT_NEAR(r.chart.RowX(2), x_at(day, 10, 1, 0, 0.5), 1e-9);
}

TEST_F(ReaderTest, MalformedLinesAreSkippedAndCounted)
{
    struct row {
        const char* name;
        std::string line;
    };
    const std::string good_payload = rudlex_sensor_payload(1, {100, 77, 1000, 50, 7, 900, 650, 1});
    // Each case puts one bad line between good lines at 10:00:00, 10:00:01 and 10:01:00; the stamp
    // cases break the fixed columns of " 12.03.2024 10:00:00 ", and the payload cases keep a valid
    // stamp.
    const std::vector<row> rows = {
        {"hour 24", record_line(st(24, 0, 0), good_payload)},
        {"hour 99", record_line(st(99, 0, 0), good_payload)},
        {"minute 60", record_line(st(10, 60, 0), good_payload)},
        {"second 60", record_line(st(10, 0, 60), good_payload)},
        {"digit in column 18", record_line(" 12.03.2024 10:05930 ", good_payload)},
        {"negative hour", record_line(" 12.03.2024 -1:00:00 ", good_payload)},
        {"invalid date", record_line(stamp(31, 2, 2024, 10, 0, 0), good_payload)},
        {"no date", record_line(" xx.xx.xxxx 10:00:00 ", good_payload)},
        {"year beyond 16 bits", record_line(" 12.03.9E99 10:00:00 ", good_payload)},
        {"payload shorter than its code", record_line(st(10, 0, 30), "0")},
        {"empty payload", record_line(st(10, 0, 30), "")},
        {"code not hexadecimal", record_line(st(10, 0, 30), "0G" + good_payload.substr(2))},
        {"value not hexadecimal",
         record_line(st(10, 0, 30), good_payload.substr(0, 6) + "0x12" + good_payload.substr(10))},
        {"parameter record not hexadecimal",
         record_line(st(10, 0, 30), "8105R12RU 4.21 2023 0000000000000000R0047113ZZ")},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.name);
        reading r;
        // almlevel is preset to 42, so a parameter record taken from the bad line would show up as
        // a change.
        r.eva.almlevel = 42;
        r.run(sensor_system::rudlex, join({rudlex_line(st(10, 0, 0), 1, 1), c.line, rudlex_line(st(10, 0, 1), 1, 2),
                                           rudlex_line(st(10, 1, 0), 1, 3)}));
        // Every case counts as exactly one malformed line and adds no event text, so a broken
        // record line never shows up as an event.
        EXPECT_EQ(r.summary.malformed_lines, 1);
        EXPECT_EQ(r.summary.event_lines, 0);
        EXPECT_TRUE(r.host.events.isEmpty());
        // Neither the preset almlevel nor eva_para_valid changes, so the unreadable parameter
        // record was not taken.
        EXPECT_EQ(r.eva.almlevel, 42);
        EXPECT_EQ(r.eva.eva_para_valid, 0);
        // The lines after the bad one are all drawn, at their own time.
        ASSERT_EQ(r.chart.RowCount(), 3);
        EXPECT_NEAR(r.chart.RowX(0), x_at(day, 10, 0, 0), 1e-9);
        EXPECT_NEAR(r.chart.RowX(1), x_at(day, 10, 0, 1), 1e-9);
        EXPECT_NEAR(r.chart.RowX(2), x_at(day, 10, 1, 0), 1e-9);
        EXPECT_EQ(tag_of_row(r, 2, 1), 3);
    }
}

TEST_F(ReaderTest, PayloadFailureStillTakesItsPlaceInTheGroup)
{
    // The bad line counts in the group of its second: the good ones keep their thirds.
    reading r;
    r.run(sensor_system::rudlex,
          join({rudlex_line(st(10, 0, 0), 1, 1), record_line(st(10, 0, 0), "0G"), rudlex_line(st(10, 0, 0), 2, 2)}));
    ASSERT_EQ(r.chart.RowCount(), 2);
    EXPECT_NEAR(r.chart.RowX(1), x_at(day, 10, 0, 0, 2.0 / 3), 1e-9);
}

TEST_F(ReaderTest, EventLines)
{
    const std::string long_event(70'000, 'e');
    const std::string long_record = rudlex_line(st(10, 0, 1), 1, 5) + std::string(70'000, '0');
    // Nine lines in all: six events, a NUL line, and two records, the first of them longer than
    // the 65536-byte limit; the events end in CR LF, LF or a lone CR.
    const std::string text = st(10, 0, 0) + " Power on\r\n"                         // CR LF
                             + std::string("short\n")                              // LF
                             + "\r"                                                // empty line, CR
                             + st(10, 0, 0) + ".ends in column 22\r\n"             // not a record
                             + "Temp 85\xB0" "C \x80 tab:\t!\n"
                             + "nul:" + std::string(1, '\0') + "!\n"                 // not text: never shown
                             + long_event + "\r\n"
                             + long_record + "\r\n" + rudlex_line(st(10, 0, 2), 1, 6);  // no line end at the end
    trace_capture traces;
    reading r;
    r.run(sensor_system::rudlex, text);
    // Every shown event ends in CR LF whatever its own line end, code page bytes become their
    // characters (B0 as °, 80 as €), and the long event keeps its first 65536 bytes.
    const QString expected = QString::fromLatin1(st(10, 0, 0).c_str()) + " Power on\r\nshort\r\n\r\n"
                             + QString::fromLatin1(st(10, 0, 0).c_str()) + ".ends in column 22\r\n"
                             + QString::fromUtf8("Temp 85°C € tab:\t!") + "\r\n" + QString(65'536, QLatin1Char('e'))
                             + "\r\n";
    EXPECT_EQ(r.host.events, expected);
    EXPECT_EQ(r.summary.event_lines, 6);
    // The NUL line is the only malformed one; the cut event and the cut record account for
    // cut_lines 2.
    EXPECT_EQ(r.summary.malformed_lines, 1);
    EXPECT_EQ(r.summary.not_text_lines, 1);
    EXPECT_EQ(r.summary.cut_lines, 2);
    EXPECT_EQ(r.summary.lines, 9);
    EXPECT_TRUE(traces.contains(QStringLiteral("line 6 skipped: not text")));
    EXPECT_TRUE(traces.contains(QStringLiteral("line 7 cut at 65536 bytes")));
    EXPECT_TRUE(traces.contains(QStringLiteral("line 8 cut at 65536 bytes")));
    // The cut record line is still a record.
    ASSERT_EQ(r.chart.RowCount(), 2);
    // The cut keeps the record text at the start of the line, so its tag 5 is still read.
    EXPECT_EQ(tag_of_row(r, 0, 1), 5);
}

TEST_F(ReaderTest, ParameterRecordOfEachSystem)
{
    struct row {
        sensor_system system;
        int sensors;
        std::int16_t max_before;
        std::int16_t max_after;
    };
    // max_nrsens rises to the log's sensor count but never falls: 0 becomes 12 and 16 stays 16.
    for (const row& c : std::vector<row>{{sensor_system::rudlex, 12, 0, 12},
                                         {sensor_system::rudlex, 12, 16, 16},
                                         {sensor_system::zentor, 4, 0, 4},
                                         {sensor_system::zentor, 4, 6, 6}}) {
        SCOPED_TRACE(std::to_string(c.sensors) + " after " + std::to_string(c.max_before));
        log_options o;
        o.system = c.system;
        o.sensors = c.sensors;
        o.seconds = 3;
        reading r;
        r.max_nrsens = c.max_before;
        // trsdirty is preset to 9: the Rudlex record overwrites it, and the Zentor record, which
        // lacks the field, leaves it.
        r.eva.trsdirty = 9;
        r.run(c.system, generate_log(o));
        evaluator_parameters expected = generated_parameters(c.system, c.sensors);
        // Reading a parameter record sets eva_para_valid to vb_true.
        expected.eva_para_valid = vb_true;
        if (c.system == sensor_system::zentor)
            expected.trsdirty = 9;  // not in the Zentor record
        EXPECT_EQ(r.eva, expected);
        EXPECT_EQ(r.max_nrsens, c.max_after);
        EXPECT_EQ(r.summary.parameter_records, 1);
        // Three seconds with every sensor logged give 3 * sensors rows.
        EXPECT_EQ(r.chart.RowCount(), 3 * c.sensors);
    }
}

TEST_F(ReaderTest, LastParameterRecordWinsAndSensorCountOnlyRises)
{
    evaluator_parameters first = generated_parameters(sensor_system::rudlex, 12);
    evaluator_parameters second = generated_parameters(sensor_system::rudlex, 6);
    // Only almlevel and the sensor count tell the second record apart from the first.
    second.almlevel = 33;
    reading r;
    r.run(sensor_system::rudlex, join({record_line(st(10, 0, 0), parameter_payload(sensor_system::rudlex, first)),
                                       record_line(st(10, 0, 1), parameter_payload(sensor_system::rudlex, second))}));
    // The later record's almlevel and sensor count replace the earlier ones, while max_nrsens
    // keeps the higher 12.
    EXPECT_EQ(r.eva.almlevel, 33);
    EXPECT_EQ(r.eva.eva_nrsens, 6);
    EXPECT_EQ(r.max_nrsens, 12);
}

TEST_F(ReaderTest, EachSystemKeepsItsOwnParameterSetAndSensorCount)
{
    // This test reads and changes the program-wide per-system state directly, so it saves the
    // values it later compares against.
    const evaluator_parameters rudlex_before = eva_para(sensor_system::rudlex);
    const std::int16_t max_before = viewer_state(sensor_system::zentor).max_nrsens;
    viewer_state(sensor_system::rudlex).max_nrsens = 12;
    log_options o;
    o.system = sensor_system::zentor;
    o.sensors = 4;
    o.seconds = 1;
    strip_chart_model chart;
    scripted_host host;
    channel_layout layout;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("20240312ZE.zlg"));
    ASSERT_TRUE(write_log(path, o));
    column_log_reader reader(sensor_system::zentor, chart, host);  // program-wide state
    value_flags values{};
    values.fill(true);
    // prepare is given the Zentor colours and every value flag set; read() then runs the load
    // against the shared state.
    ASSERT_TRUE(reader.prepare(path, values, host.controls.sensor_checked, sensor_colors_zentor, layout));
    reader.read();
    EXPECT_EQ(eva_para(sensor_system::rudlex), rudlex_before);
    // The Rudlex viewer's count is its own: a Zentor log does not change it.
    EXPECT_EQ(viewer_state(sensor_system::rudlex).max_nrsens, 12);
    EXPECT_EQ(eva_para(sensor_system::zentor).eva_idcode, QStringLiteral("07K19"));
    EXPECT_EQ(eva_para(sensor_system::zentor).eva_para_valid, vb_true);
    // The Zentor count only rises, so the expected value is the higher of its earlier value and 4.
    EXPECT_EQ(viewer_state(sensor_system::zentor).max_nrsens, std::max<std::int16_t>(max_before, 4));
    // Puts the Rudlex count back to 0 so later tests do not see the 12 set above.
    viewer_state(sensor_system::rudlex).max_nrsens = 0;
}

TEST_F(ReaderTest, ChannelLayoutFollowsTheBoxes)
{
    reading r;
    r.host.controls.sensor_checked[2] = false;
    r.values_checked[1] = false;  // value 1 not charted
    std::vector<std::string> lines;
    for (int s = 1; s <= 16; ++s)
        lines.push_back(rudlex_line(st(10, 0, 0), s, s));
    r.run(sensor_system::rudlex, join(lines));

    EXPECT_EQ(r.layout.charted_quantities, 7);
    EXPECT_EQ(r.layout.shown_sensors, 15);
    EXPECT_EQ(r.layout.channel_count, 105);
    EXPECT_EQ(r.layout.first_channel[1], 0);
    EXPECT_EQ(r.layout.first_channel[2], 0);
    EXPECT_EQ(r.layout.first_channel[3], 7);
    // quantity_slot gives a value's offset within a sensor's channels: value 2 at 0 and value 8 at
    // 6, seven charted values per sensor.
    EXPECT_EQ(r.layout.quantity_slot[2], 0);
    EXPECT_EQ(r.layout.quantity_slot[8], 6);
    EXPECT_FALSE(r.layout.quantity_charted[1]);
    // With value 1 unchecked, value 2 is the lowest charted value.
    EXPECT_EQ(r.layout.first_charted_value, 2);
    ASSERT_EQ(r.chart.ChannelCount(), 105);
    EXPECT_EQ(r.chart.ChannelTitle(0), QStringLiteral("Value  12"));
    EXPECT_EQ(r.chart.ChannelTitle(7), QStringLiteral("Value  32"));
    EXPECT_EQ(r.chart.ChannelTitle(104), QStringLiteral("Value  168"));
    EXPECT_EQ(r.chart.ChannelColor(7), 0x020202u);  // sensor 3's colour
    // Sensor 2's line is skipped; the others land on their own channels.
    ASSERT_EQ(r.chart.RowCount(), 15);
    EXPECT_EQ(r.chart.ChannelValue(r.layout.channel_of(3, 2), 1), 3);
    // Value 4 is the fixed 50 in every line, read here from sensor 3's row.
    EXPECT_EQ(r.chart.ChannelValue(r.layout.channel_of(3, 4), 1), 50);
    // Row 1 is sensor 3, the third of sixteen lines in that second; the skipped sensor 2 line
    // still holds its place, so x is 2/16 of a second on.
    EXPECT_NEAR(r.chart.RowX(1), x_at(day, 10, 0, 0, 2.0 / 16), 1e-9);
}

TEST_F(ReaderTest, NoValueChartedStillAddsRows)
{
    reading r;
    r.values_checked.fill(false);
    r.run(sensor_system::rudlex, join({rudlex_line(st(10, 0, 0), 1, 1), rudlex_line(st(10, 0, 1), 2, 1)}));
    // With no value checked there are no channels, yet each line still adds a row with its x.
    EXPECT_EQ(r.chart.ChannelCount(), 0);
    EXPECT_EQ(r.chart.RowCount(), 2);
}

TEST_F(ReaderTest, ZentorLinesReachTheirChannels)
{
    reading r;
    r.values_checked = {false, false, true, false, true, false, false, false, false};  // quantities 2 and 4
    r.run(sensor_system::zentor, join({record_line(st(10, 0, 0), zentor_sensor_payload(1, {40, 0xFF9C, 5, 97, 280})),
                                       record_line(st(10, 0, 0), zentor_sensor_payload(6, {40, 655, 5, 98, 280})),
                                       record_line(st(10, 0, 0), zentor_sensor_payload(7, {40, 655, 5, 99, 280})),
                                       record_line(st(10, 0, 0), "82FFFF"), record_line(st(10, 0, 0), "80")}));
    // Two charted values give two channels per sensor, 12 in all; channel 1 is sensor 1's value 4,
    // titled with sensor and value number together.
    ASSERT_EQ(r.chart.ChannelCount(), 12);
    EXPECT_EQ(r.chart.ChannelTitle(1), QStringLiteral("Value  14"));
    EXPECT_EQ(r.chart.ChannelLineStyle(1), 3);
    // Only sensors 1 and 6 add rows; the sensor 7 line and the two short records add none, and
    // none of them counts as malformed.
    ASSERT_EQ(r.chart.RowCount(), 2);
    // 0xFF9C is -100 as a signed 16-bit number and charts as -10.0, and value 4's raw 98 charts as
    // 9.8: a tenth of the raw number in both cases.
    EXPECT_DOUBLE_EQ(r.chart.ChannelValue(r.layout.channel_of(1, 2), 0), -10.0);
    EXPECT_FLOAT_EQ(static_cast<float>(r.chart.ChannelValue(r.layout.channel_of(6, 4), 1)), 9.8f);
    // Five lines share the second, the sixth sensor is the second of them.
    EXPECT_NEAR(r.chart.RowX(1), x_at(day, 10, 0, 0, 1.0 / 5), 1e-9);
    EXPECT_EQ(r.summary.malformed_lines, 0);
}

TEST_F(ReaderTest, SwapMonthDayAndItsChangeDuringTheReading)
{
    reading r;
    r.host.controls.swap_day_month = true;
    r.run(sensor_system::rudlex, join({rudlex_line(st(10, 0, 0), 1, 1)}));
    ASSERT_EQ(r.chart.RowCount(), 1);
    // With the swap on, 12.03.2024 reads as 3 December.
    EXPECT_NEAR(r.chart.RowX(0), x_at(QDate(2024, 12, 3), 10, 0, 0), 1e-9);

    // Switched at the first turn: the lines after it use the other order.
    std::vector<std::string> lines;
    // lines_per_turn + 1 lines on 2.1.2024, one second apart, so the last line is read after the
    // first turn.
    for (int i = 0; i < column_log_reader::lines_per_turn + 1; ++i)
        lines.push_back(rudlex_line(stamp(2, 1, 2024, i / 3600, i / 60 % 60, i % 60), 1, 1));
    reading s;
    // The swap is switched on at the first turn, so only the lines read after it use the other
    // order.
    s.host.on_turn = [](scripted_host& h) { h.controls.swap_day_month = true; };
    s.run(sensor_system::rudlex, join(lines));
    ASSERT_EQ(s.chart.RowCount(), column_log_reader::lines_per_turn + 1);
    // Row 0 was read day first as 2 January; the last row, read after the swap, lands on 1
    // February.
    EXPECT_EQ(from_serial(s.chart.RowX(0)).date(), QDate(1924, 1, 2));
    EXPECT_EQ(from_serial(s.chart.RowX(-1)).date(), QDate(1924, 2, 1));
}

TEST_F(ReaderTest, StopDuringTheReading)
{
    std::vector<std::string> lines;
    // Every thousandth line (i = 999, 1999, ...) is an event; the other lines are records one
    // second apart, so each record forms its own group.
    for (int i = 0; i < 30'000; ++i)
        lines.push_back(i % 1000 == 999 ? st(0, 0, 0) + " event"
                                        : rudlex_line(stamp(12, 3, 2024, i / 3600, i / 60 % 60, i % 60), 1, i % 100));
    reading r;
    int rows_at_turn = -1;
    // At the first turn the handler notes the row count and sets the stop flag.
    r.host.on_turn = [&](scripted_host& h) {
        rows_at_turn = r.chart.RowCount();
        h.controls.stop_loading = true;
    };
    r.run(sensor_system::rudlex, join(lines));
    EXPECT_TRUE(r.summary.stopped);
    EXPECT_EQ(r.host.turns, 1);
    EXPECT_EQ(r.summary.lines, column_log_reader::lines_per_turn);
    // Everything up to the turn is kept, and the open group is placed at the end.
    EXPECT_EQ(r.summary.event_lines, 20);
    // The 20,001 lines read hold 20 events and 19,981 records; at the turn the last record's group
    // is still open, so one row fewer has been drawn.
    EXPECT_EQ(rows_at_turn, 20'001 - 20 - 1);
    EXPECT_EQ(r.chart.RowCount(), 20'001 - 20);
    EXPECT_EQ(r.host.events.count(QStringLiteral("event")), 20);
    // The chart is no longer updating once the load has stopped.
    EXPECT_FALSE(r.chart.updating());
}

TEST_F(ReaderTest, TurnsEvery20001LinesWithBoxesReadAfterEach)
{
    // Sensor 2 is unchecked in the first turn: its lines are skipped from then on.
    std::vector<std::string> lines;
    for (int t = 0; t < 25'000; ++t)
        for (int s = 1; s <= 2; ++s)
            lines.push_back(rudlex_line(stamp(12, 3, 2024, t / 3600, t / 60 % 60, t % 60), s, s));
    reading r;
    r.host.on_turn = [](scripted_host& h) { h.controls.sensor_checked[2] = false; };
    r.run(sensor_system::rudlex, join(lines));
    EXPECT_EQ(r.host.turns, 2);
    EXPECT_EQ(r.summary.event_loop_turns, 2);
    EXPECT_FALSE(r.summary.stopped);
    // Line 20,001 is sensor 1 of second 10,000: the group of that second is
    // placed after the turn, so sensor 2 has seconds 0..9,999.
    EXPECT_EQ(r.chart.RowCount(), 25'000 + 10'000);
}

TEST_F(ReaderTest, GroupHolds500Lines)
{
    std::vector<std::string> lines(600, rudlex_line(st(10, 0, 0), 1, 1));
    lines.push_back(rudlex_line(st(10, 0, 1), 1, 2));
    reading r;
    r.run(sensor_system::rudlex, join(lines));
    // The 501st line of one stamp opens the next group; its lines are not later
    // than the last drawn one.
    ASSERT_EQ(r.chart.RowCount(), 501);
    // The 500th line sits at 499/500 of the second, the last place before the next second's x.
    EXPECT_NEAR(r.chart.RowX(499), x_at(day, 10, 0, 0, 499.0 / 500), 1e-9);
    EXPECT_NEAR(r.chart.RowX(500), x_at(day, 10, 0, 1), 1e-9);
}

TEST_F(ReaderTest, FileThatCannotBeOpenedChangesNothing)
{
    reading r;
    // The chart and layout are filled beforehand, so any change caused by the failed open would
    // show.
    r.chart.AddChannel(QStringLiteral("kept"), 0);
    r.chart.AddRow(1.0);
    r.layout.channel_count = 77;
    r.run_file(sensor_system::rudlex, QStringLiteral("/nonexistent/folder/20240312Ru.rlg"));
    EXPECT_FALSE(r.opened);
    EXPECT_FALSE(r.summary.error.isEmpty());
    EXPECT_EQ(r.chart.ChannelCount(), 1);
    EXPECT_EQ(r.chart.RowCount(), 1);
    EXPECT_EQ(r.layout.channel_count, 77);
}

TEST_F(ReaderTest, LineEndingOnAReadBoundary)
{
    // Lines that end exactly at 1 MiB and 2 MiB, then lines across the later
    // read boundaries: nothing may be lost or come back changed.
    std::string text;
    int t = 0;
    auto add_records_up_to = [&](std::size_t limit) {
        // Records are added while more than 200 bytes remain before the limit; then a line of p's
        // is padded so that its CR LF ends exactly on the limit.
        while (text.size() + 200 < limit) {
            text += rudlex_line(stamp(12, 3, 2024, t / 3600, t / 60 % 60, t % 60), 1, t % 1000) + "\r\n";
            ++t;
        }
        const std::size_t pad = limit - text.size() - 2;
        text += std::string(pad, 'p') + "\r\n";
    };
    add_records_up_to(std::size_t(1) << 20);
    add_records_up_to(std::size_t(2) << 20);
    while (text.size() < (std::size_t(5) << 20)) {
        text += rudlex_line(stamp(12, 3, 2024, t / 3600, t / 60 % 60, t % 60), 1, t % 1000) + "\r\n";
        ++t;
    }
    text += rudlex_line(stamp(12, 3, 2024, t / 3600, t / 60 % 60, t % 60), 1, 7) + "\r\n";
    ++t;
    reading r;
    r.run(sensor_system::rudlex, text);
    EXPECT_EQ(r.summary.malformed_lines, 0);
    // The two p lines are the only events; every one of the t records gets a row, and the last
    // carries tag 7.
    EXPECT_EQ(r.summary.event_lines, 2);
    EXPECT_EQ(r.chart.RowCount(), t);
    EXPECT_EQ(tag_of_row(r, t - 1, 1), 7);
}

TEST_F(ReaderTest, GeneratedDayOfBothSystems)
{
    for (sensor_system system : {sensor_system::rudlex, sensor_system::zentor}) {
        log_options o;
        o.system = system;
        o.sensors = system == sensor_system::rudlex ? 16 : 6;
        o.seconds = 600;
        o.event_every_seconds = 60;
        reading r;
        r.run(system, generate_log(o));
        EXPECT_EQ(r.summary.malformed_lines, 0);
        EXPECT_EQ(r.chart.RowCount(), 600 * o.sensors);
        EXPECT_EQ(r.summary.event_lines, 1 + 9);
        EXPECT_EQ(r.eva.eva_nrsens, o.sensors);
        // Each sensor gets one channel for each of the system's values.
        EXPECT_EQ(r.chart.ChannelCount(), o.sensors * value_count(system));
        // x must rise strictly from each row to the next across the whole day.
        for (int row = 1; row < r.chart.RowCount(); ++row)
            ASSERT_LT(r.chart.RowX(row - 1), r.chart.RowX(row));
    }
}

TEST_F(ReaderTest, LinesEarlierThanTheLastDrawnAreCountedAndTraced)
{
    struct row {
        const char* name;
        std::vector<std::string> lines;
        int rows, late;
    };
    // One line dated 2030 moves the last drawn x past every later 2024 line, so both of the
    // following lines count as late.
    const row rows[] = {
        {"clock set back",
         {rudlex_line(st(10, 0, 5), 1, 1), rudlex_line(st(10, 0, 2), 1, 2), rudlex_line(st(10, 0, 6), 1, 3)},
         2,
         1},
        {"one far-future line hides every later one",
         {rudlex_line(st(10, 0, 0), 1, 1), rudlex_line(stamp(12, 3, 2030, 10, 0, 0), 1, 2),
          rudlex_line(st(10, 0, 1), 1, 3), rudlex_line(st(10, 0, 2), 1, 4)},
         2,
         2},
        {"in order", {rudlex_line(st(10, 0, 0), 1, 1), rudlex_line(st(10, 0, 1), 1, 2)}, 2, 0},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        trace_capture trace;
        reading r;
        r.run(sensor_system::rudlex, join(c.lines));
        // What is drawn stays as it was; the lost lines are reported.
        EXPECT_EQ(r.chart.RowCount(), c.rows);
        EXPECT_EQ(r.summary.late_lines, c.late);
        EXPECT_EQ(r.summary.malformed_lines, 0);
        // The trace message appears only when at least one line was late.
        EXPECT_EQ(trace.contains(QStringLiteral("not later than the last drawn")), c.late > 0);
    }
}

TEST_F(ReaderTest, TheBigFileRuleDropsLinesOfADrawnSecondWithoutReportingThem)
{
    reading r;
    r.big_file_bytes = 1;
    std::vector<std::string> lines;
    // Four sensors in one second: under the big-file rule only the first is drawn, and the other
    // three are dropped without counting as late.
    for (int s = 1; s <= 4; ++s)
        lines.push_back(rudlex_line(st(10, 0, 0), s, s));
    r.run(sensor_system::rudlex, join(lines));
    EXPECT_EQ(r.chart.RowCount(), 1);
    EXPECT_EQ(r.summary.late_lines, 0);
}

TEST_F(ReaderTest, ALoadInTinyStepsEqualsALoadInOneGo)
{
    // Generated days with events, a clock set back, malformed and cut lines,
    // under both grouping rules: every step size gives the same load.
    struct row {
        const char* name;
        sensor_system system;
        int sensors;
        std::int64_t big_file_bytes;
    };
    const row rows[] = {
        {"Rudlex", sensor_system::rudlex, 16, 50'000'000},
        {"Rudlex, big-file rule", sensor_system::rudlex, 5, 0},
        {"Zentor", sensor_system::zentor, 6, 50'000'000},
    };
    for (const row& c : rows) {
        log_options o;
        o.system = c.system;
        o.sensors = c.sensors;
        o.seconds = 1400;
        o.event_every_seconds = 37;
        std::string text = generate_log(o);
        // Appended after the generated day: a record stamped 00:00:03 as a clock set back, a bad
        // payload, a 70,000-byte line that gets cut, and a final event.
        text += rudlex_line(st(0, 0, 3), 1, 9) + "\r\n" + record_line(st(0, 9, 0), "0G") + "\r\n"
                + std::string(70'000, 'x') + "\r\n" + st(0, 9, 1) + " last event\r\n";
        // Each load runs the same text through a fresh reading in steps of step_lines lines.
        const auto load = [&](int step_lines) {
            auto r = std::make_unique<reading>();
            r->big_file_bytes = c.big_file_bytes;
            r->step_lines = step_lines;
            r->run(c.system, text);
            return r;
        };
        const auto whole = load(std::numeric_limits<int>::max());
        // With step_lines at the int maximum, the whole log is read in one step.
        ASSERT_EQ(whole->steps, 1);
        ASSERT_GT(whole->chart.RowCount(), 1000);
        for (int step_lines : {1, 7, 500, column_log_reader::lines_per_turn}) {
            SCOPED_TRACE(std::string(c.name) + ", steps of " + std::to_string(step_lines));
            const auto stepped = load(step_lines);
            // The step count is lines / step_lines full steps plus one more, which either reads
            // the remainder or finds the end with nothing left.
            EXPECT_EQ(stepped->steps, whole->summary.lines / step_lines + 1);
            const reader_summary& a = whole->summary;
            const reader_summary& b = stepped->summary;
            // Every counter in the summary must match between the stepped load and the single-step
            // load.
            EXPECT_EQ(std::tie(a.lines, a.event_lines, a.record_lines, a.malformed_lines, a.late_lines, a.cut_lines,
                               a.rows_added, a.parameter_records, a.stopped, a.big_file),
                      std::tie(b.lines, b.event_lines, b.record_lines, b.malformed_lines, b.late_lines, b.cut_lines,
                               b.rows_added, b.parameter_records, b.stopped, b.big_file));
            EXPECT_EQ(stepped->host.events, whole->host.events);
            EXPECT_EQ(stepped->eva, whole->eva);
            EXPECT_EQ(stepped->max_nrsens, whole->max_nrsens);
            ASSERT_EQ(stepped->chart.RowCount(), whole->chart.RowCount());
            ASSERT_EQ(stepped->chart.ChannelCount(), whole->chart.ChannelCount());
            // Each row's x, each channel's set flag and each value must match exactly, not just
            // nearly.
            for (int row = 0; row < whole->chart.RowCount(); ++row) {
                ASSERT_EQ(stepped->chart.RowX(row), whole->chart.RowX(row)) << row;
                for (int ch = 0; ch < whole->chart.ChannelCount(); ++ch) {
                    ASSERT_EQ(stepped->chart.ChannelValueSet(ch, row), whole->chart.ChannelValueSet(ch, row));
                    ASSERT_EQ(stepped->chart.ChannelValue(ch, row), whole->chart.ChannelValue(ch, row));
                }
            }
        }
    }
}

TEST_F(ReaderTest, CancelEndsTheLoadBeforeItsNextLineAndPlacesTheOpenGroup)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i)
        lines.push_back(rudlex_line(st(10, 0, i / 10), i % 10 + 1, i));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("20240312Ru_cancel.rlg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(join(lines).c_str());
    file.close();

    strip_chart_model chart;
    scripted_host host;
    channel_layout layout;
    own_parameters parameters;
    column_log_reader reader(sensor_system::rudlex, chart, host, parameters.isolated_options());
    value_flags values{};
    values.fill(true);
    // The empty braces pass no sensor colours.
    ASSERT_TRUE(reader.prepare(path, values, host.controls.sensor_checked, {}, layout));
    EXPECT_EQ(reader.status(), load_status::reading);
    EXPECT_EQ(reader.file_bytes(), static_cast<std::int64_t>(join(lines).size()));
    // step(25) reads 25 lines, and the load is still reading afterwards.
    EXPECT_EQ(reader.step(25), load_status::reading);
    EXPECT_EQ(reader.summary().lines, 25);
    EXPECT_GT(reader.bytes_read(), 0);
    // Two groups of ten placed; the third, of five lines, is still open.
    EXPECT_EQ(chart.RowCount(), 20);
    reader.cancel();
    // After cancel, the next step reads no line, places the five open lines and reports cancelled.
    EXPECT_EQ(reader.step(25), load_status::cancelled);
    EXPECT_EQ(reader.summary().lines, 25);
    EXPECT_TRUE(reader.summary().stopped);
    EXPECT_EQ(chart.RowCount(), 25);
    EXPECT_FALSE(chart.updating());
    // An ended load stays ended.
    EXPECT_EQ(reader.step(), load_status::cancelled);
    EXPECT_EQ(reader.summary().lines, 25);
}

TEST_F(ReaderTest, LinesThatAreNotTextAreCountedAsMalformedAndNeverShown)
{
    struct row {
        const char* name;
        std::string line;
        bool text;
    };
    // Among these lines tab is the only accepted control character; NUL, bell, escape, form feed
    // and DEL are refused, as are 0x81 and 0x9D, which the code page leaves unassigned.
    const row rows[] = {
        {"plain", "Alarm sensor 3", true},
        {"tab", "Alarm\tsensor 3", true},
        {"code page characters",
         "85\xB0"
         "C \x80 \xFF",
         true},
        {"NUL", std::string("Alarm") + '\0', false},
        {"bell", "Alarm\x07", false},
        {"escape", "\x1B[0m", false},
        {"form feed", "\x0C", false},
        {"DEL", "Alarm\x7F", false},
        {"unassigned in the code page", "Alarm \x81", false},
        {"unassigned 0x9D", "\x9D", false},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_text_line(c.line), c.text);
        reading r;
        // The line sits between two records: whether it is text decides if it counts as an event
        // or as a malformed line, and both rows are drawn either way.
        r.run(sensor_system::rudlex, join({rudlex_line(st(10, 0, 0), 1, 1), c.line, rudlex_line(st(10, 0, 1), 1, 2)}));
        EXPECT_EQ(r.summary.lines, 3);
        EXPECT_EQ(r.summary.event_lines, c.text ? 1 : 0);
        EXPECT_EQ(r.summary.malformed_lines, c.text ? 0 : 1);
        EXPECT_EQ(r.summary.not_text_lines, c.text ? 0 : 1);
        EXPECT_EQ(r.host.events.isEmpty(), !c.text);
        EXPECT_EQ(r.chart.RowCount(), 2);
    }
}

TEST_F(ReaderTest, TheEventBoxIsBoundedAndSaysWhatItLeftOut)
{
    struct row {
        const char* name;
        int events;
        std::size_t event_bytes;
        std::int64_t shown;
    };
    const auto bound = column_log_reader::max_event_lines_shown;
    const auto chars = static_cast<std::int64_t>(column_log_reader::max_event_chars_shown);
    const row rows[] = {
        {"a day's events", 150, 60, 150},
        {"exactly the line bound", static_cast<int>(bound), 20, bound},
        {"beyond the line bound", static_cast<int>(bound) + 1234, 20, bound},
        // Lines of 1,000 bytes and CR LF: the character bound holds first.
        {"beyond the character bound", 3000, 1000, chars / 1002},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        lines.push_back(rudlex_line(st(10, 0, 0), 1, 1));
        for (int i = 0; i < c.events; ++i) {
            // Each event starts with its number and is padded with e's to event_bytes, so the
            // first and last shown lines can be identified.
            std::string line = "event " + std::to_string(i) + " ";
            line.resize(c.event_bytes, 'e');
            lines.push_back(line);
        }
        lines.push_back(rudlex_line(st(10, 0, 1), 1, 2));
        reading r;
        r.step_lines = 997;  // the bound holds across steps
        r.run(sensor_system::rudlex, join(lines));
        const std::int64_t left_out = c.events - c.shown;
        EXPECT_EQ(r.summary.lines, c.events + 2);
        EXPECT_EQ(r.summary.event_lines, c.events);
        EXPECT_EQ(r.summary.events_not_shown, left_out);
        EXPECT_EQ(r.chart.RowCount(), 2);
        const QStringList shown = r.host.events.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // When lines are left out, one extra line at the end gives their count.
        ASSERT_EQ(shown.size(), c.shown + (left_out > 0 ? 1 : 0));
        EXPECT_TRUE(shown.front().startsWith(QStringLiteral("event 0 ")));
        // The event text may go past the character bound by no more than 100 characters, room for
        // the closing notice.
        EXPECT_LE(r.host.events.size(), chars + 100);
        if (left_out > 0) {
            EXPECT_EQ(shown.back(), events_not_shown_line(left_out));
        } else {
            EXPECT_TRUE(shown.back().startsWith(QStringLiteral("event %1 ").arg(c.events - 1)));
        }
    }
    // The notice groups thousands with commas.
    EXPECT_EQ(events_not_shown_line(1234), QStringLiteral("*** 1,234 further event lines not shown ***"));
}

TEST_F(ReaderTest, WhatAReadingWithoutRecordLinesFound)
{
    struct row {
        const char* name;
        std::string text;
        bool swap;
        std::int64_t records_read;
        const char* found;
    };
    std::string binary;
    std::uint32_t seed = 7;
    // 20,000 pseudo-random bytes from a fixed seed, the same on every run, each taken from the top
    // byte of the state.
    for (int i = 0; i < 20'000; ++i) {
        seed = seed * 1103515245u + 12345u;
        binary += static_cast<char>(seed >> 24);
    }
    std::vector<std::string> late_days;
    // Stamps for 13 to 15 March; with day and month swapped these would be months 13 to 15, so
    // every date is refused.
    for (int d = 13; d <= 15; ++d)
        late_days.push_back(rudlex_line(stamp(d, 3, 2024, 10, 0, 0), 1, d));
    const row rows[] = {
        {"empty file", "", false, 0, "no record lines; the file is empty"},
        {"events only", join({"Logfile started", "Power on", "Power off"}), false, 0,
         "no record lines; 3 lines not read as records"},
        {"every date refused", join(late_days), true, 0, "no record lines; 3 lines not read as records"},
        {"same dates, not swapped", join(late_days), false, 3, nullptr},
        {"only a bad payload", join({record_line(st(10, 0, 0), "0G12")}), false, 0,
         "no record lines; 1 lines not read as records"},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        reading r;
        r.host.controls.swap_day_month = c.swap;
        r.run(sensor_system::rudlex, c.text);
        EXPECT_EQ(r.summary.records_read, c.records_read);
        if (c.found) {
            // The message either says the file is empty or counts the lines that were not read as
            // records.
            EXPECT_EQ(no_record_lines_text(r.summary), QString::fromLatin1(c.found));
        }
    }
    reading r;
    r.run(sensor_system::rudlex, binary);
    EXPECT_EQ(r.summary.records_read, 0);
    // For binary input the message also counts the lines that were not text, and no NUL reaches
    // the event text.
    EXPECT_TRUE(no_record_lines_text(r.summary).contains(QStringLiteral("of them not text")));
    EXPECT_TRUE(r.host.events.isEmpty() || !r.host.events.contains(QChar(0)));
}
