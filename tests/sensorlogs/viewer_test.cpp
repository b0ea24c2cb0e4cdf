// The Rudlex and Zentor viewers around the reader: start-file loads, the Load,
// Stop, Swap and Unload commands, what the reading leaves on the controls.
#include "app/app_state.h"
#include "instruments/iLinearGaugeX.h"
#include "instruments/iStripChartX.h"
#include "tests/logs/sensor_log_generator.h"
#include "viewer_fixture.h"
#include "platform/date_time.h"
#include "sensorlogs/column_log_reader.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "platform/screen.h"
#include "sensorlogs/forms/FrmOMD.h"
#include "sensorlogs/forms/FrmZentor.h"
#include "sensorlogs/column_log.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumetrix;
using namespace lumetrix::testlog;

TEST_F(ViewerTest, RudlexStartFileLoadsAndGreysAbsentSensors)
{
    // Six sensors for 30 seconds, while the Rudlex window has 16 gauges, so sensors 7 to 16 are
    // absent.
    start_file = write(rudlex_log(6, 30), QStringLiteral("20240312Ru_start.rlg"));
    FrmOMD& w = loaded<FrmOMD>();

    EXPECT_TRUE(w.isVisible());
    // Only the Rudlex state records a loaded log; the Zentor state stays untouched.
    EXPECT_EQ(viewer_state(sensor_system::rudlex).log_loaded, 1);
    EXPECT_EQ(viewer_state(sensor_system::zentor).log_loaded, 0);
    EXPECT_EQ(w.log_file_name, start_file);
    // The caption is the fixed prefix with "*** Loaded File:", then the full path and "  ***".
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Lumetrix Pro  V1.52 Rudlex/Pexa   *** Loaded File:") + start_file
                                   + QStringLiteral("  ***"));
    // After a finished load, Load and Stop are disabled and file_mode is on.
    EXPECT_FALSE(w.MenueFileLoad->isEnabled());
    EXPECT_FALSE(w.MenueFileStop->isEnabled());
    EXPECT_EQ(w.file_mode, vb_true);

    // Values 2-8 are checked in the design: 7 channels for each of 16 sensors.
    strip_chart_model& chart = *w.iStripChartX1;
    EXPECT_EQ(w.load_layout.charted_quantities, 7);
    // The layout covers all 16 sensors, not only the six in the log: 7 quantities x 16 = 112
    // channels.
    EXPECT_EQ(chart.ChannelCount(), 112);
    // One row per sensor line: 6 x 30 = 180.
    EXPECT_EQ(chart.RowCount(), 6 * 30);
    EXPECT_TRUE(w.OptionDisplayGauge[2]->isChecked());
    EXPECT_EQ(chart.ChannelColor(w.load_layout.channel_of(1, 2)), 0xFF0000u);  // gauge 1's design colour
    // Values 7 and 8 were read but their channels are hidden afterwards.
    EXPECT_FALSE(w.CheckChartDisplay[7]->isChecked());
    EXPECT_FALSE(chart.ChannelVisible(w.load_layout.channel_of(1, 7)));
    EXPECT_TRUE(chart.ChannelVisible(w.load_layout.channel_of(1, 6)));
    // Value 8's channel is hidden yet still filled: row 0 has a value.
    EXPECT_TRUE(chart.ChannelValueSet(w.load_layout.channel_of(1, 8), 0));

    EXPECT_TRUE(w.Txt_event->toPlainText().contains(QStringLiteral("Logfile started")));
    // The degree sign in the event text must come through as UTF-8.
    EXPECT_TRUE(w.Txt_event->toPlainText().contains(QString::fromUtf8("oil temp. 85°C")));

    // max_nrsens is kept per system: 6 for Rudlex, while the Zentor count stays 0.
    EXPECT_EQ(viewer_state(sensor_system::rudlex).max_nrsens, 6);
    EXPECT_EQ(viewer_state(sensor_system::zentor).max_nrsens, 0);
    EXPECT_EQ(eva_para(sensor_system::rudlex).eva_idcode, QStringLiteral("05R12"));
    EXPECT_EQ(eva_para(sensor_system::rudlex).eva_para_valid, vb_true);
    // The Zentor parameters still equal a default-constructed evaluator_parameters.
    EXPECT_EQ(eva_para(sensor_system::zentor), evaluator_parameters{});
    for (int g = 0; g < 16; ++g) {
        SCOPED_TRACE(g);
        const bool present = g < 6;
        const iLinearGaugeX& gauge = *w.iLinearGaugeX1[g];
        // Absent gauges get a white first section and 0xC0C0C0 tick labels, and their box, label
        // and sensor box are disabled. Present gauges keep tick colour 0.
        EXPECT_EQ(gauge.SectionColor1() == 0xFFFFFFu, !present);
        EXPECT_EQ(gauge.TickLabelColor(), present ? 0u : 0xC0C0C0u);
        EXPECT_EQ(w.TextGauge[g]->isEnabled(), present);
        // Label3 is indexed from 1 in the Rudlex viewer, while the Zentor test below indexes it
        // from 0.
        EXPECT_EQ(w.Label3[g + 1]->isEnabled(), present);
        EXPECT_EQ(w.CheckShow[g + 1]->isChecked(), present);
        EXPECT_EQ(w.CheckShow[g + 1]->isEnabled(), present);
    }
    // Unchecking a greyed sensor hid its channels.
    EXPECT_FALSE(chart.ChannelVisible(w.load_layout.channel_of(7, 2)));
    EXPECT_TRUE(chart.ChannelVisible(w.load_layout.channel_of(6, 2)));
}

