/*
 * Unit tests for strip_chart_model, the data model behind a strip chart: channels are columns,
 * rows carry an x time, and each cell holds a value that unset cells inherit from earlier rows.
 * Rows come either from AddRow, as a viewer loading a log would add them, or from NextSampleIndex,
 * which stamps a row with the injected clock and, with a sample capacity, keeps only the newest
 * samples in a ring. Each test builds its own chart, feeds it, and compares the reads against
 * hand-worked tables, a std::map, or a brute-force scan of channel_points. Bad input is checked
 * twice: the stored cells must not change, and a trace_capture must hold the expected trace text.
 * The last tests cover colour properties, channel visibility and fit_legend.
 */
#include "instruments/strip_chart_model.h"
#include "platform/debug_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>

using lumetrix::channel_trace;
using lumetrix::strip_chart_model;
using lumetrix::trace_capture;

namespace {

// One second as a fraction of 1.0, so x values such as 45000 + r * second advance one second per
// row when 1.0 is a day.
constexpr double second = 1.0 / 86400.0;

// A chart with `channels` channels and `rows` rows one second apart from x0.
void fill_rows(strip_chart_model& chart, int rows, double x0 = 45000.0)
{
    // Each row is one second later than the one before, so no row ever steps back in x.
    for (int r = 0; r < rows; ++r)
        chart.AddRow(x0 + r * second);
}

}  // namespace

// AddChannel returns the channel count before the call, and the optional third and fourth
// arguments set the line style and line width.
TEST(StripChartModel, ChannelIndexIsTheCountBeforeTheCall)
{
    strip_chart_model chart;
    EXPECT_EQ(chart.AddChannel("a", 0xFF), 0);
    EXPECT_EQ(chart.AddChannel("b", 0xFF00, 2, 2), 1);
    EXPECT_EQ(chart.AddChannel("c", 0xFF0000), 2);
    EXPECT_EQ(chart.ChannelCount(), 3);
    EXPECT_EQ(chart.ChannelTitle(1), "b");
    EXPECT_EQ(chart.ChannelColor(1), 0xFF00u);
    EXPECT_EQ(chart.ChannelLineStyle(1), 2);
    EXPECT_EQ(chart.ChannelLineWidth(1), 2);
    chart.SetChannelTitle(1, "RPM /25");
    EXPECT_EQ(chart.ChannelTitle(1), "RPM /25");

    fill_rows(chart, 3);
    // A value is set in channel 2 before the removal, so the check on row 2 below shows that old
    // cells do not carry over to a new channel 0.
    chart.SetChannelValue(2, -1, 7);
    chart.RemoveAllChannels();
    EXPECT_EQ(chart.ChannelCount(), 0);
    EXPECT_EQ(chart.RowCount(), 3) << "RemoveAllChannels keeps the rows";
    // After RemoveAllChannels the next channel gets index 0 again.
    EXPECT_EQ(chart.AddChannel("again", 0), 0);
    EXPECT_FALSE(chart.ChannelValueSet(0, 2)) << "a new channel starts without values";
}

// Row -1 addresses the newest row in SetChannelValue, ChannelValue and RowX alike.
TEST(StripChartModel, RowMinusOneIsTheRowAddedLast)
{
    strip_chart_model chart;
    chart.AddChannel("a", 0);
    EXPECT_EQ(chart.AddRow(100.0), 0);
    EXPECT_EQ(chart.AddRow(100.5), 1);
    // The value lands on row 1, the newest, and row 0 stays unset.
    chart.SetChannelValue(0, -1, 42);
    EXPECT_TRUE(chart.ChannelValueSet(0, 1));
    EXPECT_FALSE(chart.ChannelValueSet(0, 0));
    EXPECT_EQ(chart.ChannelValue(0, -1), 42);
    EXPECT_EQ(chart.RowX(-1), 100.5);
    EXPECT_EQ(chart.RowX(0), 100.0);
}

// BeginUpdate does not count its calls: three of them are ended by one EndUpdate.
TEST(StripChartModel, NestedBeginUpdateIsClosedByOneEndUpdateWithOneRepaint)
{
    strip_chart_model chart;
    int repaints = 0;
    chart.changed = [&] { ++repaints; };
    chart.AddChannel("a", 0);
    // AddChannel may already have notified, so the count restarts before the update begins.
    repaints = 0;

    chart.BeginUpdate();
    chart.BeginUpdate();
    chart.BeginUpdate();
    for (int r = 0; r < 1000; ++r) {
        chart.AddRow(45000 + r * second);
        chart.SetChannelValue(0, -1, r);
    }
    EXPECT_TRUE(chart.updating());
    EXPECT_EQ(repaints, 0) << "nothing is drawn inside an update";
    // One EndUpdate ends the update and fires changed exactly once for all 1000 rows.
    chart.EndUpdate();
    EXPECT_FALSE(chart.updating());
    EXPECT_EQ(repaints, 1);
    // With no update open, EndUpdate changes nothing and the chart stays out of update mode.
    chart.EndUpdate();  // an extra EndUpdate is harmless
    EXPECT_FALSE(chart.updating());
}

// The x view keeps its width and moves only when a new row lies beyond its right edge, and then it
// puts the row at the edge.
TEST(StripChartModel, ViewFollowsTheNewestRowAndKeepsItsWidth)
{
    struct step {
        double x;
        double min, max;
    };
    strip_chart_model chart;
    // Sets a view 0.5 wide. The first row at x 100 is past the right edge 0.5, so the view becomes
    // 99.5 to 100.
    chart.SetXAxisRange(0.0, 0.5);
    const step steps[] = {
        {100.0, 99.5, 100.0},  // far beyond the range: jumps there
        {100.2, 99.7, 100.2},  // moves on
        {100.1, 99.7, 100.2},  // inside: stays
        {100.2, 99.7, 100.2},  // at the edge: stays
        {101.0, 100.5, 101.0},
    };
    // Rows at 100.1 and 100.2 do not pass the right edge of 100.2, so the view stays. Row 101.0
    // moves it to 100.5 to 101.0.
    for (const step& s : steps) {
        chart.AddRow(s.x);
        EXPECT_NEAR(chart.XAxisMin(), s.min, 1e-9) << "after x " << s.x;
        EXPECT_NEAR(chart.XAxisMax(), s.max, 1e-9) << "after x " << s.x;
    }
    // A live window's time resolution: min 0, max = span; samples are "now".
    strip_chart_model live;
    // A view from 0 to 1.0 / 720 is a span of 120 seconds when 1.0 is a day.
    live.setXAxisMin(0);
    live.setXAxisMax(1.0 / 720);
    // The injected clock fixes "now", so the new sample gets x 45351.5 and the view shifts to end
    // there with its span unchanged.
    live.set_clock([] { return 45351.5; });
    live.NextSampleIndex();
    EXPECT_NEAR(live.XAxisMax() - live.XAxisMin(), 1.0 / 720, 1e-9);
    EXPECT_NEAR(live.XAxisMax(), 45351.5, 1e-12);
}

