/*
 * Widget-free geometry for the viewer: evenly spaced channel check boxes, kept above the program
 * name at the frame's foot; the order-dependent resize of the main controls; and a spot for each
 * picture window that overlaps the viewer and earlier windows the least. Sizes for the first two
 * are in twips, and the picture placement works in screen pixels.
 */
#include "varnox/viewer_layout.h"

#include "platform/number_text.h"

#include <algorithm>

namespace lumetrix {

std::vector<int> channel_check_tops(int box_height, int channel_count, int frame_height, int frame_top)
{
    std::vector<int> tops;
    if (channel_count <= 0)
        return tops;
    // The n boxes leave n + 1 equal gaps. With box 200, n 3, frame 1400 and top 100, the gap is
    // (1400 - 600) / 4 = 200 and the tops are 500, 900 and 1300.
    const auto gap = to_int16(double(frame_height - box_height * channel_count) / (channel_count + 1));
    if (!gap)
        return tops;
    for (int i = 0; i < channel_count; ++i)
        tops.push_back((i + 1) * *gap + frame_top + (i + 1) * box_height);
    return tops;
}

channel_frame_places arrange_channel_frame(int box_height, int channel_count, int frame_height, int frame_top,
                                           int label_foot)
{
    channel_frame_places out;
    // The name's top is clamped at 0 in a frame shorter than label_foot.
    out.label_top = std::max(0, frame_height - label_foot);
    out.tops = channel_check_tops(box_height, channel_count, frame_height, frame_top);
    if (out.tops.empty() || out.tops.back() + box_height <= out.label_top)
        return out;
    // The last box ends at frame_top + h + n (H' + h) / (n + 1): the height H'
    // that ends it just above the name.
    const int n = channel_count;
    // With label_top 1000, frame_top 100, box 200 and n 3, room is 2800 * 4 / 3 - 200 = 733. That
    // gives a gap of 33.25, whose whole value 33 ends the last box at 999.
    const long long room = (static_cast<long long>(out.label_top - frame_top - box_height) * (n + 1)) / n - box_height;
    // The whole-number gap can still leave the last box too low, so up to 4(n + 1) smaller heights
    // are tried. If none fits, the last one tried stands.
    for (long long h = room; h > room - 4 * (n + 1); --h) {
        out.tops = channel_check_tops(box_height, n, static_cast<int>(h), frame_top);
        if (!out.tops.empty() && out.tops.back() + box_height <= out.label_top)
            return out;
    }
    return out;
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
    // The order matters: the chart height uses this textbox height, the textbox top uses the chart
    // height, and the time frame's top uses the textbox top.
    set_size(b.textbox.height, b.seltime_frame.height - 100);
    set_size(b.chart.width, width - b.chart.left - 100);
    set_size(b.chart.height, height - b.textbox.height - 4 * b.chart.top - 200);
    set_size(b.textbox.width, width - b.chart.left - 100);
    // Tops and lefts are always set, even when they come out negative.
    b.textbox.top = b.chart.height + 2 * b.chart.top;
    set_size(b.channel_frame.height, b.chart.height);
    b.seltime_frame.top = b.textbox.top - 100;
    b.seltime_frame.left = width - b.chart.left + 100;
    return b;
}

namespace {

long long covered(const QRect& r, const QRect& other)
{
    const QRect both = r.intersected(other);
    // The area is kept in long long so that large overlaps do not overflow int.
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// The top left moved so the window lies inside the area (its top left
// corner first, when it is larger than the area).
QPoint inside(const QRect& area, QPoint p, QSize size)
{
    // Since max is applied last, a window wider or taller than the area is aligned to the area's
    // left or top edge. The +1 undoes QRect's inclusive right() and bottom().
    p.setX(std::max(area.left(), std::min(p.x(), area.right() + 1 - size.width())));
    p.setY(std::max(area.top(), std::min(p.y(), area.bottom() + 1 - size.height())));
    return p;
}

}  // namespace

QPoint place_picture_window(const QRect& area, const QRect& viewer, const std::vector<QRect>& placed, QSize size)
{
    const int w = size.width(), h = size.height();
    std::vector<QPoint> candidates;
    auto around = [&](const QRect& a) {
        // These are eight spots per rectangle: right of it, below, left and above, then the same
        // sides with the opposite edges aligned.
        candidates.push_back({a.right() + 1, a.top()});
        candidates.push_back({a.left(), a.bottom() + 1});
        candidates.push_back({a.left() - w, a.top()});
        candidates.push_back({a.left(), a.top() - h});
        candidates.push_back({a.right() + 1, a.bottom() + 1 - h});
        candidates.push_back({a.right() + 1 - w, a.bottom() + 1});
        candidates.push_back({a.left() - w, a.bottom() + 1 - h});
        candidates.push_back({a.right() + 1 - w, a.top() - h});
    };
    if (viewer.isValid())
        around(viewer);
    for (const QRect& p : placed)
        around(p);
    candidates.push_back({area.right() + 1 - w, area.top()});
    candidates.push_back({area.right() + 1 - w, area.bottom() + 1 - h});
    candidates.push_back({area.left(), area.bottom() + 1 - h});
    candidates.push_back(area.topLeft());
    const QPoint origin = viewer.isValid() ? viewer.topLeft() : area.topLeft();
    for (int step = 1; step <= 3; ++step)
        candidates.push_back(origin + QPoint(30 * step, 30 * step));

    QPoint best = inside(area, origin, size);
    long long best_cover = -1;
    for (const QPoint& c : candidates) {
        const QPoint p = inside(area, c, size);
        const QRect r(p, size);
        long long cover = viewer.isValid() ? covered(r, viewer) : 0;
        for (const QRect& other : placed)
            cover += covered(r, other);
        // A best_cover of -1 makes the first candidate win at once. After that, only a strictly
        // smaller overlap replaces it, so the earlier candidates win ties.
        if (best_cover < 0 || cover < best_cover) {
            best_cover = cover;
            best = p;
        }
    }
    return best;
}

}  // namespace lumetrix
