// The viewer: its load path (start file, Load command, Cancel and closing
// during a load, refused loads), the time search and chart cursor, printing,
// the snapshot, the layout, the settings it reads and the status window.
#include "varnox_fixture.h"
#include "tests/logs/varnox_log_generator.h"

#include "app/app_state.h"
#include "instruments/iStripChartX.h"
#include "platform/event_loop.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "varnox/forms/bar_picture.h"
#include "varnox/forms/frmdetailedpic.h"
#include "varnox/forms/polar_windows.h"
#include "app/forms/Frmlog.h"
#include "app/forms/frmSplash.h"
#include "app/settings.h"
#include "support/program_state.h"
#include "varnox/forms/frmstatustext.h"
#include "varnox/forms/frmvarnox.h"
#include "varnox/varnox_state.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace varnox_test;

namespace {

class Viewer : public fresh_state {
protected:
    QTemporaryDir dir;
    scripted_message_boxes boxes;
    scripted_file_dialogs dialogs;

    QString previous_folder;

    void SetUp() override
    {
        // The viewer reads and repairs the settings file of the current folder.
        previous_folder = QDir::currentPath();
        // The folder is switched before any viewer exists, so every settings read and write and
        // every relative file lands in dir.
        QDir::setCurrent(dir.path());
        // Day-first date order makes the log date of 1 March print as "01/03/2024" in the comment
        // box and the status window.
        set_date_order_override(date_order::day_first);
        fresh_state::SetUp();
    }
    void TearDown() override
    {
        // Before the windows go: a hook may hold a finished test's locals.
        form::set_modal_hook({});
        // The status window is unloaded before the viewer, then deferred deletions are flushed so
        // both windows are gone before the folder is switched back and the base teardown runs.
        frmstatustext::unload_if_loaded();
        frmvarnox::unload_if_loaded();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir::setCurrent(previous_folder);
        fresh_state::TearDown();
    }
    // Writes the bytes to a file of that name in dir, replacing any earlier content, and returns
    // its full path.
    QString write(const QByteArray& bytes, const QString& name)
    {
        QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    // A generated log of that many seconds, from 10:00 unless told, as the start file.
    bool start_generated_log(int seconds, int first_second = 10 * 3600)
    {
        varnox_test::log_options options;
        options.first_second = first_second;
        options.seconds = seconds;
        // The name starts with 20240301, which the viewer takes as the log date; the Va_gen part
        // keeps it apart from day_log's default file.
        start_file = dir.filePath("20240301Va_gen.xlg");
        // Returns whether the generator could write the file, so tests ASSERT on it before opening
        // the viewer.
        return varnox_test::write_log(start_file, options);
    }
    // Writes a log with one record per second from 10:00:00: record s holds time 10:MM:SS, first
    // value 700 + s and second value 40. For s = 95 the time is 10:01:35 and the value is 795.
    QString day_log(int records, const QString& name = QStringLiteral("20240301Va_day.xlg"))
    {
        // This comment line comes before the records; the viewer shows it in the comment box as
        // "service visit" after the log date.
        QByteArray log = structure() + "<DATA>\r\n<!-- service visit -->\r\n";
        for (int s = 0; s < records; ++s)
            log += QStringLiteral("<REC1>10:%1:%2 %3 40</REC1>\r\n")
                       .arg(s / 60, 2, 10, QLatin1Char('0'))
                       .arg(s % 60, 2, 10, QLatin1Char('0'))
                       .arg(700 + s)
                       .toLatin1();
        return write(log + "</DATA>\r\n", name);
    }
    // Runs the event loop until the viewer's load has ended.
    static void wait_for_load(frmvarnox& w)
    {
        // Spins the event loop until the reader reports no load in progress; the load's steps run
        // during these passes.
        while (w.reader().loading())
            QCoreApplication::processEvents();
    }
    // Runs the event loop until the load has drawn that many rows (or ended).
    static void load_until_rows(frmvarnox& w, int rows)
    {
        // Stops once the chart holds at least that many rows. With a one-step budget the load is
        // then still running, so the test can act on it part way.
        while (w.reader().loading() && w.StripChart->RowCount() < rows)
            QCoreApplication::processEvents();
    }
    // The viewer, with the start file (if any) read.
    static frmvarnox& viewer()
    {
        // instance() creates the viewer if needed, which starts reading start_file when one is
        // set; waiting here means callers see the finished chart.
        frmvarnox& w = frmvarnox::instance();
        wait_for_load(w);
        return w;
    }
    QStringList diagram_entries(frmvarnox& w)
    {
        QStringList out;
        // Entry 0 is the separator line, so only diagram entries are listed, each as its text plus
        // "+" when checked or "-" when not, for example "Angular Signal+".
        w.mnuDiagramList.for_each([&out](int index, QAction* entry) {
            if (index > 0)
                out << entry->text() + (entry->isChecked() ? "+" : "-");
        });
        return out;
    }
};

TEST_F(Viewer, TheStartFileIsLoadedWhenTheWindowLoads)
{
    start_file = day_log(30);
    frmvarnox& w = viewer();
    // The second wait returns at once, since viewer() has already waited for the load to end.
    wait_for_load(w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), caption_prefix + " - " + start_file);
    EXPECT_EQ(w.log_path, start_file);
    EXPECT_FALSE(start_file.isEmpty());
    EXPECT_EQ(w.StripChart->RowCount(), 30);
    // Row 29 is the thirtieth record, so channel 0 holds 700 + 29 = 729; channel 1 reads 20
    // although each record stores 40.
    EXPECT_EQ(w.StripChart->ChannelValue(0, 29), 729);
    EXPECT_EQ(w.StripChart->ChannelValue(1, 29), 20);
    EXPECT_TRUE(w.Check_channel[0]->isVisibleTo(&w));
    EXPECT_TRUE(w.Check_channel[1]->isChecked());
    EXPECT_EQ(w.Check_channel[1]->text(), "Temp C");
    EXPECT_FALSE(w.Check_channel[2]->isVisibleTo(&w));
    EXPECT_EQ(diagram_entries(w), QStringList({"Angular Signal+"}));
    EXPECT_FALSE(w.mnuDiagramList[0]->isVisible());
    EXPECT_TRUE(w.mnuDiagram->menuAction()->isVisible());
    EXPECT_FALSE(w.Cancel->isVisible());
    EXPECT_TRUE(w.mnuload->isEnabled());
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::normal);
    EXPECT_TRUE(w.Timer_refresh_chart->isActive());
    // Textbox_text() keeps the stored text with CR LF. The widget shows it only after the event
    // loop runs, and without the trailing line break, as the next check shows.
    EXPECT_EQ(w.Textbox_text(), "01/03/2024  service visit \r\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Textbox->toPlainText(), "01/03/2024  service visit ");
    EXPECT_DOUBLE_EQ(w.StripChart->XAxisMax() - w.StripChart->XAxisMin(), 1.0);
}

TEST_F(Viewer, CancelStopsTheLoadAndRestoresTheMenus)
{
    frmvarnox& w = frmvarnox::instance();
    // Before any load the status bar reports the empty state.
    EXPECT_EQ(w.StatusBar_panel1->text(), "no logfile loaded");
    // A budget of one step makes the load advance a little on each event-loop pass, so the test
    // can catch it after 50 rows.
    w.set_load_budget(step_budget{1});
    dialogs.answer(day_log(200));
    w.mnuload->trigger();
    load_until_rows(w, 50);
    EXPECT_TRUE(w.Cancel->isVisible());
    EXPECT_FALSE(w.mnuload->isEnabled());
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::hourglass);
    // Cancel is handled between two steps: the load stops before its next line.
    w.Cancel->trigger();
    wait_for_load(w);
    EXPECT_EQ(w.StripChart->RowCount(), 50);
    EXPECT_FALSE(w.Cancel->isVisible());
    EXPECT_TRUE(w.mnuload->isEnabled());
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::normal);
    // After Cancel the abort request is cleared again, and the load reports cancelled rather than
    // finished.
    EXPECT_FALSE(w.reader().abort_load());
    EXPECT_EQ(w.reader().result(), load_result::cancelled);
    EXPECT_TRUE(loaded_log.last_rec_time.empty());  // the Load command starts repeat counting afresh
    // The next load reads the whole file.
    dialogs.answer(w.log_path);
    // loadfile() takes the same path as the menu command and reads the queued dialog answer.
    w.loadfile();
    wait_for_load(w);
    EXPECT_EQ(w.StripChart->RowCount(), 200);
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[1].file_name, w.log_path);  // the last name is offered again
    // The filter is one string of description and pattern pairs separated by '|': .xlg first, then
    // the older .log.
    EXPECT_EQ(dialogs.requests()[0].filter, "Varnox logfile (*.xlg)|*.xlg|Former logfile (*.log)|*.log");
}

