// The sensor viewers at the chart cursor and around it: gauges, value boxes
// and COT diagrams, show none / all, zoom, printing, the parameter and status
// windows, the Zentor screen check, resize layout and event lines.
#include "instruments/iLinearGaugeX.h"
#include "instruments/iPlotX.h"
#include "instruments/iStripChartX.h"
#include "instruments/instrument_painters.h"
#include "platform/date_time.h"
#include "platform/debug_trace.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "sensorlogs/cot_diagram.h"
#include "sensorlogs/forms/FrmZentorPara.h"
#include "sensorlogs/forms/frmOMDPara.h"
#include "sensorlogs/forms/frmstatus.h"
#include "sensorlogs/viewer_commands.h"
#include "viewer_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace lumetrix;
using namespace lumetrix::testlog;

namespace {

// Moves the chart cursor to `row` as the user would (the chart's event).
void move_cursor(sensor_viewer& w, int row)
{
    // Sets the index before emitting CursorMoved, so the viewer's handler finds the new row
    // already in the chart. The signal is emitted here explicitly, the way the chart's own event
    // would arrive, and is not left to setCursorIndex.
    w.iStripChartX1->setCursorIndex(row);
    emit w.iStripChartX1->CursorMoved();
}

// Gives the cursor value the viewer should hold for one chart cell, so expectations come from the
// chart data and not from fixed numbers.
std::int16_t stored(const strip_chart_model& chart, int channel, int row, double factor = 1)
{
    // The chart value is multiplied by `factor` first (10 for the values the viewer keeps at ten
    // times the chart value), then narrowed with to_int16. When that yields no value, -32768 is
    // compared instead, so the expectation still has a number.
    return to_int16(chart.ChannelValue(channel, row) * factor).value_or(-32768);
}

// ViewerTest with one extra teardown step. Several tests here install form modal hooks whose
// lambdas capture the test's locals by reference (`seen`, `opened`).
class ReadoutTest : public ViewerTest {
protected:
    void TearDown() override
    {
        // Before the windows go: a hook may hold a finished test's locals.
        form::set_modal_hook(nullptr);
        // Runs only after the hook is cleared, because the base teardown unloads both viewers and
        // flushes deferred deletes.
        ViewerTest::TearDown();
    }
};

}  // namespace

