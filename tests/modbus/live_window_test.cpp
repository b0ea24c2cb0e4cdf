// The two live windows: settings and handlers, what a tick shows, and the
// whole road from a client's frames through the server to the instruments.
#include "app/app_state.h"
#include "app/forms/frmSplash.h"
#include "app/settings.h"
#include "instruments/iAnalogDisplayX.h"
#include "instruments/iAngularGaugeX.h"
#include "instruments/iLedRectangleX.h"
#include "instruments/iLedRoundX.h"
#include "instruments/iLinearGaugeX.h"
#include "instruments/iPlotX.h"
#include "instruments/iSevenSegmentAnalogX.h"
#include "instruments/iStripChartX.h"
#include "modbus/forms/frmRuTCPdata.h"
#include "modbus/forms/frmVaTCPdata.h"
#include "modbus/forms/frmVarnox_TCP.h"
#include "modbus/frames.h"
#include "modbus/modbus_state.h"
#include "modbus/settings_file.h"
#include "sensorlogs/cot_diagram.h"
#include "sensorlogs/sensorlogs_state.h"
#include "sensorlogs/viewer_design.h"
#include "support/program_state.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>
#include <modbus.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <random>
#include <thread>

using namespace lumetrix;
using namespace lumetrix::test;

namespace {

QString local_decimals(QString text)
{
    return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

// Each test in a folder of its own: the settings file follows the current folder.
class LiveWindows : public fresh_state {
protected:
    // Remembers the working folder and moves into the temporary one before fresh_state::SetUp
    // runs, so the settings file that the setup and the windows read or write lands in this test's
    // own folder.
    void SetUp() override
    {
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        fresh_state::SetUp();
    }
    void TearDown() override
    {
        // The server window is unloaded first, then both live windows. unload_if_loaded lets tests
        // that never opened a window pass straight through.
        frmVarnox_TCP::unload_if_loaded();
        frmVaTCPdata::unload_if_loaded();
        frmRuTCPdata::unload_if_loaded();
        // The predicate never holds, so this always spends the full 20 ms before the old folder is
        // restored and the modbus state is reset.
        wait_until([] { return false; }, 20);
        QDir::setCurrent(previous);
        fresh_state::TearDown();
        reset_modbus_state();
    }
    // The value as it stands in the file, leading blank and all.
    QString stored(const QString& key) const { return stored_value(QDir(dir.path()), key); }
    // Looks only for Lumetrix.ini in the temporary folder, which is the file that stored() reads.
    bool has_file() const { return QFile::exists(dir.filePath(QStringLiteral("Lumetrix.ini"))); }

    // Loaded with the timer stopped, so the test ticks by hand.
    template <class W>
    W& open()
    {
        // instance() loads the window on first use, so the timer can only be stopped afterwards.
        // From then on, values change only when the test calls tick().
        W& w = W::instance();
        w.stop_timer();
        return w;
    }

    QTemporaryDir dir;
    QString previous;
};

// Writes the words to consecutive registers. For example, put(441, {85, 1500}) sets register 441
// to 85 and register 442 to 1500.
void put(int first, std::initializer_list<int> words)
{
    for (int w : words)
        modbus_reg.set(first++, std::uint16_t(w));
}

// The Varnox example: unit 2 of reg_base 330.
constexpr int varnox_b = 330 + 110 * 2;
// The block is 110 words: offsets 1 to 5 hold the five words, offset 7 the status word, offset 11
// the cylinder count, offsets 12 to 17 the speeds and 36 to 41 the differences. The stored 65526
// and 65531 read back as -10 and -5 in the speed plot. varnox_b is 330 + 220 = 550.
std::vector<std::uint16_t> varnox_example_block()
{
    std::vector<std::uint16_t> b(110, 0);
    const int words[] = {85, 1500, 12345, 90, 40};
    std::copy(std::begin(words), std::end(words), b.begin() + 1);
    b[7] = 0xA0;
    b[11] = 6;
    const int speeds[] = {1490, 1500, 1510, 1495, 1505, 1500};
    std::copy(std::begin(speeds), std::end(speeds), b.begin() + 12);
    const int diffs[] = {65526, 0, 10, 65531, 5, 0};
    std::copy(std::begin(diffs), std::end(diffs), b.begin() + 36);
    return b;
}

// The Rudlex examples of slot 0 (base 1000) and the COT example.
std::vector<std::uint16_t> rudlex_example_block()
{
    // The block is 210 words. Each offset in the comments is a table start plus the sensor number
    // minus one, so 17 + 2 is sensor 3. Temperatures and deviations at 67 to 70 and 83 to 86
    // belong to sensors 3 to 6, which matches words 196 and 197 (first sensor 3, count 4).
    std::vector<std::uint16_t> b(210, 0);
    b[53] = 123;        // oil mist, sensor 5
    b[17 + 2] = 250;    // reference, sensor 3
    b[33 + 6] = 65535;  // temperature, sensor 7
    b[81 + 9] = 65521;  // deviation, sensor 10
    b[130 + 1] = 1234;  // transmission, sensor 2
    b[114 + 11] = 40;   // opacity, sensor 12
    b[147] = 0xA0;
    const int temps[] = {853, 860, 849, 855}, devs[] = {4, 11, 65534, 5};
    for (int j = 0; j < 4; ++j) {
        b[std::size_t(65 + 2 + j)] = std::uint16_t(temps[j]);
        b[std::size_t(81 + 2 + j)] = std::uint16_t(devs[j]);
    }
    b[196] = 3, b[197] = 4, b[198] = 25;
    return b;
}

// Register first + r receives block[r], so one call lays a whole slot's block at its base.
void put_block(int first, const std::vector<std::uint16_t>& block)
{
    for (std::size_t r = 0; r < block.size(); ++r)
        modbus_reg.set(first + int(r), block[r]);
}

// Reads the row that the latest tick appended, at index RowCount() - 1.
double newest(const strip_chart_model& chart, int channel)
{
    return chart.ChannelValue(channel, chart.RowCount() - 1);
}

}  // namespace

// ---- settings and handlers ----

TEST_F(LiveWindows, NoSettingsFileGivesOneUnitOfEach)
{
    // With no ini present, loading settles on one unit and writes the count back in the file's
    // format, with a leading blank.
    ASSERT_FALSE(has_file());
    frmVaTCPdata& va = open<frmVaTCPdata>();
    EXPECT_EQ(varnox_live.max_sys, 1);
    EXPECT_EQ(stored(QStringLiteral("max_sys")), " 1");
    EXPECT_EQ(va.SSTab1->tabText(0), "Varnox 1");
    // Every slot from 1 upward is uninstalled: its frame is disabled and its chart has no channels
    // and is inactive.
    for (int u = 1; u < live_slots; ++u) {
        EXPECT_EQ(va.SSTab1->tabText(u), "not installed");
        EXPECT_FALSE(va.Frame_sensor[u]->isEnabled());
        EXPECT_EQ(va.chart[u]->ChannelCount(), 0);
        EXPECT_FALSE(va.chart[u]->ChartActive());
        EXPECT_EQ(va.dig_drehzahl[u]->SegmentColor(), 0x800000u);
        EXPECT_EQ(va.dig_Thermo[u]->SegmentColor(), 0x55u);
        EXPECT_EQ(va.t_mv[u]->FontColor(), 0x4000u);
        EXPECT_EQ(va.iPlotX_angle[u]->ChannelCount(), 0);
    }
    EXPECT_EQ(va.Frame_sensor[0]->title(), "Varnox 1");
    // Only the installed unit gets the 6 channels and room for 160000 samples. Its channels 0, 3,
    // 4 and 5 start hidden because their menu entries start unchecked.
    EXPECT_EQ(va.chart[0]->ChannelCount(), 6);
    EXPECT_EQ(va.chart[0]->SampleCapacity(), 160000);
    EXPECT_EQ(va.chart[0]->TitleText(), "Varnox 1");
    for (QAction* entry : {va.TvmV, va.th_eff, va.th_eff_AC, va.th_a})
        EXPECT_FALSE(entry->isChecked()) << entry->text().toStdString();
    for (int channel : {0, 3, 4, 5})
        EXPECT_FALSE(va.chart[0]->ChannelVisible(channel)) << channel;
    EXPECT_TRUE(va.chart[0]->ChannelVisible(1));
    EXPECT_EQ(va.Label5[0]->text(), "Tsig %DCA");
    EXPECT_EQ(va.dig_Thermo[0]->SegmentColor(), 0xFFu);
    // Resolution option 0 is checked at load and gives an X span of 1/720. Option 3 is labelled
    // "24 h".
    EXPECT_DOUBLE_EQ(va.chart[0]->XAxisMax(), 1.0 / 720);
    EXPECT_TRUE(va.opt_res[0]->isChecked());
    EXPECT_EQ(va.Lbl_opt_res[3]->text(), "24 h");
    EXPECT_EQ(va.iPlotX_angle[0]->ChannelCount(), 2);
    EXPECT_EQ(va.LED_Alarm[4]->ActiveColor(), 0xFFu);
    EXPECT_EQ(va.LED_Prealarm[4]->InactiveColor(), 0x4080u);
    EXPECT_EQ(va.Label2[4]->text(), "System Ready");

    frmRuTCPdata& ru = open<frmRuTCPdata>();
    EXPECT_EQ(rudlex_live.max_sys_RU, 1);
    EXPECT_EQ(stored(QStringLiteral("max_sys_RU")), " 1");
    EXPECT_EQ(ru.SSTab2->tabText(0), "Rudlex 1");
    // Uninstalled Rudlex slots still carry 144 channels (16 sensors times 9 quantities) but are
    // titled "not installed" and stay inactive. The first option button of each group on their tab
    // (index 3*n and 9*n) is disabled.
    for (int n = 1; n < live_slots; ++n) {
        EXPECT_EQ(ru.SSTab2->tabText(n), "not installed");
        EXPECT_EQ(ru.Frame3[n]->title(), "not installed");
        for (QGroupBox* frame : {ru.Frame3[n], ru.Frame7[n], ru.Frame8[n], ru.Frame5[n], ru.Frame_COT[n]})
            EXPECT_FALSE(frame->isEnabled());
        // "Gauges scale" and "Gauges displayed values" lie inside Frame3.
        EXPECT_FALSE(ru.OptionScaleGauge[3 * n]->isEnabled());
        EXPECT_FALSE(ru.OptionDisplayGauge[9 * n]->isEnabled());
        EXPECT_EQ(ru.iStripChartX1[n]->TitleText(), "not installed");
        EXPECT_FALSE(ru.iStripChartX1[n]->ChartActive());
        EXPECT_EQ(ru.iStripChartX1[n]->ChannelCount(), 144);
    }
    EXPECT_TRUE(ru.OptionScaleGauge[0]->isEnabled());
    EXPECT_TRUE(ru.OptionDisplayGauge[0]->isEnabled());
    const strip_chart_model& chart = *ru.iStripChartX1[0];
    // Channel titles run from "Value  11" for channel 0 to "Value  169" for channel 143.
    EXPECT_EQ(chart.ChannelTitle(0), "Value  11");
    EXPECT_EQ(chart.ChannelTitle(143), "Value  169");
    EXPECT_EQ(chart.SampleCapacity(), 86400);
    // Channel 9*i + 4 of sensor i takes that sensor's colour. This is the same colour as in the
    // shared sensor_colors table and on the LEDs of the fourth tab, indices 48 to 63.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(chart.ChannelColor(9 * i + 4), rudlex_sensor_colours[std::size_t(i)]);
        EXPECT_EQ(sensor_colors[std::size_t(i)], std::int32_t(rudlex_sensor_colours[std::size_t(i)]));
        EXPECT_EQ(ru.iLedRectangleX1[16 * 3 + i]->ActiveColor(), rudlex_sensor_colours[std::size_t(i)]);
    }
    EXPECT_EQ(ru.LED_Prealarm[5]->ActiveColor(), 0xFFu);
    EXPECT_EQ(ru.LED_Prealarm[5]->InactiveColor(), 0x40u);
    EXPECT_EQ(ru.Lbl_alm1[5]->text(), "Alarm Relay 1");
    EXPECT_TRUE(ru.OptionDisplayGauge[2]->isChecked());
    EXPECT_EQ(ru.OptionDisplayGauge[2]->text(), "Reference /10");
    EXPECT_EQ(ru.CheckChartDisplay[9 * 2 + 0]->text(), "OMC rel. to Alarmlevel");
}