TEST_F(Viewer, ClosingDuringALoadStopsItAndCloses)
{
    const QString path = day_log(200);
    // Runs once closing the window and once through the Exit command, each time on a new viewer
    // instance reading the same 200-record file.
    for (const bool by_exit : {false, true}) {
        frmvarnox& w = frmvarnox::instance();
        w.set_load_budget(step_budget{1});
        dialogs.answer(path);
        w.loadfile();
        load_until_rows(w, 20);
        ASSERT_TRUE(w.reader().loading());
        if (by_exit)
            w.quit->trigger();
        else
            w.close();
        // Closed at once; the rows read so far stay with the loaded log.
        EXPECT_FALSE(frmvarnox::is_loaded()) << by_exit;
        // The hour-10 entry recorded during the part of the load that ran is still in loaded_log
        // after the window has gone.
        EXPECT_EQ(loaded_log.hour_index[10], structure().size() + 33) << by_exit;
        // Deleting the closed window first means the next pass meets only a fresh instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();  // no step of the closed window runs
    }
}

TEST_F(Viewer, CancellingTheNoDateQuestionLeavesTheViewerAsItWas)
{
    frmvarnox& w = frmvarnox::instance();
    dialogs.answer(day_log(10));
    w.loadfile();
    wait_for_load(w);
    QCoreApplication::processEvents();
    // Records what the first load left, to compare after the refused second load.
    const QString title = w.windowTitle(), path = w.log_path, text = w.Textbox->toPlainText();
    const auto hours = loaded_log.hour_index;

    // This header-only file has no date in its name, so loading it raises the question; the Cancel
    // answer is queued before the load starts.
    dialogs.answer(write(structure(), "service.xlg"));
    boxes.answer(msg_result::cancel);
    w.loadfile();
    wait_for_load(w);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "notification");
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Filename does not contain a date string !\r\n"));
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(w.log_path, path);
    EXPECT_EQ(w.Textbox->toPlainText(), text);
    EXPECT_EQ(w.StripChart->RowCount(), 10);
    EXPECT_EQ(diagram_entries(w), QStringList({"Angular Signal+"}));
    // The hour index is compared whole, so any part of the second file that had been read would
    // show here.
    EXPECT_EQ(loaded_log.hour_index, hours);
    // The log date stays the one taken from the first file's name.
    EXPECT_EQ(loaded_log.log_date, march_1());
}

TEST_F(Viewer, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    frmvarnox& w = frmvarnox::instance();
    dialogs.answer(day_log(10));
    w.loadfile();
    wait_for_load(w);
    // This name in dir was never written, so opening it fails.
    dialogs.answer(dir.filePath("20240302Va_gone.xlg"));
    w.loadfile();
    wait_for_load(w);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains("cannot be opened")) << boxes.boxes()[0].text.toStdString();
    // The failure box offers only OK. Afterwards the load controls and the mouse pointer are back
    // to idle, and the first log stays shown.
    EXPECT_EQ(boxes.boxes()[0].buttons, msg_buttons::ok);
    EXPECT_TRUE(w.mnuload->isEnabled());
    EXPECT_FALSE(w.Cancel->isVisible());
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::normal);
    EXPECT_EQ(w.StripChart->RowCount(), 10);
    EXPECT_TRUE(w.log_path.endsWith("20240301Va_day.xlg"));
}

