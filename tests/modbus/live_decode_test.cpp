// The live windows' decoding: register words, the Varnox and Rudlex blocks,
// the COT inputs, and what a tick does to bare instrument models.
#include "instruments/gauge_models.h"
#include "instruments/plot_model.h"
#include "instruments/strip_chart_model.h"
#include "modbus/live_feed.h"
#include "modbus/modbus_state.h"
#include "modbus/rudlex_live.h"
#include "modbus/varnox_live.h"
#include "platform/debug_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

using namespace lumetrix;

namespace {

// Heap-held: 65001 registers are too many for the test's stack.
std::unique_ptr<register_store> fresh_store()
{
    return std::make_unique<register_store>();
}

// Writes the words to consecutive registers starting at `first`. Each int is cut to 16 bits.
void put(register_store& store, int first, std::initializer_list<int> words)
{
    for (int w : words)
        store.set(first++, std::uint16_t(w));
}

// The Varnox example: unit 2 of reg_base 330.
constexpr int varnox_b = 330 + 110 * 2;

// Offsets 1 to 5 hold tsig, rpm, thermovoltage and the two teff values, 7 the relay status, 11 the
// cylinder count, 12 onwards the cylinder speeds and 36 onwards their differences as raw words.
// The words 65526 and 65531 stand for -10 and -5.
void put_varnox_example(register_store& store)
{
    put(store, varnox_b + 1, {85, 1500, 12345, 90, 40});
    store.set(varnox_b + 7, 0xA0);
    store.set(varnox_b + 11, 6);
    put(store, varnox_b + 12, {1490, 1500, 1510, 1495, 1505, 1500});
    put(store, varnox_b + 36, {65526, 0, 10, 65531, 5, 0});
}

// Picks either each bar's value or its difference, in bar order.
std::vector<double> values_of(const cylinder_bars& bars, bool differences)
{
    std::vector<double> out;
    for (const auto& bar : bars.bars)
        out.push_back(differences ? bar.difference : bar.value);
    return out;
}

}  // namespace

// Words above 32767 wrap to negative: 65521 - 65536 = -15. The test requires both converters to
// give the same result on every case.
TEST(LiveWords, SignedReading)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0}, {1, 1}, {32767, 32767}, {32768, -32768}, {65521, -15}, {65526, -10}, {65534, -2}, {65535, -1},
    };
    for (auto [w, expected] : cases) {
        EXPECT_EQ(word_to_signed_var(w), expected) << w;
        EXPECT_EQ(word_to_signed(w), expected) << w;
    }
}