// A cell that was never set reads as the channel's last set value in an earlier row, or 0 if there
// is none. ChannelValueSet is true only where a value was actually set.
TEST(StripChartModel, UnsetCellsHoldTheChannelsLastValue)
{
    strip_chart_model chart;
    chart.AddChannel("a", 0);
    chart.AddChannel("b", 0);
    fill_rows(chart, 8);
    chart.SetChannelValue(0, 2, 20);
    chart.SetChannelValue(0, 5, 50);
    chart.SetChannelValue(1, 6, -3.5);
    struct cell {
        int row;
        double a, b;
        bool a_set;
    };
    // Channel b is set only at row 6, so rows 0 to 5 read 0 and rows 6 and 7 read -3.5.
    const cell cells[] = {{0, 0, 0, false},  {1, 0, 0, false}, {2, 20, 0, true},     {3, 20, 0, false},
                          {4, 20, 0, false}, {5, 50, 0, true}, {6, 50, -3.5, false}, {7, 50, -3.5, false}};
    for (const cell& c : cells) {
        EXPECT_EQ(chart.ChannelValue(0, c.row), c.a) << "row " << c.row;
        EXPECT_EQ(chart.ChannelValue(1, c.row), c.b) << "row " << c.row;
        EXPECT_EQ(chart.ChannelValueSet(0, c.row), c.a_set) << "row " << c.row;
    }
}

// Each of 128 channels belongs to one of 16 sensors. Every row sets only the 8 channels of sensor
// r % 16, and round_of_sensors adds 0.5 for each full pass over all 16 sensors.
TEST(StripChartModel, RudlexRowsReadBackEverySensorAtEveryRow)
{
    // 16 sensors x 8 values; a row carries one sensor's 8 values.
    strip_chart_model chart;
    for (int c = 0; c < 128; ++c)
        chart.AddChannel(QString("Value %1").arg(c), 0);
    chart.BeginUpdate();
    for (int r = 0; r < 16 * 300; ++r) {
        chart.AddRow(9000 + r * second);
        const int sensor = r % 16, round_of_sensors = r / 16;
        for (int v = 0; v < 8; ++v)
            chart.SetChannelValue(sensor * 8 + v, -1, sensor * 100 + v + round_of_sensors * 0.5);
    }
    chart.EndUpdate();
    // At a row of sensor 7, sensor 3 shows its own latest values, not zero.
    const int row = 16 * 200 + 7;
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(chart.ChannelValue(3 * 8 + v, row), 300 + v + 200 * 0.5);
        EXPECT_EQ(chart.ChannelValue(7 * 8 + v, row), 700 + v + 200 * 0.5);
        EXPECT_EQ(chart.ChannelValue(9 * 8 + v, row), 900 + v + 199 * 0.5);
        EXPECT_FALSE(chart.ChannelValueSet(3 * 8 + v, row));
        EXPECT_TRUE(chart.ChannelValueSet(7 * 8 + v, row));
    }
}

// The test passes only if ChannelValue returns exactly the double literal that was stored, not its
// float rounding, so the read-out times 10 also matches.
TEST(StripChartModel, ValuesReadBackAsTheDecimalsThatWereStored)
{
    // Stored as 4-byte floats; the cursor read-outs multiply by 10 and show text.
    strip_chart_model chart;
    chart.AddChannel("a", 0);
    fill_rows(chart, 1);
    for (double v : {12.3, 0.1, 6172.5, -7.7, 1234.56}) {
        chart.SetChannelValue(0, 0, v);
        EXPECT_EQ(chart.ChannelValue(0, 0), v);
        EXPECT_EQ(chart.ChannelValue(0, 0) * 10, v * 10);
    }
}

// With a limit of 5 rows, AddRow returns -1 and adds nothing. A later write to row -1 must still
// not reach row 4, which is the last row kept.
TEST(StripChartModel, RowLimitStopsAddingAndKeepsTheLastRowIntact)
{
    trace_capture traces;
    strip_chart_model chart;
    chart.AddChannel("a", 0);
    chart.setRowLimit(5);
    for (int r = 0; r < 5; ++r) {
        ASSERT_EQ(chart.AddRow(100 + r), r);
        chart.SetChannelValue(0, -1, r);
    }
    EXPECT_EQ(chart.AddRow(200), -1);
    chart.SetChannelValue(0, -1, 999);  // belongs to the refused row
    EXPECT_EQ(chart.AddRow(201), -1);
    EXPECT_EQ(chart.RowCount(), 5);
    EXPECT_EQ(chart.ChannelValue(0, 4), 4) << "the refused row's value must not land on the last kept row";
    // The trace names the limit, and only the first refused row writes it.
    EXPECT_TRUE(traces.contains("row limit 5"));
    int limit_lines = 0;
    for (const QString& line : traces.lines())
        limit_lines += line.contains("row limit") ? 1 : 0;
    EXPECT_EQ(limit_lines, 1) << "one trace line, not one per refused row";
}

// The row limit, row capacity and reserve are stored and read back, yet 128 channels with ten rows
// stay below 1 MiB, so none of these sizes is allocated in advance.
TEST(StripChartModel, CapacitiesAreHintsNotAllocations)
{
    strip_chart_model chart;
    chart.setRowLimit(21000000);
    chart.setRowCapacity(22500000);
    chart.setReserveRows(22000000);
    // A sample capacity of 0 leaves the ring off, which matches the SampleCapacity() > 0 guards in
    // the random test.
    chart.setSampleCapacity(0);
    for (int c = 0; c < 128; ++c)
        chart.AddChannel("v", 0);
    EXPECT_EQ(chart.RowLimit(), 21000000);
    EXPECT_EQ(chart.RowCapacity(), 22500000);
    EXPECT_EQ(chart.ReserveRows(), 22000000);
    EXPECT_LT(chart.memory_bytes(), 1u << 20) << "an empty chart holds no reserved rows";
    fill_rows(chart, 10);
    EXPECT_LT(chart.memory_bytes(), 1u << 20);
}