TEST_F(Viewer, ChannelBoxesShowAndHideTheirChannel)
{
    start_file = day_log(3);
    frmvarnox& w = viewer();
    // Unchecking a channel box hides only that channel on the chart; checking it again shows it.
    w.Check_channel[1]->setChecked(false);
    EXPECT_FALSE(w.StripChart->ChannelVisible(1));
    EXPECT_TRUE(w.StripChart->ChannelVisible(0));
    w.Check_channel[1]->setChecked(true);
    EXPECT_TRUE(w.StripChart->ChannelVisible(1));
}

TEST_F(Viewer, SimulationMenuSetsTheFactorForRecordsToCome)
{
    frmvarnox& w = frmvarnox::instance();
    // With no simulation chosen, the plain logging entry is the checked one.
    EXPECT_TRUE(w.DC_alm_log->isChecked());
    // Picking the same simulation entry twice turns it off again and re-checks the plain entry;
    // the menu title follows the state.
    w.DC_alm_down->trigger();
    EXPECT_EQ(loaded_log.dc_alarm_sim, dc_alarm_simulation::doubled);
    EXPECT_EQ(w.simulation->title(), "Simulation ON");
    EXPECT_FALSE(w.DC_alm_log->isChecked());
    w.DC_alm_down->trigger();
    EXPECT_EQ(loaded_log.dc_alarm_sim, dc_alarm_simulation::off);
    EXPECT_TRUE(w.DC_alm_log->isChecked());
    // The factor applies to records read afterwards, so the log is loaded only after halving has
    // been chosen.
    w.DC_alm_up->trigger();
    EXPECT_EQ(loaded_log.dc_alarm_sim, dc_alarm_simulation::halved);
    dialogs.answer(day_log(1));
    w.loadfile();
    wait_for_load(w);
    EXPECT_EQ(w.StripChart->ChannelValue(0, 0), 350);  // 700 halved
    w.DC_alm_log->trigger();
    EXPECT_EQ(loaded_log.dc_alarm_sim, dc_alarm_simulation::off);
    EXPECT_TRUE(w.DC_alm_log->isChecked());
    EXPECT_EQ(w.simulation->title(), "Simulation OFF");
}

// ---- picking a moment ----

TEST_F(Viewer, TimeBarsWrapTheirTopToZero)
{
    frmvarnox& w = frmvarnox::instance();
    // One case per time bar: the bar, its label and the value that wraps, which is 24 for hours
    // and 60 for minutes and seconds.
    struct bar_case {
        QScrollBar* bar;
        QLabel* label;
        int top;
    };
    for (const bar_case& c : {bar_case{w.VScroll_hour, w.Label_hour, 24}, bar_case{w.VScroll_min, w.Label_min, 60},
                              bar_case{w.VScroll_sec, w.Label_sec, 60}}) {
        EXPECT_EQ(c.label->text(), "00");
        // Single digits are padded to two, so 7 reads "07".
        c.bar->setValue(7);
        EXPECT_EQ(c.label->text(), "07");
        c.bar->setValue(c.top - 1);
        EXPECT_EQ(c.label->text(), QString::number(c.top - 1));
        // Reaching the top, for example 24 on the hour bar, puts the bar back to 0 and the label
        // to "00", while the bar's maximum stays at the top.
        c.bar->setValue(c.top);
        EXPECT_EQ(c.label->text(), "00");
        EXPECT_EQ(c.bar->value(), 0);
        EXPECT_EQ(c.bar->maximum(), c.top);
    }
}

TEST_F(Viewer, SearchShowsTheLogDatePlusTheLabelsTime)
{
    start_file = day_log(3);
    frmvarnox& w = viewer();
    w.VScroll_hour->setValue(7);
    w.VScroll_min->setValue(5);
    w.VScroll_sec->setValue(0);
    w.Command_go->click();
    // 7 h 5 min is 25500 s, and 25500 / 86400 = 0.2951388…, so the shown moment is the log date's
    // day number 45352 plus that fraction.
    EXPECT_DOUBLE_EQ(w.shown_moment(), 45352.29513888889);
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::normal);
}

TEST_F(Viewer, TheCursorShowsItsRowsMoment)
{
    start_file = day_log(120);
    frmvarnox& w = viewer();
    // Captures the trace lines written from here on.
    trace_capture traces;
    // Row 95 of day_log(120) is its 96th record, 95 s after 10:00:00.
    w.StripChart->setCursorIndex(95);  // 10:01:35
    emit w.StripChart->CursorMoved();
    EXPECT_DOUBLE_EQ(w.shown_moment(), at(10, 1, 35));
    EXPECT_EQ(w.Label_hour->text(), "10");
    EXPECT_EQ(w.Label_min->text(), "01");
    EXPECT_EQ(w.Label_sec->text(), "35");
    EXPECT_EQ(w.VScroll_hour->value(), 10);
    EXPECT_EQ(w.VScroll_min->value(), 1);
    EXPECT_EQ(w.VScroll_sec->value(), 35);
    // The trace line gives the row and then the moment: 36095 s / 86400 = 0.417766…, so it holds
    // 45352.4177….
    EXPECT_TRUE(traces.contains("cursor: 95 45352.4177"));
    // Search shows the same moment again.
    w.Command_go->click();
    EXPECT_DOUBLE_EQ(w.shown_moment(), at(10, 1, 35));
}

