// The live windows' shared design: per-system table, control-array index
// maths, time resolutions, settings rules and the channels the boxes show.
#include "app/app_state.h"
#include "app/settings.h"
#include "modbus/live_design.h"
#include "modbus/modbus_state.h"
#include "modbus/settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

using namespace lumetrix;

namespace {

// Runs in a folder of its own: the settings file follows the current folder.
class LiveSettings : public ::testing::Test {
protected:
    // The settings file is found through the current folder, so each test switches to its own
    // empty temporary folder. It also resets the shared Modbus state so that no earlier test's
    // values carry over.
    void SetUp() override
    {
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        reset_modbus_state();
    }
    // Puts the original folder back before the temporary folder is removed along with the fixture.
    void TearDown() override
    {
        QDir::setCurrent(previous);
        reset_modbus_state();
    }
    bool has_file() const { return QFile::exists(dir.filePath(QStringLiteral("Lumetrix.ini"))); }
    // The value as it stands in the file, leading blank and all.
    QString stored(const QString& key) const { return test::stored_value(QDir(dir.path()), key); }
    QTemporaryDir dir;
    QString previous;
};

// Collects the channels that the changes set to the given visibility. A later change to the same
// channel does not undo an earlier one here.
std::set<int> shown(const std::vector<channel_visibility>& changes, bool visible)
{
    std::set<int> out;
    for (const auto& change : changes)
        if (change.visible == visible)
            out.insert(change.channel);
    return out;
}

}  // namespace

TEST(LiveDesign, PerSystemTable)
{
    struct row {
        const live_design* design;
        int block;
        const QString* key;
        int capacity;
        const char* caption;
        const char* first_tab;
    };
    const row rows[] = {
        {&varnox_live_design, 110, &ini_key::max_sys, 160000, "Varnox Modbus TCP data", "Varnox 1"},
        {&rudlex_live_design, 210, &ini_key::max_sys_RU, 86400, "Rudlex Modbus TCP data", "Rudlex 1"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.caption);
        EXPECT_EQ(r.design->block_size, r.block);
        EXPECT_EQ(r.design->count_key, r.key);
        EXPECT_EQ(r.design->sample_capacity, r.capacity);
        EXPECT_STREQ(r.design->window_caption, r.caption);
        // Slots are numbered from 0 and tab captions from 1. A slot at or beyond the count, or any
        // slot when the count is 0, reads "not installed".
        EXPECT_EQ(slot_caption(*r.design, 0, 3), QString::fromLatin1(r.first_tab));
        EXPECT_EQ(slot_caption(*r.design, 2, 3).right(1), QStringLiteral("3"));
        EXPECT_EQ(slot_caption(*r.design, 3, 3), QStringLiteral("not installed"));
        EXPECT_EQ(slot_caption(*r.design, 0, 0), QStringLiteral("not installed"));
    }
    EXPECT_STREQ(rudlex_live_design.setup_caption, "Setup number of Rudlex systems");
    EXPECT_STREQ(varnox_live_design.setup_caption, "Setup");

    // Base + block size * slot: 330 + 110 * 2 = 550, and 1000 + 210 * 1 = 1210.
    EXPECT_EQ(block_start(varnox_live_design, 330, 2), 550);
    EXPECT_EQ(block_start(rudlex_live_design, 1000, 1), 1210);
}

// A count lowered or raised by the setup dialog rules the next tick; only
// slots some load installed are copied.
TEST(LiveDesign, SlotsOfATick)
{
    struct row {
        std::int16_t count;
        std::array<bool, 6> enabled;
        int counted;
        std::vector<int> refreshed;
    };
    const row rows[] = {
        {2, {true, true, false, false, false, false}, 2, {0, 1}},
        {4, {true, true, false, false, false, false}, 4, {0, 1}},    // raised: nothing new installed
        {4, {true, true, false, true, false, false}, 4, {0, 1, 3}},  // slot 3 marked by an earlier load
        {1, {true, true, true, true, true, true}, 1, {0}},           // lowered
        {9, {true, true, true, true, true, true}, 6, {0, 1, 2, 3, 4, 5}},
        {0, {true, false, false, false, false, false}, 0, {}},
        {-3, {true, false, false, false, false, false}, 0, {}},
    };
    // The count is clamped to 0 to 6 (9 gives 6, -3 gives 0). The refreshed slots are the enabled
    // ones below that clamped count.
    for (const auto& r : rows) {
        EXPECT_EQ(counted_slots(r.count), r.counted) << r.count;
        EXPECT_EQ(refreshed_slots(r.count, r.enabled), r.refreshed) << r.count;
    }
}

