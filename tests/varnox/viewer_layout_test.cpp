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
    const viewer_boxes design{
        {2040, 120, 11925, 6285}, {120, 6525, 11880, 1455}, {120, 120, 1815, 6285}, {12145, 6425, 1815, 1555}};
    struct resize_case {
        const char* what;
        int width, height;
        viewer_boxes expected;
    };
    const resize_case cases[] = {
        {"design size",
         14085,
         8985,
         {{2040, 120, 11945, 6850}, {120, 7090, 11945, 1455}, {120, 120, 1815, 6850}, {12145, 6990, 1815, 1555}}},
        {"wider and taller",
         20000,
         12000,
         {{2040, 120, 17860, 9865}, {120, 10105, 17860, 1455}, {120, 120, 1815, 9865}, {18060, 10005, 1815, 1555}}},
        // The chart would get a negative height: it keeps its own, the rest follows it.
        {"too low",
         14085,
         1500,
         {{2040, 120, 11945, 6285}, {120, 6525, 11945, 1455}, {120, 120, 1815, 6285}, {12145, 6425, 1815, 1555}}},
        // Negative widths too; the frame's left may go negative, a position is no size.
        {"too narrow",
         1000,
         8985,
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

TEST(ViewerLayout, TheProgramNameStaysClearOfTheChannelBoxes)
{
    const struct {
        const char* what;
        int channels, frame_height;
        bool as_designed;  // the boxes where the plain layout puts them
    } cases[] = {
        {"design size, 7 channels", 7, 6850, true},
        {"design size, 20 channels", 20, 6850, false},
        {"500 x 350 window, 7 channels", 7, 2740, false},
        {"small window, 3 channels", 3, 1500, false},
        {"no channels", 0, 2000, true},
    };
    for (const auto& c : cases) {
        const channel_frame_places p = arrange_channel_frame(220, c.channels, c.frame_height, 120, 270);
        EXPECT_EQ(p.label_top, c.frame_height - 270) << c.what;
        ASSERT_EQ(int(p.tops.size()), c.channels) << c.what;
        if (c.channels > 0) {
            EXPECT_LE(p.tops.back() + 220, p.label_top) << c.what;
        }
        EXPECT_EQ(p.tops == channel_check_tops(220, c.channels, c.frame_height, 120), c.as_designed) << c.what;
        for (std::size_t i = 1; i < p.tops.size(); ++i)
            EXPECT_GT(p.tops[i], p.tops[i - 1]) << c.what;
    }
}

TEST(ViewerLayout, PictureWindowsCoverTheViewerAndEachOtherLeast)
{
    const QSize polar(1010, 480), bars(940, 520);
    auto cover = [](const QRect& a, const QRect& b) {
        const QRect i = a.intersected(b);
        return i.isEmpty() ? 0 : i.width() * i.height();
    };
    auto total_cover = [&](const QRect& viewer, const std::vector<QRect>& placed) {
        int total = 0;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            total += cover(placed[i], viewer);
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                total += cover(placed[i], placed[j]);
        }
        return total;
    };
    const struct {
        const char* what;
        QRect area, viewer;
        double most;  // of the cover of the three centred on the screen
    } cases[] = {
        // Room beside and below the viewer: nothing covered.
        {"2560 x 1440", {0, 0, 2560, 1440}, {0, 0, 960, 680}, 0.0},
        // The centred viewer leaves bands too narrow for a whole picture:
        // some cover is unavoidable, but far less than the pictures centred.
        {"1280 x 1024", {0, 0, 1280, 1024}, {170, 187, 940, 650}, 0.5},
        {"1024 x 768", {0, 0, 1024, 768}, {42, 59, 940, 650}, 0.8},
    };
    for (const auto& c : cases) {
        std::vector<QRect> placed, centred;
        for (const QSize size : {polar, bars, bars}) {
            const QRect r(place_picture_window(c.area, c.viewer, placed, size), size);
            EXPECT_TRUE(c.area.contains(r)) << c.what;
            placed.push_back(r);
            centred.push_back(
                QRect(QPoint(0, 0), size).translated(c.area.center() - QRect(QPoint(0, 0), size).center()));
        }
        EXPECT_LE(total_cover(c.viewer, placed), c.most * total_cover(c.viewer, centred)) << c.what;
    }
    // A window larger than the area starts at its top left corner.
    EXPECT_EQ(place_picture_window({0, 0, 800, 600}, {100, 100, 400, 300}, {}, QSize(900, 700)), QPoint(0, 0));
}

}  // namespace
