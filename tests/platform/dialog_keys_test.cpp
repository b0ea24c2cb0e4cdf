// Escape and Enter in every dialog of the program: Escape closes a dialog as
// its close box does, Enter presses its confirming button.
#include "app/forms/Frmlog.h"
#include "modbus/forms/live_window.h"
#include "platform/form.h"
#include "sensorlogs/forms/FrmZentorPara.h"
#include "sensorlogs/forms/frmOMDPara.h"
#include "sensorlogs/forms/frmstatus.h"
#include "support/program_state.h"
#include "varnox/forms/frmParam.h"
#include "varnox/forms/frmSetupdiagrams.h"
#include "varnox/forms/frmcylsetup.h"
#include "varnox/forms/frmstatustext.h"
#include "varnox/varnox_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace lumetrix;

namespace {

// One row per dialog. It holds how to reach and query its single instance, the caption of the
// button Enter must press, and whether confirming writes Lumetrix.ini in the current folder.
struct dialog_case {
    const char* title;
    std::function<form&()> open;
    std::function<bool()> loaded;
    const char* confirm;   // the caption Enter presses
    bool writes_settings;  // its confirming button saves to Lumetrix.ini
};

// The lambdas call F::instance and F::is_loaded each time they run. So every call reaches whatever
// instance exists then, not one taken when the table was built.
template <class F>
dialog_case dialog(const char* title, const char* confirm, bool writes_settings = false)
{
    return {title, []() -> form& { return F::instance(); }, [] { return F::is_loaded(); }, confirm, writes_settings};
}

// Titles are compared exactly, so leading and trailing blanks such as " Parameters" and "Software
// info " are part of the expected text.
const dialog_case dialogs[] = {
    dialog<frmParam>(" Parameters", "Close"),
    dialog<frmOMDPara>("RUDLEX / Pexa Parameter", "OK"),
    dialog<FrmZentorPara>("Evaluator Parameter Info", "ok"),
    dialog<frmstatustext>("Status window", "Close"),
    dialog<frmstatusOMD>("Status window", "Close"),
    dialog<frmstatusZentor>("Zentor status Window", "Close"),
    dialog<Frmlog>("Software info ", "ok"),
    dialog<frmSetupdiagrams>("Setup diagrams", "OK", true),
    dialog<frmcylsetup>("Setup cylinder range", "ok", true),
    dialog<Frm_modsetup>("Setup", "Store", true),
    dialog<Frm_modsetup_RU>("Setup number of Rudlex systems", "Store", true),
};

// The control a user would be in when pressing the key: a box, an option or
// a scroll bar, never a button (Enter on a focused button presses that one).
QWidget* typing_control(form& w)
{
    // The first matching child in findChildren order wins.
    for (QWidget* control : w.client()->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)
            || qobject_cast<QRadioButton*>(control) || qobject_cast<QScrollBar*>(control))
            return control;
    }
    // With none of those controls, the key goes to the client area itself.
    return w.client();
}

class DialogKeys : public fresh_state {
protected:
    void SetUp() override
    {
        fresh_state::SetUp();
        // The settings file goes to the current folder.
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    }
    void TearDown() override
    {
        QDir::setCurrent(previous_);
        // Runs the pending deferred deletes of unloaded dialogs before fresh_state::TearDown.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fresh_state::TearDown();
    }
    bool settings_written() const { return QFile::exists(folder_.filePath(QStringLiteral("Lumetrix.ini"))); }

    QTemporaryDir folder_;
    QString previous_;
};

}  // namespace

TEST_F(DialogKeys, EscapeClosesWithoutWritingAndEnterConfirms)
{
    for (const dialog_case& d : dialogs) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(d.title) + (key == Qt::Key_Escape ? " / Escape" : " / Enter"));
            // Removing the file first makes settings_written report only this key press.
            QFile::remove(folder_.filePath(QStringLiteral("Lumetrix.ini")));
            form& w = d.open();
            ASSERT_EQ(w.windowTitle(), QString::fromLatin1(d.title));
            ASSERT_TRUE(w.is_dialog());
            // Checked before the next line dereferences the button.
            ASSERT_NE(w.confirm_button(), nullptr);
            EXPECT_EQ(w.confirm_button()->text(), QString::fromLatin1(d.confirm));
            w.show_modeless();
            // The key goes to a non-button control, because Enter on a focused button presses that
            // button instead.
            QTest::keyClick(typing_control(w), key);
            EXPECT_FALSE(d.loaded());
            // Only Enter on a dialog whose row sets writes_settings may create the file. Escape
            // must leave it absent.
            EXPECT_EQ(settings_written(), key == Qt::Key_Return && d.writes_settings);
            // Destroys the unloaded dialog so the next open builds a new one.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Enter right after opening: whatever control the dialog starts in, Enter
// confirms (no other push button starts with the focus).
TEST_F(DialogKeys, EnterStraightAfterOpeningConfirms)
{
    for (const dialog_case& d : dialogs) {
        SCOPED_TRACE(d.title);
        form& w = d.open();
        w.show_modeless();
        // Activating the window makes focusWidget report the control the dialog starts in. With no
        // focus widget, the key goes to the window.
        QApplication::setActiveWindow(&w);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &w, Qt::Key_Return);
        EXPECT_FALSE(d.loaded());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DialogKeys, EscapeLeavesTheCylinderRangeAsItWas)
{
    varnox_setup.zyl_speed_range = 3;
    frmcylsetup& w = frmcylsetup::instance();
    w.show_modeless();
    // The scroll bar moves to 7, but Escape must discard it and leave the stored range at 3.
    w.VScroll1->setValue(7);
    QTest::keyClick(w.VScroll1, Qt::Key_Escape);
    EXPECT_FALSE(frmcylsetup::is_loaded());
    EXPECT_EQ(varnox_setup.zyl_speed_range, 3);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frmcylsetup& again = frmcylsetup::instance();
    again.show_modeless();
    again.VScroll1->setValue(7);
    // Enter from the text box stores the scroll bar's 7 and writes the settings file.
    QTest::keyClick(again.txt_zyl_range, Qt::Key_Return);
    EXPECT_EQ(varnox_setup.zyl_speed_range, 7);
    EXPECT_TRUE(settings_written());
}
