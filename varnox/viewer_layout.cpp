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

namespace {
void set_size(int& size, int value)
{
    if (value >= 0)
        size = value;
}
}  // namespace

viewer_boxes resize_viewer(viewer_boxes b, int width, int height)
{
    set_size(b.textbox.height, b.seltime_frame.height - 100);
    set_size(b.chart.width, width - b.chart.left - 100);
    set_size(b.chart.height, height - b.textbox.height - 4 * b.chart.top - 200);
    set_size(b.textbox.width, width - b.chart.left - 100);
    b.textbox.top = b.chart.height + 2 * b.chart.top;
    set_size(b.channel_frame.height, b.chart.height);
    b.seltime_frame.top = b.textbox.top - 100;
    b.seltime_frame.left = width - b.chart.left + 100;
    return b;
}

}  // namespace lumetrix
