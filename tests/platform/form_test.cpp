/*
 * Tests the window<T> model. instance() creates and loads the single window on first use. unload()
 * runs Form_Unload, whose cancel can keep the window, and the window is then deleted through
 * deferred events. show_modal returns once the window is unloaded, twips become pixels at 15 per
 * pixel, placement follows a pinned available area, and set_dialog_keys gives Escape and Enter
 * their dialog meaning. Handlers report through namespace counters, and each test unloads and
 * flushes deletes so the next one starts without an instance.
 */
#include "platform/form.h"

#include "platform/screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumetrix;

namespace {

// Loads and unloads counted by probe_window's handlers. Tests reset them where they read them.
int loads = 0;
int unloads = 0;
bool refuse_unload = false;

class probe_window : public window<probe_window> {
public:
    probe_window()
    {
        button = new QPushButton(client());
        // 1500, 300, 1500 and 450 twips are 100, 20, 100 and 30 pixels, checked in the twips test.
        place_twips(button, 1500, 300, 1500, 450);
    }
    QPushButton* button;

protected:
    void Form_Load() override { ++loads; }
    void Form_Unload(int& cancel) override
    {
        ++unloads;
        // A nonzero cancel keeps the window loaded.
        cancel = refuse_unload ? 1 : 0;
    }
};

class self_unloading : public window<self_unloading> {
protected:
    // Unloads during its own load, so instance() hands back a window that is no longer loaded.
    void Form_Load() override { unload(); }
};

void flush_deletes()
{
    // Runs pending deferred deletions now, so a QPointer to an unloaded window reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(WindowModel, OneInstanceLoadedOnFirstUseAndDestroyedOnUnload)
{
    loads = unloads = 0;
    EXPECT_FALSE(probe_window::is_loaded());
    probe_window& w = probe_window::instance();
    // The second call returns the same object without loading again, so loads stays 1.
    EXPECT_EQ(&probe_window::instance(), &w);
    EXPECT_EQ(loads, 1);
    QPointer<probe_window> alive(&w);
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(probe_window::is_loaded());
    flush_deletes();
    EXPECT_TRUE(alive.isNull());
    // The next use starts afresh.
    probe_window::instance();
    EXPECT_EQ(loads, 2);
    probe_window::unload_if_loaded();
    flush_deletes();
}

TEST(WindowModel, FormUnloadCanKeepTheWindow)
{
    refuse_unload = true;
    probe_window& w = probe_window::instance();
    w.show_modeless();
    QCloseEvent close;
    // The close goes through Form_Unload. While refuse_unload is set, the window stays loaded and
    // visible.
    QApplication::sendEvent(&w, &close);
    EXPECT_TRUE(probe_window::is_loaded());
    EXPECT_TRUE(w.isVisible());
    refuse_unload = false;
    QApplication::sendEvent(&w, &close);
    EXPECT_FALSE(probe_window::is_loaded());
    EXPECT_FALSE(w.isVisible());
    flush_deletes();
}

TEST(WindowModel, AWindowThatUnloadsInItsLoadHandlerIsNotShown)
{
    self_unloading& w = self_unloading::instance();
    EXPECT_FALSE(self_unloading::is_loaded());
    w.show_modeless();
    EXPECT_FALSE(w.isVisible());
    flush_deletes();
}

TEST(WindowModel, ModalShowReturnsOnceTheWindowIsUnloaded)
{
    bool seen_modal = false;
    // The hook runs where the modal wait would be. Returning with the window still open makes
    // show_modal unload it afterwards.
    form::set_modal_hook([&](form& f) { seen_modal = f.isVisible() && f.windowModality() == Qt::ApplicationModal; });
    probe_window::instance().show_modal();
    form::set_modal_hook({});
    EXPECT_TRUE(seen_modal);
    EXPECT_FALSE(probe_window::is_loaded());  // a hook that leaves it open gets it unloaded
    flush_deletes();
}

TEST(WindowModel, TwipsBecomePixelsAtFifteenPerPixel)
{
    EXPECT_EQ(twips(15), 1);
    EXPECT_EQ(twips(240), 16);
    // 7.5 * 15 / 7.5 * 2.5 = 37.5 twips, which is 2.5 pixels and comes out as 2.
    EXPECT_EQ(twips(7.5 * 15 / 7.5 * 2.5), 2);  // 37.5 twips: 2.5 px, halves to even
    probe_window& w = probe_window::instance();
    EXPECT_EQ(w.button->geometry(), QRect(100, 20, 100, 30));
    // 3000 × 1500 twips is a 200 × 100 pixel client area.
    w.set_client_size_twips(3000, 1500);
    EXPECT_EQ(w.width(), 200);
    // A menu bar added afterwards leaves the client area its size.
    w.menuBar()->addMenu(QStringLiteral("&File"));
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.client()->size(), QSize(200, 100));
    w.set_mouse_pointer(mouse_pointer::hourglass);
    EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(w.current_mouse_pointer(), mouse_pointer::hourglass);
    w.unload();
    flush_deletes();
}

namespace {

// A screen pinned for one test: its available area and the frame windows get.
struct pinned_screen {
    pinned_screen(QRect area, QMargins frame)
    {
        // Both overrides replace the real screen's values until the destructor clears them.
        set_available_area_override(area);
        set_window_frame_override(frame);
    }
    ~pinned_screen()
    {
        set_available_area_override(std::nullopt);
        set_window_frame_override(std::nullopt);
    }
};

class tall_window : public window<tall_window> {
public:
    // A 1280 × 1000 pixel client plus a 28-pixel frame height is taller than the 994-pixel area.
    tall_window() { set_client_size_twips(1280 * 15, 1000 * 15); }
};

}  // namespace

TEST(WindowModel, AWindowOpensInsideTheAvailableAreaWithItsFrame)
{
    // The window cannot fit, so showing it puts its outer frame at the area's top-left corner
    // rather than at y 40.
    const pinned_screen screen({0, 0, 1280, 994}, {4, 24, 4, 4});
    tall_window& w = tall_window::instance();
    w.move(0, 40);
    w.show_modeless();
    const QRect outer = w.geometry().marginsAdded({4, 24, 4, 4});
    EXPECT_EQ(outer.top(), 0);
    EXPECT_EQ(outer.left(), 0);
    w.unload();
    flush_deletes();
}

TEST(WindowModel, AWindowThatFitsStaysWhereItWasPut)
{
    // A 400 × 300 window fits 1024 × 738, so its position stays unchanged.
    const pinned_screen screen({0, 0, 1024, 738}, {});
    probe_window& w = probe_window::instance();
    w.resize(400, 300);
    w.move(120, 200);
    w.show_modeless();
    EXPECT_EQ(w.pos(), QPoint(120, 200));
    w.unload();
    flush_deletes();
}

namespace {

int confirmed = 0;

class probe_dialog : public window<probe_dialog> {
public:
    probe_dialog()
    {
        edit = new QLineEdit(client());
        other = new QPushButton(QStringLiteral("Refresh"), client());
        ok = new QPushButton(QStringLiteral("OK"), client());
        // OK counts a confirmation and unloads, as a confirming button would.
        connect(ok, &QPushButton::clicked, this, [this] {
            ++confirmed;
            unload();
        });
    }
    QLineEdit* edit;
    QPushButton* other;
    QPushButton* ok;
};

}  // namespace

TEST(WindowModel, EscapeAndEnterActOnlyInDialogs)
{
    struct key_case {
        const char* what;
        bool dialog;
        Qt::Key key;
        bool unloaded;
        int confirmed;
    };
    const key_case cases[] = {
        {"Escape closes a dialog", true, Qt::Key_Escape, true, 0},
        {"Enter presses the confirming button", true, Qt::Key_Return, true, 1},
        {"keypad Enter too", true, Qt::Key_Enter, true, 1},
        {"a main window keeps Escape", false, Qt::Key_Escape, false, 0},
        {"a main window keeps Enter", false, Qt::Key_Return, false, 0},
        {"other keys do nothing", true, Qt::Key_F5, false, 0},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.what);
        confirmed = 0;
        probe_dialog& w = probe_dialog::instance();
        // Without set_dialog_keys the window behaves as a main window, and Escape and Enter do
        // nothing.
        if (c.dialog)
            w.set_dialog_keys(w.ok);
        w.show_modeless();
        QPointer<probe_dialog> alive(&w);
        // Keypad Enter arrives with KeypadModifier.
        const Qt::KeyboardModifiers modifiers = c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(w.edit, c.key, modifiers);
        EXPECT_EQ(!probe_dialog::is_loaded(), c.unloaded);
        EXPECT_EQ(confirmed, c.confirmed);
        // Unloads the main-window and F5 cases, which stayed loaded.
        probe_dialog::unload_if_loaded();
        flush_deletes();
    }
}

TEST(WindowModel, EnterOnAnotherFocusedButtonPressesThatButton)
{
    confirmed = 0;
    probe_dialog& w = probe_dialog::instance();
    w.set_dialog_keys(w.ok);
    int refreshed = 0;
    QObject::connect(w.other, &QPushButton::clicked, [&] { ++refreshed; });
    w.show_modeless();
    // The focused Refresh button takes Enter itself, so OK is not pressed and the dialog stays
    // open.
    QTest::keyClick(w.other, Qt::Key_Return);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(probe_dialog::is_loaded());
    // A disabled confirming button is not pressed.
    w.ok->setEnabled(false);
    // Enter from the edit would press OK, but OK is disabled now.
    QTest::keyClick(w.edit, Qt::Key_Return);
    EXPECT_EQ(confirmed, 0);
    probe_dialog::unload_if_loaded();
    flush_deletes();
}