// With a capacity of 100, NextSampleIndex returns 0 to 99 while the ring fills and then 99 every
// time, because the oldest sample is dropped and the rest move down one row.
TEST(StripChartModel, SampleCapacityKeepsTheNewestSamples)
{
    strip_chart_model chart;
    chart.AddChannel("a", 0);
    chart.AddChannel("b", 0);
    chart.setSampleCapacity(100);
    double now = 45000;
    chart.set_clock([&] { return now; });
    for (int i = 0; i < 70000; ++i) {  // well past one x chunk and one value segment
        now = 45000 + i * second;
        const int row = chart.NextSampleIndex();
        // For example, sample 5 gets row 5, and samples 99 and 70000 both get row 99.
        ASSERT_EQ(row, std::min(i, 99));
        chart.SetChannelValue(0, row, i);
        if (i % 2 == 0)
            chart.SetChannelValue(1, row, -i);
    }
    EXPECT_EQ(chart.RowCount(), 100);
    // After 70000 samples the ring holds samples 69900 to 69999.
    EXPECT_EQ(chart.ChannelValue(0, 0), 69900);
    EXPECT_EQ(chart.ChannelValue(0, 99), 69999);
    EXPECT_NEAR(chart.RowX(0), 45000 + 69900 * second, 1e-9);
    // Channel b is set only for even samples. Row 1 is sample 69901, which is odd, so it inherits
    // -69900 from row 0.
    EXPECT_EQ(chart.ChannelValue(1, 1), -69900);  // row 1 = sample 69901: holds sample 69900
    EXPECT_LT(chart.memory_bytes(), 1u << 20) << "the dropped samples are freed";

    // Shrinking the ring drops the oldest samples at once, so only samples 69990 to 69999 remain.
    chart.setSampleCapacity(10);
    EXPECT_EQ(chart.RowCount(), 10);
    EXPECT_EQ(chart.ChannelValue(0, 0), 69990);
}

// A sample capacity trims only rows added through NextSampleIndex. Rows added with AddRow stay,
// even past the capacity.
TEST(StripChartModel, SampleCapacityDropsOnlyRowsOfTheLiveRing)
{
    // A viewer sets a sample capacity of one day and still keeps a longer log.
    strip_chart_model viewer;
    viewer.AddChannel("a", 0);
    viewer.setSampleCapacity(100);
    for (int r = 0; r < 250; ++r) {
        ASSERT_EQ(viewer.AddRow(45000 + r * second), r);
        viewer.SetChannelValue(0, -1, r);
    }
    EXPECT_EQ(viewer.RowCount(), 250);
    EXPECT_EQ(viewer.ChannelValue(0, 0), 0);
    EXPECT_EQ(viewer.RowX(0), 45000);
    viewer.setSampleCapacity(10);
    EXPECT_EQ(viewer.RowCount(), 250) << "a smaller capacity drops no row added with AddRow";
    // The row limit still holds when a sample capacity is set.
    viewer.setRowLimit(300);
    for (int r = 250; r < 400; ++r)
        viewer.AddRow(45000 + r * second);
    EXPECT_EQ(viewer.RowCount(), 300);
    EXPECT_EQ(viewer.AddRow(46000), -1);
    EXPECT_EQ(viewer.ChannelValue(0, 0), 0);

    // The live path keeps the newest samples, and a smaller capacity drops at once.
    strip_chart_model live;
    live.AddChannel("a", 0);
    live.setSampleCapacity(100);
    double now = 45000;
    // Each clock call advances "now" by one second, so every sample has a later x.
    live.set_clock([&] { return now += second; });
    for (int i = 0; i < 250; ++i)
        live.SetChannelValue(0, live.NextSampleIndex(), i);
    EXPECT_EQ(live.RowCount(), 100);
    // 250 samples in a ring of 100 keep samples 150 to 249. Shrinking to 10 keeps samples 240 to
    // 249.
    EXPECT_EQ(live.ChannelValue(0, 0), 150);
    live.setSampleCapacity(10);
    EXPECT_EQ(live.RowCount(), 10);
    EXPECT_EQ(live.ChannelValue(0, 0), 240);
    // ClearData ends the ring's ownership of the rows, so the AddRow rows that follow are not
    // trimmed by the smaller capacity.
    live.ClearData();
    for (int r = 0; r < 20; ++r)
        live.AddRow(45000 + r * second);
    live.setSampleCapacity(5);
    EXPECT_EQ(live.RowCount(), 20) << "after ClearData the rows are a viewer's again";
}

// The cursor follows its sample as the ring moves: two new samples drop two old ones, so row 6
// becomes row 4.
TEST(StripChartModel, CursorStaysOnItsSampleWhileTheRingMoves)
{
    strip_chart_model chart;
    chart.setSampleCapacity(10);
    double now = 45000;
    chart.set_clock([&] { return now += second; });
    for (int i = 0; i < 10; ++i)
        chart.NextSampleIndex();
    chart.setCursorIndex(6);
    chart.NextSampleIndex();
    chart.NextSampleIndex();
    EXPECT_EQ(chart.CursorIndex(), 4);
    // setCursorIndex clamps to the rows that exist, so 1000 gives 9 and -5 gives 0.
    chart.setCursorIndex(1000);
    EXPECT_EQ(chart.CursorIndex(), 9);
    chart.setCursorIndex(-5);
    EXPECT_EQ(chart.CursorIndex(), 0);
}