TEST_F(Viewer, TheCursorOfAnEmptyChartShowsNothing)
{
    frmvarnox& w = frmvarnox::instance();
    // With no rows, a cursor move leaves the moment at 0 and the labels at "00".
    emit w.StripChart->CursorMoved();
    EXPECT_EQ(w.shown_moment(), 0);
    EXPECT_EQ(w.Label_hour->text(), "00");
}

TEST_F(Viewer, ModeToggleInvertsTheViewMode)
{
    frmvarnox& w = frmvarnox::instance();
    // Each ModeToggle signal flips the view mode, so two of them bring it back.
    const bool before = w.StripChart->ViewMode();
    emit w.StripChart->ModeToggle();
    EXPECT_EQ(w.StripChart->ViewMode(), !before);
    emit w.StripChart->ModeToggle();
    EXPECT_EQ(w.StripChart->ViewMode(), before);
}

TEST_F(Viewer, ADiagramThatCannotBeShownIsNamedAndTheViewerCarriesOn)
{
    const QString path = day_log(30);
    start_file = path;
    frmvarnox& w = viewer();
    // Removing the log makes the diagram search fail on opening the file.
    ASSERT_TRUE(QFile::remove(path));  // the second pass cannot open the log again
    trace_capture traces;
    w.VScroll_hour->setValue(10);
    w.Command_go->click();
    // The failure is reported in the status bar and in the trace, led by the diagram's name; the
    // viewer stays loaded and the program does not end.
    EXPECT_TRUE(w.StatusBar_panel1->text().startsWith("Angular Signal not shown: the log cannot be opened"))
        << w.StatusBar_panel1->text().toStdString();
    EXPECT_TRUE(traces.contains("Angular Signal not shown: "));
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::normal);
    EXPECT_FALSE(program_ending());
    EXPECT_TRUE(frmvarnox::is_loaded());
    // An unchecked diagram is not looked for at all.
    w.mnuDiagramList[1]->trigger();
    w.StatusBar_panel1->clear();
    w.Command_go->click();
    EXPECT_EQ(w.StatusBar_panel1->text(), "");
}

TEST_F(Viewer, SearchFindsEachCheckedDiagramOfAGeneratedLog)
{
    // 600 seconds from 10:00 cover 10:00:00 to 10:09:59, so 10:03:21 lies inside the log.
    ASSERT_TRUE(start_generated_log(600));
    frmvarnox& w = viewer();
    ASSERT_EQ(diagram_entries(w), QStringList({"Angular Signal+", "Angular Acceleration+"}));
    trace_capture traces;
    w.VScroll_hour->setValue(10);
    w.VScroll_min->setValue(3);
    w.VScroll_sec->setValue(21);
    w.Command_go->click();
    EXPECT_DOUBLE_EQ(w.shown_moment(), at(10, 3, 21));
    // A search that draws every checked diagram ends with the status bar at 100 %.
    EXPECT_EQ(w.StatusBar_panel1->text(), "100 %");
    EXPECT_FALSE(traces.contains("not shown"));
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::normal);
    // Both diagrams reached the pictures: each record drawn traces its mean.
    EXPECT_EQ(traces.lines().filter("mittelwert: ").size(), 2) << traces.lines().join('|').toStdString();

    // The chart cursor shows its row's moment the same way.
    traces.clear();
    const int row = 3 * 60 + 22;  // 10:03:22
    // Row 202 is 180 + 22 seconds after the log's first record at 10:00:00.
    w.StripChart->setCursorIndex(row);
    emit w.StripChart->CursorMoved();
    EXPECT_DOUBLE_EQ(w.shown_moment(), at(10, 3, 22));
    EXPECT_EQ(traces.lines().filter("mittelwert: ").size(), 2) << traces.lines().join('|').toStdString();
}

TEST_F(Viewer, TheCommentBoxKeepsItsLast60000Characters)
{
    frmvarnox& w = frmvarnox::instance();
    loaded_log.log_date = march_1();
    // "01/03/2024 " is 11 characters and CR LF adds 2 more, so 59998 x's make a line of 60011.
    w.add_comment(QString(60010 - 12, QLatin1Char('x')));  // with "01/03/2024 " and CR LF
    ASSERT_EQ(w.Textbox_text().size(), 60011);
    // The box holds 60011 > 60000, so it is first cut to its last 60000 characters, then this line
    // of 59997 + 13 = 60010 is added, giving 120010.
    w.add_comment(QString(60010 - 13, QLatin1Char('y')));
    const QString before = w.Textbox_text();
    // 120010 > 60000 again, so the box becomes its last 60000 characters followed by the new line.
    w.add_comment("next");
    EXPECT_EQ(w.Textbox_text(), before.right(60000) + "01/03/2024 next\r\n");
}

TEST_F(Viewer, TheCommentBoxFollowsItsRuleOverManyComments)
{
    // However many comments a log holds, the box is what cutting it to its
    // last 60000 characters before every new line gives.
    frmvarnox& w = frmvarnox::instance();
    loaded_log.log_date = march_1();
    QString expected;
    for (int i = 0; i < 4000; ++i) {
        // Lengths run from 1 to 700 and letters cycle from a to z, so over 4000 comments the box
        // crosses the 60000 limit many times.
        const QString comment(1 + (i * 37) % 700, QChar(u'a' + i % 26));
        if (expected.size() > 60000)
            expected = expected.right(60000);
        expected += "01/03/2024 " + comment + "\r\n";
        w.add_comment(comment);
        // The box is compared on every 97th comment and after the last one.
        if (i % 97 == 0 || i == 3999) {
            ASSERT_EQ(w.Textbox_text(), expected) << i;
        }
    }
}

TEST_F(Viewer, AMomentShownDuringALoadLeavesTheLoadsHourglass)
{
    frmvarnox& w = frmvarnox::instance();
    w.set_load_budget(step_budget{1});
    dialogs.answer(day_log(200));
    w.loadfile();
    load_until_rows(w, 50);
    w.VScroll_hour->setValue(10);
    w.Command_go->click();
    // A search during the load leaves the hourglass on while the load still runs; the pointer
    // returns to normal only when the load ends.
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::hourglass);
    wait_for_load(w);
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::normal);
    EXPECT_EQ(w.StripChart->RowCount(), 200);
}

