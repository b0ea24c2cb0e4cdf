// The viewer's load path: start file, Load command, Cancel and closing
// during a load, refused loads.
#include "varnox_fixture.h"

#include "app/app_state.h"
#include "instruments/iStripChartX.h"
#include "platform/event_loop.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "varnox/forms/frmvarnox.h"
#include "varnox/varnox_state.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace varnox_test;

namespace {

class Viewer : public ::testing::Test {
protected:
    QTemporaryDir dir;
    scripted_message_boxes boxes;
    scripted_file_dialogs dialogs;

    void SetUp() override
    {
        set_date_order_override(date_order::day_first);
        start_file.clear();
        reset_varnox_state();
    }
    void TearDown() override
    {
        set_do_events_hook({});
        frmvarnox::unload_if_loaded();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        start_file.clear();
        set_date_order_override(std::nullopt);
    }
    QString write(const QByteArray& bytes, const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    QString day_log(int records, const QString& name = QStringLiteral("20240301Va_day.xlg"))
    {
        QByteArray log = structure() + "<DATA>\r\n<!-- service visit -->\r\n";
        for (int s = 0; s < records; ++s)
            log += QStringLiteral("<REC1>10:%1:%2 %3 40</REC1>\r\n")
                       .arg(s / 60, 2, 10, QLatin1Char('0'))
                       .arg(s % 60, 2, 10, QLatin1Char('0'))
                       .arg(700 + s)
                       .toLatin1();
        return write(log + "</DATA>\r\n", name);
    }
    QStringList diagram_entries(frmvarnox& w)
    {
        QStringList out;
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
    frmvarnox& w = frmvarnox::instance();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), caption_prefix + " - " + start_file);
    EXPECT_EQ(w.log_path, start_file);
    EXPECT_FALSE(start_file.isEmpty());
    EXPECT_EQ(w.StripChart->RowCount(), 30);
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
    EXPECT_EQ(w.Textbox_text(), "01/03/2024  service visit \r\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Textbox->toPlainText(), "01/03/2024  service visit ");
    EXPECT_DOUBLE_EQ(w.StripChart->XAxisMax() - w.StripChart->XAxisMin(), 1.0);
}

TEST_F(Viewer, CancelStopsTheLoadAndRestoresTheMenus)
{
    frmvarnox& w = frmvarnox::instance();
    EXPECT_EQ(w.StatusBar_panel1->text(), "no logfile loaded");
    w.reader().pacer().set_interval(0);
    dialogs.answer(day_log(200));
    bool seen_loading = false;
    set_do_events_hook([&] {
        if (w.StripChart->RowCount() == 50) {
            seen_loading = w.Cancel->isVisible() && !w.mnuload->isEnabled() &&
                           w.current_mouse_pointer() == mouse_pointer::hourglass;
            w.Cancel->trigger();
        }
    });
    w.mnuload->trigger();
    set_do_events_hook({});
    EXPECT_TRUE(seen_loading);
    EXPECT_EQ(w.StripChart->RowCount(), 50);
    EXPECT_FALSE(w.Cancel->isVisible());
    EXPECT_TRUE(w.mnuload->isEnabled());
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::normal);
    EXPECT_EQ(loaded_log.abort_load, 0);
    EXPECT_TRUE(loaded_log.last_rec_time.empty());  // the Load command starts repeat counting afresh
    // The next load reads the whole file.
    dialogs.answer(w.log_path);
    w.loadfile();
    EXPECT_EQ(w.StripChart->RowCount(), 200);
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[1].file_name, w.log_path);  // the last name is offered again
    EXPECT_EQ(dialogs.requests()[0].filter, "Varnox logfile (*.xlg)|*.xlg|Former logfile (*.log)|*.log");
}

TEST_F(Viewer, ClosingDuringALoadStopsItAndThenCloses)
{
    const QString path = day_log(200);
    for (const bool by_exit : {false, true}) {
        frmvarnox& w = frmvarnox::instance();
        w.reader().pacer().set_interval(0);
        dialogs.answer(path);
        int rows_at_close = -1;
        set_do_events_hook([&] {
            if (rows_at_close < 0 && w.StripChart->RowCount() == 20) {
                rows_at_close = 20;
                if (by_exit)
                    w.quit->trigger();
                else
                    w.close();
                // Still there: the load has to come back first.
                EXPECT_TRUE(frmvarnox::is_loaded());
            }
        });
        w.loadfile();
        set_do_events_hook({});
        EXPECT_EQ(rows_at_close, 20) << by_exit;
        EXPECT_FALSE(frmvarnox::is_loaded()) << by_exit;
        EXPECT_EQ(loaded_log.abort_load, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Viewer, CancellingTheNoDateQuestionLeavesTheViewerAsItWas)
{
    frmvarnox& w = frmvarnox::instance();
    dialogs.answer(day_log(10));
    w.loadfile();
    QCoreApplication::processEvents();
    const QString title = w.windowTitle(), path = w.log_path, text = w.Textbox->toPlainText();
    const auto hours = loaded_log.hour_index;

    dialogs.answer(write(structure(), "service.xlg"));
    boxes.answer(msg_result::cancel);
    w.loadfile();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "notification");
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Filename does not contain a date string !\r\n"));
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(w.log_path, path);
    EXPECT_EQ(w.Textbox->toPlainText(), text);
    EXPECT_EQ(w.StripChart->RowCount(), 10);
    EXPECT_EQ(diagram_entries(w), QStringList({"Angular Signal+"}));
    EXPECT_EQ(loaded_log.hour_index, hours);
    EXPECT_EQ(loaded_log.log_date, march_1());
}

TEST_F(Viewer, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    frmvarnox& w = frmvarnox::instance();
    dialogs.answer(day_log(10));
    w.loadfile();
    dialogs.answer(dir.filePath("20240302Va_gone.xlg"));
    w.loadfile();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains("cannot be opened")) << boxes.boxes()[0].text.toStdString();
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
    frmvarnox& w = frmvarnox::instance();
    w.Check_channel[1]->setChecked(false);
    EXPECT_FALSE(w.StripChart->ChannelVisible(1));
    EXPECT_TRUE(w.StripChart->ChannelVisible(0));
    w.Check_channel[1]->setChecked(true);
    EXPECT_TRUE(w.StripChart->ChannelVisible(1));
}

TEST_F(Viewer, SimulationMenuSetsTheFactorForRecordsToCome)
{
    frmvarnox& w = frmvarnox::instance();
    EXPECT_TRUE(w.DC_alm_log->isChecked());
    w.DC_alm_down->trigger();
    EXPECT_EQ(loaded_log.dc_alarm_sim, 1);
    EXPECT_EQ(w.simulation->title(), "Simulation ON");
    EXPECT_FALSE(w.DC_alm_log->isChecked());
    w.DC_alm_down->trigger();
    EXPECT_EQ(loaded_log.dc_alarm_sim, 0);
    EXPECT_TRUE(w.DC_alm_log->isChecked());
    w.DC_alm_up->trigger();
    EXPECT_EQ(loaded_log.dc_alarm_sim, 2);
    dialogs.answer(day_log(1));
    w.loadfile();
    EXPECT_EQ(w.StripChart->ChannelValue(0, 0), 350);  // 700 halved
    w.DC_alm_log->trigger();
    EXPECT_EQ(loaded_log.dc_alarm_sim, 0);
    EXPECT_TRUE(w.DC_alm_log->isChecked());
    EXPECT_EQ(w.simulation->title(), "Simulation OFF");
}

}  // namespace
