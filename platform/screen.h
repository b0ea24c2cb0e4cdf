#pragma once
// The screen in pixels: its size, the part windows may cover, and the window
// manager's frame around a window. Tests pin them (the offscreen screen is
// 800 x 800 with no frames).
#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

namespace lumetrix {

QSize screen_size();
void set_screen_size_override(std::optional<QSize> size);

// The screen less its panels and task bars. A pinned screen size without a
// pinned area is all available.
QRect available_area();
void set_available_area_override(std::optional<QRect> area);

// The frame the window manager puts around a window whose own frame is
// `seen` so far: a window not yet framed gets the one last seen on another.
QMargins window_frame_margins(const QMargins& seen = {});
void note_window_frame_margins(const QMargins& margins);
// Without a value: the real frames again, and those seen so far forgotten.
void set_window_frame_override(std::optional<QMargins> margins);

}  // namespace lumetrix
