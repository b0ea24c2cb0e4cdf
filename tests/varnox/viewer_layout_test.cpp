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

}  // namespace