TEST_F(ReadoutTest, RudlexCursorShowsTheRowInGaugesBoxesAndCotDiagrams)
{
    // Six sensors for ten seconds: one row per sensor per second, 60 rows, which the assertion
    // below pins before row 40 is used.
    start_file = write(rudlex_log(6, 10), QStringLiteral("20240312Ru_cursor.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    const strip_chart_model& chart = *w.iStripChartX1;
    ASSERT_EQ(chart.RowCount(), 60);
    // Created after the load, so it collects only the lines written by the cursor move that
    // follows.
    trace_capture trace;
    const int row = 40;
    move_cursor(w, row);

    // Gauge option 2 is checked in the design, so gauge positions and boxes show value 2.
    // cursor_values is indexed [sensor - 1][value - 1], so value 2 is column 1, value 1 column 0
    // and value 3 column 2.
    ASSERT_TRUE(w.OptionDisplayGauge[2]->isChecked());
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE(s);
        // The channel comes from load_layout, because after a load each sensor's channels depend
        // on what was charted. With value 1 not charted, channel_of gives -1, as the next line's
        // expectation shows.
        const std::int16_t cur = stored(chart, w.load_layout.channel_of(s, 2), row);
        EXPECT_EQ(w.cursor_values[s - 1][1], cur);
        EXPECT_EQ(w.cursor_values[s - 1][0], stored(chart, -1, row));  // value 1 is not charted
        // Value 3 is kept at ten times its chart value, hence the factor 10.
        EXPECT_EQ(w.cursor_values[s - 1][2], stored(chart, w.load_layout.channel_of(s, 3), row, 10));
        EXPECT_EQ(w.iLinearGaugeX1[s - 1]->Position(), cur);
        EXPECT_EQ(w.iLinearGaugeX1[s - 1]->PointerColor(), 0xC000u);
        EXPECT_EQ(w.TextGauge[s - 1]->text(), number_text(cur));
    }
    // The trace line pairs the row with that row's x value, so a handler reading the wrong row or
    // the wrong x would not match.
    EXPECT_TRUE(trace.contains(cursor_trace(row, chart.RowX(row))));

    // The COT diagrams of sensors 1..6 follow the cursor values 7 and 8.
    const QChar point = QLocale().decimalPoint().at(0);
    // The expectation is built with the same cot_diagram function from columns 7 and 8 of
    // cursor_values (values 7 and 8). The test therefore checks that the viewer feeds the diagrams
    // the cursor values for sensors 1 to 6, not the diagram arithmetic.
    const cot_picture expected =
        cot_diagram(1, 6, 60, cursor_value_column(w.cursor_values, 7), cursor_value_column(w.cursor_values, 8), point);
    EXPECT_EQ(w.Lbl_ztemp1->text(), QStringLiteral("S1 - S6: "));
    EXPECT_EQ(w.Lbl_tddiff1->text(), QStringLiteral("S1 - S6: "));
    EXPECT_EQ(w.Lbl_ztemp->text(), expected.temperature_text);
    EXPECT_EQ(w.Lbl_tddiff->text(), expected.deviation_text);
    // The COT plot holds one point per sensor: six for a six-sensor log.
    EXPECT_EQ(w.iPlotX_cot->Channel(0)->Count(), 6);
    EXPECT_EQ(w.iPlotX_diff->Channel(1)->Count(), 8);
    EXPECT_EQ(w.iPlotX_cot->XAxis(0)->Span(), 7);

    // Value 8: the stored deviation on a scale from -75; value 1 afterwards from 0 again.
    w.OptionDisplayGauge[8]->setChecked(true);
    move_cursor(w, row);
    // Value 8 gets a scale from -75. Its box shows the stored value divided by 10 with one
    // decimal, using the locale's decimal point.
    EXPECT_EQ(w.iLinearGaugeX1[0]->PositionMin(), -75);
    EXPECT_EQ(w.iLinearGaugeX1[0]->Position(), w.cursor_values[0][7]);
    EXPECT_EQ(w.TextGauge[0]->text(), one_decimal_text(w.cursor_values[0][7] / 10.0, point));
    // Back on value 3, the minimum returns to 0: the -75 scale does not linger after leaving value
    // 8.
    w.OptionDisplayGauge[3]->setChecked(true);
    move_cursor(w, row);
    EXPECT_EQ(w.iLinearGaugeX1[0]->PositionMin(), 0);
    EXPECT_EQ(w.TextGauge[0]->text(), number_text(w.cursor_values[0][2]));

    // An unchecked sensor keeps its gauge and box, its values still change.
    w.CheckShow[2]->setChecked(false);
    // Unchecking the sensor sets its box to "0" at once, before any cursor move.
    ASSERT_EQ(w.TextGauge[1]->text(), QStringLiteral("0"));
    // Moving to another row (33) would change a shown value. The box stays "0", while
    // cursor_values for sensor 2 still follows the new row.
    move_cursor(w, row - 7);
    EXPECT_EQ(w.TextGauge[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(w.cursor_values[1][2], stored(chart, w.load_layout.channel_of(2, 3), row - 7, 10));
}

TEST_F(ReadoutTest, ZentorCursorShowsTheChosenQuantityAndWhitensGaugesWithoutASensor)
{
    // Four sensors, while the Zentor window has six gauges, so gauges 5 and 6 have no sensor in
    // this log.
    start_file = write(zentor_log(4, 10), QStringLiteral("20240312ZE_cursor.zlg"));
    FrmZentor& w = loaded<FrmZentor>();
    const strip_chart_model& chart = *w.iStripChartX1;
    ASSERT_GT(chart.RowCount(), 0);
    // The last row, the newest record the chart holds.
    const int row = chart.RowCount() - 1;

    // Quantity 4 (TDN): ten times the chart value, plain text, scale option 4.
    w.OptionDisplayGauge[4]->setChecked(true);
    move_cursor(w, row);
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        // The expected value is ten times the chart value for the sensor's quantity-4 channel.
        // Position and box text must both equal it.
        const double v = chart.ChannelValue(w.load_layout.channel_of(s, 4), row) * 10;
        EXPECT_DOUBLE_EQ(w.cursor_values[s - 1][3], v);
        EXPECT_DOUBLE_EQ(w.iLinearGaugeX1[s - 1]->Position(), v);
        EXPECT_EQ(w.TextGauge[s - 1]->text(), number_text(v));
    }
    // The frame title follows the chosen quantity.
    EXPECT_EQ(w.Frame3->title(), QStringLiteral("TDN number"));
    EXPECT_TRUE(w.OptionScaleGauge[4]->isChecked());
    // Only the chosen quantity's scale is flagged: 4 is set and 2 is cleared.
    EXPECT_TRUE(w.scale_selected[4]);
    EXPECT_FALSE(w.scale_selected[2]);
    // Sensors 5 and 6 were shown at load but the log has four: white pointers.
    EXPECT_EQ(w.iLinearGaugeX1[4]->PointerColor(), 0xFFFFFFu);
    EXPECT_EQ(w.iLinearGaugeX1[5]->PointerColor(), 0xFFFFFFu);
    EXPECT_NE(w.iLinearGaugeX1[3]->PointerColor(), 0xFFFFFFu);

    // Back to quantity 2: its scale option again, once.
    w.OptionDisplayGauge[2]->setChecked(true);
    move_cursor(w, row);
    EXPECT_TRUE(w.OptionScaleGauge[2]->isChecked());
    EXPECT_EQ(w.iLinearGaugeX1[0]->PositionMin(), -10);
    // Unlike quantity 4, quantity 2 is shown as the chart value itself, with one decimal and the
    // locale's decimal point.
    EXPECT_EQ(w.TextGauge[0]->text(), one_decimal_text(chart.ChannelValue(w.load_layout.channel_of(1, 2), row),
                                                       QLocale().decimalPoint().at(0)));
}

TEST_F(ReadoutTest, EachViewerKeepsItsOwnLoadedFlagZoomAndColours)
{
    // Only the Rudlex viewer gets a start file. start_file is cleared before the Zentor viewer
    // opens, so its Form_Load reads nothing.
    start_file = write(rudlex_log(6, 5), QStringLiteral("20240312Ru_both.rlg"));
    FrmOMD& rudlex = loaded<FrmOMD>();
    start_file.clear();
    // A copy of the Rudlex colour table taken before the Zentor viewer loads, to show the Zentor
    // load leaves it unchanged.
    const auto rudlex_colours = sensor_colors;
    EXPECT_EQ(sensor_colors[0], 0xFF0000);
    FrmZentor& zentor = loaded<FrmZentor>();
    // The Zentor viewer keeps its colour key apart from the Rudlex sensors'.
    EXPECT_EQ(sensor_colors, rudlex_colours);
    EXPECT_EQ(sensor_colors_zentor[0], 0xFFFF00);

    // The Zentor Unload does not silence the loaded Rudlex viewer.
    zentor.MenueFileUnload_Click();
    trace_capture trace;
    move_cursor(rudlex, 3);
    // The Rudlex cursor handler still writes its trace line, starting with the row number 3.
    EXPECT_TRUE(trace.contains(QStringLiteral("cursor: 3 ")));
    EXPECT_EQ(rudlex.TextGauge[0]->text(), number_text(rudlex.cursor_values[0][1]));
    // ... and the Zentor viewer itself reads nothing now.
    trace.clear();
    // With nothing loaded, the Zentor handler writes no trace line at all.
    move_cursor(zentor, 0);
    EXPECT_TRUE(trace.lines().isEmpty());

    // One viewer's zoom leaves the other's chart alone.
    const int zentor_height = zentor.iStripChartX1->height();
    // The two viewers zoom differently. Rudlex sets an absolute height of twips(4350) and reduces
    // to twips(3615). Zentor adds twips(1000) and takes it off again.
    rudlex.cmd_zoom_xy->click();
    EXPECT_EQ(rudlex.iStripChartX1->height(), twips(4350));
    EXPECT_EQ(rudlex.cmd_zoom_xy->text(), QStringLiteral("Reduce XY graph"));
    // The button stays within reach over the enlarged chart.
    const QPoint button_centre = rudlex.cmd_zoom_xy->geometry().center();
    // The enlarged chart must not cover the button: the child found at the button's centre is the
    // button itself.
    EXPECT_EQ(rudlex.Frame1->childAt(button_centre), rudlex.cmd_zoom_xy);
    zentor.cmd_zoom_xy->click();
    EXPECT_EQ(zentor.iStripChartX1->height(), zentor_height + twips(1000));
    EXPECT_EQ(zentor.cmd_zoom_xy->text(), QStringLiteral("Reduce XY graph"));
    zentor.cmd_zoom_xy->click();
    EXPECT_EQ(zentor.iStripChartX1->height(), zentor_height);
    rudlex.cmd_zoom_xy->click();
    // Reducing puts back the fixed height, and the caption back to "Enlarge XY graph".
    EXPECT_EQ(rudlex.iStripChartX1->height(), twips(3615));
    EXPECT_EQ(rudlex.cmd_zoom_xy->text(), QStringLiteral("Enlarge XY graph"));
}

TEST_F(ReadoutTest, ALoadStartsFromZeroedCursorValues)
{
    start_file = write(rudlex_log(6, 5), QStringLiteral("20240312Ru_first.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    // At the last row, sensor 6's value 7 (column 6) is non-zero. This proves the later zero comes
    // from the reload and not from the data.
    move_cursor(w, w.iStripChartX1->RowCount() - 1);
    ASSERT_NE(w.cursor_values[5][6], 0);
    w.MenueFileUnload_Click();
    // The second log has only two sensors, so sensor 6 has nothing to fill its values with.
    scripted_file_dialogs dialogs;
    dialogs.answer(write(rudlex_log(2, 5), QStringLiteral("20240312Ru_second.rlg")));
    w.MenueFileLoad_Click();
    finish_loading(w);
    // Sensor 6 is not in this log: its values read 0, in gauges and COT bars alike.
    EXPECT_EQ(w.cursor_values[5], (std::array<std::int16_t, 11>{}));
    move_cursor(w, 0);
    // A cursor move on the two-sensor log leaves sensor 6 at zero too.
    EXPECT_EQ(w.cursor_values[5][6], 0);
}

TEST_F(ReadoutTest, ACursorOnAnEmptyChartReadsNothing)
{
    // No start file is set, so the viewer opens with an empty chart.
    FrmOMD& w = loaded<FrmOMD>();
    // The loaded flag is set while the chart has no rows. The cursor handler must therefore stop
    // on the empty chart itself, not only on the flag.
    viewer_state(sensor_system::rudlex).log_loaded = 1;  // as after a cancelled Load
    trace_capture trace;
    // Row 0 does not exist in an empty chart; the handler must write no trace and read nothing.
    move_cursor(w, 0);
    EXPECT_TRUE(trace.lines().isEmpty());
    // The COT diagrams stay as set up: empty plots, x from 0 to 2.
    EXPECT_EQ(w.iPlotX_cot->Channel(0)->Count(), 0);
    EXPECT_TRUE(w.Lbl_ztemp->text().isEmpty());
}

TEST_F(ReadoutTest, ShowNoneAndShowAll)
{
    FrmOMD& w = loaded<FrmOMD>();
    const strip_chart_model& chart = *w.iStripChartX1;
    // One button toggles. The first click hides every sensor and its caption turns to the opposite
    // action; the second click shows them again.
    w.CmdShowNone_Click();
    EXPECT_EQ(w.CmdShowNone->text(), QStringLiteral("Show all in chart"));
    // The Rudlex viewer has 16 sensor boxes, CheckShow[1] to CheckShow[16].
    for (int s = 1; s <= 16; ++s)
        EXPECT_FALSE(w.CheckShow[s]->isChecked()) << s;
    // Nothing is loaded, so the channel is found with default_channel rather than load_layout.
    EXPECT_FALSE(chart.ChannelVisible(default_channel(sensor_system::rudlex, 16, 2)));
    w.CmdShowNone_Click();
    EXPECT_EQ(w.CmdShowNone->text(), QStringLiteral("Show none in chart"));
    EXPECT_TRUE(w.CheckShow[16]->isChecked());
    EXPECT_TRUE(chart.ChannelVisible(default_channel(sensor_system::rudlex, 16, 2)));
    // Show all does not override the quantity boxes: value 1 is unchecked, so its channel stays
    // hidden.
    EXPECT_FALSE(chart.ChannelVisible(default_channel(sensor_system::rudlex, 16, 1)));  // value 1 unchecked

    // Zentor after a log of four sensors: the range is 1..4.
    start_file = write(zentor_log(4, 5), QStringLiteral("20240312ZE_none.zlg"));
    FrmZentor& z = loaded<FrmZentor>();
    z.CmdShowNone_Click();
    for (int s = 1; s <= 4; ++s)
        EXPECT_FALSE(z.CheckShow[s]->isChecked()) << s;
    // Every channel of the loaded layout is hidden, counted by load_layout.channel_count.
    for (int c = 0; c < z.load_layout.channel_count; ++c)
        EXPECT_FALSE(z.iStripChartX1->ChannelVisible(c)) << c;
    z.CmdShowNone_Click();
    for (int s = 1; s <= 4; ++s)
        EXPECT_TRUE(z.CheckShow[s]->isChecked()) << s;
    // Sensor 5 is absent from the log, so Show all leaves its box unchecked.
    EXPECT_FALSE(z.CheckShow[5]->isChecked());
    EXPECT_TRUE(z.iStripChartX1->ChannelVisible(z.load_layout.channel_of(1, 2)));
}

TEST_F(ReadoutTest, PrintingTwiceAndAFailingPrint)
{
    start_file = write(rudlex_log(2, 5), QStringLiteral("20240312Ru_print.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    scripted_message_boxes boxes;
    const QString pdf = dir_.filePath(QStringLiteral("chart.pdf"));
    // Printing goes to a PDF in the temporary folder instead of a printer.
    iStripChartX::set_print_file_override(pdf);
    for (int i = 0; i < 2; ++i) {
        // The file is removed before each round, so its existence proves that round printed. Two
        // rounds show a second print works after the first.
        QFile::remove(pdf);
        w.MenuFilePrint->trigger();
        EXPECT_TRUE(QFile::exists(pdf)) << i;
        // Comment lines are cleared after each print and do not pile up for the next.
        EXPECT_TRUE(w.iStripChartX1->PrinterCommentLines().isEmpty());
    }
    // printplot leaves these printer settings on the chart: orientation 1, top margin 2.0.
    EXPECT_EQ(w.iStripChartX1->PrinterOrientation(), 1);
    EXPECT_EQ(w.iStripChartX1->PrinterMarginTop(), 2.0);
    EXPECT_TRUE(boxes.boxes().empty());

    // The folder does not exist, so writing the PDF fails.
    iStripChartX::set_print_file_override(dir_.filePath(QStringLiteral("no/such/folder/chart.pdf")));
    w.printplot();
    // The failure produces exactly one box titled "Lumetrix". The comment lines are still cleared
    // and the viewer stays loaded.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Lumetrix"));
    EXPECT_TRUE(w.iStripChartX1->PrinterCommentLines().isEmpty());
    EXPECT_TRUE(FrmOMD::is_loaded());
}

TEST_F(ReadoutTest, ParameterAndStatusWindowsShowWhatTheReadersLeft)
{
    start_file = write(rudlex_log(6, 5), QStringLiteral("20240312Ru_para.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    QStringList seen;
    // Called for each window shown modally. It records what the test compares into `seen`,
    // depending on which form type opened.
    form::set_modal_hook([&](form& f) {
        if (auto* p = qobject_cast<frmOMDPara*>(&f)) {
            seen << p->windowTitle() << p->box(QStringLiteral("Txt_eva_nrsens"))->text()
                 << p->box(QStringLiteral("txt_idcode"))->text();
            EXPECT_TRUE(p->box(QStringLiteral("txt_idcode"))->isReadOnly());
            EXPECT_FALSE(p->box(QStringLiteral("Txt_almlevel"))->isReadOnly());
        } else if (auto* s = qobject_cast<status_window*>(&f)) {
            seen << s->windowTitle() << s->Text_status->toPlainText();
            EXPECT_TRUE(s->Text_status->isReadOnly());
        } else if (auto* z = qobject_cast<FrmZentorPara*>(&f)) {
            seen << z->windowTitle() << z->LblVersion->text() << z->Lbl_ID->text();
        }
    });
    // The Parameter menu adds three entries (title, sensor count, ID code). The event box double
    // click adds two (title, status text), so five in all.
    w.parameter->trigger();
    w.Txt_event_DblClick();
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen[0], QStringLiteral("RUDLEX / Pexa Parameter"));
    // Both values come from the parameter record the generator wrote, read during the start-file
    // load.
    EXPECT_EQ(seen[1], QStringLiteral("6"));
    EXPECT_EQ(seen[2], QStringLiteral("05R12"));
    EXPECT_EQ(seen[3], QStringLiteral("Status window"));
    // The status window shows a copy of the event box text.
    EXPECT_EQ(seen[4], w.Txt_event->toPlainText());
    // The parameter window is closed again once its modal showing ends.
    EXPECT_FALSE(frmOMDPara::is_loaded());

    // No Zentor record read yet.
    start_file.clear();
    FrmZentor& z = loaded<FrmZentor>();
    seen.clear();
    z.MenueParam->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Evaluator Parameter Info"), QStringLiteral("Unknown System"),
                                 QStringLiteral("ID: ")}));
}

TEST_F(ReadoutTest, ZentorScreenCheck)
{
    struct row {
        QSize screen;
        bool passes;
    };
    // The rows bracket the limit. 1280 x 800 and 1272 x 792 pass. A width of 1271 fails even at
    // height 1024, and a height of 791 fails even at width 1920.
    const row rows[] = {{{1280, 800}, true}, {{1272, 792}, true}, {{1271, 1024}, false}, {{1920, 791}, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.screen.width());
        // Set before the window loads, because the check runs during its load.
        set_screen_size_override(r.screen);
        // Written again each round, so every round's load has a start file to read.
        start_file = write(zentor_log(2, 2), QStringLiteral("20240312ZE_screen.zlg"));
        scripted_message_boxes boxes;
        loaded<FrmZentor>();
        // A screen that fails the check leaves the window unloaded after its load.
        EXPECT_EQ(FrmZentor::is_loaded(), r.passes);
        // A window that closed itself loaded no start file.
        EXPECT_EQ(viewer_state(sensor_system::zentor).log_loaded, r.passes ? 1 : 0);
        if (r.passes) {
            EXPECT_TRUE(boxes.boxes().empty());
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("WARNING !"));
            // The warning begins with the screen size that failed, for example "1271 x 1024".
            EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Current usable resolution is %1 x %2 dots\r\n")
                                                             .arg(r.screen.width())
                                                             .arg(r.screen.height())));
        }
        // Each round cleans up itself, because the fixture teardown runs only once after the loop.
        // reset_sensorlogs_state brings log_loaded back to 0 for the next round.
        FrmZentor::unload_if_loaded();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reset_sensorlogs_state();
    }
}

TEST_F(ReadoutTest, ZentorResizeAppliesTheNormalLayoutAndGivesUpTheZoom)
{
    FrmZentor& w = loaded<FrmZentor>();
    // Shown so that resize events reach the window.
    w.show_modeless();
    w.cmd_zoom_xy->click();
    ASSERT_EQ(viewer_state(sensor_system::zentor).zoom_xy, vb_true);
    // A resize in the normal state runs the viewer's layout step. That step drops the zoom and
    // puts the controls at the normal coordinates below.
    w.resize(w.width() + 20, w.height() + 20);
    QApplication::processEvents();
    EXPECT_EQ(viewer_state(sensor_system::zentor).zoom_xy, vb_false);
    EXPECT_EQ(w.cmd_zoom_xy->text(), QStringLiteral("Enlarge XY graph"));
    EXPECT_EQ(w.Frame1->geometry(), QRect(twips(8520), twips(120), twips(10485), twips(8085)));
    EXPECT_EQ(w.iStripChartX1->geometry(), QRect(twips(120), twips(280), twips(10215), twips(6765)));
    // The heights chain down: SSTab1 is 8175 twips, Frame3 470 less (7705), the gauges 1500 less
    // again (6205).
    EXPECT_EQ(w.SSTab1->height(), twips(8175));
    EXPECT_EQ(w.Frame3->height(), twips(8175 - 470));
    EXPECT_EQ(w.iLinearGaugeX1[5]->height(), twips(8175 - 470 - 1500));
    // The image is hidden in the normal layout.
    EXPECT_FALSE(w.Image1->isVisibleTo(&w));
    // The Rudlex viewer's zoom is its own.
    EXPECT_EQ(viewer_state(sensor_system::rudlex).zoom_xy, vb_false);
}

TEST_F(ReadoutTest, ZentorEventLinesAndInfoFiles)
{
    FrmZentor& w = loaded<FrmZentor>();
    // A fixed clock makes the timestamp predictable. It reads month-day-year, "03-12-2024",
    // although the fixture pins a day-first date order.
    w.clock = [] { return QDateTime(QDate(2024, 3, 12), QTime(10, 5, 9)); };
    std::int16_t code = 9, sensor = 3;
    // Code 9 with sensor 3 appends the line "Sensor 3 Ready".
    w.SetEventtext(code, sensor);
    EXPECT_TRUE(w.Txt_event->toPlainText().contains(QStringLiteral("03-12-2024 10:05:09 Sensor 3 Ready")));
    code = 23;
    const QString before = w.Txt_event->toPlainText();
    // The text cursor is put at the start first. Ending at the end afterwards then proves
    // SetEventtext moved it there.
    w.Txt_event->moveCursor(QTextCursor::Start);
    // Code 23 adds no text; only the cursor moves to the end.
    w.SetEventtext(code, sensor);
    EXPECT_EQ(w.Txt_event->toPlainText(), before);
    EXPECT_TRUE(w.Txt_event->textCursor().atEnd());

    scripted_message_boxes boxes;
    // No info file is configured. The first call shows the warning and switches writing off, so
    // the second stays silent.
    w.SetInfotext(QStringLiteral("no file named"));
    w.SetInfotext(QStringLiteral("again"));
    ASSERT_EQ(boxes.boxes().size(), 1u);  // switched off after the first failure
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Lumetrix"));
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("Directory for Logfile doesn't exist, start setup Installation ! 2"));

    // With a file name in the temporary folder, event info lines are appended to that file.
    w.event_info_file_name = dir_.filePath(QStringLiteral("events.txt"));
    w.SetEvtInfotext(QStringLiteral("one"));
    w.SetEvtInfotext(QStringLiteral("two"));
    QFile file(w.event_info_file_name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each call appends '#', the clock's timestamp, a space, the text and CR LF.
    EXPECT_EQ(file.readAll(), QByteArray("#03-12-2024 10:05:09 one\r\n#03-12-2024 10:05:09 two\r\n"));
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(ReadoutTest, ZentorMaximizedFollowsTheWindowsEdgesAndRestores)
{
    FrmZentor& w = loaded<FrmZentor>();
    w.show_modeless();
    w.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(w.windowState() & Qt::WindowMaximized);
    // Window size in twips, with the menu bar's height taken off the height so it covers the
    // client area only.
    const int sw = w.width() * twips_per_pixel;
    const int sh = (w.height() - w.menuBar()->height()) * twips_per_pixel;
    // Frame1 stretches to the window's right and bottom edges. Width is screen width minus its
    // 8520 left edge and a 100 margin; height is minus its 120 top and a 20 margin. A tolerance of
    // 1 allows for twip rounding.
    EXPECT_NEAR(w.Frame1->width(), twips(sw - 8520 - 100), 1);
    EXPECT_NEAR(w.Frame1->height(), twips(sh - 120 - 20), 1);
    EXPECT_NEAR(w.Frame2->y(), twips(sh - 1335 - 10), 1);
    EXPECT_EQ(w.iStripChartX1->y(), twips(280));
    // Restoring the window brings back the design geometry and the hidden image.
    w.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(w.Frame1->geometry(), QRect(twips(8520), twips(120), twips(10485), twips(8085)));
    EXPECT_FALSE(w.Image1->isVisibleTo(&w));
}

TEST_F(ReadoutTest, OnlyTheZentorDialogLoadKeepsTheChartsXRange)
{
    FrmZentor& z = loaded<FrmZentor>();
    // Any range other than the one a load sets, so a reset would be visible.
    z.iStripChartX1->SetXAxisRange(3.0, 4.0);
    scripted_file_dialogs dialogs;
    // The file does not exist, so both loads fail with a message box.
    dialogs.answer(dir_.filePath(QStringLiteral("20240312ZE_missing.zlg")));
    scripted_message_boxes boxes;
    z.MenueFileLoad_Click();
    finish_loading(z);
    // The failed Zentor dialog load leaves the x range the chart had.
    EXPECT_EQ(z.iStripChartX1->XAxisMin(), 3.0);
    EXPECT_EQ(z.iStripChartX1->XAxisMax(), 4.0);

    FrmOMD& r = loaded<FrmOMD>();
    r.iStripChartX1->SetXAxisRange(3.0, 4.0);
    dialogs.answer(dir_.filePath(QStringLiteral("20240312Ru_missing.rlg")));
    r.MenueFileLoad_Click();
    finish_loading(r);
    // The failed Rudlex dialog load still resets the x range to 0 to 0.5.
    EXPECT_EQ(r.iStripChartX1->XAxisMin(), 0.0);
    EXPECT_EQ(r.iStripChartX1->XAxisMax(), 0.5);
    // One box for each failed load.
    EXPECT_EQ(boxes.boxes().size(), 2u);
}

TEST_F(ReadoutTest, MenusAndDoubleClicksOpenTheirWindowsModal)
{
    FrmOMD& r = loaded<FrmOMD>();
    r.show_modeless();
    QStringList opened;
    // Records each modal window's class name. Each must open modal, by the form's own modal
    // showing or by application modality.
    form::set_modal_hook([&](form& f) {
        opened << QString::fromLatin1(f.metaObject()->className());
        EXPECT_TRUE(f.is_modal_shown() || f.windowModality() == Qt::ApplicationModal);
    });
    r.Mnu_about->trigger();
    // Double clicking the name label opens the log window, Frmlog.
    QTest::mouseDClick(r.Lbl_name, Qt::LeftButton);
    QTest::mouseDClick(r.Txt_event->viewport(), Qt::LeftButton);
    FrmZentor& z = loaded<FrmZentor>();
    z.show_modeless();
    z.about->trigger();
    QTest::mouseDClick(z.Txt_event->viewport(), Qt::LeftButton);
    // The Rudlex about, name and event-box actions open frmSplash, Frmlog and frmstatusOMD in that
    // order; the Zentor ones open frmSplash and frmstatusZentor.
    EXPECT_EQ(opened,
              (QStringList{QStringLiteral("frmSplash"), QStringLiteral("Frmlog"), QStringLiteral("frmstatusOMD"),
                           QStringLiteral("frmSplash"), QStringLiteral("frmstatusZentor")}));
    EXPECT_EQ(r.Lbl_name->text(), QStringLiteral("Lumetrix"));
    // Position 1 of the Rudlex menu bar is Parameter; position 2 of the Zentor bar is About.
    EXPECT_EQ(r.menuBar()->actions().at(1)->text(), QStringLiteral("&Parameter"));
    EXPECT_EQ(z.menuBar()->actions().at(2)->text(), QStringLiteral("About"));
}

TEST_F(ReadoutTest, ModeToggleAndTime)
{
    FrmOMD& w = loaded<FrmOMD>();
    const bool mode = w.iStripChartX1->ViewMode();
    // Each ModeToggle from the chart flips ViewMode, so two toggles return to the start.
    emit w.iStripChartX1->ModeToggle();
    EXPECT_EQ(w.iStripChartX1->ViewMode(), !mode);
    emit w.iStripChartX1->ModeToggle();
    EXPECT_EQ(w.iStripChartX1->ViewMode(), mode);
    // The day serial's fraction .5 is half a day, which gives 12:00.
    double x = 45363.5;  // 12 March 2024, noon
    EXPECT_EQ(sensor_viewer::get_time(x), QDateTime(QDate(2024, 3, 12), QTime(12, 0)));
}

TEST_F(ReadoutTest, ZentorEventBoxKeepsSixtyThousandCharactersCountingLineEndsAsTwo)
{
    FrmZentor& w = loaded<FrmZentor>();
    w.clock = [] { return QDateTime(QDate(2024, 3, 12), QTime(10, 5, 9)); };
    // 3000 lines of 21 characters + CR LF: 69000 characters as the box counts them.
    QString lines;
    for (int i = 0; i < 3000; ++i)
        lines += QStringLiteral("line %1 abcdefghijk\r\n").arg(i, 4, 10, QLatin1Char('0'));
    w.Txt_event->setPlainText(lines);
    // Code 1 appends "Measure Started", which forces the box back under its bound.
    std::int16_t code = 1, sensor = 0;
    w.SetEventtext(code, sensor);
    const QString text = w.Txt_event->toPlainText();
    // The first 9000 are dropped: 391 whole lines and 7 characters of the next.
    EXPECT_TRUE(text.startsWith(QStringLiteral("91 abcdefghijk\nline 0392 "))) << text.left(30).toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("03-12-2024 10:05:09 Measure Started\n")));
}