// Each bad call runs on a fresh chart with three rows. The good value 5 in row 0 must survive, and
// the trace must contain the case's text.
TEST(StripChartModel, BadValuesAreIgnoredAndTraced)
{
    struct bad {
        int channel, row;
        double value;
        const char* trace;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // 1e300 lies beyond the largest float. Row -1 is the only negative row allowed, so -2 is
    // refused just like row 3 past the end.
    const bad cases[] = {
        {0, 0, std::nan(""), "ignored"},
        {0, 0, inf, "ignored"},
        {0, 0, -inf, "ignored"},
        {0, 0, 1e300, "ignored"},  // beyond a float
        {5, 0, 1, "channel 5 does not exist"},
        {-1, 0, 1, "channel -1 does not exist"},
        {0, 3, 1, "row 3 does not exist"},
        {0, -2, 1, "row -2 does not exist"},
    };
    for (const bad& b : cases) {
        trace_capture traces;
        strip_chart_model chart;
        chart.AddChannel("a", 0);
        fill_rows(chart, 3);
        chart.SetChannelValue(0, 0, 5);
        chart.SetChannelValue(b.channel, b.row, b.value);
        EXPECT_EQ(chart.ChannelValue(0, 0), 5) << b.trace;
        EXPECT_TRUE(traces.contains(b.trace)) << b.trace;
    }
    // With no rows, a write to row -1 is dropped, and reads of a missing row, missing channel or
    // missing row x all return 0.
    strip_chart_model empty;
    empty.AddChannel("a", 0);
    empty.SetChannelValue(0, -1, 3);  // no row yet
    EXPECT_EQ(empty.ChannelValue(0, -1), 0);
    EXPECT_EQ(empty.ChannelValue(7, 0), 0);
    EXPECT_EQ(empty.RowX(0), 0);
}

// Every row sets cells through both paths: one SetChannelValue per cell on single, and one
// SetNewestRowValues call on bulk.
TEST(StripChartModel, SetNewestRowValuesActsLikeSingleCalls)
{
    // The same random feed through single calls and through the bulk call,
    // bad cells included, must leave the same cells and the same traces.
    using lumetrix::channel_cell;
    std::mt19937 rng(31);
    const double inf = std::numeric_limits<double>::infinity();
    const double bad_values[] = {std::nan(""), inf, -inf, 1e300};
    trace_capture single_traces;
    strip_chart_model single, bulk;
    for (int c = 0; c < 12; ++c) {
        single.AddChannel("c", 0);
        bulk.AddChannel("c", 0);
    }
    std::vector<channel_cell> cells;
    int bulk_repaints = 0;
    bulk.changed = [&] { ++bulk_repaints; };
    auto feed = [&](strip_chart_model& chart, bool as_bulk) {
        if (as_bulk)
            chart.SetNewestRowValues(cells);
        else
            for (const channel_cell& cell : cells)
                chart.SetChannelValue(cell.channel, -1, cell.value);
    };
    // These cells arrive before any row exists, so both charts must ignore them. This is what
    // produces the "no row yet" trace.
    cells = {{0, 1}, {1, 2}};  // no row yet: nothing is set
    feed(single, false);
    feed(bulk, true);
    single.setRowLimit(3000);
    bulk.setRowLimit(3000);
    for (int r = 0; r < 3200; ++r) {  // the last 200 rows are refused
        const double x = 45000 + r * second;
        single.AddRow(x);
        bulk.AddRow(x);
        cells.clear();
        // Because 5 and 12 share no factor, channels (first + k * 5) % 12 for k from 0 to 5 are
        // all distinct. Values are eighths below 500, so a float holds them exactly.
        const int first = int(rng() % 12);
        for (int k = 0; k < 1 + int(rng() % 6); ++k) {
            channel_cell cell{(first + k * 5) % 12, double(int(rng() % 4000)) / 8};
            // About one cell in 40 names a missing channel, -1 or 12, and about one in 40 gets a
            // NaN, infinite or too-large value.
            if (rng() % 40 == 0)
                cell.channel = rng() % 2 == 0 ? -1 : 12;
            if (rng() % 40 == 0)
                cell.value = bad_values[rng() % 4];
            if (rng() % 30 == 0 && !cells.empty())
                cell.channel = cells.front().channel;  // a channel twice: the later value stays
            cells.push_back(cell);
        }
        feed(single, false);
        const int before = bulk_repaints;
        feed(bulk, true);
        // A bulk call fires changed at most once, however many cells it sets.
        ASSERT_LE(bulk_repaints - before, 1) << "one notification per bulk call";
    }
    // Every cell must match in both set-state and value, including rows refused past the limit of
    // 3000, whose writes must be dropped on both paths.
    ASSERT_EQ(bulk.RowCount(), single.RowCount());
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < single.RowCount(); ++r) {
            ASSERT_EQ(bulk.ChannelValueSet(c, r), single.ChannelValueSet(c, r)) << c << " " << r;
            ASSERT_EQ(bulk.ChannelValue(c, r), single.ChannelValue(c, r)) << c << " " << r;
        }
    EXPECT_TRUE(single_traces.contains("channel 12 does not exist"));
    EXPECT_TRUE(single_traces.contains("channel -1 does not exist"));
    EXPECT_TRUE(single_traces.contains("ignored"));
    EXPECT_TRUE(single_traces.contains("no row yet"));
}

// Most cells are set every 3 rows. About one step in 17 is 1 to 5 rows instead, and about one in
// 1000 skips 70000 rows, which is more than a 16-bit offset can span.
TEST(StripChartModel, EnvelopesStayExactAfterOverwritesAndSegmentBreaks)
{
    // Strides that break, gaps beyond 16-bit offsets, cells set behind the
    // newest one and overwrites all reshape the value segments; every column's
    // min/max must still equal a scan of its points, also where a column
    // spans whole segments.
    std::mt19937 rng(5);
    strip_chart_model chart;
    chart.AddChannel("a", 0);
    const int rows = 300000;
    fill_rows(chart, rows);
    int row = 0;
    while (row < rows) {
        chart.SetChannelValue(0, row, double(int(rng() % 20000)) / 4 + 1000);
        const unsigned kind = rng() % 1000;
        if (kind == 0)
            row += 70000;
        else if (kind < 60)
            row += 1 + int(rng() % 5);  // breaks a stride: early into offsets, late into a new segment
        else
            row += 3;
    }
    // 3000 random overwrites, many of them behind the newest set cell. About one in 50 is a spike
    // of 1e4 + k, so the column maxima are checked against values written late.
    for (int k = 0; k < 3000; ++k) {
        const int r = int(rng() % unsigned(rows));
        chart.SetChannelValue(0, r, rng() % 50 == 0 ? 1e4 + k : double(int(rng() % 2000)) / 4 + 1000);
    }
    // The lowest value of all in the newest cell, whose block is still open.
    chart.SetChannelValue(0, rows - 1, 1);
    std::vector<std::pair<int, float>> points;
    // channel_points lists every set cell as a (row, value) pair. It serves as the brute-force
    // reference for the envelopes.
    chart.channel_points(0, points);
    channel_trace trace;
    for (const int columns : {1, 7, 64, 1920}) {
        // hi is one second past the last row's x, so the last row falls inside the last column and
        // not on its right edge.
        const double lo = chart.RowX(0), hi = chart.RowX(rows - 1) + second;
        // The last argument true asks for exact column edges. The call without it further down
        // yields the faster picture.
        chart.trace_channel(0, lo, hi, columns, trace, true);
        const double dx = (hi - lo) / columns;
        std::vector<float> mn(std::size_t(columns), 1e30f), mx(std::size_t(columns), -1e30f);
        for (const auto& [r, v] : points) {
            const double px = chart.drawn_row_x(r);
            // The integer estimate can be one column off because of rounding. The two loops then
            // move it so that lo + c * dx <= px < lo + (c + 1) * dx.
            int c = std::clamp(int((px - lo) / dx), 0, columns - 1);
            while (c + 1 < columns && px >= lo + (c + 1) * dx)
                ++c;
            while (c > 0 && px < lo + c * dx)
                --c;
            mn[std::size_t(c)] = std::min(mn[std::size_t(c)], v);
            mx[std::size_t(c)] = std::max(mx[std::size_t(c)], v);
        }
        for (int c = 0; c < columns; ++c) {
            const auto& got = trace.columns[std::size_t(c)];
            // A column reports any only if at least one point fell into it, and then its min and
            // max must equal the scan's exactly.
            ASSERT_EQ(got.any, mn[std::size_t(c)] <= mx[std::size_t(c)]) << columns << " " << c;
            if (!got.any)
                continue;
            ASSERT_EQ(got.min, mn[std::size_t(c)]) << columns << " " << c;
            ASSERT_EQ(got.max, mx[std::size_t(c)]) << columns << " " << c;
        }
    }
}

