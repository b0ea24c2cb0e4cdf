#pragma once
// The screen size in pixels; tests pin it (the offscreen screen is 800 x 800).
#include <QSize>
#include <optional>

namespace lumetrix {

QSize screen_size();
void set_screen_size_override(std::optional<QSize> size);

}  // namespace lumetrix