TEST_F(ViewerTest, ZentorStartFileSetsGaugeQuantityAndGreys)
{
    start_file = write(zentor_log(4, 20), QStringLiteral("20240312ZE_start.zlg"));
    FrmZentor& w = loaded<FrmZentor>();

    EXPECT_EQ(viewer_state(sensor_system::zentor).log_loaded, 1);
    EXPECT_TRUE(w.MenueFileUnload->isEnabled());
    EXPECT_FALSE(w.MenueFileLoad->isEnabled());
    EXPECT_EQ(w.Lbl_mode->text(), QStringLiteral("Zentor file mode"));
    // Quantities 2 and 4 are checked in the design; 2 becomes the gauge quantity.
    EXPECT_EQ(w.iStripChartX1->ChannelCount(), 12);
    EXPECT_TRUE(w.OptionDisplayGauge[2]->isChecked());
    EXPECT_EQ(w.Frame3->title(), QStringLiteral("Oil Temperature"));
    EXPECT_TRUE(w.OptionScaleGauge[2]->isChecked());
    EXPECT_TRUE(w.scale_selected[2]);
    // Quantity 2's scale runs from -10 to 150.
    EXPECT_EQ(w.iLinearGaugeX1[0]->PositionMax(), 150);
    EXPECT_EQ(w.iLinearGaugeX1[0]->PositionMin(), -10);
    EXPECT_EQ(w.iStripChartX1->RowCount(), 4 * 20);
    // Quantity 1's chart box and quantity 3's gauge option are disabled after this load.
    EXPECT_FALSE(w.CheckChartDisplay[1]->isEnabled());
    EXPECT_FALSE(w.OptionDisplayGauge[3]->isEnabled());

    EXPECT_EQ(eva_para(sensor_system::zentor).eva_nrsens, 4);
    EXPECT_EQ(eva_para(sensor_system::rudlex), evaluator_parameters{});
    for (int g = 0; g < 6; ++g) {
        SCOPED_TRACE(g);
        const bool present = g < 4;
        const iLinearGaugeX& gauge = *w.iLinearGaugeX1[g];
        // An absent gauge has a single white section and a white pointer.
        EXPECT_EQ(gauge.SectionCount() == 1 && gauge.SectionColor1() == 0xFFFFFFu, !present);
        EXPECT_EQ(gauge.PointerColor() == 0xFFFFFFu, !present);
        // Label3 is indexed from 0 here, unlike the Rudlex viewer.
        EXPECT_EQ(w.Label3[g]->isEnabled(), present);
        EXPECT_EQ(w.CheckShow[g + 1]->isChecked(), present);
        EXPECT_EQ(w.CheckShow[g + 1]->isEnabled(), present);
    }
}