// x values that step back or are NaN still get a row each.
TEST(StripChartModel, XSteppingBackKeepsTheRowAndItsTime)
{
    trace_capture traces;
    strip_chart_model chart;
    chart.AddChannel("a", 0);
    const double xs[] = {100.0, 100.5, 100.2, 100.7, std::nan(""), 101.0};
    for (double x : xs) {
        const int row = chart.AddRow(x);
        chart.SetChannelValue(0, row, row);
    }
    EXPECT_EQ(chart.RowCount(), 6);
    // Row 2 at 100.2 comes after 100.5. RowX shows its own time, and drawn_row_x holds it at
    // 100.5, the largest x so far. The NaN row 4 takes 100.7 from row 3.
    EXPECT_EQ(chart.RowX(2), 100.2) << "the read-out shows the row's own time";
    EXPECT_EQ(chart.drawn_row_x(2), 100.5) << "it is drawn where x stepped back from";
    EXPECT_EQ(chart.RowX(4), 100.7) << "a row without a time takes the previous one";
    EXPECT_EQ(chart.ChannelValue(0, 2), 2);
    // RowAtX goes by drawn x and returns the last row at or before the query. Drawn x values are
    // 100, 100.5, 100.5, 100.7, 100.7 and 101, so 100.6 gives row 2 and 100.7 gives row 4. Queries
    // below or above all rows clamp to row 0 and row 5.
    EXPECT_EQ(chart.RowAtX(100.6), 2);
    EXPECT_EQ(chart.RowAtX(100.7), 4);
    EXPECT_EQ(chart.RowAtX(99.0), 0);
    EXPECT_EQ(chart.RowAtX(1e9), 5);
    EXPECT_TRUE(traces.contains("steps back"));
    EXPECT_TRUE(traces.contains("not a number"));
}

// Equal, reversed, zero, subnormal and near-overflow ranges must all draw with a positive, finite
// width. For -1.7e308 to 1.7e308 the plain difference would overflow to infinity.
TEST(StripChartModel, SpansAndTickCountsAreKeptDrawable)
{
    trace_capture traces;
    strip_chart_model chart;
    struct span {
        double min, max;
    };
    for (const span& s : {span{5, 5}, span{10, 2}, span{0, 0}, span{-1e-300, 1e-300}, span{-1.7e308, 1.7e308}}) {
        chart.SetXAxisRange(s.min, s.max);
        chart.SetYAxisRange(s.min, s.max);
        const auto [xlo, xhi] = chart.drawn_x_range();
        const auto [ylo, yhi] = chart.drawn_y_range();
        EXPECT_GT(xhi - xlo, 0) << s.min << " " << s.max;
        EXPECT_GT(yhi - ylo, 0) << s.min << " " << s.max;
        EXPECT_TRUE(std::isfinite(xlo) && std::isfinite(xhi));
        EXPECT_TRUE(std::isfinite(xhi - xlo) && std::isfinite(yhi - ylo)) << s.min << " " << s.max;
    }
    chart.SetXAxisRange(1, 2);
    // A NaN minimum is refused and XAxisMin keeps 1. An infinite maximum is replaced by a finite
    // one.
    chart.setXAxisMin(std::nan(""));
    chart.setYAxisMax(std::numeric_limits<double>::infinity());
    EXPECT_EQ(chart.XAxisMin(), 1);
    EXPECT_TRUE(std::isfinite(chart.YAxisMax()));

    struct ticks {
        int set, kept;
    };
    // Major tick counts are clamped to 0 to 100, so -3 gives 0 and 1000000 gives 100. A clamp
    // traces the property name and the value asked for.
    for (const ticks& t : {ticks{7, 7}, ticks{0, 0}, ticks{-3, 0}, ticks{1000000, 100}, ticks{100, 100}}) {
        chart.setXAxisTickMajorCount(t.set);
        chart.setYAxisTickMajorCount(t.set);
        EXPECT_EQ(chart.XAxisTickMajorCount(), t.kept);
        EXPECT_EQ(chart.YAxisTickMajorCount(), t.kept);
    }
    // Minor tick counts are capped at 50.
    chart.setYAxisTickMinorCount(1 << 30);
    EXPECT_EQ(chart.YAxisTickMinorCount(), 50);
    EXPECT_TRUE(traces.contains("YAxisTickMajorCount 1000000"));
}

// View mode draws from the first row's x to the last row's, here 100 to 103, whatever width is
// set. Leaving it restores the width of 1.0 / 24.
TEST(StripChartModel, ViewModeShowsEveryRow)
{
    strip_chart_model chart;
    chart.SetXAxisRange(0, 1.0 / 24);
    chart.AddRow(100);
    chart.AddRow(103);
    chart.setViewMode(true);
    const auto [lo, hi] = chart.drawn_x_range();
    EXPECT_EQ(lo, 100);
    EXPECT_EQ(hi, 103);
    chart.setViewMode(false);
    EXPECT_NEAR(chart.drawn_x_range().second - chart.drawn_x_range().first, 1.0 / 24, 1e-12);
}

TEST(StripChartModel, CellsSetOutOfOrderReadBackLikeAMap)
{
    // Random row patterns against a plain map: regular strides, gaps wider
    // than 16-bit offsets, overwrites and cells set behind the newest one.
    std::mt19937 rng(7);
    for (int pattern = 0; pattern < 6; ++pattern) {
        strip_chart_model chart;
        chart.AddChannel("a", 0);
        const int rows = pattern < 3 ? 30000 : 200000;
        fill_rows(chart, rows);
        std::map<int, double> expected;
        auto set = [&](int row, double v) {
            chart.SetChannelValue(0, row, v);
            // The map stores the float-rounded value. Quarters within ±250 are exact in a float,
            // so the rounding only mirrors how the value is stored.
            expected[row] = double(float(v));
        };
        int row = 0;
        while (row < rows) {
            const double v = std::uniform_int_distribution<int>(-1000, 1000)(rng) / 4.0;
            set(row, v);
            switch (pattern) {
            case 0: row += 1; break;
            case 1: row += 16; break;
            case 2: row += 1 + int(rng() % 40); break;
            // Pattern 3 mostly steps 1 to 3 rows and now and then jumps 70000. Pattern 4 keeps a
            // stride of 7 that is rarely broken by a step of 8.
            case 3: row += (rng() % 100 == 0) ? 70000 : 1 + int(rng() % 3); break;
            case 4: row += 7 + ((rng() % 500 == 0) ? 1 : 0); break;
            default: row += 50 + int(rng() % 100); break;
            }
        }
        for (int k = 0; k < 2000; ++k) {  // overwrites and late cells
            const int r = int(rng() % unsigned(rows));
            set(r, std::uniform_int_distribution<int>(-1000, 1000)(rng) / 4.0);
        }
        for (int k = 0; k < 20000; ++k) {
            const int r = int(rng() % unsigned(rows));
            // upper_bound finds the first set row after r, so the entry before it is the last set
            // at or before r. If there is none, the expected value is 0.
            auto it = expected.upper_bound(r);
            const double want = it == expected.begin() ? 0.0 : std::prev(it)->second;
            ASSERT_EQ(chart.ChannelValue(0, r), want) << "pattern " << pattern << " row " << r;
            ASSERT_EQ(chart.ChannelValueSet(0, r), expected.count(r) == 1) << "pattern " << pattern << " row " << r;
        }
    }
}

