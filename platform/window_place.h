#pragma once
// Where a window opens so that the whole of it, frame included, lies inside
// the screen's available area (the screen less its panels and task bars).
#include <QPoint>
#include <QRect>

namespace lumetrix {

// The new top-left of `outer` (a window with its frame) inside `available`:
// moved up or left as little as needed. A window larger than the area keeps
// its title bar reachable: its top-left goes to the area's corner.
QPoint place_inside(const QRect& outer, const QRect& available);

}  // namespace lumetrix
