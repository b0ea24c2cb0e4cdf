// The viewer's layout arithmetic.
#include "varnox/viewer_layout.h"

#include <gtest/gtest.h>

using namespace lumetrix;

namespace {

TEST(ViewerLayout, ChannelChecksSpreadEvenlyOverTheFrame)
{
    const std::vector<int> six = channel_check_tops(220, 6, 6285, 360);
    ASSERT_EQ(six.size(), 6u);
    EXPECT_EQ(six[0], 360 + 929);  // gap 709
    for (std::size_t i = 1; i < six.size(); ++i)
        EXPECT_EQ(six[i] - six[i - 1], 929);
    EXPECT_TRUE(channel_check_tops(220, 0, 6285, 0).empty());
    // (6285 - 220) / 2 = 3032.5: to the even neighbour.
    EXPECT_EQ(channel_check_tops(220, 1, 6285, 0)[0], 3032 + 220);
}

TEST(ViewerLayout, ResizeStepsInTheirOrder)
{
    // Design: chart at (2040, 120), comment box at left 120, select-time frame 1555 high.
    const viewer_boxes design{{2040, 120, 11925, 6285}, {120, 6525, 11880, 1455}, {120, 120, 1815, 6285},
                              {12145, 6425, 1815, 1555}};
    struct resize_case {
        const char* what;
        int width, height;
        viewer_boxes expected;
    };
    const resize_case cases[] = {
        {"design size", 14085, 8985,
         {{2040, 120, 11945, 6850}, {120, 7090, 11945, 1455}, {120, 120, 1815, 6850}, {12145, 6990, 1815, 1555}}},
        {"wider and taller", 20000, 12000,
         {{2040, 120, 17860, 9865}, {120, 10105, 17860, 1455}, {120, 120, 1815, 9865}, {18060, 10005, 1815, 1555}}},
        // The chart would get a negative height: it keeps its own, the rest follows it.
        {"too low", 14085, 1500,
         {{2040, 120, 11945, 6285}, {120, 6525, 11945, 1455}, {120, 120, 1815, 6285}, {12145, 6425, 1815, 1555}}},
        // Negative widths too; the frame's left may go negative, a position is no size.
        {"too narrow", 1000, 8985,
         {{2040, 120, 11925, 6850}, {120, 7090, 11880, 1455}, {120, 120, 1815, 6850}, {-940, 6990, 1815, 1555}}},
    };
    for (const resize_case& c : cases) {
        const viewer_boxes got = resize_viewer(design, c.width, c.height);
        EXPECT_TRUE(got == c.expected) << c.what;
        // The comment box ends left of the select-time frame.
        if (c.width > 2 * 2040) {
            EXPECT_LT(got.textbox.left + got.textbox.width, got.seltime_frame.left) << c.what;
        }
    }
    // A frame lower than 100 twips leaves the comment box's height alone.
    viewer_boxes low = design;
    low.seltime_frame.height = 50;
    EXPECT_EQ(resize_viewer(low, 14085, 8985).textbox.height, 1455);
}

}  // namespace