// Each column's envelope holds its first, min, max and last value and the rows of the first and
// last point. has_before and has_after tell whether points lie outside the view on each side.
TEST(StripChartModel, ColumnEnvelopesMatchEveryPointInTheColumn)
{
    // The decimated picture must keep every extreme: compare each column's
    // first/min/max/last with a scan of all points.
    std::mt19937 rng(11);
    strip_chart_model chart;
    chart.AddChannel("dense", 0);
    chart.AddChannel("sparse", 0);
    const int rows = 120000;
    std::vector<double> x(rows);
    double t = 45000;
    for (int r = 0; r < rows; ++r) {
        // Rows are 0.2 to 1 second apart at random, so columns get uneven point counts.
        t += (1 + rng() % 5) * second / 5;
        x[std::size_t(r)] = t;
        chart.AddRow(t);
        // A single spike of +900 at row 77777 must survive decimation in every view that holds it.
        chart.SetChannelValue(0, -1, std::sin(r / 500.0) * 50 + (r == 77777 ? 900 : 0));
        // The sparse channel is set every 16 rows plus about one row in 97, so most of its cells
        // are inherited rather than set.
        if (r % 16 == 3 || rng() % 97 == 0)
            chart.SetChannelValue(1, -1, float(rng() % 1000));
    }
    std::vector<std::pair<int, float>> points;
    struct view {
        double lo, hi;
        int columns;
    };
    // The views cover the whole log at 1920 columns, a narrow span with fewer points than columns,
    // a middle span at 333 columns, a span before all rows, and 7 columns around the spike.
    const view views[] = {{x.front(), x.back(), 1920},
                          {x[1000], x[1400], 1920},  // fewer points than columns
                          {x[50000], x[90000], 333},
                          {x.front() - 1, x.front() - 0.5, 100},  // before all rows
                          {x[77000], x[78000], 7}};
    channel_trace trace;
    for (int ch = 0; ch < 2; ++ch) {
        chart.channel_points(ch, points);
        for (const view& v : views) {
            chart.trace_channel(ch, v.lo, v.hi, v.columns, trace, true);
            ASSERT_EQ(int(trace.columns.size()), v.columns);
            const double dx = (v.hi - v.lo) / v.columns;
            std::vector<lumetrix::column_envelope> want(std::size_t(v.columns));
            bool before = false, after = false;
            int before_row = 0, after_row = 0;
            for (const auto& [row, value] : points) {
                const double px = chart.drawn_row_x(row);
                // before_row is overwritten by each point left of the view, so it ends as the last
                // such point in list order. after_row keeps only the first point right of the
                // view.
                if (px < v.lo) {
                    before = true;
                    before_row = row;
                    continue;
                }
                if (px > v.hi) {
                    if (!after)
                        after_row = row;
                    after = true;
                    continue;
                }
                int c = int((px - v.lo) / dx);
                c = std::clamp(c, 0, v.columns - 1);
                // Rows exactly on a column edge belong to the column on the right.
                while (c + 1 < v.columns && px >= v.lo + (c + 1) * dx)
                    ++c;
                while (c > 0 && px < v.lo + c * dx)
                    --c;
                auto& e = want[std::size_t(c)];
                if (!e.any) {
                    e.any = true;
                    e.first = e.min = e.max = value;
                    e.first_row = row;
                }
                e.min = std::min(e.min, value);
                e.max = std::max(e.max, value);
                e.last = value;
                e.last_row = row;
            }
            for (int c = 0; c < v.columns; ++c) {
                const auto& got = trace.columns[std::size_t(c)];
                const auto& exp = want[std::size_t(c)];
                ASSERT_EQ(got.any, exp.any) << "channel " << ch << " column " << c;
                if (!exp.any)
                    continue;
                ASSERT_EQ(got.first, exp.first) << "channel " << ch << " column " << c;
                ASSERT_EQ(got.min, exp.min) << "channel " << ch << " column " << c;
                ASSERT_EQ(got.max, exp.max) << "channel " << ch << " column " << c;
                ASSERT_EQ(got.last, exp.last) << "channel " << ch << " column " << c;
                ASSERT_EQ(got.first_row, exp.first_row);
                ASSERT_EQ(got.last_row, exp.last_row);
            }
            EXPECT_EQ(trace.has_before, before);
            EXPECT_EQ(trace.has_after, after);

            // The fast picture may move a dense column's edge by a few
            // points, never further than into the neighbouring column, and
            // keeps every extreme of the view.
            channel_trace fast;
            // Without the exact flag, a column's min and max must stay within the exact envelopes
            // of itself and its two neighbours. Over the whole view, the extremes must still match
            // the exact ones.
            chart.trace_channel(ch, v.lo, v.hi, v.columns, fast);
            float all_min = 1e30f, all_max = -1e30f, fast_min = 1e30f, fast_max = -1e30f;
            for (int c = 0; c < v.columns; ++c) {
                const auto& got = fast.columns[std::size_t(c)];
                float near_min = 1e30f, near_max = -1e30f;
                for (int k = std::max(0, c - 1); k <= std::min(v.columns - 1, c + 1); ++k)
                    if (want[std::size_t(k)].any) {
                        near_min = std::min(near_min, want[std::size_t(k)].min);
                        near_max = std::max(near_max, want[std::size_t(k)].max);
                    }
                if (want[std::size_t(c)].any) {
                    all_min = std::min(all_min, want[std::size_t(c)].min);
                    all_max = std::max(all_max, want[std::size_t(c)].max);
                }
                if (!got.any)
                    continue;
                fast_min = std::min(fast_min, got.min);
                fast_max = std::max(fast_max, got.max);
                ASSERT_GE(got.min, near_min) << "channel " << ch << " column " << c;
                ASSERT_LE(got.max, near_max) << "channel " << ch << " column " << c;
            }
            if (all_min <= all_max) {
                EXPECT_EQ(fast_min, all_min);
                EXPECT_EQ(fast_max, all_max);
            }
            // before_row and after_row are compared only when both the scan and the trace report
            // points on that side.
            if (before && trace.has_before) {
                EXPECT_EQ(trace.before_row, before_row);
            }
            if (after && trace.has_after) {
                EXPECT_EQ(trace.after_row, after_row);
            }
        }
    }
}

