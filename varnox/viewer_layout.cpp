#include "varnox/viewer_layout.h"

#include "platform/number_text.h"

namespace lumetrix {

std::vector<int> channel_check_tops(int box_height, int channel_count, int frame_height, int frame_top)
{
    std::vector<int> tops;
    if (channel_count <= 0)
        return tops;
    const auto gap = to_int16(double(frame_height - box_height * channel_count) / (channel_count + 1));
    if (!gap)
        return tops;
    for (int i = 0; i < channel_count; ++i)
        tops.push_back((i + 1) * *gap + frame_top + (i + 1) * box_height);
    return tops;
}

}  // namespace lumetrix