TEST(LiveDesign, TimeResolution)
{
    // Spans are fractions of a day: 2 minutes is 1440 / 2, or 1/720. Only exact captions match, so
    // "2 Min", "1h" and "" give 0.
    const std::pair<const char*, double> cases[] = {
        {"2 min", 1.0 / 720}, {"15 min", 1.0 / 96}, {"1 h", 1.0 / 24}, {"24 h", 1.0}, {"", 0}, {"2 Min", 0}, {"1h", 0},
    };
    for (auto [caption, span] : cases)
        EXPECT_DOUBLE_EQ(resolution_span(QString::fromLatin1(caption)), span) << caption;
    for (std::size_t i = 0; i < resolution_captions.size(); ++i)
        EXPECT_GT(resolution_span(QString::fromLatin1(resolution_captions[i])), 0) << i;
}

TEST(LiveDesign, ControlArrayIndexes)
{
    // 16 sensors per slot: control 20 is slot 1, sensor 4, and 96 is past the six slots.
    EXPECT_EQ(sensor_control(0), (slot_item{0, 0}));
    EXPECT_EQ(sensor_control(20), (slot_item{1, 4}));
    EXPECT_EQ(sensor_control(95), (slot_item{5, 15}));
    EXPECT_EQ(sensor_control(96), std::nullopt);
    EXPECT_EQ(sensor_control(-1), std::nullopt);
    EXPECT_EQ(sensor_control_index(1, 4), 20);

    // 9 quantities per slot: 11 is slot 1, quantity 2, and 54 is out of range.
    EXPECT_EQ(quantity_control(11), (slot_item{1, 2}));
    EXPECT_EQ(quantity_control(53), (slot_item{5, 8}));
    EXPECT_EQ(quantity_control(54), std::nullopt);
    EXPECT_EQ(quantity_control_index(1, 2), 11);

    // Chart scale options are numbered from 1, gauge scale options from 0.
    EXPECT_EQ(chart_scale_option(1), (slot_item{0, 0}));
    EXPECT_EQ(chart_scale_option(6), (slot_item{1, 2}));
    EXPECT_EQ(chart_scale_option(18), (slot_item{5, 2}));
    EXPECT_EQ(chart_scale_option(0), std::nullopt);
    EXPECT_EQ(chart_scale_option(19), std::nullopt);
    EXPECT_EQ(gauge_scale_option(0), (slot_item{0, 0}));
    EXPECT_EQ(gauge_scale_option(4), (slot_item{1, 1}));
    EXPECT_EQ(gauge_scale_option(17), (slot_item{5, 2}));
    EXPECT_EQ(gauge_scale_option(18), std::nullopt);

    // 9 * sensor + quantity: 9 * 4 + 3 = 39.
    EXPECT_EQ(rudlex_channel(4, 3), 39);
    EXPECT_EQ(rudlex_channel(15, 8), 143);
}

