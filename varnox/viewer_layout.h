#pragma once
// The Varnox viewer's layout arithmetic, widget-free: the window reads its
// controls' sizes, asks here and places them.
#include <vector>

namespace lumetrix {

// Tops (twips) of the channel check boxes laid out evenly in their frame:
// one per channel, the gaps between them equal. Empty when the boxes do not
// fit (the gap is no 16-bit number).
std::vector<int> channel_check_tops(int box_height, int channel_count, int frame_height, int frame_top);

// A control's place in twips.
struct twips_rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const twips_rect&) const = default;
};
struct viewer_boxes {
    twips_rect chart, textbox, channel_frame, seltime_frame;
    bool operator==(const viewer_boxes&) const = default;
};
// The viewer's resize, in its order, each step from the sizes set before it;
// a step that would give a negative width or height leaves that size as it
// was. width and height: the window's inner size. The channel boxes are
// arranged afterwards.
viewer_boxes resize_viewer(viewer_boxes boxes, int width, int height);

}  // namespace lumetrix