// ClearData empties the rows but keeps channels, the y maximum and the row limit. The limit of 3
// applies again from zero.
TEST(StripChartModel, ClearDataKeepsChannelsAndSettings)
{
    strip_chart_model chart;
    chart.AddChannel("a", 0xFF);
    chart.setYAxisMax(150);
    chart.setRowLimit(3);
    fill_rows(chart, 5);
    EXPECT_EQ(chart.RowCount(), 3);
    chart.ClearData();
    EXPECT_EQ(chart.RowCount(), 0);
    EXPECT_EQ(chart.ChannelCount(), 1);
    EXPECT_EQ(chart.YAxisMax(), 150);
    // The limit had capped the five rows at 3. Counting restarts from the cleared chart, so the
    // first new row is row 0.
    EXPECT_EQ(chart.AddRow(1), 0) << "the limit counts from the cleared chart";
}

// RowAtX returns the last row whose x is at or before the query, clamped to row 0. nearest_row
// returns the closest row: 14 is 4 from row 0 and 6 from row 1, so it gives 0, while 16 gives 1.
TEST(StripChartModel, NearestRowAndRowAtX)
{
    strip_chart_model chart;
    for (double x : {10.0, 20.0, 30.0})
        chart.AddRow(x);
    struct c {
        double x;
        int at, nearest;
    };
    for (const c& k : {c{5, 0, 0}, c{10, 0, 0}, c{14, 0, 0}, c{16, 0, 1}, c{20, 1, 1}, c{29, 1, 2}, c{99, 2, 2}}) {
        EXPECT_EQ(chart.RowAtX(k.x), k.at) << k.x;
        EXPECT_EQ(chart.nearest_row(k.x), k.nearest) << k.x;
    }
}

TEST(StripChartModel, RandomCallSequencesKeepTheModelConsistent)
{
    // Hostile feeds: anything a broken log or a confused caller could send.
    std::mt19937 rng(2024);
    const double specials[] = {std::nan(""), std::numeric_limits<double>::infinity(), -1e300, 1e300, 0.0, -0.0, 1e-300};
    for (int round = 0; round < 20; ++round) {
        strip_chart_model chart;
        trace_capture traces;
        double now = 0;
        chart.set_clock([&] { return now; });
        // The bound RowCount <= SampleCapacity is asserted only while every row came from
        // NextSampleIndex, because rows from AddRow are never trimmed.
        bool only_samples = true;  // every row since the last ClearData came through NextSampleIndex
        for (int step = 0; step < 20000; ++step) {
            const unsigned op = rng() % 100;
            auto any_double = [&]() {
                // About one value in 20 is a special value. The rest are times from 1000 seconds
                // before 45000 to about 199000 seconds after it.
                return rng() % 20 == 0 ? specials[rng() % 7] : 45000 + double(int(rng() % 200000) - 1000) * second;
            };
            if (op < 20) {
                chart.AddRow(any_double());
                only_samples = false;
            } else if (op < 30) {
                now = any_double();
                chart.NextSampleIndex();
                if (chart.SampleCapacity() > 0) {
                    ASSERT_LE(chart.RowCount(), chart.SampleCapacity());
                }
            } else if (op < 70) {
                // Channels run from -1 to 8, so some are missing, and rows run from -2 up to two
                // past the last row.
                const int ch = int(rng() % 10) - 1;
                const int row = int(rng() % unsigned(chart.RowCount() + 3)) - 2;
                chart.SetChannelValue(ch, row, rng() % 30 == 0 ? specials[rng() % 7] : double(int(rng() % 2000)) / 8);
            } else if (op < 75) {
                chart.AddChannel("c", rng());
            } else if (op < 77) {
                // Capacities from -10 to 289 include negative values and 0.
                chart.setSampleCapacity(int(rng() % 300) - 10);
            } else if (op < 78) {
                chart.setRowLimit(int(rng() % 5000));
            } else if (op == 78) {
                chart.ClearData();
                only_samples = true;
            } else if (op == 79) {
                chart.RemoveAllChannels();
            } else if (op < 85) {
                chart.SetXAxisRange(any_double(), any_double());
                chart.setViewMode(rng() % 2 == 0);
            } else if (op < 90) {
                channel_trace trace;
                const auto [lo, hi] = chart.drawn_x_range();
                // Channel -1 and a column count of 0 are allowed inputs. Every column that reports
                // points must keep min <= max and first_row <= last_row, within the existing rows.
                chart.trace_channel(int(rng() % 10) - 1, lo, hi, int(rng() % 3000), trace);
                for (const auto& c : trace.columns) {
                    if (!c.any)
                        continue;
                    ASSERT_LE(c.min, c.max);
                    ASSERT_LE(c.first_row, c.last_row);
                    ASSERT_GE(c.first_row, 0);
                    ASSERT_LT(c.last_row, chart.RowCount());
                }
            } else {
                const int row = int(rng() % unsigned(chart.RowCount() + 2)) - 1;
                // Any read, even of a missing channel or row, must return a finite value.
                const double v = chart.ChannelValue(int(rng() % 10), row);
                ASSERT_TRUE(std::isfinite(v));
                ASSERT_TRUE(std::isfinite(chart.RowX(row)) || chart.RowCount() == 0);
                chart.setCursorIndex(row);
                ASSERT_GE(chart.CursorIndex(), 0);
                ASSERT_LE(chart.CursorIndex(), std::max(0, chart.RowCount() - 1));
            }
            if (chart.SampleCapacity() > 0 && only_samples) {
                ASSERT_LE(chart.RowCount(), chart.SampleCapacity());
            }
            const auto [xlo, xhi] = chart.drawn_x_range();
            // Whatever came before, the drawn x range keeps a positive width.
            ASSERT_LT(xlo, xhi);
        }
    }
}

// Two million bad calls of two kinds produce between 2 and 12 trace lines, then a notice that
// further input of this kind goes untraced.
TEST(StripChartModel, AFloodOfBadValuesTracesAFewLines)
{
    trace_capture traces;
    strip_chart_model chart;
    chart.AddChannel("a", 0);
    chart.AddRow(1);
    for (int i = 0; i < 1000000; ++i) {
        chart.SetChannelValue(0, -1, std::nan(""));
        chart.SetChannelValue(3, -1, 1);
    }
    EXPECT_GE(traces.lines().size(), 2);
    EXPECT_LE(traces.lines().size(), 12);
    EXPECT_TRUE(traces.contains("further input of this kind ignored without trace"));
}