TEST_F(ReadoutTest, ChartLabelsShowMonthDayAndTime)
{
    // An 11-day log: the labels read forwards across its days.
    log_options o = rudlex_log(1, 11 * 86400 / 600);
    o.event_every_seconds = 0;
    start_file = write(o, QStringLiteral("20240312Ru_days.rlg"));
    FrmOMD& r = loaded<FrmOMD>();
    start_file.clear();
    FrmZentor& z = loaded<FrmZentor>();
    // Both viewers use the same axis format, with and without a loaded log.
    for (sensor_viewer* w : {static_cast<sensor_viewer*>(&r), static_cast<sensor_viewer*>(&z)}) {
        EXPECT_EQ(w->iStripChartX1->XAxisDateTimeFormatString(), QStringLiteral("m/d hh:nn:ss"));
        // Unload builds the chart's channels afresh; the format stays.
        w->MenueFileUnload_Click();
        EXPECT_EQ(w->iStripChartX1->XAxisDateTimeFormatString(), QStringLiteral("m/d hh:nn:ss"));
    }
    // What the axis and the cursor label write for a record of 12 March at 10:05:09.
    const double x = record_x(record_day_offset(QDate(2024, 3, 12)), 10 * 3600 + 5 * 60 + 9, 0);
    // The "m/d" part writes month and day without leading zeros, so 12 March reads "3/12".
    EXPECT_EQ(format_serial(x, r.iStripChartX1->XAxisDateTimeFormatString()), QStringLiteral("3/12 10:05:09"));
}

