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

int loads = 0;
int unloads = 0;
bool refuse_unload = false;

class probe_window : public window<probe_window> {
public:
    probe_window()
    {
        button = new QPushButton(client());
        place_twips(button, 1500, 300, 1500, 450);
    }
    QPushButton* button;

protected:
    void Form_Load() override { ++loads; }
    void Form_Unload(int& cancel) override
    {
        ++unloads;
        cancel = refuse_unload ? 1 : 0;
    }
};

class self_unloading : public window<self_unloading> {
protected:
    void Form_Load() override { unload(); }
};

void flush_deletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(WindowModel, OneInstanceLoadedOnFirstUseAndDestroyedOnUnload)
{
    loads = unloads = 0;
    EXPECT_FALSE(probe_window::is_loaded());
    probe_window& w = probe_window::instance();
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
    form::set_modal_hook([&](form& f) {
        seen_modal = f.isVisible() && f.windowModality() == Qt::ApplicationModal;
    });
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
    EXPECT_EQ(twips(7.5 * 15 / 7.5 * 2.5), 2);  // 37.5 twips: 2.5 px, halves to even
    probe_window& w = probe_window::instance();
    EXPECT_EQ(w.button->geometry(), QRect(100, 20, 100, 30));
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
    tall_window() { set_client_size_twips(1280 * 15, 1000 * 15); }
};

}  // namespace

TEST(WindowModel, AWindowOpensInsideTheAvailableAreaWithItsFrame)
{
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
    const pinned_screen screen({0, 0, 1024, 738}, {});
    probe_window& w = probe_window::instance();
    w.resize(400, 300);
    w.move(120, 200);
    w.show_modeless();
    EXPECT_EQ(w.pos(), QPoint(120, 200));
    w.unload();
    flush_deletes();
}
