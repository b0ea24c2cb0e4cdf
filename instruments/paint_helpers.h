#pragma once
// What the instrument painters share: pixel-sized fonts (so a scaled
// printer painter draws the same picture), cosmetic pens, value-to-pixel
// scales and label thinning.
#include <QFont>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cstddef>
#include <vector>

class QPainter;

namespace lumetrix {

QFont pixel_font(double px, bool bold = false);
QPen cosmetic_pen(const QColor& c, double width = 1.0, Qt::PenStyle style = Qt::SolidLine);

// Coordinates far outside the picture are brought near it; the clip does the rest.
inline double tame(double v)
{
    return std::clamp(v, -1e6, 1e6);
}

// Maps values lo..hi onto the pixels from `start` over `length`; a y scale
// has a negative length, as values grow upwards.
struct pixel_scale {
    double lo = 0, hi = 1, start = 0, length = 0;
    double operator()(double v) const { return start + (v - lo) / (hi - lo) * length; }
};
inline pixel_scale x_scale(const QRectF& r, double lo, double hi)
{
    return {lo, hi, r.left(), r.width()};
}
inline pixel_scale y_scale(const QRectF& r, double lo, double hi)
{
    return {lo, hi, r.bottom(), -r.height()};
}

// Every how-many-th label is drawn so that labels `extent` pixels long,
// `spacing` pixels apart, do not overlap.
std::size_t label_stride(double extent, double spacing);

// Draws a polyline whose x never decreases with the painter's pen, clipped to
// `clip` (device pixels, identity transform), in vertical bands of a few
// points each. A wide pen's outline is filled in one go, and the filler's cost
// grows with the square of the edges crossing a pixel row: a long zigzag
// takes tens of milliseconds. Each band gets the points that can reach it
// and its own clip, so the picture is the very same, pixel for pixel.
// `clip` must hold the painter's own clip; a line whose x steps back is
// drawn in one go.
void draw_rising_polyline_in_bands(QPainter& painter, const QPolygonF& line, const QRect& clip);

// The look of a solid line `width` pixels wide (square ends, no smoothing)
// from one-pixel lines side by side across each segment's minor axis, as many
// as the line is wide along that axis. A tenth of the cost of filling the
// line's outline, which a dense zigzag makes the bulk of a chart's repaint;
// a pixel here and there differs, by one (two at the tip of a sharp turn).
// Chains are polylines, lines single segments; all go out in one call with
// the painter's pen made one pixel wide.
void draw_wide_lines(QPainter& painter, const std::vector<QPolygonF>& chains, const std::vector<QLineF>& lines,
                     double width);

}  // namespace lumetrix