TEST_F(Viewer, FillMenuAddsTheTwoDiagramsChecked)
{
    frmvarnox& w = frmvarnox::instance();
    // Emptying and refilling the menu gives the two default entries, both checked, with entry 0
    // still the hidden separator.
    w.EmptyMenu();
    w.FillMenu();
    EXPECT_EQ(diagram_entries(w), QStringList({"Angular signal+", "Angular speed+"}));
    EXPECT_FALSE(w.mnuDiagramList[0]->isVisible());
}

// ---- menus ----

TEST_F(Viewer, MenuCaptions)
{
    frmvarnox& w = frmvarnox::instance();
    QStringList top;
    for (QAction* a : w.menuBar()->actions())
        top << a->text();
    // The top-level order and the accelerator marks are checked exactly, including the blank in "&
    // Parameter".
    EXPECT_EQ(top,
              QStringList({"&File", "& Parameter", "&Polardiagram", "&Cancel", "&Setup", "&Simulation OFF", "&About"}));
    QStringList entries;
    for (QAction* a : w.file->actions())
        entries << a->text();
    EXPECT_EQ(entries, QStringList({"&Load Varnox/Jilo logfile", "&Print XY graph", "&Snapshot XY graph", "E&xit"}));
    // Entry 0 of the diagram menu is a separator line, nothing to click.
    EXPECT_TRUE(w.mnuDiagramList[0]->isSeparator());
    EXPECT_EQ(w.mnuDiagramList[0]->text(), "-");
    EXPECT_EQ(w.setup_diagram->text(), "Setup diagrams");
    EXPECT_EQ(w.setup_zyl_range->text(), "Setup cylinder range");
    EXPECT_EQ(w.Frame_seltime->title(), "Select time");
    EXPECT_EQ(w.Command_go->text(), "Search");
}

TEST_F(Viewer, AboutAndSoftwareInfoShowModal)
{
    frmvarnox& w = frmvarnox::instance();
    QStringList shown;
    // The hook records each modal window's class name and unloads that window.
    form::set_modal_hook([&shown](form& f) {
        shown << f.metaObject()->className();
        f.unload();
    });
    w.about->trigger();
    // Double-clicking Label1 opens the software info window, the second name recorded.
    QTest::mouseDClick(w.Label1, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList({"frmSplash", "Frmlog"}));
}

TEST_F(Viewer, DialogMenusOpenTheirModalWindows)
{
    frmvarnox& w = frmvarnox::instance();
    QStringList shown;
    form::set_modal_hook([&](form& f) { shown << QString::fromLatin1(f.metaObject()->className()); });
    w.parameter->trigger();
    w.setup_diagram->trigger();
    w.setup_zyl_range->trigger();
    // The hook is cleared before the checks; TearDown clears it as well.
    form::set_modal_hook({});
    EXPECT_EQ(shown, QStringList({"frmParam", "frmSetupdiagrams", "frmcylsetup"}));
}

// ---- print and snapshot ----

struct chart_colours {
    // The eight chart colours read by colours_of; the defaulted == compares all of them to check
    // that printing leaves them as they were.
    std::uint32_t back, grid_back, xlabel, ylabel, xminor, yminor, xmajor, ymajor;
    bool operator==(const chart_colours&) const = default;
};

// Reads the colours in the same order as the fields of chart_colours.
chart_colours colours_of(const iStripChartX& c)
{
    return {c.BackGroundColor(),     c.GridBackGroundColor(), c.XAxisLabelFontColor(), c.YAxisLabelFontColor(),
            c.XAxisTickMinorColor(), c.YAxisTickMinorColor(), c.XAxisTickMajorColor(), c.YAxisTickMajorColor()};
}

TEST_F(Viewer, PrintingWritesThePageAndRestoresTheColours)
{
    start_file = day_log(60);
    frmvarnox& w = viewer();
    iStripChartX& chart = *w.StripChart;
    // These colours differ from the chart's defaults, so a print that restored defaults instead of
    // the previous values would not compare equal.
    chart.setBackGroundColor(0x123456);
    chart.setGridBackGroundColor(0x654321);
    chart.setXAxisTickMajorColor(0x00FF00);
    const chart_colours before = colours_of(chart);
    const QString pdf = dir.filePath("chart.pdf");
    // The print goes to this file, so the test can read the output back.
    iStripChartX::set_print_file_override(pdf);
    w.print->trigger();
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.read(5).startsWith("%PDF"));
    EXPECT_TRUE(colours_of(chart) == before);
    // The print setup holds orientation 1 and margins of 0.5 and adds no comment lines; a
    // successful print shows no message box.
    EXPECT_EQ(chart.PrinterOrientation(), 1);
    EXPECT_EQ(chart.PrinterMarginLeft(), 0.5);
    EXPECT_EQ(chart.PrinterMarginBottom(), 0.5);
    EXPECT_TRUE(chart.PrinterCommentLines().isEmpty());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Viewer, APrintThatCannotStartSaysSoAndRestoresTheColours)
{
    frmvarnox& w = frmvarnox::instance();
    w.StripChart->setBackGroundColor(0xABCDEF);
    const chart_colours before = colours_of(*w.StripChart);
    // This folder does not exist, so the print cannot start.
    iStripChartX::set_print_file_override(dir.filePath("no/such/folder/chart.pdf"));
    w.print->trigger();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "notification");
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("The chart could not be printed"))
        << boxes.boxes()[0].text.toStdString();
    EXPECT_TRUE(colours_of(*w.StripChart) == before);
}