TEST_F(LiveWindows, StoredCounts)
{
    // Each row holds the text placed in the file, the count the windows should use, and the text
    // the file holds after loading.
    struct row {
        const char* stored;
        int count;
        const char* after;
    };
    // " 9" is held at 6 but stays " 9" in the file, and "-3" gives 1 and is left as it is. Only
    // the unreadable "abc" is rewritten, as " 1".
    const row rows[] = {{" 3", 3, " 3"}, {" 9", 6, " 9"}, {"-3", 1, "-3"}, {"abc", 1, " 1"}};
    for (const row& r : rows) {
        write_ini(QStringLiteral("max_sys"), QString::fromLatin1(r.stored));
        write_ini(QStringLiteral("max_sys_RU"), QString::fromLatin1(r.stored));
        frmVaTCPdata& va = open<frmVaTCPdata>();
        frmRuTCPdata& ru = open<frmRuTCPdata>();
        EXPECT_EQ(varnox_live.max_sys, r.count) << r.stored;
        EXPECT_EQ(rudlex_live.max_sys_RU, r.count) << r.stored;
        EXPECT_EQ(stored(QStringLiteral("max_sys")), r.after);
        EXPECT_EQ(stored(QStringLiteral("max_sys_RU")), r.after);
        for (int u = 0; u < live_slots; ++u) {
            const bool installed = u < r.count;
            EXPECT_EQ(va.SSTab1->tabText(u), installed ? "Varnox " + QString::number(u + 1) : "not installed");
            EXPECT_EQ(ru.SSTab2->tabText(u), installed ? "Rudlex " + QString::number(u + 1) : "not installed");
            EXPECT_EQ(va.Frame_sensor[u]->isEnabled(), installed);
            EXPECT_EQ(ru.Frame5[u]->isEnabled(), installed);
        }
        // Both windows are unloaded at the end of each round, so the next round's open() builds
        // fresh windows that read the new file values.
        va.unload();
        ru.unload();
        wait_until([] { return false; }, 5);
    }
}