TEST_F(ReadoutTest, ADialogLoadShowsTheSameFirstViewAsAStartFile)
{
    for (bool zentor : {false, true}) {
        SCOPED_TRACE(zentor ? "Zentor" : "Rudlex");
        const QString path = zentor ? write(zentor_log(4, 20), QStringLiteral("20240312ZE_view.zlg"))
                                    : write(rudlex_log(4, 20), QStringLiteral("20240312Ru_view.rlg"));
        start_file = path;
        sensor_viewer& started =
            zentor ? static_cast<sensor_viewer&>(loaded<FrmZentor>()) : static_cast<sensor_viewer&>(loaded<FrmOMD>());
        // The x range the start-file load set, compared with the range of the dialog load below.
        const double min = started.iStripChartX1->XAxisMin(), max = started.iStripChartX1->XAxisMax();
        started.unload();
        // Flushing deferred deletes lets loaded<> create a fresh instance, not reuse the unloaded
        // window.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        start_file.clear();
        sensor_viewer& fresh =
            zentor ? static_cast<sensor_viewer&>(loaded<FrmZentor>()) : static_cast<sensor_viewer&>(loaded<FrmOMD>());
        scripted_file_dialogs dialogs;
        dialogs.answer(path);
        fresh.MenueFileLoad_Click();
        finish_loading(fresh);
        // Four sensors for 20 seconds: 80 rows.
        EXPECT_EQ(fresh.iStripChartX1->RowCount(), 4 * 20);
        EXPECT_EQ(fresh.iStripChartX1->XAxisMin(), min);
        EXPECT_EQ(fresh.iStripChartX1->XAxisMax(), max);
        // The x axis is in days, so 0.5 is a twelve-hour window, the same for both ways of
        // loading.
        EXPECT_EQ(max - min, 0.5);  // 12 hours
        fresh.unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReadoutTest, ShowAllLeavesTheBoxesOfAbsentSensorsAlone)
{
    start_file = write(rudlex_log(6, 5), QStringLiteral("20240312Ru_showall.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    const strip_chart_model& chart = *w.iStripChartX1;
    // Two clicks, none then all, as a user would press them.
    w.CmdShowNone_Click();
    ASSERT_EQ(w.CmdShowNone->text(), QStringLiteral("Show all in chart"));
    w.CmdShowNone_Click();
    for (int s = 1; s <= 16; ++s) {
        SCOPED_TRACE(s);
        // Only the six sensors in the log are checked and enabled again; boxes 7 to 16 stay
        // unchecked and disabled.
        EXPECT_EQ(w.CheckShow[s]->isChecked(), s <= 6);
        EXPECT_EQ(w.CheckShow[s]->isEnabled(), s <= 6);
        EXPECT_EQ(chart.ChannelVisible(w.load_layout.channel_of(s, 2)), s <= 6);
        // Value 7's quantity box stays unchecked, so its channels stay hidden for every sensor.
        EXPECT_FALSE(chart.ChannelVisible(w.load_layout.channel_of(s, 7)));  // value 7's box is unchecked
    }
    // The next cursor move leaves the greyed gauges as they are.
    std::vector<QString> texts;
    for (int g = 0; g < 16; ++g)
        texts.push_back(w.TextGauge[g]->text());
    move_cursor(w, 3);
    // Sensor 1's text changes, which proves the move did update the present sensors.
    EXPECT_NE(w.TextGauge[0]->text(), texts[0]);
    // Gauges 6 to 15 are sensors 7 to 16, all absent from the log. Their text stays, their
    // position stays 0 and their tick labels keep the greyed colour.
    for (int g = 6; g < 16; ++g) {
        EXPECT_EQ(w.TextGauge[g]->text(), texts[static_cast<std::size_t>(g)]) << g;
        EXPECT_EQ(w.iLinearGaugeX1[g]->Position(), 0) << g;
        EXPECT_EQ(w.iLinearGaugeX1[g]->TickLabelColor(), 0xC0C0C0u) << g;
    }
}

TEST_F(ReadoutTest, TheReduceButtonKeepsClearOfTheChartsTimeLabels)
{
    start_file = write(rudlex_log(2, 60), QStringLiteral("20240312Ru_zoom.rlg"));
    FrmOMD& w = loaded<FrmOMD>();
    w.show_modeless();
    // The design place, to check that reducing puts the button back exactly.
    const QRect design_place = w.cmd_zoom_xy->geometry();
    w.cmd_zoom_xy->click();
    ASSERT_EQ(w.cmd_zoom_xy->text(), QStringLiteral("Reduce XY graph"));
    const QRect chart = w.iStripChartX1->geometry();
    // The chart's plot rectangle, computed by layout_strip_chart in the chart's own coordinates
    // from its current size.
    const QRectF plot = layout_strip_chart(*w.iStripChartX1, QRectF(QPointF(0, 0), chart.size())).plot;
    // The band under the plot holds the time labels.
    const QRect labels(chart.x(), chart.y() + static_cast<int>(plot.bottom()) + 1, chart.width(),
                       chart.height() - static_cast<int>(plot.bottom()) - 1);
    const QRect button = w.cmd_zoom_xy->geometry();
    EXPECT_FALSE(button.intersects(labels));
    // The button stays inside the enlarged chart but off the label band, and is still the widget
    // found at its centre.
    EXPECT_TRUE(chart.contains(button));
    EXPECT_EQ(w.Frame1->childAt(button.center()), w.cmd_zoom_xy);
    w.cmd_zoom_xy->click();
    EXPECT_EQ(w.cmd_zoom_xy->geometry(), design_place);
}

TEST_F(ReadoutTest, TheZentorWindowKeepsItsDesignSizeUnlessMaximized)
{
    FrmZentor& w = loaded<FrmZentor>();
    w.show_modeless();
    QApplication::processEvents();
    // The design client size is stored in twips and converted to pixels with twips().
    const QSize design_client(twips(w.design().client_width), twips(w.design().client_height));
    ASSERT_EQ(w.client()->size(), design_client);
    // A drag in the normal state goes back to the design size.
    for (const QSize& dragged : {w.size() + QSize(200, 150), w.size() - QSize(300, 200)}) {
        w.resize(dragged);
        QApplication::processEvents();
        EXPECT_EQ(w.client()->size(), design_client);
        EXPECT_EQ(w.Frame1->geometry(), QRect(twips(8520), twips(120), twips(10485), twips(8085)));
    }
    // Maximize and restore still work.
    w.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(w.windowState() & Qt::WindowMaximized);
    // Maximizing is the exception: there the client takes the screen's size.
    EXPECT_NE(w.client()->size(), design_client);
    w.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(w.client()->size(), design_client);
}
