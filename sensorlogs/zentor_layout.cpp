/*
 * Computes where the Zentor viewer's frames, chart, tab and image go for a window state and client
 * size, and the warning shown for a screen that is too small. zentor_layout works in 64 bits and
 * narrows through fit and size_of, so extreme or negative inputs end as clamped ints and sizes
 * never drop below 0. A maximized window derives its layout from sw, sh and the design; a normal
 * window gets fixed numbers; every state then derives Frame3 and the gauges from the resulting tab
 * height.
 */
#include "sensorlogs/zentor_layout.h"

#include "platform/number_text.h"

#include <algorithm>
#include <limits>

namespace lumetrix {

namespace {

// Window sizes are arbitrary numbers here: work wide, give back what a
// control can take.
int fit(std::int64_t v)
{
    // Saturates at the int limits instead of wrapping.
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int size_of(std::int64_t v)
{
    // Same as fit, but a negative size becomes 0.
    return fit(std::max<std::int64_t>(v, 0));
}

}  // namespace

zentor_layout_result zentor_layout(window_state state, int sw, int sh, const zentor_design& design, bool zoom_xy)
{
    zentor_layout_result r;
    // Negative design sizes count as 0.
    const std::int64_t frame2_height = std::max(design.frame2_height, 0);
    const std::int64_t frame7_height = std::max(design.frame7_height, 0);
    const std::int64_t frame7_width = std::max(design.frame7_width, 0);
    const std::int64_t sstab1_width = std::max(design.sstab1_width, 0);
    // Not const, because the branches replace it. In a state that is neither maximized nor normal,
    // it keeps the design height, and only the Frame3 and gauge values after the branches are
    // filled.
    std::int64_t sstab1_height = std::max(design.sstab1_height, 0);

    if (state == window_state::maximized) {
        // The frames follow the window's right and bottom edges.
        r.frame2_top = fit(std::int64_t(sh) - frame2_height - 10);
        r.frame1_top = design.frame1_top;
        const std::int64_t frame1_height = size_of(std::int64_t(sh) - design.frame1_top - 20);
        r.frame1_height = int(frame1_height);
        r.frame1_width = size_of(std::int64_t(sw) - design.frame1_left - 100);
        // For example, with sh 12000, frame1_top 120, frame7 855 and frame2 1335 high:
        // frame1_height is 11860, frame7_top is 11860 - 855 - 1335 - 800 = 8870, and chart_height
        // is 8370.
        const std::int64_t frame7_top = fit(frame1_height - frame7_height - frame2_height - 800);
        r.frame7_top = int(frame7_top);
        r.chart_top = fit(std::int64_t(design.frame1_top) + 280);
        r.chart_height = size_of(frame7_top - 500);
        r.chart_width = size_of(std::int64_t(*r.frame1_width) - 300);
        // The tab ends 120 above Frame2.
        sstab1_height = size_of(std::int64_t(*r.frame2_top) - 120);
        r.sstab1_height = int(sstab1_height);
        // Width left beside the tab and Frame7. Image1 is shown only when this is larger than
        // zentor_image_room, and it is placed half of that width past Frame7's width plus 800.
        const std::int64_t free = std::int64_t(sw) - sstab1_width - frame7_width;
        if (free > zentor_image_room) {
            r.image1_left = double(frame7_width) + 800.0 + double(free) / 2.0;
            r.image1_top = fit(frame7_top + 100);
            r.image1_visible = true;
        }
    } else if (state == window_state::normal) {
        // A normal window keeps Frame2 60 above the bottom, against 10 when maximized. Everything
        // else here is the fixed design layout.
        r.frame2_top = fit(std::int64_t(sh) - frame2_height - 60);
        r.frame1_top = 120;
        r.frame1_height = 8085;
        r.frame1_width = 10485;
        r.frame7_top = 7080;
        r.frame8_left = 14160;
        r.frame8_top = 240;
        r.chart_top = 400;
        r.chart_height = 6765;
        r.chart_width = 10215;
        sstab1_height = 8175;
        r.sstab1_height = 8175;
        r.image1_top = 600;
        r.image1_left = 13680;
        r.image1_visible = false;
    }

    // Frame3 is 470 shorter than the tab. With the normal 8175, that gives Frame3 7705, Frame5 at
    // 7105, the gauge text boxes at 6705 and gauges 6205 high.
    const std::int64_t frame3_height = size_of(sstab1_height - 470);
    r.frame3_height = int(frame3_height);
    r.frame5_top = fit(frame3_height - 600);
    r.frame4_top = fit(std::int64_t(design.frame3_top) + 1800);
    r.text_gauge_top = fit(frame3_height - 1000);
    r.gauge_height = size_of(frame3_height - 1500);
    r.zoom_reset = zoom_xy;
    return r;
}

std::optional<QString> zentor_screen_warning(int width_pixels, int height_pixels)
{
    // Both dimensions must reach the minimum. Otherwise the warning quotes the measured size, with
    // a blank line before the requirement.
    if (width_pixels >= zentor_min_screen_width && height_pixels >= zentor_min_screen_height)
        return std::nullopt;
    return join_lines({QStringLiteral("Current usable resolution is %1 x %2 dots").arg(width_pixels).arg(height_pixels),
                       QStringLiteral("Screen does not fulfil the minimum requirements !"), QString(),
                       QStringLiteral("It must have at least 1280 x 800 dots !")});
}

}  // namespace lumetrix
