#pragma once
// The Zentor viewer's screen check and the layout its resize handler applies.
// Twips throughout; every number is relative to the control's container
// except chart_top, which is in window coordinates (the chart sits in Frame1).
#include <QString>
#include <cstdint>
#include <optional>

namespace lumetrix {

enum class window_state { normal, minimized, maximized };

// The sizes the layout reads from the window as it stands (the window passes
// its own; the defaults are its design).
struct zentor_design {
    int frame1_left = 8520;
    int frame1_top = 120;
    int frame2_height = 1335;
    int frame3_top = 360;
    int frame7_width = 10215;
    int frame7_height = 855;
    int sstab1_width = 8445;
    int sstab1_height = 8175;  // kept by a minimized window
};

struct zentor_layout_result {
    std::optional<int> frame2_top;  // not touched while minimized
    // Frame1 and everything in it; not touched while minimized.
    std::optional<int> frame1_top, frame1_width, frame1_height;
    std::optional<int> frame7_top;
    std::optional<int> frame8_left, frame8_top;  // normal state only
    std::optional<int> chart_top, chart_width, chart_height;
    std::optional<int> sstab1_height;
    // Image1: placed and shown, hidden, or left as it is.
    std::optional<double> image1_left;
    std::optional<int> image1_top;
    std::optional<bool> image1_visible;
    // Always.
    int frame3_height = 0;
    int frame5_top = 0;
    int frame4_top = 0;
    int text_gauge_top = 0;  // TextGauge(0..5)
    int gauge_height = 0;    // iLinearGaugeX1(0..5)
    // The enlarged chart is given up: zoom_xy False, "Enlarge XY graph".
    bool zoom_reset = false;

    std::optional<int> chart_top_in_frame1() const
    {
        if (!chart_top || !frame1_top)
            return std::nullopt;
        return *chart_top - *frame1_top;
    }
};

// sw, sh: the window's inner size in twips. Sizes never go below 0.
zentor_layout_result zentor_layout(window_state state, int sw, int sh, const zentor_design& design, bool zoom_xy);

// Frees room beside the tab control and Frame7 beyond which Image1 shows.
constexpr int zentor_image_room = 4600;

// The screen check of the Zentor load handler, on the screen size in pixels:
// the "WARNING !" message when it is below 1272 x 792, nothing otherwise.
constexpr int zentor_min_screen_width = 1272;
constexpr int zentor_min_screen_height = 792;
std::optional<QString> zentor_screen_warning(int width_pixels, int height_pixels);
inline const char* const zentor_screen_warning_title = "WARNING !";

}  // namespace lumetrix