TEST(StripChartModel, ColoursAreOneTableReadUnderTheirPropertyNames)
{
    using lumetrix::chart_part;
    strip_chart_model chart;
    int repaints = 0;
    chart.changed = [&] { ++repaints; };
    // Both backgrounds start as 0xC0C0C0. The data cursor colour is derived from the grid
    // background until it is set.
    EXPECT_EQ(chart.BackGroundColor(), 0xC0C0C0u);  // the design's silver
    EXPECT_EQ(chart.GridBackGroundColor(), 0xC0C0C0u);
    EXPECT_EQ(chart.DataCursorColor(), 0x000080u) << "automatic: dark on a light grid";
    chart.setGridBackGroundColor(0);
    EXPECT_EQ(chart.DataCursorColor(), 0x80FFFFu) << "automatic: light on a dark grid";
    repaints = 0;

    struct named {
        chart_part part;
        std::uint32_t (strip_chart_model::*get)() const;
        void (strip_chart_model::*set)(std::uint32_t);
    };
    const named names[] = {
        {chart_part::axis_grid, &strip_chart_model::AxisGridColor, &strip_chart_model::setAxisGridColor},
        {chart_part::background, &strip_chart_model::BackGroundColor, &strip_chart_model::setBackGroundColor},
        {chart_part::grid_background, &strip_chart_model::GridBackGroundColor,
         &strip_chart_model::setGridBackGroundColor},
        {chart_part::x_tick_major, &strip_chart_model::XAxisTickMajorColor, &strip_chart_model::setXAxisTickMajorColor},
        {chart_part::x_tick_minor, &strip_chart_model::XAxisTickMinorColor, &strip_chart_model::setXAxisTickMinorColor},
        {chart_part::y_tick_major, &strip_chart_model::YAxisTickMajorColor, &strip_chart_model::setYAxisTickMajorColor},
        {chart_part::y_tick_minor, &strip_chart_model::YAxisTickMinorColor, &strip_chart_model::setYAxisTickMinorColor},
        {chart_part::title_font, &strip_chart_model::TitleFontColor, &strip_chart_model::setTitleFontColor},
        {chart_part::x_label_font, &strip_chart_model::XAxisLabelFontColor, &strip_chart_model::setXAxisLabelFontColor},
        {chart_part::y_label_font, &strip_chart_model::YAxisLabelFontColor, &strip_chart_model::setYAxisLabelFontColor},
        {chart_part::legend_font, &strip_chart_model::LegendFontColor, &strip_chart_model::setLegendFontColor},
        {chart_part::data_cursor, &strip_chart_model::DataCursorColor, &strip_chart_model::setDataCursorColor},
    };
    // The top byte 0xFF is set on purpose: getters and colour() return only the low 24 bits, so it
    // must be dropped.
    std::uint32_t colour = 0xFF000001;
    for (const named& n : names) {
        (chart.*n.set)(colour);
        EXPECT_EQ((chart.*n.get)(), colour & 0xFFFFFF) << int(n.part);
        EXPECT_EQ(chart.colour(n.part), colour & 0xFFFFFF) << int(n.part);
        // set_colour by chart_part writes the same storage that the named setter writes, so the
        // named getter sees the new value.
        chart.set_colour(n.part, colour + 7);
        EXPECT_EQ((chart.*n.get)(), (colour + 7) & 0xFFFFFF) << int(n.part);
        // The step gives every part a different colour.
        colour += 0x010203;
    }
    // Each part changes twice, once through its setter and once through set_colour, and each
    // change repaints once.
    EXPECT_EQ(repaints, 2 * int(std::size(names)));
}

// show_channel sets ChannelActive and ChannelVisible together with one repaint. A missing channel
// changes nothing, does not repaint, and traces the function name.
TEST(StripChartModel, ShowChannelSetsActiveAndVisibleWithOneRepaint)
{
    trace_capture traces;
    strip_chart_model chart;
    chart.AddChannel("a", 0);
    chart.AddChannel("b", 0);
    int repaints = 0;
    chart.changed = [&] { ++repaints; };
    for (const bool shown : {false, true, false}) {
        repaints = 0;
        chart.show_channel(1, shown);
        EXPECT_EQ(chart.ChannelActive(1), shown);
        EXPECT_EQ(chart.ChannelVisible(1), shown);
        EXPECT_TRUE(chart.ChannelVisible(0) && chart.ChannelActive(0)) << "other channels untouched";
        EXPECT_EQ(repaints, 1);
    }
    repaints = 0;
    chart.show_channel(2, false);
    chart.show_channel(-1, true);
    EXPECT_EQ(repaints, 0);
    EXPECT_TRUE(traces.contains("show_channel: channel 2 does not exist"));
    EXPECT_TRUE(traces.contains("show_channel: channel -1 does not exist"));
}

TEST(StripChartModel, LegendLinesEndWithTheCountOfTitlesLeftOut)
{
    struct legend_case {
        int channels;
        int hidden_every;  // every n-th channel hidden (from channel 0), 0 none
        int lines;
        int titles;       // titles shown
        int first_title;  // the channel of the first one
        int more;         // the count on the last line, 0 none
    };
    // With 80 channels and 17 lines, 16 titles fill 16 lines and the last line says 64 more. With
    // every second channel hidden, 40 remain: channel 1 comes first and 40 - 16 = 24 are counted.
    const legend_case cases[] = {
        {80, 0, 17, 16, 0, 64},                          // the sensor viewers' 80 channels
        {5, 0, 17, 5, 0, 0},    {17, 0, 17, 17, 0, 0},   // exactly full: no count
        {18, 0, 17, 16, 0, 2},  {80, 2, 17, 16, 1, 24},  // hidden channels are neither shown nor counted
        {3, 0, 1, 0, 0, 3},                              // one line: the count alone
        {3, 0, 0, 0, 0, 0},                              // no line at all
        {0, 0, 17, 0, 0, 0},
    };
    for (const legend_case& c : cases) {
        strip_chart_model chart;
        for (int ch = 0; ch < c.channels; ++ch)
            chart.AddChannel(QString::number(ch), 0);
        if (c.hidden_every > 0)
            for (int ch = 0; ch < c.channels; ch += c.hidden_every)
                chart.show_channel(ch, false);
        const lumetrix::legend_lines lines = lumetrix::fit_legend(chart, c.lines);
        EXPECT_EQ(int(lines.channels.size()), c.titles) << c.channels << " in " << c.lines;
        EXPECT_EQ(lines.more, c.more) << c.channels << " in " << c.lines;
        if (!lines.channels.empty()) {
            EXPECT_EQ(lines.channels.front(), c.first_title);
        }
        // Titles plus the count line never use more lines than were asked for, and a count below 0
        // is treated as 0.
        EXPECT_LE(int(lines.channels.size()) + (lines.more > 0 ? 1 : 0), std::max(c.lines, 0));
    }
}