TEST(LiveDesign, ScalesAndZoom)
{
    EXPECT_STREQ(live_chart_scales[0].caption, "  -5......10");
    EXPECT_EQ(live_chart_scales[0].min, -5);
    EXPECT_EQ(live_chart_scales[0].max, 10);
    EXPECT_EQ(live_chart_scales[0].major, 10);
    EXPECT_EQ(live_chart_scales[1].major, 11);
    EXPECT_EQ(live_chart_scales[2].major, 7);
    EXPECT_EQ(live_gauge_scales[1].max, 50);
    EXPECT_EQ(live_gauge_scales[1].major, 11);
    EXPECT_EQ(live_gauge_scales[1].minor, 4);
    EXPECT_EQ(live_gauge_scales[2].major, 7);
    EXPECT_EQ(zoom_look_of(true).chart_height, 4320);
    EXPECT_STREQ(zoom_look_of(true).caption, "Reduce XY graph");
    EXPECT_EQ(zoom_look_of(false).chart_height, 3615);
    EXPECT_STREQ(zoom_look_of(false).caption, "Enlarge XY graph");
}

// The live window shows the viewer's Rudlex scales, apart from its first chart scale.
TEST(LiveDesign, ScalesAreTheViewersButTheFirstChartScale)
{
    const viewer_design& viewer = design_of(sensor_system::rudlex);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const live_gauge_scale& gauge = live_gauge_scales[std::size_t(k - 1)];
        EXPECT_EQ(QString::fromLatin1(gauge.caption), viewer.gauge_scale_captions[std::size_t(k - 1)]);
        const std::optional<gauge_scale> viewer_gauge = gauge_scale_option(sensor_system::rudlex, k);
        ASSERT_TRUE(viewer_gauge);
        EXPECT_EQ(gauge.max, viewer_gauge->max);
        EXPECT_EQ(gauge.major, viewer_gauge->major);
        EXPECT_EQ(gauge.minor, viewer_gauge->minor);

        const live_chart_scale& chart = live_chart_scales[std::size_t(k - 1)];
        const chart_scale viewer_chart = chart_scale_option(sensor_system::rudlex, k);
        const bool same = QString::fromLatin1(chart.caption) == viewer.chart_scale_captions[std::size_t(k - 1)]
                          && chart.min == viewer_chart.min && chart.max == viewer_chart.max
                          && chart.major == viewer_chart.major && chart.minor == viewer_chart.minor;
        // `same` must be false only for the first scale, so matching in every field there fails
        // the test.
        EXPECT_EQ(same, k != 1);
    }
    EXPECT_EQ(viewer.pointer_colours,
              std::vector<std::uint32_t>(rudlex_sensor_colours.begin(), rudlex_sensor_colours.end()));
}

TEST(LiveDesign, RudlexChannels)
{
    // Sensor 1, quantity 1 is titled 11, and sensor 16, quantity 9 is titled 169.
    EXPECT_EQ(rudlex_channel_title(0, 0), QStringLiteral("Value  11"));
    EXPECT_EQ(rudlex_channel_title(15, 8), QStringLiteral("Value  169"));
    EXPECT_EQ(rudlex_channel_line(0), (live_line_look{0, 2}));
    EXPECT_EQ(rudlex_channel_line(3), (live_line_look{3, 1}));
    EXPECT_EQ(rudlex_channel_line(5), (live_line_look{0, 1}));
    EXPECT_EQ(rudlex_channel_line(8), (live_line_look{0, 1}));
    EXPECT_EQ(rudlex_sensor_colours[0], 0xFF0000u);
    EXPECT_EQ(rudlex_sensor_colours[15], 0x804000u);
}