TEST_F(LiveWindows, ThermoChoiceFromTheKeyAndTheDoubleClick)
{
    // Key "th_dig_val 2" belongs to slot index 1, because the key number is the slot plus one;
    // "th_dig_val 1" below serves slot 0.
    write_ini(QStringLiteral("max_sys"), QStringLiteral(" 2"));
    write_ini(QStringLiteral("th_dig_val 2"), QStringLiteral(" 1"));
    frmVaTCPdata& va = open<frmVaTCPdata>();
    EXPECT_EQ(va.Label5[1]->text(), "Teff %DCA");
    EXPECT_EQ(va.Label4[1]->text(), "Teff %DCA");
    EXPECT_EQ(va.dig_Thermo[1]->SegmentColor(), 0xFF00FFu);
    EXPECT_EQ(va.Gauge_thermo[1]->PointerColor(), 0xB900B9u);
    EXPECT_EQ(va.Label5[0]->text(), "Tsig %DCA");

    // Unit 1's block starts at 330 + 110 = 440. With choice 1 the thermo digits show offset 4
    // (90). Once the double click switches to choice 0, they show offset 1 (85), but only from the
    // next tick on.
    put(330 + 110 + 1, {85, 1500, 12345, 90});
    reg_base = 330;
    va.tick();
    EXPECT_DOUBLE_EQ(va.dig_Thermo[1]->Value(), 90);
    va.Label5_DblClick(1);
    EXPECT_EQ(stored(QStringLiteral("th_dig_val 2")), " 0");
    EXPECT_EQ(va.Label5[1]->text(), "Tsig %DCA");
    EXPECT_EQ(va.dig_Thermo[1]->SegmentColor(), 0xFFu);
    EXPECT_DOUBLE_EQ(va.dig_Thermo[1]->Value(), 90);  // values follow at the next tick
    va.tick();
    EXPECT_DOUBLE_EQ(va.dig_Thermo[1]->Value(), 85);
    // Any value but 1 turns to 1.
    varnox_live.live_rec[0].th_sel = 2;
    va.Label5_DblClick(0);
    EXPECT_EQ(stored(QStringLiteral("th_dig_val 1")), " 1");
    EXPECT_EQ(varnox_live.live_rec[0].th_sel, 1);
}

TEST_F(LiveWindows, ChartEntriesToggleChannelsAndKeys)
{
    write_ini(QStringLiteral("max_sys"), QStringLiteral(" 2"));
    // A stored 1 checks th_a at load and makes chart channel 0 visible.
    write_ini(QStringLiteral("xy_tha"), QStringLiteral(" 1"));
    frmVaTCPdata& va = open<frmVaTCPdata>();
    EXPECT_TRUE(va.th_a->isChecked());
    EXPECT_TRUE(va.chart[1]->ChannelVisible(0));
    EXPECT_FALSE(va.TvmV->isChecked());

    // Triggering an entry toggles it, stores its key, and sets both visibility and activity of its
    // channel on every installed chart. TvmV drives channel 3 and th_a drives channel 0.
    va.TvmV->trigger();
    EXPECT_TRUE(va.TvmV->isChecked());
    EXPECT_EQ(stored(QStringLiteral("xy_tmv")), " 1");
    for (int u : {0, 1})
        EXPECT_TRUE(va.chart[u]->ChannelVisible(3) && va.chart[u]->ChannelActive(3));
    va.th_a->trigger();
    EXPECT_FALSE(va.th_a->isChecked());
    EXPECT_EQ(stored(QStringLiteral("xy_tha")), " 0");
    for (int u : {0, 1})
        EXPECT_FALSE(va.chart[u]->ChannelVisible(0) || va.chart[u]->ChannelActive(0));
    // A count raised after the load reaches a chart without channels: skipped.
    varnox_live.max_sys = 4;
    va.th_eff->trigger();
    EXPECT_EQ(stored(QStringLiteral("xy_theff")), " 1");
    EXPECT_EQ(va.chart[3]->ChannelCount(), 0);
}

TEST_F(LiveWindows, SetupScrollSetsTheCountWithoutStore)
{
    write_ini(QStringLiteral("max_sys"), QStringLiteral(" 2"));
    frmVaTCPdata& va = open<frmVaTCPdata>();
    int shown = 0;
    // The hook runs in place of the modal dialog and receives it. The lambda must unload the
    // dialog itself so that trigger() returns.
    form::set_modal_hook([&](form& f) {
        auto* dialog = dynamic_cast<Frm_modsetup*>(&f);
        ASSERT_NE(dialog, nullptr);
        ++shown;
        EXPECT_EQ(dialog->windowTitle(), "Setup");
        EXPECT_EQ(dialog->Text_num_sensors->text(), "2");
        // Moving the scroll bar changes the text and varnox_live.max_sys at once, but writes
        // nothing to the file.
        dialog->scroll_max_sys->setValue(4);
        EXPECT_EQ(dialog->Text_num_sensors->text(), "4");
        EXPECT_EQ(varnox_live.max_sys, 4);
        dialog->unload();
    });
    va.setup->trigger();
    form::set_modal_hook({});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(varnox_live.max_sys, 4);
    EXPECT_EQ(stored(QStringLiteral("max_sys")), " 2");

    // Only the two slots this run installed are refreshed.
    reg_base = 0;
    // With reg_base 0, register 110*u + 2 holds unit u's rpm. Units 2 and 3 got no chart at load,
    // so the tick leaves live_rec[2] at 0 even though the count is now 4.
    for (int u = 0; u < 4; ++u)
        modbus_reg.set(110 * u + 2, std::uint16_t(1000 + u));
    va.tick();
    EXPECT_EQ(varnox_live.live_rec[1].rpm, 1001);
    EXPECT_EQ(varnox_live.live_rec[2].rpm, 0);
    EXPECT_EQ(va.chart[1]->RowCount(), 1);

    // "Store" writes the count and closes.
    form::set_modal_hook([](form& f) {
        auto& dialog = dynamic_cast<Frm_modsetup&>(f);
        dialog.scroll_max_sys->setValue(3);
        dialog.Cmd_store->click();
    });
    va.setup->trigger();
    form::set_modal_hook({});
    EXPECT_EQ(stored(QStringLiteral("max_sys")), " 3");

    // The Rudlex twin.
    frmRuTCPdata& ru = open<frmRuTCPdata>();
    // The Rudlex dialog behaves the same way: the count becomes 4 while the file keeps " 1".
    form::set_modal_hook([](form& f) {
        auto& dialog = dynamic_cast<Frm_modsetup_RU&>(f);
        EXPECT_EQ(dialog.windowTitle(), "Setup number of Rudlex systems");
        dialog.scroll_max_sys->setValue(4);
        dialog.unload();
    });
    ru.setup->trigger();
    form::set_modal_hook({});
    EXPECT_EQ(rudlex_live.max_sys_RU, 4);
    EXPECT_EQ(stored(QStringLiteral("max_sys_RU")), " 1");
}

TEST_F(LiveWindows, AboutShowsTheSplashWindow)
{
    frmVaTCPdata& va = open<frmVaTCPdata>();
    frmRuTCPdata& ru = open<frmRuTCPdata>();
    int splashes = 0;
    // Counts only splash windows, but unloads every dialog so that both triggers return.
    form::set_modal_hook([&](form& f) {
        splashes += dynamic_cast<frmSplash*>(&f) != nullptr;
        f.unload();
    });
    va.about->trigger();
    ru.Ru_About->trigger();
    form::set_modal_hook({});
    EXPECT_EQ(splashes, 2);
}

