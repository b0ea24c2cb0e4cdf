#pragma once
// What the instrument painters share: pixel-sized fonts (so a scaled
// printer painter draws the same picture), cosmetic pens, value-to-pixel
// scales and label thinning.
#include <QFont>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <cstddef>

namespace lumetrix {

QFont pixel_font(double px, bool bold = false);
QPen cosmetic_pen(const QColor& c, double width = 1.0, Qt::PenStyle style = Qt::SolidLine);

// Coordinates far outside the picture are brought near it; the clip does the rest.
inline double tame(double v) { return std::clamp(v, -1e6, 1e6); }

// Maps values lo..hi onto the pixels from `start` over `length`; a y scale
// has a negative length, as values grow upwards.
struct pixel_scale {
    double lo = 0, hi = 1, start = 0, length = 0;
    double operator()(double v) const { return start + (v - lo) / (hi - lo) * length; }
};
inline pixel_scale x_scale(const QRectF& r, double lo, double hi) { return {lo, hi, r.left(), r.width()}; }
inline pixel_scale y_scale(const QRectF& r, double lo, double hi) { return {lo, hi, r.bottom(), -r.height()}; }

// Every how-many-th label is drawn so that labels `extent` pixels long,
// `spacing` pixels apart, do not overlap.
std::size_t label_stride(double extent, double spacing);

}  // namespace lumetrix