// Tab 2: "Temperature deg." unchecked, then sensor box 5 unchecked and checked.
TEST(LiveDesign, SensorAndQuantityBoxes)
{
    std::array<bool, 9> quantities;
    quantities.fill(true);
    std::array<bool, 16> sensors;
    sensors.fill(true);

    // Unchecking quantity 2 hides channel 9 * i + 2 for all 16 sensors, checked or not.
    quantities[2] = false;
    const auto temperature_off = quantity_box_changes(2, false, sensors);
    std::set<int> expected;
    for (int i = 0; i < 16; ++i)
        expected.insert(9 * i + 2);
    EXPECT_EQ(shown(temperature_off, false), expected);
    EXPECT_TRUE(shown(temperature_off, true).empty());

    sensors[4] = false;
    // Unchecking sensor 5 (index 4) hides all nine of its channels, 36 to 44, whatever the
    // quantity boxes say.
    EXPECT_EQ(shown(sensor_box_changes(4, false, quantities), false),
              (std::set<int>{36, 37, 38, 39, 40, 41, 42, 43, 44}));
    sensors[4] = true;
    const auto back_on = sensor_box_changes(4, true, quantities);
    // Checking sensor 5 again shows only its checked quantities, so 38 = 9 * 4 + 2 stays hidden.
    EXPECT_EQ(shown(back_on, true), (std::set<int>{36, 37, 39, 40, 41, 42, 43, 44}));
    EXPECT_TRUE(shown(back_on, false).empty());  // 38 is left hidden

    // Checking the quantity again shows it for checked sensors only.
    sensors[0] = false;
    const auto temperature_on = quantity_box_changes(2, true, sensors);
    // 15 changes, one for each checked sensor. Sensor 1's channel 2 is left as it is.
    EXPECT_EQ(temperature_on.size(), 15u);
    EXPECT_EQ(shown(temperature_on, true).count(2), 0u);

    // A sensor index of 16 or a quantity index of 9 is out of range and yields no changes.
    EXPECT_TRUE(sensor_box_changes(16, true, quantities).empty());
    EXPECT_TRUE(quantity_box_changes(9, true, sensors).empty());
}

TEST(LiveDesign, ShowNoneAndAll)
{
    // Each press swaps the caption and says whether to check or uncheck every box.
    const show_button_step none = show_button_step_of(QStringLiteral("Show none in chart"));
    EXPECT_FALSE(none.check_all);
    EXPECT_EQ(none.next_caption, QStringLiteral("Show all in chart"));
    const show_button_step all = show_button_step_of(QStringLiteral("Show all in chart"));
    EXPECT_TRUE(all.check_all);
    EXPECT_EQ(all.next_caption, QStringLiteral("Show none in chart"));
}

TEST(LiveDesign, ThermoLook)
{
    // Only th_sel 0 gives the Tsig look. Every other value, including -1, gives the Teff look.
    const thermo_look tsig = thermo_look_of(0);
    EXPECT_EQ(tsig.segment_colour, 0xFFu);
    EXPECT_EQ(tsig.pointer_colour, 0xC6u);
    EXPECT_EQ(tsig.label, QStringLiteral("Tsig %DCA"));
    for (std::int16_t th_sel : {1, 2, -1}) {
        const thermo_look teff = thermo_look_of(th_sel);
        EXPECT_EQ(teff.segment_colour, 0xFF00FFu);
        EXPECT_EQ(teff.pointer_colour, 0xB900B9u);
        EXPECT_EQ(teff.label, QStringLiteral("Teff %DCA"));
    }
}

TEST_F(LiveSettings, CountFromItsKey)
{
    // Missing file: 1, and " 1" written back.
    EXPECT_EQ(read_live_count(ini_key::max_sys), 1);
    EXPECT_TRUE(has_file());
    EXPECT_EQ(stored(ini_key::max_sys), QStringLiteral(" 1"));

    struct row {
        const char* stored;
        std::int16_t count;
        const char* afterwards;
    };
    // Values above 6 read as 6, and "-3" reads as 1, but the file keeps what it had. Unparsable
    // text, 0, an empty value and 40000 are all rewritten as " 1". "2.5" reads as 2 and stays in
    // the file as it is.
    const row rows[] = {
        {" 3", 3, " 3"}, {" 6", 6, " 6"}, {" 9", 6, " 9"},   {"-3", 1, "-3"},    {"abc", 1, " 1"},
        {" 0", 1, " 1"}, {"", 1, " 1"},   {"2.5", 2, "2.5"}, {"40000", 1, " 1"},
    };
    for (const QString* key : {&ini_key::max_sys, &ini_key::max_sys_RU})
        for (const auto& r : rows) {
            SCOPED_TRACE(r.stored);
            write_ini(*key, QString::fromLatin1(r.stored));
            EXPECT_EQ(read_live_count(*key), r.count);
            EXPECT_EQ(stored(*key), QString::fromLatin1(r.afterwards));
        }

    // Non-negative numbers are written with a leading blank.
    store_live_count(ini_key::max_sys_RU, 4);
    EXPECT_EQ(stored(ini_key::max_sys_RU), QStringLiteral(" 4"));
}