TEST_F(LiveWindows, ResolutionReachesTheChartsBelowTheCount)
{
    write_ini(QStringLiteral("max_sys_RU"), QStringLiteral(" 2"));
    frmRuTCPdata& ru = open<frmRuTCPdata>();
    // Option 2 gives 1/24 on the charts of both installed systems. The third chart, above the
    // count, keeps the load value of 1/720. The reopened window is back at option 0, so the choice
    // is not stored.
    ru.opt_res[2]->click();
    EXPECT_DOUBLE_EQ(ru.iStripChartX1[0]->XAxisMax(), 1.0 / 24);
    EXPECT_DOUBLE_EQ(ru.iStripChartX1[1]->XAxisMax(), 1.0 / 24);
    EXPECT_DOUBLE_EQ(ru.iStripChartX1[1]->XAxisMin(), 0);
    EXPECT_DOUBLE_EQ(ru.iStripChartX1[2]->XAxisMax(), 1.0 / 720);
    ru.unload();
    wait_until([] { return false; }, 5);
    frmRuTCPdata& again = open<frmRuTCPdata>();
    EXPECT_TRUE(again.opt_res[0]->isChecked());
    EXPECT_DOUBLE_EQ(again.iStripChartX1[0]->XAxisMax(), 1.0 / 720);
}

TEST_F(LiveWindows, RudlexBoxesScalesAndZoom)
{
    write_ini(QStringLiteral("max_sys_RU"), QStringLiteral(" 4"));
    frmRuTCPdata& ru = open<frmRuTCPdata>();
    const strip_chart_model& chart2 = *ru.iStripChartX1[1];

    // "Temperature deg." off on tab 2, then sensor box 5 off and on again.
    ru.CheckChartDisplay[9 + 2]->click();
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(chart2.ChannelVisible(9 * i + 2));
    EXPECT_TRUE(ru.iStripChartX1[0]->ChannelVisible(2));
    // CheckShow is indexed 16*tab + sensor. Index 16 + 4 is sensor 5 on the second tab, which
    // covers channels 36 to 44. Turning it back on restores all of them except 38, which quantity
    // 2 still hides.
    ru.CheckShow[16 + 4]->click();
    for (int channel = 36; channel <= 44; ++channel)
        EXPECT_FALSE(chart2.ChannelVisible(channel)) << channel;
    ru.CheckShow[16 + 4]->click();
    for (int channel = 36; channel <= 44; ++channel)
        EXPECT_EQ(chart2.ChannelVisible(channel), channel != 38) << channel;

    // Show none / all on tab 3.
    const strip_chart_model& chart3 = *ru.iStripChartX1[2];
    // Quantity 8 is switched off first. "Show all" then brings back only the channels whose
    // quantity box is checked, which is every channel with channel % 9 != 8.
    ru.CheckChartDisplay[18 + 8]->click();
    ru.CmdShowNone[2]->click();
    EXPECT_EQ(ru.CmdShowNone[2]->text(), "Show all in chart");
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(ru.CheckShow[32 + i]->isChecked());
    for (int channel = 0; channel < 144; ++channel)
        EXPECT_FALSE(chart3.ChannelVisible(channel)) << channel;
    ru.CmdShowNone[2]->click();
    EXPECT_EQ(ru.CmdShowNone[2]->text(), "Show none in chart");
    for (int channel = 0; channel < 144; ++channel)
        EXPECT_EQ(chart3.ChannelVisible(channel), channel % 9 != 8) << channel;

    // Scales.
    ru.OptionScaleGauge[3 + 1]->click();
    for (int i = 16; i < 32; ++i) {
        EXPECT_DOUBLE_EQ(ru.iLinearGaugeX1[i]->PositionMax(), 50);
        EXPECT_EQ(ru.iLinearGaugeX1[i]->TickMajorCount(), 11);
        EXPECT_EQ(ru.iLinearGaugeX1[i]->TickMinorCount(), 4);
    }
    EXPECT_DOUBLE_EQ(ru.iLinearGaugeX1[0]->PositionMax(), 150);
    // Chart scale choice 1 on the first tab gives -5..10 with 10 major ticks, while the second
    // tab's chart keeps 150.
    ru.OptionScaleChart[1]->click();
    EXPECT_DOUBLE_EQ(ru.iStripChartX1[0]->YAxisMin(), -5);
    EXPECT_DOUBLE_EQ(ru.iStripChartX1[0]->YAxisMax(), 10);
    EXPECT_EQ(ru.iStripChartX1[0]->YAxisTickMajorCount(), 10);
    EXPECT_DOUBLE_EQ(chart2.YAxisMax(), 150);

    // Zoom on tab 4.
    ru.cmd_zoom_xy[3]->click();
    EXPECT_EQ(ru.iStripChartX1[3]->height(), twips(4320));
    EXPECT_EQ(ru.cmd_zoom_xy[3]->text(), "Reduce XY graph");
    EXPECT_EQ(ru.iStripChartX1[0]->height(), twips(3615));
    ru.cmd_zoom_xy[3]->click();
    EXPECT_EQ(ru.iStripChartX1[3]->height(), twips(3615));
    EXPECT_EQ(ru.cmd_zoom_xy[3]->text(), "Enlarge XY graph");
}

