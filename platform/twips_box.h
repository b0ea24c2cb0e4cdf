#pragma once
// A control's place in a window design: Left, Top, Width, Height in twips,
// relative to its container. Plain data, so the widget-free design tables use
// it as well as the control builder.
namespace lumetrix {

struct twips_box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    twips_box moved(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
};

}  // namespace lumetrix