TEST_F(LiveSettings, ThermoChoicePerUnit)
{
    // Each unit has its own key, so setting unit 2 leaves unit 1 at 0.
    EXPECT_EQ(read_th_sel(2), 0);  // missing key
    write_ini(ini_key::th_dig_val(2), QStringLiteral(" 1"));
    EXPECT_EQ(read_th_sel(2), 1);
    EXPECT_EQ(read_th_sel(1), 0);

    // 1 toggles to 0, and any other value, 0, 2 or -1, toggles to 1. The result is written to that
    // unit's key.
    const std::pair<std::int16_t, std::int16_t> toggles[] = {{1, 0}, {0, 1}, {2, 1}, {-1, 1}};
    for (auto [before, after] : toggles) {
        EXPECT_EQ(toggle_th_sel(before, 3), after) << before;
        EXPECT_EQ(stored(ini_key::th_dig_val(3)), after ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    }
}

TEST_F(LiveSettings, ChartChannelToggles)
{
    // Missing keys: every entry hidden, in the order the load hides them.
    const int channels[] = {3, 4, 5, 0};
    // The entries are kept in load order and map to chart channels 3, 4, 5 and 0. Missing keys
    // read as false.
    for (std::size_t e = 0; e < varnox_xy_entries.size(); ++e) {
        const varnox_xy_entry& entry = varnox_xy_entries[e];
        EXPECT_EQ(entry.channel, channels[e]);
        EXPECT_FALSE(read_xy_flag(entry, varnox_live));
    }
    const varnox_xy_entry& tmv = varnox_xy_entries[0];
    EXPECT_STREQ(tmv.caption, "Thermovoltage in mV");
    EXPECT_EQ(tmv.flag, &varnox_live_state::xy_tmv);
    write_ini(ini_key::xy_tmv, QStringLiteral(" 1"));
    EXPECT_TRUE(read_xy_flag(tmv, varnox_live));
    EXPECT_TRUE(varnox_live.xy_tmv);

    // The second argument is the current state: the return value is its opposite, and that value
    // is stored in the state and the file.
    EXPECT_FALSE(toggle_xy_flag(tmv, true, varnox_live));
    EXPECT_FALSE(varnox_live.xy_tmv);
    EXPECT_EQ(stored(ini_key::xy_tmv), QStringLiteral(" 0"));
    EXPECT_TRUE(toggle_xy_flag(tmv, false, varnox_live));
    EXPECT_EQ(stored(ini_key::xy_tmv), QStringLiteral(" 1"));

    EXPECT_STREQ(varnox_channels[1].title, "RPM /10");
    EXPECT_EQ(varnox_channels[4].colour, 0xC000C0u);
}

TEST(LiveState, ResetClearsEverything)
{
    // Fills fields of both the Varnox and the Rudlex state, including per-slot records, so the
    // reset has something to clear in each.
    varnox_live.max_sys = 3;
    varnox_live.sys_enabled[2] = true;
    varnox_live.live_rec[6].rpm = 5;
    rudlex_live.live_rec_RU[5].cot_count = 4;
    varnox_live.xy_theff_AC = true;
    rudlex_live.chart_interval_RU = 500;
    reset_modbus_state();
    EXPECT_EQ(varnox_live.max_sys, 0);
    EXPECT_FALSE(varnox_live.sys_enabled[2]);
    EXPECT_EQ(varnox_live.live_rec[6].rpm, 0);
    EXPECT_EQ(rudlex_live.live_rec_RU[5].cot_count, 0);
    EXPECT_FALSE(varnox_live.xy_theff_AC);
    EXPECT_EQ(rudlex_live.chart_interval_RU, 0);
}