// From the rows, bit 0x80 drives the first LED, 0x40 the second and 0x20 the third. The high byte
// and the low five bits light nothing, as 0xFF00 shows.
TEST(LiveWords, RelayBits)
{
    struct row {
        std::int32_t status;
        relay_leds leds;
    };
    const row rows[] = {
        {0x00, {false, false, false}}, {0x20, {false, false, true}}, {0x40, {false, true, false}},
        {0x80, {true, false, false}},  {0xA0, {true, false, true}},  {0xFF00, {false, false, false}},
        {0xFFFF, {true, true, true}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(relay_leds_of(r.status), r.leds) << r.status;
}

TEST(VarnoxLive, ExampleBlockDecodes)
{
    auto store = fresh_store();
    put_varnox_example(*store);
    LiveRec rec;
    const varnox_copy copy = read_regs(*store, varnox_b, rec);
    ASSERT_TRUE(copy.copied);
    EXPECT_FALSE(copy.cylinders_cut());

    // The test expects rpm 1500 to appear in the sample as 60 and the thermovoltage word 12345 to
    // become 123.45 mV, or 6172.5 in the sample.
    const varnox_view view = view_of(rec);
    EXPECT_EQ(view.sample, (std::array<double, 6>{85, 60, 100, 6172.5, 90, 40}));
    EXPECT_EQ(view.rpm, 1500);
    EXPECT_EQ(view.thermo, 85);
    EXPECT_DOUBLE_EQ(view.t_mv, 123.45);
    EXPECT_EQ(view.leds, (relay_leds{true, false, true}));

    // With th_sel 0 the thermo value is tsig (85). Any other choice, including -1, shows teff_dc
    // (90).
    for (std::int16_t th_sel : {1, 2, -1}) {
        rec.th_sel = th_sel;
        EXPECT_EQ(view_of(rec).thermo, 90) << th_sel;
    }

    // The span is one more than the cylinder count, and the bars sit at x = 1 to n. Differences
    // are decoded as signed words, so 65526 gives -10.
    const cylinder_bars speed = speed_bars(rec);
    EXPECT_EQ(speed.span, 7);
    EXPECT_EQ(speed.caption, QStringLiteral("Cylinder 1 -  6"));
    EXPECT_EQ(values_of(speed, false), (std::vector<double>{1490, 1500, 1510, 1495, 1505, 1500}));
    EXPECT_EQ(values_of(speed, true), (std::vector<double>{-10, 0, 10, -5, 5, 0}));
    for (std::size_t k = 0; k < speed.bars.size(); ++k)
        EXPECT_EQ(speed.bars[k].x, double(k + 1));

    // The thermo registers from offset 62 are left at zero here, so all six bars are zero.
    const cylinder_bars thermo = thermo_bars(rec);
    EXPECT_EQ(thermo.span, 7);
    EXPECT_EQ(values_of(thermo, false), std::vector<double>(6, 0.0));
}

TEST(VarnoxLive, CopyFollowsTheRegisterMap)
{
    auto store = fresh_store();
    const int b = 0;
    put(*store, b + 1, {11, 22, 33, 44, 55});
    store->set(b + 0, 999);  // not read
    store->set(b + 6, 999);
    // Two cylinders, so only the first two thermo entries (offset 62) and the first two thermo
    // differences (offset 86) are taken.
    store->set(b + 11, 2);
    put(*store, b + 62, {70, 80});
    put(*store, b + 86, {32767, 32768});
    LiveRec rec;
    read_regs(*store, b, rec);
    EXPECT_EQ(rec.tsig, 11);
    EXPECT_EQ(rec.rpm, 22);
    EXPECT_EQ(rec.tmv, 33.0);
    EXPECT_EQ(rec.teff_dc, 44);
    EXPECT_EQ(rec.teff_ac, 55);
    EXPECT_EQ(rec.cyl_thermo[0], 70);
    EXPECT_EQ(rec.cyl_thermo[1], 80);
    // The differences are read as signed, so the word 32768 becomes -32768, while 32767 stays
    // positive.
    EXPECT_EQ(rec.cyl_thermo_diff[0], 32767.0);
    EXPECT_EQ(rec.cyl_thermo_diff[1], -32768.0);
    // Unsigned fields stay unsigned.
    store->set(b + 2, 65535);
    read_regs(*store, b, rec);
    EXPECT_EQ(rec.rpm, 65535);
}

TEST(VarnoxLive, CylinderCounts)
{
    auto store = fresh_store();
    // The block starts at 110, so every offset below is checked relative to a base other than 0.
    const int b = 110;
    for (int k = 0; k < 24; ++k) {
        store->set(b + 12 + k, std::uint16_t(1000 + k));
        store->set(b + 36 + k, std::uint16_t(k));
    }
    LiveRec rec;

    // 8 then 6: entries 6 and 7 keep what the first copy put there.
    store->set(b + 11, 8);
    read_regs(*store, b, rec);
    // These writes come after the copy of 8, so entries 6 and 7 would only change if the copy of 6
    // reached past the count.
    store->set(b + 12 + 6, 1);
    store->set(b + 12 + 7, 1);
    store->set(b + 11, 6);
    read_regs(*store, b, rec);
    EXPECT_EQ(rec.n_cyl, 6);
    EXPECT_EQ(rec.cyl_speed[6], 1006);
    EXPECT_EQ(rec.cyl_speed[7], 1007);
    EXPECT_EQ(speed_bars(rec).bars.size(), 6u);
    EXPECT_EQ(speed_bars(rec).span, 7);

    // 0: no bars, span 1.
    store->set(b + 11, 0);
    read_regs(*store, b, rec);
    EXPECT_TRUE(speed_bars(rec).bars.empty());
    EXPECT_EQ(speed_bars(rec).span, 1);
    EXPECT_EQ(speed_bars(rec).caption, QStringLiteral("Cylinder 1 -  0"));

    // 30: cut to 24 for copy, span, caption and bars; traced once per unit until reset.
    store->set(b + 11, 30);
    // 7777 would turn up as entry 24 if the cut count of 24 were exceeded.
    store->set(b + 12 + 24, 7777);  // the register after the last cylinder is never taken
    trace_capture traces;
    cylinder_cut_trace cut;
    for (int tick = 0; tick < 3; ++tick) {
        const varnox_copy copy = read_regs(*store, b, rec);
        EXPECT_TRUE(copy.cylinders_cut());
        EXPECT_EQ(copy.reported_cylinders, 30);
        // The slot index passed to `note` is one less than the unit number in the trace: index 1
        // is reported as unit 2. Three ticks leave a single line.
        cut.note(1, copy);
    }
    EXPECT_EQ(rec.n_cyl, 24);
    EXPECT_EQ(rec.cyl_speed[23], 1023);
    const cylinder_bars bars = speed_bars(rec);
    EXPECT_EQ(bars.bars.size(), 24u);
    EXPECT_EQ(bars.span, 25);
    EXPECT_EQ(bars.caption, QStringLiteral("Cylinder 1 -  24"));
    EXPECT_EQ(traces.lines().size(), 1);
    EXPECT_TRUE(traces.contains(QStringLiteral("Varnox unit 2 reports 30 cylinders")));
    // A different unit is traced on its own, even before any reset.
    cut.note(0, read_regs(*store, b, rec));
    EXPECT_EQ(traces.lines().size(), 2);
    cut.reset();
    // After `reset`, the same unit is traced again.
    cut.note(1, read_regs(*store, b, rec));
    EXPECT_EQ(traces.lines().size(), 3);
}

TEST(VarnoxLive, BlockOutsideTheStoreLeavesTheRecord)
{
    auto store = fresh_store();
    LiveRec rec;
    rec.rpm = 4;
    // A block of 110 registers must fit entirely. `count` - 109 overruns the store by one
    // register, `count` - 110 ends exactly on its last register, and negative or far-off bases
    // fail without touching `rec`.
    for (int base : {-1, register_store::count - 109, 70000})
        EXPECT_FALSE(read_regs(*store, base, rec).copied) << base;
    EXPECT_EQ(rec.rpm, 4);
    EXPECT_TRUE(read_regs(*store, register_store::count - 110, rec).copied);
}

// ---- Rudlex ----

namespace {

constexpr int rudlex_b = 1000;

const live_quantity& quantity(int k)
{
    const live_quantity* q = quantity_of_gauge_option(k);
    EXPECT_NE(q, nullptr);
    return *q;
}

}  // namespace

// Gauge option k and chart offset c name the same quantity. Sensor i's word sits at
// `first_register` + i. Quantities counted in tenths show position 12.3 for the word 123. The text
// is either the whole word after a blank, as in " 123", or a tenth form that uses the decimal
// character passed in, as in "12,3".
TEST(RudlexLive, QuantityTable)
{
    struct row {
        int k, c, first_register;
        const char* gauge_caption;
        const char* box_caption;
        std::uint32_t colour;
        // register 123 read for sensor 1: gauge position, text, chart value
        double position;
        const char* text;
    };
    const row rows[] = {
        {0, 8, 114, "Opacity", "Opacity", 0x8000, 123, " 123"},
        {1, 0, 1, "OMC rel. to Alarmlevel", "OMC rel. to Alarmlevel", 0xC000, 123, " 123"},
        {2, 1, 17, "Reference /10", "Reference /10", 0xC0C000, 12.3, " 123"},
        {3, 2, 33, "Temperature deg.", "Temperature deg.", 0x80FF, 123, " 123"},
        {4, 3, 49, "Oilmist mg/l", "Oilmist 1/10 mg/l", 0xFF00, 12.3, "12,3"},
        {5, 4, 130, "Transmission /10", "Transmission /10", 0x808000, 12.3, " 123"},
        {6, 5, 65, "Temperature 1/10 deg.", "Temperature 1/10 deg.", 0xFF, 12.3, "12,3"},
        {7, 6, 81, "Temperature deviation", "Temperature diff.", 0xC000C0, 12.3, "12,3"},
        {8, 7, 97, "Peak acceleration in 1/10g", "Peak acceleration in 1/10g", 0, 12.3, "12,3"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.gauge_caption);
        const live_quantity& q = quantity(r.k);
        EXPECT_EQ(quantity_of_chart_offset(r.c), &q);
        EXPECT_STREQ(q.gauge_caption, r.gauge_caption);
        EXPECT_STREQ(q.box_caption, r.box_caption);

        // Only this quantity's register of sensor 1 is set.
        auto store = fresh_store();
        store->set(rudlex_b + r.first_register, 123);
        LiveRecRU rec;
        ASSERT_TRUE(read_regs_RU(*store, rudlex_b, rec));
        const auto cells = gauge_cells(rec, q, QLatin1Char(','));
        EXPECT_EQ(cells[0].colour, r.colour);
        EXPECT_DOUBLE_EQ(cells[0].position, r.position);
        EXPECT_EQ(cells[0].text, QString::fromLatin1(r.text));
        EXPECT_EQ(cells[1].position, 0);
        // Sensor 2 holds nothing, so its cell reads " 0" in the number form or "0,0" in the tenth
        // form.
        EXPECT_EQ(cells[1].text, q.text == gauge_text_form::number ? QStringLiteral(" 0") : QStringLiteral("0,0"));

        const auto sample = chart_sample_RU(rec);
        // Channels run 9 per sensor, so sensor 1's quantity c is channel c and every other channel
        // stays zero.
        for (int channel = 0; channel < rudlex_channels; ++channel)
            EXPECT_DOUBLE_EQ(sample[std::size_t(channel)], channel == r.c ? r.position : 0.0) << channel;
    }
    // Nine quantities: gauge option 9 and chart offset -1 have no entry.
    EXPECT_EQ(quantity_of_gauge_option(9), nullptr);
    EXPECT_EQ(quantity_of_chart_offset(-1), nullptr);
}

TEST(RudlexLive, ExamplesOfSlotZero)
{
    auto store = fresh_store();
    // 1053 = 1000 + 49 + 4: the oil-mist field of sensor 5.
    store->set(1053, 123);                 // oil mist, sensor 5
    store->set(rudlex_b + 17 + 2, 250);    // reference, sensor 3
    store->set(rudlex_b + 33 + 6, 65535);  // temperature, sensor 7
    store->set(rudlex_b + 33 + 7, 32768);  // temperature, sensor 8
    store->set(rudlex_b + 81 + 9, 65521);  // deviation, sensor 10
    store->set(rudlex_b + 130 + 1, 1234);  // transmission, sensor 2
    store->set(rudlex_b + 114 + 11, 40);   // opacity, sensor 12
    store->set(rudlex_b + 147, 0xA0);
    LiveRecRU rec;
    ASSERT_TRUE(read_regs_RU(*store, rudlex_b, rec));
    const auto sample = chart_sample_RU(rec);
    const QChar point = QLatin1Char('.');

    auto oil = gauge_cells(rec, quantity(4), point);
    EXPECT_DOUBLE_EQ(oil[4].position, 12.3);
    EXPECT_EQ(oil[4].colour, 0xFF00u);
    EXPECT_EQ(oil[4].text, QStringLiteral("12.3"));
    // Chart channel 9 * sensor index + quantity offset: 9 * 4 + 3 = 39.
    EXPECT_DOUBLE_EQ(sample[39], 12.3);

    auto reference = gauge_cells(rec, quantity(2), point);
    // The position is scaled to tenths (250 gives 25), but the text keeps the raw word " 250".
    EXPECT_DOUBLE_EQ(reference[2].position, 25);
    EXPECT_EQ(reference[2].text, QStringLiteral(" 250"));
    EXPECT_DOUBLE_EQ(sample[9 * 2 + 1], 25);

    auto temperature = gauge_cells(rec, quantity(3), point);
    // 65535 decodes as -1 and 32768 as -32768. A negative number has no leading blank.
    EXPECT_EQ(temperature[6].position, -1);
    EXPECT_EQ(temperature[6].text, QStringLiteral("-1"));
    EXPECT_EQ(sample[9 * 6 + 2], -1);
    EXPECT_EQ(temperature[7].position, -32768);

    auto deviation = gauge_cells(rec, quantity(7), point);
    // 65521 is -15 as a signed word, and -1.5 in tenths.
    EXPECT_DOUBLE_EQ(deviation[9].position, -1.5);
    EXPECT_EQ(deviation[9].text, QStringLiteral("-1.5"));
    EXPECT_EQ(deviation[0].text, QStringLiteral("0.0"));
    for (const auto& cell : deviation)
        EXPECT_EQ(cell.colour, 0xC000C0u);

    auto transmission = gauge_cells(rec, quantity(5), point);
    // The word 1234 gives position 123.4, yet the text stays " 1234".
    EXPECT_DOUBLE_EQ(transmission[1].position, 123.4);
    EXPECT_EQ(transmission[1].text, QStringLiteral(" 1234"));

    auto opacity = gauge_cells(rec, quantity(0), point);
    EXPECT_EQ(opacity[11].position, 40);
    EXPECT_EQ(opacity[11].text, QStringLiteral(" 40"));
    EXPECT_EQ(opacity[11].colour, 0x8000u);
    EXPECT_EQ(sample[9 * 11 + 8], 40);

    // Only sensor 1's status word (offset 147) drives the relay LEDs.
    EXPECT_EQ(relay_leds_RU(rec), (relay_leds{true, false, true}));
    // The same bits in sensor 2's word light nothing.
    store->set(rudlex_b + 147, 0);
    store->set(rudlex_b + 148, 0xA0);
    read_regs_RU(*store, rudlex_b, rec);
    EXPECT_EQ(relay_leds_RU(rec), (relay_leds{false, false, false}));
    EXPECT_EQ(rec.sensor_status[1], 0xA0);
}

TEST(RudlexLive, CopyReadsEveryFieldSignedAndSkipsTheGaps)
{
    auto store = fresh_store();
    // Each register holds its own offset, the gaps 65535.
    for (int r = 0; r < rudlex_block_size; ++r)
        store->set(rudlex_b + 210 + r, std::uint16_t(r));
    // The words at offsets 0, 113 and 146 lie between field groups. None of the expected values is
    // 65535, so a gap that was read would fail a check.
    for (int gap : {0, 113, 146})
        store->set(rudlex_b + 210 + gap, 65535);
    LiveRecRU rec;
    ASSERT_TRUE(read_regs_RU(*store, rudlex_b + 210, rec));
    for (int i = 0; i < live_sensors; ++i) {
        SCOPED_TRACE(i);
        const auto at = std::size_t(i);
        EXPECT_EQ(rec.omc_rel[at], 1 + i);
        EXPECT_EQ(rec.reference[at], 17 + i);
        EXPECT_EQ(rec.temperature[at], 33 + i);
        EXPECT_EQ(rec.oil_mist[at], 49 + i);
        EXPECT_EQ(rec.temp_tenth[at], 65 + i);
        EXPECT_EQ(rec.temp_dev[at], 81 + i);
        EXPECT_EQ(rec.peak_acc[at], 97 + i);
        EXPECT_EQ(rec.opacity[at], 114 + i);
        EXPECT_EQ(rec.transmission[at], 130 + i);
        EXPECT_EQ(rec.sensor_status[at], 147 + i);
    }
    EXPECT_EQ(rec.cot_first, 196);
    EXPECT_EQ(rec.cot_count, 197);
    EXPECT_EQ(rec.cot_diff_limit, 198);
    EXPECT_EQ(rec.cot_spare, 199);

    LiveRecRU untouched;
    untouched.cot_first = 9;
    // A 210-register block that would end one past the store is refused, and the record keeps its
    // old values.
    EXPECT_FALSE(read_regs_RU(*store, register_store::count - 209, untouched));
    EXPECT_EQ(untouched.cot_first, 9);
}

TEST(RudlexLive, CotInputsFromTheRegisters)
{
    auto store = fresh_store();
    // Slot 3, so the COT fields lie at 1630 + 196 onwards.
    const int b = rudlex_b + 210 * 3;
    put(*store, b + 196, {3, 4, 25});
    put(*store, b + 65 + 2, {853, 860, 849, 855});
    put(*store, b + 81 + 2, {4, 11, 65534, 5});
    LiveRecRU rec;
    ASSERT_TRUE(read_regs_RU(*store, b, rec));
    cot_inputs in = live_cot_inputs(rec);
    EXPECT_EQ(in.first, 3);
    EXPECT_EQ(in.count, 4);
    EXPECT_EQ(in.limit, 25);
    // The temperatures come from the tenth-degree group (offset 65) and the deviations from the
    // deviation group (offset 81), one entry for each of the 16 sensors. Sensors without data stay
    // 0, and 65534 shows as -2.
    EXPECT_EQ(in.temperatures, (LiveRecRU::per_sensor{0, 0, 853, 860, 849, 855}));
    EXPECT_EQ(in.deviations, (LiveRecRU::per_sensor{0, 0, 4, 11, -2, 5}));

    // A count that drops, one written as 65535, a range beyond sensor 16:
    // handed on as the system reports them.
    const std::tuple<int, int, std::int16_t, std::int16_t> cases[] = {
        {3, 2, 3, 2}, {3, 65535, 3, -1}, {15, 4, 15, 4}, {65535, 4, -1, 4}, {0, 0, 0, 0},
    };
    for (auto [first, count, want_first, want_count] : cases) {
        // Only first and count are rewritten, so the limit of 25 stays in place. A raw 65535
        // reaches the inputs as -1, with no clamping to the sensor range.
        put(*store, b + 196, {first, count});
        read_regs_RU(*store, b, rec);
        in = live_cot_inputs(rec);
        EXPECT_EQ(in.first, want_first);
        EXPECT_EQ(in.count, want_count);
    }
    // No data yet: all zeros.
    const cot_inputs none = live_cot_inputs(LiveRecRU{});
    EXPECT_EQ(none.first, 0);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.temperatures, LiveRecRU::per_sensor{});
}

// ---- a tick on bare models ----

TEST(LiveFeed, VarnoxSampleAndBars)
{
    auto store = fresh_store();
    put_varnox_example(*store);
    LiveRec rec;
    read_regs(*store, varnox_b, rec);

    strip_chart_model chart;
    // A fixed clock makes the time of each row predictable.
    chart.set_clock([] { return 45000.5; });
    const char* titles[] = {"Tsig %DCA", "RPM /10", "TAlm 100%", "TmV x50", "Teff %DCA", "Teff %ACA"};
    for (const char* t : titles)
        chart.AddChannel(QString::fromLatin1(t), 0);
    // Channel 3 is hidden but is still fed: its value 6172.5 is checked below.
    chart.show_channel(3, false);
    int repaints = 0;
    chart.changed = [&] { ++repaints; };
    const int row = feed_varnox_sample(chart, view_of(rec));
    ASSERT_EQ(row, 0);
    EXPECT_EQ(repaints, 1);
    EXPECT_FALSE(chart.updating());
    // Feeding renames the rpm channel to match the /25 scaling of the sample.
    EXPECT_EQ(chart.ChannelTitle(1), QStringLiteral("RPM /25"));
    const double expected[] = {85, 60, 100, 6172.5, 90, 40};
    for (int ch = 0; ch < 6; ++ch)
        EXPECT_DOUBLE_EQ(chart.ChannelValue(ch, row), expected[ch]) << ch;

    // A slot without a unit, or a chart without channels, takes no sample.
    chart.setChartActive(false);
    // A failed feed adds no row: the active chart keeps its one row and the empty one has none.
    EXPECT_EQ(feed_varnox_sample(chart, view_of(rec)), -1);
    strip_chart_model empty;
    EXPECT_EQ(feed_varnox_sample(empty, view_of(rec)), -1);
    EXPECT_EQ(empty.RowCount(), 0);
    EXPECT_EQ(chart.RowCount(), 1);

    plot_model plot;
    plot.AddChannel();
    plot.AddChannel();
    plot.AddYAxis();
    // The stale point must be cleared, or channel 0 would hold 7 points.
    plot.Channel(0)->AddXY(9, 9);  // the previous tick's bars go
    draw_cylinder_bars(plot, speed_bars(rec));
    EXPECT_FALSE(plot.updating());
    // Channel 0 takes the bar values and channel 1 the differences (the first is -10), each bar
    // 0.5 wide at x = 1 to 6.
    EXPECT_EQ(plot.XAxis(0)->Span(), 7);
    ASSERT_EQ(plot.Channel(0)->Count(), 6);
    ASSERT_EQ(plot.Channel(1)->Count(), 6);
    EXPECT_EQ(plot.Channel(1)->points()[0].y, -10);
    EXPECT_EQ(plot.Channel(0)->points()[5].x, 6);
    EXPECT_EQ(plot.Channel(0)->BarWidth(2), 0.5);
    EXPECT_EQ(plot.Channel(1)->BarWidth(5), 0.5);

    // With no channels, drawing sets the axis span and adds nothing.
    plot_model bare;  // a slot not installed: only the span
    draw_cylinder_bars(bare, speed_bars(rec));
    EXPECT_EQ(bare.XAxis(0)->Span(), 7);
    EXPECT_EQ(bare.ChannelCount(), 0);
}

TEST(LiveFeed, RudlexSampleAndGauges)
{
    auto store = fresh_store();
    store->set(1053, 123);
    store->set(rudlex_b + 114, 40);
    LiveRecRU rec;
    read_regs_RU(*store, rudlex_b, rec);

    strip_chart_model chart;
    chart.set_clock([] { return 45000.5; });
    for (int ch = 0; ch < rudlex_channels; ++ch)
        chart.AddChannel(QString::number(ch), 0);
    // Channel 39 is the oil mist of sensor 5, which the word at 1053 sets.
    chart.SetChannelVisible(39, false);  // hidden channels are fed all the same
    int repaints = 0;
    chart.changed = [&] { ++repaints; };
    const int row = feed_rudlex_sample(chart, rec);
    ASSERT_EQ(row, 0);
    EXPECT_EQ(repaints, 1);
    EXPECT_DOUBLE_EQ(chart.ChannelValue(39, row), 12.3);
    EXPECT_DOUBLE_EQ(chart.ChannelValue(8, row), 40);
    // Channel 143 = 9 * 15 + 8 is the last one, so the sample reaches the end of the 144 channels.
    EXPECT_TRUE(chart.ChannelValueSet(143, row));

    chart.setChartActive(false);
    EXPECT_EQ(feed_rudlex_sample(chart, rec), -1);
    EXPECT_EQ(chart.RowCount(), 1);

    linear_gauge_model gauge;
    // `show_gauge` sets the minimum back to 0, so the -5 set here must not survive.
    gauge.setPositionMin(-5);
    const auto cells = gauge_cells(rec, quantity(4), QLatin1Char('.'));
    show_gauge(gauge, cells[4]);
    EXPECT_EQ(gauge.PointerColor(), 0xFF00u);
    EXPECT_EQ(gauge.PositionMin(), 0);
    EXPECT_DOUBLE_EQ(gauge.Position(), 12.3);
    EXPECT_FALSE(gauge.updating());
}

// Whatever the units write, decoding stays within the record and the views
// stay bounded.
TEST(LiveRobustness, RandomBlocks)
{
    auto store = fresh_store();
    // A fixed seed makes every run draw the same words.
    std::mt19937 random(20240301);
    std::uniform_int_distribution<int> word(0, 65535);
    // The special values sit at the sign boundary, at the cylinder cut (24 and 25) and at the
    // sensor range (16 and 17).
    const int specials[] = {0, 32767, 32768, 65535, 24, 25, 16, 17};
    LiveRec rec;
    LiveRecRU rec_ru;
    cylinder_cut_trace cut;
    trace_capture traces;
    plot_model plot;
    plot.AddChannel();
    plot.AddChannel();
    for (int round = 0; round < 2000; ++round) {
        // Fills two Varnox blocks from register 0 and one Rudlex block from 1000 with random
        // words.
        for (int r = 0; r < 220; ++r) {
            store->set(r, std::uint16_t(word(random)));
            store->set(1000 + r, std::uint16_t(word(random)));
        }
        // Offset 11 is the cylinder count. The three Rudlex words are COT first, count and limit,
        // each stepping through the special values at its own rate.
        store->set(11, std::uint16_t(specials[round % 8]));
        store->set(1000 + 196, std::uint16_t(specials[(round / 8) % 8]));
        store->set(1000 + 197, std::uint16_t(specials[(round / 64) % 8]));
        store->set(1000 + 198, std::uint16_t(specials[(round + 3) % 8]));

        const varnox_copy copy = read_regs(*store, 0, rec);
        ASSERT_TRUE(copy.copied);
        cut.note(0, copy);
        ASSERT_GE(rec.n_cyl, 0);
        ASSERT_LE(rec.n_cyl, 24);
        for (const auto& bars : {speed_bars(rec), thermo_bars(rec)}) {
            ASSERT_LE(bars.bars.size(), 24u);
            ASSERT_GE(bars.span, 1);
            ASSERT_LE(bars.span, 25);
            for (const auto& bar : bars.bars) {
                ASSERT_LE(std::abs(bar.value), 65535);
                // A signed word never goes beyond 32768 in magnitude, and an unsigned one never
                // beyond 65535.
                ASSERT_LE(std::abs(bar.difference), 32768);
            }
            draw_cylinder_bars(plot, bars);
            ASSERT_FALSE(plot.updating());
            ASSERT_LE(plot.Channel(0)->Count(), 24);
        }
        const varnox_view view = view_of(rec);
        for (double v : view.sample)
            ASSERT_TRUE(std::isfinite(v) && std::abs(v) <= 65535);

        ASSERT_TRUE(read_regs_RU(*store, 1000, rec_ru));
        for (double v : chart_sample_RU(rec_ru))
            ASSERT_TRUE(std::isfinite(v) && std::abs(v) <= 32768);
        for (int k = 0; k < rudlex_quantities; ++k)
            for (const auto& cell : gauge_cells(rec_ru, quantity(k), QLatin1Char('.')))
                ASSERT_LE(cell.text.size(), 7);
        const cot_inputs in = live_cot_inputs(rec_ru);
        ASSERT_EQ(in.temperatures.size(), 16u);
        ASSERT_EQ(in.deviations.size(), 16u);
    }
    // `cut` is never reset, so unit 0 is traced once over all 2000 rounds, however often its count
    // is cut.
    EXPECT_EQ(traces.lines().size(), 1);  // one unit, one load
}