TEST_F(ViewerTest, ZentorLogLongerThanTheSampleCapacityKeepsItsFirstRows)
{
    // Six sensors for 14,500 seconds: 87,000 rows, more than one day of samples.
    log_options o = zentor_log(6, 14500);
    o.event_every_seconds = 3600;
    start_file = write(o, QStringLiteral("20240312ZE_long.zlg"));
    FrmZentor& w = loaded<FrmZentor>();
    strip_chart_model& chart = *w.iStripChartX1;

    EXPECT_EQ(chart.SampleCapacity(), 86400);
    // All rows are still kept; the capacity does not cut the log at 86,400.
    ASSERT_EQ(chart.RowCount(), 6 * 14500);
    const double first_x = record_day_offset(QDate(2024, 3, 12));
    // The parameter record shares the first second: sensor 1 is its second line of seven.
    EXPECT_NEAR(chart.RowX(0), first_x + (1.0 / 7) / 86400.0, 1e-9) << "the first record of the log is still row 0";
    // RowX(-1) is the last row. The last second has only six sensor lines, no parameter record, so
    // sensor 6 sits 5/6 into second 14,499.
    EXPECT_NEAR(chart.RowX(-1), first_x + (14499 + 5.0 / 6) / 86400.0, 1e-9);
    const int channel = w.load_layout.channel_of(1, 2);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(chart.ChannelValueSet(channel, 0));
    // Rows alternate between sensors, so sensor 1's channel has a value at row 0 but none at row
    // 1.
    EXPECT_FALSE(chart.ChannelValueSet(channel, 1)) << "row 1 is sensor 2's line";
}

TEST_F(ViewerTest, ZentorGaugesFollowTheirOwnSensorCountNotTheRudlexOne)
{
    // A Rudlex log with 16 sensors was read before: the Zentor viewer still
    // greys the sensors its own log lacks.
    viewer_state(sensor_system::rudlex).max_nrsens = 16;
    start_file = write(zentor_log(4, 5), QStringLiteral("20240312ZE_after.zlg"));
    FrmZentor& w = loaded<FrmZentor>();
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(w.CheckShow[s]->isEnabled(), s <= 4) << s;
    // The Zentor load leaves the Rudlex count as it was.
    EXPECT_EQ(viewer_state(sensor_system::rudlex).max_nrsens, 16);
}

TEST_F(ViewerTest, LoadCommandThatCannotReadReportsAndStaysReady)
{
    // No start file, so the window opens empty and the load comes only from the dialog.
    FrmOMD& w = loaded<FrmOMD>();
    scripted_file_dialogs dialogs;
    scripted_message_boxes boxes;
    const QString missing = dir_.filePath(QStringLiteral("20240312Ru_missing.rlg"));
    dialogs.answer(missing);
    w.MenueFileLoad_Click();
    finish_loading(w);

    ASSERT_EQ(dialogs.requests().size(), 1u);
    // The filter is written as description|pattern pairs joined by '|'.
    EXPECT_EQ(dialogs.requests()[0].filter,
              QStringLiteral("Rudlex logfile (*.rlg)|*.rlg|Former logfile (*.log)|*.log"));
    // The dialog opens with no file name filled in.
    EXPECT_TRUE(dialogs.requests()[0].file_name.isEmpty());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    // The message names the missing path and breaks its text with CR LF.
    EXPECT_TRUE(boxes.boxes()[0].text.contains(missing));
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("\r\n")));
    // The loaded flag is set by the Load command even though the file never opened.
    EXPECT_EQ(viewer_state(sensor_system::rudlex).log_loaded, 1);
    // The file never opened: the default channels stay, and so does the mode.
    EXPECT_EQ(w.file_mode, vb_false);
    // Nothing was read, so the 128 default channels remain, not the 112 a load lays out.
    EXPECT_EQ(w.iStripChartX1->ChannelCount(), 128);
    EXPECT_TRUE(w.MenueFileLoad->isEnabled());
    EXPECT_FALSE(w.MenueFileStop->isEnabled());
    // Without a file, the caption is only the prefix.
    EXPECT_EQ(w.windowTitle(), caption_prefix);
    EXPECT_FALSE(w.loading());

    // Cancelling the dialog loads nothing.
    w.MenueFileLoad_Click();
    finish_loading(w);
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(w.log_file_name.isEmpty());
}