TEST_F(Viewer, SnapshotWritesTheChartAsJpegAndKeepsTheLog)
{
    start_file = day_log(60);
    frmvarnox& w = viewer();
    // The fixed window size gives the chart known dimensions, and the written image must match the
    // chart widget's size.
    w.resize(900, 600);
    const QString jpg = dir.filePath("chart.jpg");
    dialogs.answer(jpg);
    w.snapshot->trigger();
    const QImage picture(jpg);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), w.StripChart->size());
    ASSERT_EQ(dialogs.requests().size(), 1u);
    const file_dialog_request& r = dialogs.requests()[0];
    EXPECT_EQ(r.kind, file_dialog_request::save);
    EXPECT_EQ(r.filter, "Picture (*.jpg)|*.jpg");
    // The save dialog opens with no name, in the program's folder, filtered to .jpg.
    EXPECT_EQ(r.file_name, "");
    EXPECT_EQ(r.initial_folder, QCoreApplication::applicationDirPath());
    EXPECT_EQ(w.log_path, start_file);
    // Cancelled: nothing written, nothing said.
    w.snapshot->trigger();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(w.log_path, start_file);
}

TEST_F(Viewer, ASnapshotThatCannotBeWrittenSaysSoWithThePath)
{
    frmvarnox& w = frmvarnox::instance();
    // This folder does not exist, so writing fails and the box must name the full path.
    const QString jpg = dir.filePath("no/such/folder/chart.jpg");
    dialogs.answer(jpg);
    w.snapshot->trigger();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "notification");
    EXPECT_TRUE(boxes.boxes()[0].text.contains(jpg));
}

// ---- layout ----

TEST_F(Viewer, ResizeKeepsTheCommentBoxLeftOfTheSelectTimeFrame)
{
    start_file = day_log(3);
    frmvarnox& w = viewer();
    // Three window sizes, one larger and one smaller than the first, each checked after the event
    // loop has applied it.
    for (const QSize size : {QSize(939, 599), QSize(1200, 900), QSize(700, 500)}) {
        w.resize(size);
        QCoreApplication::processEvents();
        const QRect box = w.Textbox->geometry(), frame = w.Frame_seltime->geometry(), chart = w.StripChart->geometry();
        // The comment box ends left of the Select time frame at every size.
        EXPECT_LT(box.right(), frame.left()) << size.width();
        // Twips kept exact, pixels rounded: chart height + 2 x its top, the frame 100 twips higher.
        EXPECT_NEAR(box.top(), chart.height() + 16, 1) << size.width();
        // At 15 twips per pixel, 100 twips is about 6.7 px, checked to within one pixel.
        EXPECT_NEAR(frame.top(), box.top() - 100.0 / 15, 1) << size.width();
        // The channel frame keeps the chart's height, and the chart never reaches past the client
        // area.
        EXPECT_EQ(w.Frame_channel->height(), chart.height()) << size.width();
        EXPECT_LE(chart.right(), w.client()->width()) << size.width();
    }
    // Too small for the chart: the sizes that would be negative stay as they were.
    w.resize(60, 40);
    QCoreApplication::processEvents();
    EXPECT_GE(w.StripChart->height(), 0);
    EXPECT_GE(w.StripChart->width(), 0);
    EXPECT_GE(w.Textbox->width(), 0);
}

// ---- settings ----

