/*
 * Tests the launcher window mainfrm as started from a command line: with no file, with a dated log
 * name, with unmatched and undated names, and through its menus and buttons. The fixture sets
 * command_line before mainfrm::instance() loads the launcher, which then either stays or opens a
 * viewer and unloads itself. scripted_message_boxes records each box and supplies its answer, and
 * the end-program hook counts ends instead of ending the process. The current folder is a
 * temporary folder holding an empty log for each system, for the bare-name case. TearDown unloads
 * every window so no loaded singleton carries over to the next test.
 */
#include "app/app_state.h"
#include "app/forms/frmSplash.h"
#include "launcher/forms/frmreginfo.h"
#include "launcher/forms/mainfrm.h"
#include "launcher/registration.h"
#include "memory_file_types.h"
#include "modbus/forms/frmVarnox_TCP.h"
#include "platform/debug_trace.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "sensorlogs/forms/FrmOMD.h"
#include "support/program_state.h"
#include "sensorlogs/forms/FrmZentor.h"
#include "varnox/forms/frmvarnox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumetrix;

namespace {

// Unloads each window that is loaded, then runs the deferred deletions so the next instance() call
// builds a fresh one.
void unload_all()
{
    mainfrm::unload_if_loaded();
    frmvarnox::unload_if_loaded();
    FrmOMD::unload_if_loaded();
    FrmZentor::unload_if_loaded();
    frmVarnox_TCP::unload_if_loaded();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Launcher : public fresh_state {
protected:
    void SetUp() override
    {
        fresh_state::SetUp();
        // A fixed 1920 x 1080 screen stays above the Zentor viewer's minimum of 1272 x 792 pixels,
        // so its load handler shows no screen warning.
        set_screen_size_override(QSize(1920, 1080));
        // Ending the program only counts here, so a test can check how many times it was asked to
        // end.
        set_end_program_hook([this] { ++ended; });
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        for (const char* name : {"20240301Va_u1.xlg", "20240301Ru_u1.rlg", "20240301ZE_u1.zlg"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            // The files are opened only to create them empty; the viewers' titles and load paths
            // are what is checked.
            f.open(QIODevice::WriteOnly);
        }
    }
    void TearDown() override
    {
        unload_all();
        QDir::setCurrent(previous);
        fresh_state::TearDown();
    }

    mainfrm& start(const QString& line)
    {
        // command_line has to be in place before instance() loads the launcher, because loading
        // reads it.
        command_line = line;
        return mainfrm::instance();
    }

    QTemporaryDir dir;
    QString previous;
    scripted_message_boxes boxes;
    int ended = 0;
};

}  // namespace

TEST_F(Launcher, WithoutAFileTheLauncherStaysWithItsMenusAndButtons)
{
    // Both start at 7, so the checks below show that loading sets them to 0 and 1000.
    reg_base = 7;
    reg_base_RU = 7;
    trace_capture traces;
    mainfrm& m = start(QString());
    ASSERT_TRUE(mainfrm::is_loaded());
    EXPECT_EQ(m.windowTitle(), QStringLiteral(" Lumetrix Pro  V1.52 "));
    EXPECT_EQ(reg_base, 0);
    EXPECT_EQ(reg_base_RU, 1000);
    EXPECT_EQ(traces.lines(), QStringList{QString()});

    QStringList menus;
    for (QAction* a : m.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&System", "&Modbus TCP", "&About"}));
    auto captions = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            out << a->text();
        return out;
    };
    EXPECT_EQ(captions(m.file),
              (QStringList{"Start Varnox section", "Start Rudlex section", "Start Zentor section", "E&xit"}));
    EXPECT_EQ(captions(m.setup_LX),
              (QStringList{"|--------- Registration Readme ---------|", "Register xlg logfiles for Lumetrix",
                           "Register rlg logfiles for Lumetrix", "Register zlg logfiles for Lumetrix",
                           "Delete registrations for Lumetrix"}));
    EXPECT_EQ(captions(m.Modbus), QStringList{"&Start Modbus TCP Server"});

    EXPECT_EQ(m.Cmd_varnox->text(), QStringLiteral("Start Varnox section"));
    // Positions are in pixels and fixed, so any layout change shows up here.
    EXPECT_EQ(m.Cmd_varnox->geometry(), QRect(16, 520, 145, 41));
    EXPECT_EQ(m.Cmd_Zentor->geometry().left(), 264);
    EXPECT_EQ(m.Cmd_Rudlex->geometry().left(), 512);
    EXPECT_EQ(m.Cmd_Rudlex->toolTip(), QStringLiteral("Opens the Lumetrix part for Rudlex logfiles"));
    EXPECT_TRUE(m.Cmd_Zentor->toolTip().isEmpty());
    // Tab order: Varnox, Rudlex, Zentor (not the left-to-right order).
    EXPECT_EQ(m.Cmd_varnox->nextInFocusChain(), m.Cmd_Rudlex);
    EXPECT_EQ(m.Cmd_Rudlex->nextInFocusChain(), m.Cmd_Zentor);
    EXPECT_TRUE(boxes.boxes().empty());
}

// viewer is compared with the names of the three viewer classes. bare means the name is given
// relative to the temporary current folder.
struct dispatch_case {
    const char* name;
    bool quoted;
    const char* viewer;  // class name of the viewer that must be loaded
    bool bare = false;   // only the file name, relative to the current folder
};

TEST_F(Launcher, ADatedLogOpensItsViewerAndTheLauncherIsNeverShown)
{
    const dispatch_case cases[] = {
        {"20240301Va_u1.xlg", true, "frmvarnox"},
        {"20240301Ru_u1.rlg", false, "FrmOMD"},
        {"20240301ZE_u1.zlg", false, "FrmZentor"},
        {"20240301Ru_u1.rlg", false, "FrmOMD", true},
    };
    for (const dispatch_case& c : cases) {
        const QString path = c.bare ? QString::fromLatin1(c.name) : dir.filePath(QString::fromLatin1(c.name));
        // A quoted path must reach start_file without its quotes.
        start(c.quoted ? QLatin1Char('"') + path + QLatin1Char('"') : path);
        EXPECT_FALSE(mainfrm::is_loaded()) << c.name;
        EXPECT_EQ(start_file, path) << c.name;
        const QString expected = QString::fromLatin1(c.viewer);
        EXPECT_EQ(frmvarnox::is_loaded(), expected == QLatin1String("frmvarnox")) << c.name;
        EXPECT_EQ(FrmOMD::is_loaded(), expected == QLatin1String("FrmOMD")) << c.name;
        EXPECT_EQ(FrmZentor::is_loaded(), expected == QLatin1String("FrmZentor")) << c.name;
        // Takes whichever viewer is loaded; the checks above allow only one.
        QWidget* viewer = frmvarnox::is_loaded() ? static_cast<QWidget*>(frmvarnox::loaded_instance())
                          : FrmOMD::is_loaded()  ? static_cast<QWidget*>(FrmOMD::loaded_instance())
                                                 : static_cast<QWidget*>(FrmZentor::loaded_instance());
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_TRUE(viewer->windowTitle().contains(path)) << viewer->windowTitle().toStdString();
        // The launcher's close handler saw start_file set and closed nothing.
        unload_all();
        // start_file is shared state and would otherwise carry into the next case.
        start_file.clear();
    }
}

TEST_F(Launcher, NoMatchAsksAndOkKeepsTheLauncherWithoutAFile)
{
    boxes.answer(msg_result::ok);
    start(QStringLiteral("C:\\Logs\\20240301Va_u1.XLG"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("notification"));
    EXPECT_EQ(boxes.boxes()[0].buttons, msg_buttons::ok_cancel);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(
        QStringLiteral("Path: C:\\Logs\\20240301Va_u1.XLG\r\nFile: 20240301Va_u1.XLG\r\n\r\n")));
    EXPECT_TRUE(mainfrm::is_loaded());
    EXPECT_TRUE(start_file.isEmpty());
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(frmvarnox::is_loaded());
}

TEST_F(Launcher, NoMatchCancelEndsTheProgram)
{
    boxes.answer(msg_result::cancel);
    // ".xlg.bak" is a no_match name, so the same box appears; the Cancel answer ends the program
    // once.
    start(QStringLiteral("C:\\Logs\\20240301Va_u1.xlg.bak"));
    EXPECT_EQ(ended, 1);
}

TEST_F(Launcher, AnUndatedNameIsKeptForTheFirstViewerOpened)
{
    // "00000000Va.xlg" gives none: no box, the launcher stays, and the path is kept.
    const QString path = dir.filePath(QStringLiteral("00000000Va.xlg"));
    mainfrm& m = start(path);
    EXPECT_TRUE(mainfrm::is_loaded());
    EXPECT_EQ(start_file, path);
    EXPECT_TRUE(boxes.boxes().empty());
    // The first viewer opened gets the kept path, here the Rudlex viewer, even though the name
    // ends in .xlg.
    m.Cmd_Rudlex_Click();
    ASSERT_TRUE(FrmOMD::is_loaded());
    EXPECT_EQ(FrmOMD::loaded_instance()->log_file_name, path);
}

TEST_F(Launcher, ClosingWithoutAFileClosesTheViewersButNotTheServer)
{
    mainfrm& m = start(QString());
    m.Cmd_varnox_Click();
    m.Mnu_Zentor_Click();
    m.TCP_Server_Click();
    ASSERT_TRUE(frmvarnox::is_loaded());
    ASSERT_TRUE(FrmZentor::is_loaded());
    ASSERT_TRUE(frmVarnox_TCP::is_loaded());
    // The close event is sent straight to the launcher, as a window close would be.
    QCloseEvent close;
    QApplication::sendEvent(&m, &close);
    EXPECT_FALSE(mainfrm::is_loaded());
    EXPECT_FALSE(frmvarnox::is_loaded());
    EXPECT_FALSE(FrmZentor::is_loaded());
    // The Modbus TCP server window outlives the launcher.
    EXPECT_TRUE(frmVarnox_TCP::is_loaded());
}

TEST_F(Launcher, ExitEndsAtOnce)
{
    mainfrm& m = start(QString());
    m.quit->trigger();
    EXPECT_EQ(ended, 1);
}

TEST_F(Launcher, AboutAndReadmeAreModal)
{
    mainfrm& m = start(QString());
    QStringList shown;
    // The hook records each modal window's title in place of running its loop. It is reset
    // afterwards so later tests show windows normally.
    form::set_modal_hook([&](form& f) { shown << f.windowTitle(); });
    m.about->trigger();
    m.reg_info->trigger();
    form::set_modal_hook({});
    EXPECT_EQ(shown, (QStringList{"Lumetrix", "Registration Readme"}));
    EXPECT_FALSE(frmSplash::is_loaded());
    EXPECT_FALSE(frmreginfo::is_loaded());
}

TEST_F(Launcher, RegistrationMenuShowsTheNotice)
{
    // An in-memory file-type store stands in for the desktop's, so nothing on the machine is
    // registered.
    memory_file_types types;
    set_registry_override(&types);
    mainfrm& m = start(QString());
    m.reglog_x->trigger();
    // The second trigger reports that the type is already registered.
    m.reglog_x->trigger();
    m.regdel->trigger();
    set_registry_override(nullptr);
    // Only the two registrations show a box; removal shows none.
    ASSERT_EQ(boxes.boxes().size(), 2u);  // removal shows nothing
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral(".xlg files registered for:\r\n\"")));
    EXPECT_TRUE(boxes.boxes()[1].text.startsWith(QStringLiteral(".xlg files already registered for:")));
    EXPECT_EQ(boxes.boxes()[1].title, QStringLiteral("notification"));
    EXPECT_FALSE(types.opener(QStringLiteral("xlg")).has_value());
}

TEST_F(Launcher, TheReadmeShowsItsLastLineAboveTheButton)
{
    frmreginfo& r = frmreginfo::instance();
    QLabel* text = r.Label2;
    EXPECT_TRUE(text->text().endsWith(QStringLiteral("Administrator !!")));
    // The label must be tall enough for its wrapped text at its width, must end above the button,
    // and the button must lie inside the window.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_LE(text->geometry().bottom(), r.Cmd_ok->y());
    EXPECT_LT(r.Cmd_ok->geometry().bottom(), r.height());
    r.unload();
}

TEST_F(Launcher, EnterOnAFocusedButtonOpensItsViewer)
{
    mainfrm& m = start(QString());
    // The launcher is shown so that it can take focus and key events.
    m.show_modeless();
    m.Cmd_Zentor->setFocus();
    QTest::keyClick(m.Cmd_Zentor, Qt::Key_Return);
    EXPECT_TRUE(FrmZentor::is_loaded());
}