TEST_F(ViewerTest, StopDuringTheReadingKeepsWhatWasRead)
{
    // 16 sensors for 2000 seconds: 32,000 lines, more than one step reads.
    const QString path = write(rudlex_log(16, 2000), QStringLiteral("20240312Ru_long.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    scripted_file_dialogs dialogs;
    dialogs.answer(path);
    // Triggering Load only opens the file and lays out the channels; reading happens in load_step
    // calls.
    w.MenueFileLoad->trigger();
    // The file is open and the channels laid out; no line is read yet.
    ASSERT_TRUE(w.loading());
    EXPECT_EQ(w.iStripChartX1->RowCount(), 0);
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::hourglass);
    EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
    // One step reads a first part of the file and returns true, since more remains.
    ASSERT_TRUE(w.load_step());
    const int rows_after_step = w.iStripChartX1->RowCount();
    EXPECT_TRUE(w.MenueFileStop->isEnabled());
    // Stop between two steps: the next step reads no further line.
    w.MenueFileStop->trigger();
    // After Stop, the next step reads nothing further and returns false.
    EXPECT_FALSE(w.load_step());

    EXPECT_FALSE(w.loading());
    EXPECT_TRUE(w.last_reading().stopped);
    // The summary shows what one step did: 20,001 lines in one event-loop turn.
    EXPECT_EQ(w.last_reading().lines, 20'001);
    EXPECT_EQ(w.last_reading().event_loop_turns, 1);
    const int rows = w.iStripChartX1->RowCount();
    // The rows from that step lie between 19,000 and 32,000, since part of the log was never read.
    EXPECT_GT(rows, 19'000);
    EXPECT_LT(rows, 16 * 2000);
    // Only the open group was placed after the Stop.
    EXPECT_LE(rows - rows_after_step, column_log_reader::max_group_lines);
    // The reading ended as a whole: loaded state, values 7 and 8 hidden, gauges greyed above 16: none.
    EXPECT_FALSE(w.MenueFileStop->isEnabled());
    EXPECT_FALSE(w.MenueFileLoad->isEnabled());
    // The usual end-of-load steps ran despite the Stop: value 8 hidden, sensor boxes checked,
    // normal pointer.
    EXPECT_FALSE(w.CheckChartDisplay[8]->isChecked());
    EXPECT_TRUE(w.CheckShow[16]->isChecked());
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::normal);
    EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
}

TEST_F(ViewerTest, TheEventLoopRunsTheLoadAndTheStopCommandBetweenItsSteps)
{
    const QString path = write(rudlex_log(16, 2000), QStringLiteral("20240312Ru_loop.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    scripted_file_dialogs dialogs;
    dialogs.answer(path);
    w.MenueFileLoad->trigger();
    ASSERT_TRUE(w.loading());
    // Events posted now (a user's Stop) run between two steps.
    QMetaObject::invokeMethod(w.MenueFileStop, &QAction::trigger, Qt::QueuedConnection);
    // The loop is bounded at 1000 passes so a load that never ends cannot hang the test.
    for (int i = 0; i < 1000 && w.loading(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(w.loading());
    EXPECT_TRUE(w.last_reading().stopped);
    // The reading stopped at a turn boundary, so its line count is a whole multiple of
    // lines_per_turn.
    EXPECT_EQ(w.last_reading().lines % column_log_reader::lines_per_turn, 0);
    EXPECT_LT(w.last_reading().lines, 16 * 2000);
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::normal);

    // Without a Stop the event loop reads the log to its end.
    w.MenueFileUnload->trigger();
    dialogs.answer(path);
    w.MenueFileLoad->trigger();
    for (int i = 0; i < 1000 && w.loading(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(w.loading());
    EXPECT_FALSE(w.last_reading().stopped);
    EXPECT_EQ(w.iStripChartX1->RowCount(), 16 * 2000);
}

TEST_F(ViewerTest, SensorUncheckedBeforeTheLoadHasNoChannels)
{
    const QString path = write(rudlex_log(16, 3), QStringLiteral("20240312Ru_s2.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    // Sensor 2 is unchecked before the load, so the load gives it no channels and its box stays
    // disabled.
    w.CheckShow[2]->setChecked(false);
    scripted_file_dialogs dialogs;
    dialogs.answer(path);
    w.MenueFileLoad_Click();
    finish_loading(w);

    EXPECT_FALSE(w.CheckShow[2]->isEnabled());
    // Sensor 3 starts right after sensor 1's channels, at charted_quantities, which shows sensor 2
    // took none.
    EXPECT_EQ(w.load_layout.first_channel[3], w.load_layout.charted_quantities);
    // 15 of the 16 sensors are charted for three seconds: 45 rows.
    EXPECT_EQ(w.iStripChartX1->RowCount(), 15 * 3);
    // Sensor 3's box hides exactly its channels and zeroes its gauge text.
    w.CheckShow[3]->setChecked(false);
    // Values 2 to 6 are the visible quantities. Sensor 3's are all hidden, and sensor 4's stay
    // visible.
    for (int v = 2; v <= 6; ++v) {
        EXPECT_FALSE(w.iStripChartX1->ChannelVisible(w.load_layout.channel_of(3, v)));
        EXPECT_TRUE(w.iStripChartX1->ChannelVisible(w.load_layout.channel_of(4, v)));
    }
    EXPECT_EQ(w.TextGauge[2]->text(), QStringLiteral("0"));
    w.CheckShow[3]->setChecked(true);
    EXPECT_TRUE(w.iStripChartX1->ChannelVisible(w.load_layout.channel_of(3, 2)));
    EXPECT_FALSE(w.iStripChartX1->ChannelVisible(w.load_layout.channel_of(3, 7)));  // value 7 stays hidden
}

TEST_F(ViewerTest, SwapMonthDayAppliesToTheNextLoad)
{
    log_options o = rudlex_log(1, 1);
    // The record is dated 12 March 2024, 10:00. Read with day and month swapped, the chart gets 3
    // December 1924.
    o.start = QDateTime(QDate(2024, 3, 12), QTime(10, 0, 0));
    const QString path = write(o, QStringLiteral("20240312Ru_swap.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    // The swap is set before the load and applies to it; triggering again switches it off.
    w.MenueFileSwap->trigger();
    EXPECT_EQ(w.swap_day_month, vb_true);
    EXPECT_TRUE(w.MenueFileSwap->isChecked());
    scripted_file_dialogs dialogs;
    dialogs.answer(path);
    w.MenueFileLoad_Click();
    finish_loading(w);
    ASSERT_EQ(w.iStripChartX1->RowCount(), 1);
    EXPECT_EQ(from_serial(w.iStripChartX1->RowX(0)).date(), QDate(1924, 12, 3));
    w.MenueFileSwap->trigger();
    EXPECT_EQ(w.swap_day_month, vb_false);
}

TEST_F(ViewerTest, RudlexUnloadReturnsToTheEmptyWindow)
{
    start_file = write(rudlex_log(6, 5), QStringLiteral("20240312Ru_unload.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    ASSERT_EQ(viewer_state(sensor_system::rudlex).max_nrsens, 6);
    w.MenueFileUnload->trigger();

    // Unload clears start_file and the Rudlex sensor count.
    EXPECT_TRUE(start_file.isEmpty());
    EXPECT_EQ(viewer_state(sensor_system::rudlex).max_nrsens, 0);
    // The default channels are back, and the handlers use them again.
    EXPECT_EQ(w.file_mode, vb_false);
    // The handlers use default channels again: unchecking value 3 hides sensor 16's default
    // value-3 channel.
    w.CheckChartDisplay[3]->setChecked(false);
    EXPECT_FALSE(w.iStripChartX1->ChannelVisible(default_channel(sensor_system::rudlex, 16, 3)));
    // Values 7 and 8, hidden after a load, are checked again in the empty window.
    EXPECT_TRUE(w.CheckChartDisplay[7]->isChecked());
    EXPECT_TRUE(w.CheckChartDisplay[8]->isChecked());
    for (int s = 1; s <= 16; ++s) {
        EXPECT_TRUE(w.CheckShow[s]->isChecked()) << s;
        EXPECT_TRUE(w.CheckShow[s]->isEnabled()) << s;
    }
    EXPECT_EQ(w.iStripChartX1->ChannelCount(), 128);
    // 128 default channels, with titles laid out again.
    EXPECT_EQ(w.iStripChartX1->ChannelTitle(79), QStringLiteral("Value  108"));
    EXPECT_EQ(w.iStripChartX1->RowCount(), 0);
    EXPECT_TRUE(w.MenueFileLoad->isEnabled());
    // The event lines of the last log stay until the next load.
    EXPECT_FALSE(w.Txt_event->toPlainText().isEmpty());
    EXPECT_EQ(eva_para(sensor_system::rudlex).eva_nrsens, 6);
}

TEST_F(ViewerTest, ZentorUnloadClearsTheLoadedState)
{
    start_file = write(zentor_log(4, 5), QStringLiteral("20240312ZE_unload.zlg"));
    FrmZentor& w = loaded<FrmZentor>();
    w.MenueFileUnload->trigger();
    EXPECT_EQ(w.file_mode, vb_false);
    EXPECT_EQ(viewer_state(sensor_system::zentor).log_loaded, 0);
    EXPECT_EQ(w.Lbl_mode->text(), QStringLiteral("no data"));
    // Unlike the Rudlex Unload, the Zentor Unload clears the event box.
    EXPECT_TRUE(w.Txt_event->toPlainText().isEmpty());
    // The Zentor viewer's default layout has 30 channels.
    EXPECT_EQ(w.iStripChartX1->ChannelCount(), 30);
    // Unload brings back quantity 4 as gauge and scale choice, and clears the quantity-2 scale
    // flag.
    EXPECT_TRUE(w.OptionDisplayGauge[4]->isChecked());
    EXPECT_TRUE(w.OptionScaleGauge[4]->isChecked());
    EXPECT_FALSE(w.scale_selected[2]);
    EXPECT_EQ(viewer_state(sensor_system::zentor).max_nrsens, 4);  // only the Rudlex Unload resets it
    for (int s = 1; s <= 6; ++s)
        EXPECT_TRUE(w.CheckShow[s]->isChecked()) << s;
}

TEST_F(ViewerTest, ASecondLoadDuringTheReadingIsRefused)
{
    // 16 x 2600 = 41,600 lines, too many for the single step run below.
    const QString path = write(rudlex_log(16, 2600), QStringLiteral("20240312Ru_busy.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    scripted_file_dialogs dialogs;
    dialogs.answer(path);
    w.MenueFileLoad->trigger();
    ASSERT_TRUE(w.load_step());
    // A second Load while reading opens no second dialog, and the first load goes on to its end.
    w.MenueFileLoad->trigger();
    EXPECT_EQ(dialogs.requests().size(), 1u);
    finish_loading(w);
    EXPECT_FALSE(w.last_reading().stopped);
    // The finished load has the layout and rows of the first file.
    EXPECT_EQ(w.iStripChartX1->ChannelCount(), 112);
    EXPECT_EQ(w.iStripChartX1->RowCount(), 16 * 2600);
}

TEST_F(ViewerTest, UnloadDuringTheReadingStopsItAndUnloads)
{
    struct row {
        const char* name;
        bool zentor;
    };
    for (const row& c : {row{"Rudlex", false}, row{"Zentor", true}}) {
        SCOPED_TRACE(c.name);
        // Each viewer gets a log too long for one step: 48,000 Zentor lines or 41,600 Rudlex
        // lines.
        const QString path = c.zentor ? write(zentor_log(6, 8000), QStringLiteral("20240312ZE_unload.zlg"))
                                      : write(rudlex_log(16, 2600), QStringLiteral("20240312Ru_unload.rlg"));
        sensor_viewer& w =
            c.zentor ? static_cast<sensor_viewer&>(loaded<FrmZentor>()) : static_cast<sensor_viewer&>(loaded<FrmOMD>());
        scripted_file_dialogs dialogs;
        scripted_message_boxes boxes;
        dialogs.answer(path);
        w.MenueFileLoad->trigger();
        ASSERT_TRUE(w.load_step());
        ASSERT_GT(w.iStripChartX1->RowCount(), 0);
        // The Zentor viewer's Unload entry is disabled while it reads; the command still acts.
        w.MenueFileUnload_Click();

        EXPECT_FALSE(w.loading());
        EXPECT_TRUE(w.last_reading().stopped);
        EXPECT_TRUE(boxes.boxes().empty());
        // Empty viewer: default channels, no rows, caption and menus as after Unload.
        EXPECT_EQ(w.file_mode, vb_false);
        EXPECT_EQ(w.iStripChartX1->RowCount(), 0);
        EXPECT_EQ(w.iStripChartX1->ChannelCount(), c.zentor ? 30 : 128);
        EXPECT_EQ(w.windowTitle(), caption_prefix);
        EXPECT_TRUE(w.MenueFileLoad->isEnabled());
        // After Unload, Stop is enabled in the Rudlex viewer but not in the Zentor one.
        EXPECT_EQ(w.MenueFileStop->isEnabled(), !c.zentor);
        EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::normal);
        for (int s = 1; s <= w.sensors(); ++s) {
            EXPECT_TRUE(w.CheckShow[s]->isChecked()) << s;
            EXPECT_TRUE(w.CheckShow[s]->isEnabled()) << s;
        }
        // Nothing of the stopped load runs afterwards.
        QApplication::processEvents();
        EXPECT_EQ(w.iStripChartX1->RowCount(), 0);
    }
}

TEST_F(ViewerTest, ClosingTheWindowDuringTheReadingEndsIt)
{
    const QString path = write(rudlex_log(16, 2600), QStringLiteral("20240312Ru_close.rlg"));
    FrmOMD* w = &loaded<FrmOMD>();
    w->show_modeless();
    scripted_file_dialogs dialogs;
    dialogs.answer(path);
    w->MenueFileLoad->trigger();
    ASSERT_TRUE(w->load_step());
    // Closing the window ends the load at once and unloads the form.
    w->close();
    EXPECT_FALSE(FrmOMD::is_loaded());
    EXPECT_FALSE(w->loading());
    // The window goes with the event loop's next pass; no step of its load runs.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FrmOMD::is_loaded());
}

TEST_F(ViewerTest, EveryCaptionFitsItsBoxAndEveryControlLiesInTheClientArea)
{
    // The same checks run on both viewers through their shared sensor_viewer interface.
    const auto check = [](sensor_viewer& w) {
        SCOPED_TRACE(w.system() == sensor_system::rudlex ? "FrmOMD" : "FrmZentor");
        // The design client area, in pixels, starting at the client's origin.
        const QRect client(0, 0, twips(w.design().client_width), twips(w.design().client_height));
        // The area below the menu bar has the design size.
        w.show_modeless();
        QApplication::processEvents();
        EXPECT_EQ(w.client()->size(), client.size());
        for (QWidget* control : w.client()->findChildren<QWidget*>()) {
            // Hidden controls and the top level are skipped; only what is shown must fit.
            if (!control->isVisibleTo(&w) || control->parentWidget() == nullptr)
                continue;
            // The control's rectangle mapped into the client's coordinates, whatever its parent.
            const QRect in_client(control->mapTo(w.client(), QPoint(0, 0)), control->size());
            const std::string what = control->metaObject()->className();
            EXPECT_TRUE(client.contains(in_client)) << what << " at " << in_client.x() << ", " << in_client.y() << ", "
                                                    << in_client.width() << " x " << in_client.height();
            // A frame clips what sticks out of it.
            if (auto* frame = qobject_cast<QGroupBox*>(control->parentWidget())) {
                EXPECT_TRUE(frame->rect().contains(control->geometry()))
                    << what << " in " << frame->title().toStdString();
            }
            // Buttons with text must be at least as wide as their size hint, so the caption is not
            // cut.
            if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty()) {
                EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
            }
            // A non-empty frame title must fit in the frame's width in its own font.
            if (auto* frame = qobject_cast<QGroupBox*>(control); frame && !frame->title().isEmpty()) {
                EXPECT_LE(QFontMetrics(frame->font()).horizontalAdvance(frame->title()), frame->width())
                    << frame->title().toStdString();
            }
        }
    };
    check(loaded<FrmOMD>());
    check(loaded<FrmZentor>());
}

TEST_F(ViewerTest, AFileWithoutRecordLinesIsSaidOnceAndLoadsAsUsual)
{
    // 50,000 bytes from a linear congruential step seeded with 11, each taken from the top eight
    // bits. Every run writes the same file.
    std::string binary;
    std::uint32_t seed = 11;
    for (int i = 0; i < 50'000; ++i) {
        seed = seed * 1103515245u + 12345u;
        binary += static_cast<char>(seed >> 24);
    }
    std::string refused;  // days above 12: no month once they are swapped
    // Days 13 to 20 give 8 record lines.
    for (int d = 13; d <= 20; ++d)
        refused +=
            record_line(stamp(d, 3, 2024, 10, 0, 0), rudlex_sensor_payload(1, {1, 2, 3, 4, 5, 6, 7, 8})) + "\r\n";
    struct row {
        const char* name;
        bool zentor;
        std::string text;
        bool swap;
        const char* found;  // nullptr: a log with records, no notice
    };
    // Each row says which viewer reads the file, whether swap is on, and which notice text is
    // expected.
    const row rows[] = {
        {"Rudlex, binary file", false, binary, false, "no record lines; "},
        {"Zentor, binary file", true, binary, false, "no record lines; "},
        {"Rudlex, empty file", false, "", false, "no record lines; the file is empty"},
        {"Zentor, events only", true, "Logfile started\r\nPower on\r\n", false,
         "no record lines; 2 lines not read as records"},
        {"Rudlex, every date refused", false, refused, true, "no record lines; 8 lines not read as records"},
        {"Rudlex, the same dates not swapped", false, refused, false, nullptr},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        const QString path =
            dir_.filePath(c.zentor ? QStringLiteral("20240312ZE_wrong.zlg") : QStringLiteral("20240312Ru_wrong.rlg"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text.data(), static_cast<qint64>(c.text.size()));
        file.close();
        sensor_viewer& w =
            c.zentor ? static_cast<sensor_viewer&>(loaded<FrmZentor>()) : static_cast<sensor_viewer&>(loaded<FrmOMD>());
        // Swap is turned on before the load, so the day and month swap applies to this reading.
        if (c.swap)
            w.MenueFileSwap->trigger();
        scripted_file_dialogs dialogs;
        scripted_message_boxes boxes;
        dialogs.answer(path);
        w.MenueFileLoad_Click();
        finish_loading(w);
        // With a notice expected: one warning box with an OK button, naming the file and the
        // reason, and no rows charted.
        if (c.found) {
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].title, title_warning);
            EXPECT_EQ(boxes.boxes()[0].buttons, msg_buttons::ok);
            EXPECT_TRUE(boxes.boxes()[0].text.contains(path));
            EXPECT_TRUE(boxes.boxes()[0].text.contains(QString::fromLatin1(c.found)))
                << boxes.boxes()[0].text.toStdString();
            EXPECT_EQ(w.iStripChartX1->RowCount(), 0);
        } else {
            EXPECT_TRUE(boxes.boxes().empty());
            // Without the swap, the same eight lines read as records: eight rows and no box.
            EXPECT_EQ(w.iStripChartX1->RowCount(), 8);
        }
        // The load itself ends as any other: loaded, the caption naming the file.
        EXPECT_FALSE(w.MenueFileLoad->isEnabled());
        EXPECT_TRUE(w.windowTitle().contains(path));
        // No binary byte reaches the event box.
        for (const QChar ch : w.Txt_event->toPlainText())
            ASSERT_TRUE(ch == QLatin1Char('\n') || ch == QLatin1Char('\t') || ch.unicode() >= 0x20)
                << int(ch.unicode());
        // Unload and flush deferred deletes, so the next row starts with a fresh window.
        w.unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ViewerTest, TheEventBoxShowsItsBoundAndOneLineForTheRest)
{
    // 12,000 seconds with an event each second gives more event lines than the box shows.
    log_options o = rudlex_log(1, 12'000);
    o.event_every_seconds = 1;
    start_file = write(o, QStringLiteral("20240312Ru_events.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    const reader_summary& r = w.last_reading();
    ASSERT_GT(r.event_lines, column_log_reader::max_event_lines_shown);
    // The rest are counted: events_not_shown is the total minus the shown bound.
    EXPECT_EQ(r.events_not_shown, r.event_lines - column_log_reader::max_event_lines_shown);
    // The box holds the bound's lines, one summary line and an empty last line.
    EXPECT_EQ(w.Txt_event->blockCount(), column_log_reader::max_event_lines_shown + 2);  // and the empty last line
    // The summary is the block right after the shown lines, at number max_event_lines_shown
    // counted from 0.
    EXPECT_EQ(
        w.Txt_event->document()->findBlockByNumber(static_cast<int>(column_log_reader::max_event_lines_shown)).text(),
        events_not_shown_line(r.events_not_shown));
    // Limiting the event lines does not limit the records: all 12,000 rows are charted.
    EXPECT_EQ(w.iStripChartX1->RowCount(), 12'000);
}

// The keyboard alone gets round to the chart: the event box passes Tab on.
TEST_F(ViewerTest, TabFromTheEventBoxReachesTheChart)
{
    start_file = write(rudlex_log(6, 30), QStringLiteral("20240312Ru_start.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    // Made active so focus and key clicks go to this window.
    QApplication::setActiveWindow(&w);
    w.Txt_event->setFocus();
    ASSERT_TRUE(w.Txt_event->hasFocus());
    bool reached = false;
    // Up to 200 Tab presses are sent to the focused widget, stopping once the chart has focus.
    for (int i = 0; i < 200 && !reached; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = w.iStripChartX1->hasFocus();
    }
    EXPECT_TRUE(reached);
}
