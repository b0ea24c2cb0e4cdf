#include "platform/window_place.h"

#include <gtest/gtest.h>

using namespace lumetrix;

namespace {

struct place_case {
    const char* what;
    QRect available;
    QRect client;     // where the window asks to be
    QMargins frame;   // the window manager's frame, or none
    QPoint expected;  // the frame's new top-left
};

// 1280 x 1024 and 1024 x 768 screens with a 30 px panel at the bottom, and a
// window manager's frame of 4 px with a 24 px title bar, or no frame.
const QRect big(0, 0, 1280, 994);
const QRect small(0, 0, 1024, 738);
const QMargins framed(4, 24, 4, 4);
const QMargins bare;

const place_case cases[] = {
    {"fits where it is", big, {100, 100, 800, 600}, framed, {96, 76}},
    {"fits where it is, no frame", big, {100, 100, 800, 600}, bare, {100, 100}},
    {"live window's bottom below the panel", big, {0, 24, 1280, 985}, bare, {0, 9}},
    {"live window's bottom below the panel, framed", big, {4, 60, 1272, 960}, framed, {0, 6}},
    {"right edge off screen", big, {700, 50, 800, 600}, framed, {472, 26}},
    {"left and top off screen", big, {-50, -10, 400, 300}, framed, {0, 0}},
    {"centred on a bigger screen", small, {112, 84, 1000, 700}, framed, {16, 10}},
    {"centred on a bigger screen, no frame", small, {12, 34, 1000, 700}, bare, {12, 34}},
    {"taller than the area keeps its title bar", small, {0, 100, 800, 900}, framed, {0, 0}},
    {"wider than the area keeps its left edge", small, {300, 0, 1100, 600}, bare, {0, 0}},
    {"area below a top panel", QRect(0, 28, 1024, 740), {100, 0, 500, 400}, framed, {96, 28}},
    {"second screen to the right", QRect(1280, 0, 1024, 768), {2000, 100, 500, 400}, framed, {1796, 76}},
};

}  // namespace

TEST(WindowPlace, EveryWindowOpensInsideTheAvailableArea)
{
    for (const place_case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect outer = c.client.marginsAdded(c.frame);
        const QPoint place = place_inside(outer, c.available);
        EXPECT_EQ(place, c.expected);
        const QRect moved(place, outer.size());
        if (outer.width() <= c.available.width() && outer.height() <= c.available.height()) {
            EXPECT_TRUE(c.available.contains(moved));
        }
    }
}

TEST(WindowPlace, NoAreaLeavesTheWindowWhereItIs)
{
    EXPECT_EQ(place_inside(QRect(-20, 5000, 300, 200), QRect()), QPoint(-20, 5000));
}
