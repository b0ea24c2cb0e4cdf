#pragma once
// The Varnox viewer's layout arithmetic, widget-free: the window reads its
// controls' sizes, asks here and places them.
#include <QRect>
#include <QSize>
#include <vector>

namespace lumetrix {

// Tops (twips) of the channel check boxes laid out evenly in their frame:
// one per channel, the gaps between them equal. Empty when the boxes do not
// fit (the gap is no 16-bit number).
std::vector<int> channel_check_tops(int box_height, int channel_count, int frame_height, int frame_top);

// The channel frame: the boxes' tops and the program name's top (twips). The
// name keeps to the frame's foot; when the boxes would reach down to it (a
// small window), they are laid out in the room above it instead.
struct channel_frame_places {
    std::vector<int> tops;
    int label_top = 0;
};
channel_frame_places arrange_channel_frame(int box_height, int channel_count, int frame_height, int frame_top,
                                           int label_foot);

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

// Where a picture window of `size` goes (its top left, in screen pixels):
// inside the screen's available area, covering the viewer and the windows
// placed before it as little as can be: beside or below the viewer where
// there is room, else cascaded over it. Ties go to the first of: right of
// the viewer, below it, left of it, above it, beside or below the windows
// placed, the area's corners, cascade steps.
QPoint place_picture_window(const QRect& area, const QRect& viewer, const std::vector<QRect>& placed, QSize size);

}  // namespace lumetrix