// The geometry of a widget in an ancestor's coordinates.
QRect rect_in(const QWidget* w, const QWidget* ancestor)
{
    // Maps w's origin into the ancestor and keeps w's size. The ancestor must really contain w for
    // the mapping to hold.
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// Enlarged or not, the chart covers none of the controls beneath it, and the
// row and the sensor frame stay inside the XY frame, apart from each other.
TEST_F(LiveWindows, EnlargedRudlexChartLeavesTheRowBelowInSight)
{
    write_ini(QStringLiteral("max_sys_RU"), QStringLiteral(" 2"));
    frmRuTCPdata& ru = open<frmRuTCPdata>();
    const int n = 1;
    const QWidget* xy = ru.Frame1[n];
    // The chart starts reduced, so the first click enlarges it (enlarged == true) and the second
    // click restores it.
    for (const bool enlarged : {true, false}) {
        SCOPED_TRACE(enlarged);
        ru.cmd_zoom_xy[n]->click();
        const QRect chart = rect_in(ru.iStripChartX1[n], xy);
        EXPECT_EQ(chart.height(), twips(enlarged ? 4320 : 3615));
        const std::pair<const char*, const QWidget*> below[] = {
            {"alarm LED", ru.LED_Alarm[n]},
            {"Alarm Relay 1", ru.Lbl_alm1[n]},
            {"prealarm LED", ru.LED_Prealarm[n]},
            {"ready LED", ru.LED_RDY[n]},
            {"OMC rel. to Alarmlevel", ru.CheckChartDisplay[9 * n]},
            {"-5......10", ru.OptionScaleChart[3 * n + 1]},
            {"zoom button", ru.cmd_zoom_xy[n]},
            {"Lumetrix", ru.Lbl_name[n]},
            {"picture", ru.Picture1[n]},
            {"sensor 1 LED", ru.iLedRectangleX1[16 * n]},
            {"Show none in chart", ru.CmdShowNone[n]},
        };
        // Each named control must lie clear of the chart and wholly inside the XY frame.
        for (const auto& [name, w] : below) {
            EXPECT_FALSE(chart.intersects(rect_in(w, xy))) << name;
            EXPECT_TRUE(xy->rect().contains(rect_in(w, xy))) << name;
        }
        const QRect sensors = rect_in(ru.Frame5[n], xy);
        // The sensor frame must not overlap the relay frame, Frame7 or Frame8, and none of these
        // may lie under the chart.
        for (const QWidget* frame : {ru.Frame_relais[n], ru.Frame7[n], ru.Frame8[n]}) {
            EXPECT_FALSE(sensors.intersects(rect_in(frame, xy))) << frame->objectName().toStdString();
            EXPECT_FALSE(chart.intersects(rect_in(frame, xy)));
        }
        // All 16 sensor boxes and the Show none button must fit inside the sensor frame, and the
        // button must stay clear of the ninth box.
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(ru.Frame5[n]->rect().contains(rect_in(ru.CheckShow[16 * n + i], ru.Frame5[n]))) << i;
        EXPECT_TRUE(ru.Frame5[n]->rect().contains(rect_in(ru.CmdShowNone[n], ru.Frame5[n])));
        const QRect show_none = rect_in(ru.CmdShowNone[n], ru.Frame5[n]);
        EXPECT_FALSE(show_none.intersects(rect_in(ru.CheckShow[16 * n + 8], ru.Frame5[n])));
    }
}

// The COT texts at their widest (16 sensors, -3276.8C, three-digit
// temperatures, two-digit sensor numbers) fit their labels, in the live
// window and in the viewer's design.
TEST_F(LiveWindows, CotTextsFitAtTheirWidest)
{
    // Each case gives the first sensor, the sensor count, and the temperature and deviation in
    // tenths that fill all 16 entries.
    struct values {
        const char* name;
        std::int16_t first, count;
        std::int16_t temperature, deviation;
    };
    // -32768 tenths prints as -3276.8, the longest value. The third case covers sensors 10 to 16,
    // where every sensor number has two digits.
    const values cases[] = {
        {"all at -3276.8", 1, 16, -32768, -32768},
        {"three-digit temperatures", 1, 16, 1047, -999},
        {"two-digit sensor numbers", 10, 7, -32768, -32768},
    };
    // A wrapping label fits when the height it needs at its current width is no more than its
    // height. Otherwise the text's advance plus the side margins must be no more than its width.
    auto fits = [](const QLabel& label, const QString& text) {
        if (label.wordWrap())
            return label.heightForWidth(label.width()) <= label.height();
        const QMargins m = label.contentsMargins();
        return QFontMetrics(label.font()).horizontalAdvance(text) + m.left() + m.right() <= label.width();
    };

    frmRuTCPdata& ru = open<frmRuTCPdata>();
    // The viewer's labels as its design places them, on a page of its COT tab.
    const viewer_design& viewer = design_of(sensor_system::rudlex);
    ASSERT_TRUE(viewer.cot_labels);
    QWidget page;
    QLabel* viewer_range = add_label(&page, QString(), viewer.cot_labels->temperature_range);
    QLabel* viewer_values = add_label(&page, QString(), viewer.cot_labels->deviations);
    viewer_values->setWordWrap(true);
    EXPECT_LE(viewer.cot_labels->deviations.left + viewer.cot_labels->deviations.width, viewer.tab.width);
    for (const values& v : cases) {
        SCOPED_TRACE(v.name);
        cot_tenths temperatures, deviations;
        temperatures.fill(v.temperature);
        deviations.fill(v.deviation);
        // The texts are built with '.' as the decimal point. The picture must be drawn, or its
        // texts carry nothing to measure.
        const cot_picture p = cot_diagram(v.first, v.count, 25, temperatures, deviations, QLatin1Char('.'));
        ASSERT_TRUE(p.drawn);
        const std::pair<QLabel*, QString> texts[] = {
            {ru.Lbl_ztemp1[0], p.range_text},  {ru.Lbl_ztemp[0], p.temperature_text},
            {ru.Lbl_tddiff1[0], p.range_text}, {ru.Lbl_tddiff[0], p.deviation_text},
            {viewer_range, p.range_text},      {viewer_values, p.deviation_text},
        };
        for (const auto& [label, text] : texts) {
            label->setText(text);
            EXPECT_TRUE(fits(*label, text))
                << text.toStdString() << " in " << label->width() << " x " << label->height();
        }
    }
    // Apart from the plots and inside the frame.
    const QWidget* frame = ru.Frame_COT[0];
    // The slot 0 COT labels must lie inside Frame_COT and away from both plots.
    for (const QWidget* label : {ru.Lbl_ztemp1[0], ru.Lbl_ztemp[0], ru.Lbl_tddiff1[0], ru.Lbl_tddiff[0]}) {
        const QRect r = rect_in(label, frame);
        EXPECT_TRUE(frame->rect().contains(r));
        for (const QWidget* plot : {ru.iPlotX_cot[0], ru.iPlotX_diff[0]})
            EXPECT_FALSE(r.intersects(rect_in(plot, frame)));
    }
}

// ---- ticks ----

TEST_F(LiveWindows, VarnoxTickShowsTheExample)
{
    // The count is 3, and the block at 550 is unit index 2. Units 0 and 1 read zeros from 330 and
    // 440.
    write_ini(QStringLiteral("max_sys"), QStringLiteral(" 3"));
    reg_base = 330;
    frmVaTCPdata& va = open<frmVaTCPdata>();
    put_block(varnox_b, varnox_example_block());
    va.tick();
    const strip_chart_model& chart = *va.chart[2];
    ASSERT_EQ(chart.RowCount(), 1);
    // The expected channel values work out as follows. Offset 1 gives 85. 1500 divided by 25 gives
    // 60, as the "RPM /25" title says. 6172.5 is half of 12345, which the mV display shows as
    // 123.45. Offsets 4 and 5 give 90 and 40.
    const double sample[] = {85, 60, 100, 6172.5, 90, 40};
    for (int channel = 0; channel < 6; ++channel)
        EXPECT_DOUBLE_EQ(newest(chart, channel), sample[channel]) << channel;
    EXPECT_EQ(chart.ChannelTitle(1), "RPM /25");
    EXPECT_DOUBLE_EQ(va.drehzahl[2]->Position(), 1500);
    EXPECT_DOUBLE_EQ(va.dig_drehzahl[2]->Value(), 1500);
    EXPECT_DOUBLE_EQ(va.Gauge_thermo[2]->Position(), 85);
    EXPECT_DOUBLE_EQ(va.dig_Thermo[2]->Value(), 85);
    EXPECT_DOUBLE_EQ(va.t_mv[2]->Value(), 123.45);
    EXPECT_TRUE(va.LED_Alarm[2]->Active());
    EXPECT_FALSE(va.LED_Prealarm[2]->Active());
    EXPECT_TRUE(va.LED_RDY[2]->Active());
    // The cylinder count 6 sets both labels and a speed plot span of 7. The differences read as
    // signed, so 65526 becomes -10 and 65531 becomes -5.
    EXPECT_EQ(va.Lbl_speed[2]->text(), "Cylinder 1 -  6");
    EXPECT_EQ(va.Lbl_thermo[2]->text(), "Cylinder 1 -  6");
    const plot_model& speed = *va.iPlotX_angle[2];
    EXPECT_DOUBLE_EQ(speed.x_axis().Span(), 7);
    ASSERT_EQ(speed.channel_at(0)->Count(), 6);
    EXPECT_DOUBLE_EQ(speed.channel_at(0)->points()[0].y, 1490);
    EXPECT_DOUBLE_EQ(speed.channel_at(1)->points()[0].y, -10);
    EXPECT_DOUBLE_EQ(speed.channel_at(1)->points()[3].y, -5);
    // Units without a block stay at zero but are still shown.
    EXPECT_EQ(va.chart[0]->RowCount(), 1);
    EXPECT_EQ(va.Lbl_speed[0]->text(), "Cylinder 1 -  0");
    // chart[3] lies above the count and gets no row.
    EXPECT_EQ(va.chart[3]->RowCount(), 0);
}

TEST_F(LiveWindows, RudlexTickShowsTheExamples)
{
    write_ini(QStringLiteral("max_sys_RU"), QStringLiteral(" 2"));
    frmRuTCPdata& ru = open<frmRuTCPdata>();
    // The span is kept from before any tick, to show that a slot above the count keeps its setup
    // state.
    const double setup_span = ru.iPlotX_cot[2]->x_axis().Span();
    // Both systems get the same block at 1000 and 1210, 210 registers apart. The second one then
    // has 0xA0 moved from offset 147 to 148.
    put_block(1000, rudlex_example_block());
    put_block(1210, rudlex_example_block());
    modbus_reg.set(1210 + 147, 0);
    modbus_reg.set(1210 + 148, 0xA0);
    ru.tick();
    // "Reference /10" as loaded.
    EXPECT_DOUBLE_EQ(ru.iLinearGaugeX1[2]->Position(), 25);
    EXPECT_EQ(ru.TextGauge[2]->text(), " 250");
    EXPECT_EQ(ru.iLinearGaugeX1[2]->PointerColor(), quantity_of_gauge_option(2)->colour);
    const strip_chart_model& chart = *ru.iStripChartX1[0];
    EXPECT_DOUBLE_EQ(newest(chart, 39), 12.3);
    EXPECT_DOUBLE_EQ(newest(chart, 9 * 2 + 1), 25);
    EXPECT_DOUBLE_EQ(newest(chart, 9 * 11 + 8), 40);
    EXPECT_TRUE(ru.LED_Alarm[0]->Active());
    EXPECT_FALSE(ru.LED_Prealarm[0]->Active());
    EXPECT_TRUE(ru.LED_RDY[0]->Active());
    // Sensor 2's word lights nothing.
    EXPECT_FALSE(ru.LED_Alarm[1]->Active() || ru.LED_RDY[1]->Active());

    // Each row holds the display option index, the sensor index whose gauge is checked, and the
    // expected position and text.
    struct row {
        int k;
        int sensor_index;
        double position;
        const char* text;
    };
    // Option 3 reads sensor 7's 65535 as -1. Option 7 reads sensor 10's 65521 as -15 tenths,
    // giving -1.5. Option 5 places sensor 2's 1234 at 123.4 but prints the whole " 1234".
    const row rows[] = {
        {4, 4, 12.3, "12.3"}, {3, 6, -1, "-1"}, {7, 9, -1.5, "-1.5"}, {5, 1, 123.4, " 1234"}, {0, 11, 40, " 40"},
    };
    for (const row& r : rows) {
        // Clicking an option on the first tab recolours all 16 gauges of that tab. The second
        // tab's gauge, at 16 plus the index, keeps the position read before the tick.
        ru.OptionDisplayGauge[r.k]->click();
        const double before = ru.iLinearGaugeX1[16 + r.sensor_index]->Position();
        ru.tick();
        const int index = r.sensor_index;
        EXPECT_DOUBLE_EQ(ru.iLinearGaugeX1[index]->Position(), r.position) << r.k;
        EXPECT_EQ(ru.TextGauge[index]->text(), local_decimals(QString::fromLatin1(r.text))) << r.k;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(ru.iLinearGaugeX1[i]->PointerColor(), quantity_of_gauge_option(r.k)->colour);
        // The other tab keeps its own choice.
        EXPECT_DOUBLE_EQ(ru.iLinearGaugeX1[16 + r.sensor_index]->Position(), before);
    }

    // COT of both slots.
    EXPECT_EQ(ru.Lbl_ztemp1[0]->text(), "S3 - S6: ");
    // First sensor 3 with count 4 gives "S3 - S6" on both slots. The deviation 65534 reads as -2
    // tenths, printed as -0.2. The COT plot span is count + 1 = 5, the difference channel holds 6
    // points, and its first point is 2.5 where word 198 holds 25.
    EXPECT_EQ(ru.Lbl_tddiff1[1]->text(), "S3 - S6: ");
    EXPECT_EQ(ru.Lbl_ztemp[0]->text(), local_decimals("85.3C 86.0C 84.9C 85.5C "));
    EXPECT_EQ(ru.Lbl_tddiff[0]->text(), local_decimals("0.4C  1.1C  -0.2C  0.5C  "));
    EXPECT_DOUBLE_EQ(ru.iPlotX_cot[0]->x_axis().Span(), 5);
    EXPECT_EQ(ru.iPlotX_diff[0]->channel_at(1)->Count(), 6);
    EXPECT_DOUBLE_EQ(ru.iPlotX_diff[0]->channel_at(1)->points()[0].y, 2.5);
    // With count 2 the COT channel drops to 2 points and the difference channel to 4, still two
    // more.
    modbus_reg.set(1000 + 197, 2);
    ru.tick();
    EXPECT_EQ(ru.iPlotX_cot[0]->channel_at(0)->Count(), 2);
    EXPECT_EQ(ru.iPlotX_diff[0]->channel_at(1)->Count(), 4);
    // A slot above the count is neither refreshed nor drawn.
    EXPECT_DOUBLE_EQ(ru.iPlotX_cot[2]->x_axis().Span(), setup_span);
    EXPECT_TRUE(ru.Lbl_ztemp1[2]->text().isEmpty());
}

// Random blocks with the edge words in the cylinder count and the COT words,
// ticked many times: bounded bars, no update left open.
TEST_F(LiveWindows, RandomBlocksStayBounded)
{
    write_ini(QStringLiteral("max_sys"), QStringLiteral(" 6"));
    write_ini(QStringLiteral("max_sys_RU"), QStringLiteral(" 6"));
    frmVaTCPdata& va = open<frmVaTCPdata>();
    frmRuTCPdata& ru = open<frmRuTCPdata>();
    // The fixed seed 11 makes every run write the same blocks.
    std::mt19937 rng(11);
    const int specials[] = {0, 1, 16, 17, 24, 32767, 32768, 65535};
    for (int round = 0; round < 200; ++round) {
        // Fills Varnox words 0 to 659 (six blocks of 110) and Rudlex words 1000 to 2259 (six
        // blocks of 210) with random values.
        for (int r = 0; r < 6 * 110; ++r)
            modbus_reg.set(r, std::uint16_t(rng()));
        for (int r = 1000; r < 1000 + 6 * 210; ++r)
            modbus_reg.set(r, std::uint16_t(rng()));
        // Then each slot's cylinder count at offset 11 and its COT words 196 to 198 get a value
        // from specials. These are zero, one, 16, 17, 24, and the sign edges 32767, 32768 and
        // 65535.
        for (int s = 0; s < live_slots; ++s) {
            modbus_reg.set(110 * s + 11, std::uint16_t(specials[rng() % 8]));
            for (int w = 196; w <= 198; ++w)
                modbus_reg.set(1000 + 210 * s + w, std::uint16_t(specials[rng() % 8]));
        }
        va.tick();
        ru.tick();
    }
    // After 200 rounds, no chart may be left mid-update. The cylinder plots keep at most 24 points
    // and a span of at most 25, the COT plots at most 16 and 18 points with a span of at least 1,
    // and every chart has one row per tick.
    for (int s = 0; s < live_slots; ++s) {
        EXPECT_FALSE(va.chart[s]->updating());
        EXPECT_FALSE(ru.iStripChartX1[s]->updating());
        EXPECT_LE(va.iPlotX_angle[s]->channel_at(0)->Count(), 24);
        EXPECT_LE(va.iPlotX_thermo[s]->channel_at(1)->Count(), 24);
        EXPECT_LE(va.iPlotX_angle[s]->x_axis().Span(), 25);
        EXPECT_LE(ru.iPlotX_cot[s]->channel_at(0)->Count(), 16);
        EXPECT_LE(ru.iPlotX_diff[s]->channel_at(1)->Count(), 18);
        EXPECT_GE(ru.iPlotX_cot[s]->x_axis().Span(), 1);
        EXPECT_EQ(va.chart[s]->RowCount(), 200);
        EXPECT_EQ(ru.iStripChartX1[s]->RowCount(), 200);
    }
}

// ---- the whole road ----

// Server window on a free port, Varnox 4 units at base 330, Rudlex 3 systems
// at 1000; libmodbus writes Varnox unit 2 and unit 5 (above the count) and
// Rudlex system 1 in two frames, a raw socket system 2 in one 210-register frame.
TEST_F(LiveWindows, FramesFromClientsReachTheInstruments)
{
    write_ini(QStringLiteral("max_sys"), QStringLiteral(" 4"));
    write_ini(QStringLiteral("max_sys_RU"), QStringLiteral(" 3"));
    // Port 0 lets the system choose a free port, which is then read back from the server.
    frmVarnox_TCP::listen_port = 0;
    frmVarnox_TCP& server = frmVarnox_TCP::instance();
    ASSERT_NE(server.server(), nullptr);
    const std::uint16_t port = server.server()->port();
    // The base is entered before CmdVarnox, and the assert shows that reg_base takes it up. The
    // two buttons load the live windows, whose timers are then stopped.
    server.Txtbase->setText(QStringLiteral("330"));
    server.CmdVarnox->click();
    server.CmdRudlex->click();
    ASSERT_EQ(reg_base, 330);
    frmVaTCPdata& va = frmVaTCPdata::instance();
    frmRuTCPdata& ru = frmRuTCPdata::instance();
    va.stop_timer();
    ru.stop_timer();

    // Old values where the second Rudlex frame writes.
    modbus_reg.set(1000 + 130 + 1, 777);
    modbus_reg.set(1000 + 147, 0x40);

    // phase goes 0 at start, 1 after the first writes, 2 once the main thread has ticked, and 3
    // when the client is done. failures counts writes not acknowledged in full, and 99 marks a
    // failed connect, which also sets phase 3 so that every wait ends.
    std::atomic<int> phase{0};
    std::atomic<int> failures{0};
    std::thread client([&] {
        modbus_t* ctx = modbus_new_tcp("127.0.0.1", port);
        modbus_set_response_timeout(ctx, 10, 0);
        if (modbus_connect(ctx) == -1) {
            failures = 99;
            phase = 3;
            modbus_free(ctx);
            return;
        }
        std::vector<std::uint16_t> varnox = varnox_example_block();
        // Unit 2 at 550 lies inside the count of 4. The second write goes to 330 + 550 = 880,
        // which is unit 5.
        failures += modbus_write_registers(ctx, varnox_b, 110, varnox.data()) != 110;
        failures += modbus_write_registers(ctx, 330 + 110 * 5, 110, varnox.data()) != 110;
        std::vector<std::uint16_t> rudlex = rudlex_example_block();
        // A Modbus write-multiple request carries at most 123 registers, so the 210-word block
        // goes out as 123 registers at 1000 and 87 at 1123.
        failures += modbus_write_registers(ctx, 1000, 123, rudlex.data()) != 123;
        phase = 1;
        // Sleeps in 1 ms steps until the main thread has ticked between the two frames and set
        // phase 2.
        while (phase != 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        failures += modbus_write_registers(ctx, 1123, 87, rudlex.data() + 123) != 87;
        modbus_close(ctx);
        modbus_free(ctx);
        phase = 3;
    });
    ASSERT_TRUE(wait_until([&] { return phase >= 1; }));
    va.tick();
    ru.tick();
    // Between the two frames: the first frame's registers new, the rest old.
    EXPECT_EQ(rudlex_live.live_rec_RU[0].oil_mist[4], 123);
    EXPECT_EQ(rudlex_live.live_rec_RU[0].transmission[1], 777);
    EXPECT_FALSE(ru.LED_Alarm[0]->Active());
    EXPECT_TRUE(ru.LED_Prealarm[0]->Active());
    phase = 2;
    ASSERT_TRUE(wait_until([&] { return phase == 3; }));
    client.join();
    EXPECT_EQ(failures, 0);

    // System 2 as field units send it: 210 registers, byte count 164.
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(raw.waitForConnected(5000));
    const std::vector<std::uint16_t> block = rudlex_example_block();
    const bytes frame = write_request(7, 1, 1210, block);
    // In a Modbus TCP write-multiple request, byte 12 is the byte count, after the 7-byte header,
    // the function code, the address and the quantity. 210 registers make 420 bytes, which a
    // single byte can only hold as 420 - 256 = 164.
    ASSERT_EQ(frame[12], 164);
    raw.write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size()));
    // Waits until the server has stored the frame's last word, 25 at 1210 + 198.
    ASSERT_TRUE(wait_until([&] { return modbus_reg[1210 + 198] == 25; }));

    va.tick();
    ru.tick();
    EXPECT_DOUBLE_EQ(va.drehzahl[2]->Position(), 1500);
    EXPECT_DOUBLE_EQ(va.t_mv[2]->Value(), 123.45);
    EXPECT_DOUBLE_EQ(newest(*va.chart[2], 3), 6172.5);
    EXPECT_TRUE(va.LED_Alarm[2]->Active() && va.LED_RDY[2]->Active());
    EXPECT_EQ(va.Lbl_speed[2]->text(), "Cylinder 1 -  6");
    // Unit 5 lies above the count: its record is untouched.
    EXPECT_EQ(varnox_live.live_rec[5].rpm, 0);
    EXPECT_EQ(varnox_live.live_rec[5].n_cyl, 0);
    // The second libmodbus frame replaced the old 777 with 1234 and the status word with 0xA0,
    // lighting alarm and ready. TextGauge[16 + 2] is the second tab's reference gauge.
    EXPECT_EQ(rudlex_live.live_rec_RU[0].transmission[1], 1234);
    EXPECT_TRUE(ru.LED_Alarm[0]->Active() && ru.LED_RDY[0]->Active());
    EXPECT_EQ(ru.TextGauge[2]->text(), " 250");
    EXPECT_EQ(ru.TextGauge[16 + 2]->text(), " 250");
    EXPECT_DOUBLE_EQ(newest(*ru.iStripChartX1[1], 39), 12.3);
    EXPECT_EQ(ru.Lbl_ztemp1[1]->text(), "S3 - S6: ");
    EXPECT_EQ(ru.Lbl_ztemp[1]->text(), local_decimals("85.3C 86.0C 84.9C 85.5C "));
}

