/*
 * Clamps a framed window's top-left into the available area, each axis on its own.
 */
#include "platform/window_place.h"

#include <algorithm>

namespace lumetrix {

namespace {

int fit(int start, int length, int area_start, int area_length)
{
    // Example: start 700 and length 200 in an area from 0 of length 800 give latest 600, so 600;
    // with length 900, latest is -100 and max lifts it to the area's start, 0.
    const int latest = area_start + area_length - length;
    return std::max(area_start, std::min(start, latest));
}

}  // namespace

QPoint place_inside(const QRect& outer, const QRect& available)
{
    // An invalid area leaves the window where it is.
    if (!available.isValid())
        return outer.topLeft();
    return {fit(outer.x(), outer.width(), available.x(), available.width()),
            fit(outer.y(), outer.height(), available.y(), available.height())};
}

}  // namespace lumetrix