TEST_F(Viewer, SettingsAreReadAndRepairedAtEachLoad)
{
    // Each case lists the keys written before the viewer opens, the values varnox_setup should
    // then hold, and what zyl_speed_range and scale_polar_a read back afterwards.
    struct settings_case {
        std::vector<std::pair<const char*, const char*>> stored;
        std::int16_t speedbar_mode, zyl_speed_range;
        double scale_a, scale_t;
        QString zyl_after, a_after;
    };
    // Missing keys give 0, 1, 999 and 999. speedbar_mode 99999 gives 0 while -3 is kept.
    // zyl_speed_range keeps 7 and 20, but 0 and 25 become 1. scale_polar_a keeps 0.03 and 2.5, but
    // 0 and "abc" become 999, and " .03" reads as 0.03.
    const std::vector<settings_case> cases = {
        // The settings file gives values back without their leading blank.
        {{}, 0, 1, 999, 999, "1", "999"},
        {{{"speedbar_mode", " 1"}, {"zyl_speed_range", " 7"}, {"scale_polar_a", " 0.03"}, {"scale_polar_t", " .03"}},
         1,
         7,
         0.03,
         0.03,
         "7",
         "0.03"},
        {{{"speedbar_mode", "99999"}, {"zyl_speed_range", "25"}, {"scale_polar_a", "0"}}, 0, 1, 999, 999, "1", "999"},
        {{{"speedbar_mode", "-3"}, {"zyl_speed_range", "0"}, {"scale_polar_a", "abc"}}, -3, 1, 999, 999, "1", "999"},
        {{{"zyl_speed_range", "20"}, {"scale_polar_a", "2.5"}}, 0, 20, 2.5, 999, "20", "2.5"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const settings_case& c = cases[i];
        // Each case starts from a settings file that holds only its own keys.
        QFile::remove(dir.filePath("Lumetrix.ini"));
        for (const auto& [key, value] : c.stored)
            write_ini(QString::fromLatin1(key), QString::fromLatin1(value));
        // Creating the viewer is what reads and repairs the settings.
        frmvarnox& w = frmvarnox::instance();
        EXPECT_EQ(varnox_setup.speedbar_mode, c.speedbar_mode) << i;
        EXPECT_EQ(varnox_setup.zyl_speed_range, c.zyl_speed_range) << i;
        EXPECT_DOUBLE_EQ(varnox_setup.scale_polar_a, c.scale_a) << i;
        EXPECT_DOUBLE_EQ(varnox_setup.scale_polar_t, c.scale_t) << i;
        EXPECT_EQ(read_ini("zyl_speed_range"), c.zyl_after) << i;
        EXPECT_EQ(read_ini("scale_polar_a"), c.a_after) << i;
        // The viewer is unloaded and deleted, so the next case creates a new one that reads the
        // file again.
        w.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(read_ini("speedbar_mode"), "");  // read, never repaired
    frmvarnox& w = frmvarnox::instance();
    varnox_setup.speedbar_mode = 1;
    // var_save writes the values back with a blank after '=', including scale_polar_t, which no
    // case stored.
    w.var_save();
    QFile ini(dir.filePath("Lumetrix.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_TRUE(text.contains("speedbar_mode= 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("scale_polar_t= 999")) << text.toStdString();
}

// ---- status window ----

TEST_F(Viewer, StatusWindowCopiesWhatTheCommentBoxShows)
{
    start_file = day_log(3);
    frmvarnox& w = viewer();
    QCoreApplication::processEvents();
    // Double-clicking the comment box opens the status window with the box's current text.
    QTest::mouseDClick(w.Textbox->viewport(), Qt::LeftButton);
    ASSERT_TRUE(frmstatustext::is_loaded());
    frmstatustext& s = frmstatustext::instance();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.windowTitle(), "Status window");
    EXPECT_EQ(s.Text_status->toPlainText(), "01/03/2024  service visit ");
    EXPECT_TRUE(s.Text_status->isReadOnly());
    // Refresh copies the box again, with lines separated by a plain line break instead of CR LF.
    w.add_comment("later");
    QCoreApplication::processEvents();
    s.Cmdrefresh->click();
    EXPECT_EQ(s.Text_status->toPlainText(), "01/03/2024  service visit \n01/03/2024 later");
    // With the viewer closed Refresh keeps the text and opens no viewer.
    w.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.Cmdrefresh->click();
    EXPECT_FALSE(frmvarnox::is_loaded());
    EXPECT_EQ(s.Text_status->toPlainText(), "01/03/2024  service visit \n01/03/2024 later");
    s.Cmdclose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmstatustext::is_loaded());
    // Opened with no viewer: empty, and still no viewer.
    frmstatustext::instance();
    EXPECT_EQ(frmstatustext::instance().Text_status->toPlainText(), "");
    EXPECT_FALSE(frmvarnox::is_loaded());
}

// ---- load progress and refused loads ----

TEST_F(Viewer, AFinishedLoadReadsAHundredPercent)
{
    // Starting at second 0, the 600-second log runs from 00:00:00 to 00:09:59.
    ASSERT_TRUE(start_generated_log(600, 0));
    frmvarnox& w = viewer();
    EXPECT_EQ(w.StatusBar_panel1->text(), "100 %");
}

TEST_F(Viewer, AFileThatIsNoVarnoxLogSaysWhereTheReadingEnded)
{
    QByteArray junk;
    // 40000 bytes from a fixed sequence, each in the range 1 to 251, so none is zero and every run
    // reads the same file.
    for (int i = 0; i < 40000; ++i)
        junk += char((i * 7919) % 251 + 1);
    start_file = write(junk, "20240301Va_binary.xlg");
    frmvarnox& w = viewer();
    const QString text = w.StatusBar_panel1->text();
    // The status bar names the byte where reading stopped and says the file is not a Varnox log.
    EXPECT_TRUE(text.startsWith("log read only up to byte ")) << text.toStdString();
    EXPECT_TRUE(text.contains("not a Varnox log")) << text.toStdString();
}

TEST_F(Viewer, NoLoadStartsInsideAnother)
{
    frmvarnox& w = frmvarnox::instance();
    w.set_load_budget(step_budget{1});
    dialogs.answer(day_log(200));
    // This second answer stays unused, because the second Load is refused before it asks for a
    // file.
    dialogs.answer(day_log(10, "20240302Va_other.xlg"));
    trace_capture traces;
    w.mnuload->trigger();
    load_until_rows(w, 50);
    // As if a Load command had been queued before the menu greyed out.
    w.mnuload_Click();
    wait_for_load(w);
    EXPECT_EQ(dialogs.requests().size(), 1u);  // the second Load asked for no file
    EXPECT_TRUE(traces.contains("a log is loading: Load refused"));
    EXPECT_EQ(w.StripChart->RowCount(), 200);
    EXPECT_TRUE(w.log_path.endsWith("20240301Va_day.xlg"));
    // Counting the "hour : 10 " trace lines shows hour 10 was indexed once, so the 200-record file
    // was read only once.
    int hour_10 = 0;
    for (const QString& line : traces.lines())
        hour_10 += line.startsWith("hour : 10 ");
    EXPECT_EQ(hour_10, 1);
}

TEST_F(Viewer, AFileThatDrawsNoRecordSaysSoOnce)
{
    frmvarnox& w = frmvarnox::instance();
    std::size_t seen = 0;
    // An empty file and a file with only the header both draw no record.
    for (const QByteArray& bytes : {QByteArray(), structure()}) {
        dialogs.answer(write(bytes, "20240301Va_empty.xlg"));
        w.loadfile();
        wait_for_load(w);
        // Each of the two loads adds exactly one box, which names the file and offers only OK.
        ASSERT_EQ(boxes.boxes().size(), seen + 1);
        const auto& box = boxes.boxes()[seen++];
        EXPECT_EQ(box.title, "notification");
        EXPECT_EQ(box.buttons, msg_buttons::ok);
        EXPECT_TRUE(box.text.contains("20240301Va_empty.xlg")) << box.text.toStdString();
        EXPECT_TRUE(w.StatusBar_panel1->text().startsWith("no record drawn"))
            << w.StatusBar_panel1->text().toStdString();
        EXPECT_TRUE(w.mnuload->isEnabled());
    }
    // A log with rows says nothing and ends at 100 %.
    dialogs.answer(day_log(5));
    w.loadfile();
    wait_for_load(w);
    EXPECT_EQ(boxes.boxes().size(), seen);
    EXPECT_EQ(w.StatusBar_panel1->text(), "100 %");
}

TEST_F(Viewer, SnapshotAddsJpgToANameWithoutExtension)
{
    start_file = day_log(10);
    frmvarnox& w = viewer();
    // The name has no extension, so the snapshot is written as chart.jpg and no file named plain
    // chart appears.
    dialogs.answer(dir.filePath("chart"));
    w.snapshot->trigger();
    EXPECT_FALSE(QImage(dir.filePath("chart.jpg")).isNull());
    EXPECT_FALSE(QFile::exists(dir.filePath("chart")));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Viewer, TheProgramNameStaysClearOfTheChannelBoxesInASmallWindow)
{
    ASSERT_TRUE(start_generated_log(60, 0));
    frmvarnox& w = viewer();
    // Three window sizes, the smallest 500 x 350, each applied through the event loop before
    // checking.
    for (const QSize size : {QSize(500, 350), QSize(939, 650), QSize(700, 420)}) {
        w.resize(size);
        QCoreApplication::processEvents();
        int shown = 0;
        for (QCheckBox* box : w.Check_channel)
            if (box->isVisibleTo(&w)) {
                ++shown;
                EXPECT_FALSE(box->geometry().intersects(w.Label1->geometry()))
                    << size.width() << " x " << size.height() << ": " << box->text().toStdString();
            }
        EXPECT_EQ(shown, varnox_test::linear_channel_count);
    }
}

TEST_F(Viewer, CursorLabelsRoundToTheNearestSecond)
{
    // Four records of one time text lie 0.2 s apart: the fourth at 10:00:00.6.
    start_file = write(structure()
                           + lines({"<DATA>", "<REC1>10:00:00 1 2</REC1>", "<REC1>10:00:00 1 2</REC1>",
                                    "<REC1>10:00:00 1 2</REC1>", "<REC1>10:00:00 1 2</REC1>", "</DATA>"}),
                       "20240301Va_repeats.xlg");
    frmvarnox& w = viewer();
    ASSERT_EQ(w.StripChart->RowCount(), 4);
    // Row 2 lies at 10:00:00.4 and rounds down to "00"; row 3 lies at 10:00:00.6 and rounds up to
    // "01". The seconds bar follows the label.
    for (const auto& [row, second] : {std::pair{2, "00"}, std::pair{3, "01"}}) {
        w.StripChart->setCursorIndex(row);
        emit w.StripChart->CursorMoved();
        EXPECT_EQ(w.Label_sec->text(), second) << row;
        EXPECT_EQ(w.VScroll_sec->value(), QString(second).toInt()) << row;
    }
}

TEST_F(Viewer, AMomentOfAnotherDayDrawsNoDiagram)
{
    ASSERT_TRUE(start_generated_log(120));
    frmvarnox& w = viewer();
    trace_capture traces;
    // Moments count in days, so adding 1 gives the same time on the next day, for which the log
    // has no record.
    w.display_polar_data(at(10, 1, 0) + 1);  // the next day, same time
    EXPECT_EQ(traces.lines().filter("mittelwert: ").size(), 0);
    EXPECT_FALSE(traces.contains("not shown"));
    // The picture windows still show, and no "not shown" message is made for the missing day.
    EXPECT_TRUE(frmdetailedpic::instance().isVisible());  // the windows show, without a diagram
    w.display_polar_data(at(10, 1, 0));
    // The same time on the log's own day draws both diagrams.
    EXPECT_EQ(traces.lines().filter("mittelwert: ").size(), 2);
}

TEST_F(Viewer, PictureWindowsStandBesideTheViewerAndKeepWhereTheyWereMoved)
{
    // A fixed 2560 x 1440 screen makes the placement checks the same on any machine; the override
    // is reset at the end of the test.
    set_screen_size_override(QSize(2560, 1440));
    ASSERT_TRUE(start_generated_log(120));
    frmvarnox& w = viewer();
    // The viewer at the top-left corner leaves room beside it for the pictures.
    w.move(0, 0);
    w.display_polar_data(at(10, 1, 0));
    const QRect screen(0, 0, 2560, 1440);
    // Each of the three picture windows must fit on the screen and overlap neither the viewer nor
    // the other two.
    QWidget* pictures[] = {&frmdetailedpic::instance(), &frmbarpic::instance(), &Frmbarpic2::instance()};
    for (QWidget* p : pictures) {
        EXPECT_TRUE(screen.contains(p->frameGeometry())) << p->windowTitle().toStdString();
        EXPECT_FALSE(p->frameGeometry().intersects(w.frameGeometry())) << p->windowTitle().toStdString();
        for (QWidget* other : pictures)
            if (other != p) {
                EXPECT_FALSE(p->frameGeometry().intersects(other->frameGeometry()));
            }
    }
    // Moved by the user, closed, shown again: back where the user put it.
    frmdetailedpic::instance().move(1500, 900);
    w.display_polar_data(at(10, 1, 5));
    polar_windows_unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Shown again after being unloaded, the detailed picture opens at the position it was moved
    // to, not at a newly computed place.
    w.display_polar_data(at(10, 1, 10));
    EXPECT_EQ(frmdetailedpic::instance().frameGeometry().topLeft(), QPoint(1500, 900));
    set_screen_size_override(std::nullopt);
}

// The keyboard alone gets round to the chart: the comment box passes Tab on.
TEST_F(Viewer, TabFromTheCommentBoxReachesTheChart)
{
    start_file = day_log(30);
    frmvarnox& w = viewer();
    wait_for_load(w);
    // Keyboard focus needs the viewer to be the active window.
    QApplication::setActiveWindow(&w);
    w.Textbox->setFocus();
    ASSERT_TRUE(w.Textbox->hasFocus());
    bool reached = false;
    // At most 200 presses, so a Tab chain that never reaches the chart fails instead of looping;
    // each press goes to whatever widget holds focus now.
    for (int i = 0; i < 200 && !reached; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = w.StripChart->hasFocus();
    }
    EXPECT_TRUE(reached);
}

}  // namespace