// The windows open and close in any order while clients write; a window's
// timer stops with its unload and the records stay as last copied.
TEST_F(LiveWindows, OpenAndCloseWhileClientsWrite)
{
    write_ini(QStringLiteral("max_sys"), QStringLiteral(" 6"));
    write_ini(QStringLiteral("max_sys_RU"), QStringLiteral(" 6"));
    frmVarnox_TCP::listen_port = 0;
    // The port is atomic because the writer thread reads it on every reconnect while reopen_server
    // changes it.
    std::atomic<int> port{frmVarnox_TCP::instance().server()->port()};

    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    // Reconnects to wherever the server window listens now.
    std::thread writer([&] {
        std::vector<std::uint16_t> values(123);
        std::uint16_t round = 1;
        while (!stop) {
            modbus_t* ctx = modbus_new_tcp("127.0.0.1", port);
            modbus_set_response_timeout(ctx, 1, 0);
            if (modbus_connect(ctx) == 0) {
                while (!stop) {
                    std::fill(values.begin(), values.end(), ++round);
                    if (modbus_write_registers(ctx, 0, 123, values.data()) != 123
                        || modbus_write_registers(ctx, 1000, 123, values.data()) != 123)
                        break;
                    ++writes;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                modbus_close(ctx);
            }
            modbus_free(ctx);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    auto run = [](int ms) { wait_until([] { return false; }, ms); };
    auto reopen_server = [&] { port = frmVarnox_TCP::instance().server()->port(); };
    // Every step is followed by 600 ms of running. The server is unloaded and later reopened on a
    // new port, and the live windows load and unload in mixed order. The run ends with both live
    // windows unloaded and the server loaded.
    std::vector<std::function<void()>> steps = {
        [] { frmVaTCPdata::instance(); },
        [] { frmRuTCPdata::instance(); },
        [] { frmVarnox_TCP::unload_if_loaded(); },
        [] { frmVaTCPdata::unload_if_loaded(); },
        reopen_server,
        [] { frmVaTCPdata::instance(); },
        [] { frmRuTCPdata::unload_if_loaded(); },
        [] { frmRuTCPdata::instance(); },
        [] { frmVaTCPdata::unload_if_loaded(); },
        [] { frmRuTCPdata::unload_if_loaded(); },
    };
    // QPointer turns null once the object is deleted, so these show whether unloading the first
    // Varnox window destroyed it together with its timer.
    QPointer<frmVaTCPdata> first_va = &frmVaTCPdata::instance();
    QPointer<QTimer> first_timer = first_va->refresh_timer();
    for (const auto& step : steps) {
        step();
        run(600);
    }
    EXPECT_TRUE(first_va.isNull());
    EXPECT_TRUE(first_timer.isNull());
    EXPECT_FALSE(frmVaTCPdata::is_loaded() || frmRuTCPdata::is_loaded());
    ASSERT_TRUE(frmVarnox_TCP::is_loaded());
    // Writes go on, but no window copies any more.
    const std::int32_t rpm = varnox_live.live_rec[0].rpm;
    const std::int16_t omc = rudlex_live.live_rec_RU[0].omc_rel[0];
    EXPECT_GT(rpm, 0);
    EXPECT_GT(omc, 0);
    const int writes_before = writes;
    run(800);
    EXPECT_GT(writes, writes_before);
    EXPECT_EQ(varnox_live.live_rec[0].rpm, rpm);
    EXPECT_EQ(rudlex_live.live_rec_RU[0].omc_rel[0], omc);
    stop = true;
    writer.join();
}

// Not a check: with LUMETRIX_LIVE_SHOTS=<folder> (and the feeder writing to
// LUMETRIX_LIVE_PORT) both windows run for a while and every tab is saved as
// a picture at "2 min" and at "24 h", to be looked at.
TEST_F(LiveWindows, PicturesForTheEye)
{
    // The run is skipped unless the variable names a folder for the pictures.
    const QString folder = qEnvironmentVariable("LUMETRIX_LIVE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "LUMETRIX_LIVE_SHOTS not set";
    write_ini(QStringLiteral("max_sys"), QStringLiteral(" 5"));
    write_ini(QStringLiteral("max_sys_RU"), QStringLiteral(" 5"));
    write_ini(QStringLiteral("xy_tmv"), QStringLiteral(" 1"));
    write_ini(QStringLiteral("xy_tha"), QStringLiteral(" 1"));
    // An unset LUMETRIX_LIVE_PORT reads as 0, which listens on a free port.
    frmVarnox_TCP::listen_port = std::uint16_t(qEnvironmentVariableIntValue("LUMETRIX_LIVE_PORT"));
    frmVarnox_TCP& server = frmVarnox_TCP::instance();
    server.show_modeless();
    server.CmdVarnox->click();
    server.CmdRudlex->click();
    frmVaTCPdata& va = frmVaTCPdata::instance();
    frmRuTCPdata& ru = frmRuTCPdata::instance();
    // The windows run live for at least 2 seconds, however small the variable.
    const int seconds = std::max(2, qEnvironmentVariableIntValue("LUMETRIX_LIVE_SECONDS"));
    wait_until([] { return false; }, seconds * 1000);
    server.grab().save(folder + QStringLiteral("/server.png"));
    // Options 0 and 3 are the spans labelled 2 min and 24 h, which name the pictures.
    for (int res : {0, 3}) {
        va.opt_res[res]->click();
        ru.opt_res[res]->click();
        wait_until([] { return false; }, 1200);
        const QString tag = res == 0 ? QStringLiteral("2min") : QStringLiteral("24h");
        // For each slot, both windows show that slot's tab. The Rudlex inner tab is saved at index
        // 0 and again at index 1, the COT page.
        for (int slot = 0; slot < live_slots; ++slot) {
            va.SSTab1->setCurrentIndex(slot);
            ru.SSTab2->setCurrentIndex(slot);
            ru.SSTab1[slot]->setCurrentIndex(0);
            wait_until([] { return false; }, 600);
            va.grab().save(QStringLiteral("%1/va_%2_%3.png").arg(folder, tag).arg(slot + 1));
            ru.grab().save(QStringLiteral("%1/ru_%2_%3.png").arg(folder, tag).arg(slot + 1));
            ru.SSTab1[slot]->setCurrentIndex(1);
            wait_until([] { return false; }, 600);
            ru.grab().save(QStringLiteral("%1/ru_cot_%2_%3.png").arg(folder, tag).arg(slot + 1));
        }
    }
    ru.SSTab2->setCurrentIndex(0);
    ru.SSTab1[0]->setCurrentIndex(0);
    ru.cmd_zoom_xy[0]->click();
    wait_until([] { return false; }, 600);
    ru.grab().save(folder + QStringLiteral("/ru_enlarged.png"));
    // Both setup dialogs are shown modeless so they can be grabbed, then unloaded.
    Frm_modsetup& setup_va = Frm_modsetup::instance();
    setup_va.show_modeless();
    wait_until([] { return false; }, 200);
    setup_va.grab().save(folder + QStringLiteral("/setup_va.png"));
    setup_va.unload();
    Frm_modsetup_RU& setup_ru = Frm_modsetup_RU::instance();
    setup_ru.show_modeless();
    wait_until([] { return false; }, 200);
    setup_ru.grab().save(folder + QStringLiteral("/setup_ru.png"));
    setup_ru.unload();
}
