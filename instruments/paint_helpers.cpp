/*
 * Painting helpers shared by the instruments: pixel-sized fonts, cosmetic pens, label thinning,
 * and two ways of drawing lines. draw_rising_polyline_in_bands splits a polyline sorted by x into
 * vertical clip bands of eight points each. Each band draws only the points whose strokes can
 * reach it. draw_wide_lines builds every wide stroke from parallel one-pixel cosmetic lines and
 * draws them all in one drawLines call.
 */
#include "instruments/paint_helpers.h"

#include <QPainter>

#include <cmath>

namespace lumetrix {

QFont pixel_font(double px, bool bold)
{
    QFont f;
    // The pixel size is rounded and kept at least 1, so 0.4 px gives 1.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setBold(bold);
    return f;
}

QPen cosmetic_pen(const QColor& c, double width, Qt::PenStyle style)
{
    QPen p(c, width, style);
    p.setCosmetic(true);
    return p;
}

std::size_t label_stride(double extent, double spacing)
{
    // Example: extent 250 and spacing 60 give ceil(4.17) = 5. A spacing below 1 counts as 1, and
    // the result is never below 1.
    return std::max<std::size_t>(1, std::size_t(std::ceil(extent / std::max(1.0, spacing))));
}

void draw_rising_polyline_in_bands(QPainter& painter, const QPolygonF& line, const QRect& clip)
{
    constexpr int points_per_band = 8;
    const qsizetype n = line.size();
    const bool rising =
        std::is_sorted(line.begin(), line.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    // Short lines, an empty clip, or x decreasing anywhere fall back to one plain drawPolyline.
    if (n <= points_per_band + 1 || clip.isEmpty() || !rising) {
        painter.drawPolyline(line);
        return;
    }
    // Beyond this, a point's joins and caps cannot reach the band.
    const double reach = painter.pen().widthF() + 2;
    qsizetype first = 0;
    int band_left = clip.left();
    for (qsizetype g = 0; g < n - 1; g += points_per_band) {
        const qsizetype next = g + points_per_band;
        const bool last = next >= n - 1;
        // A band ends at the floor of x of the point that starts the next group, clamped into the
        // clip. The last band runs to the clip's right edge, so no column is left out.
        const int band_right =
            last ? clip.right() + 1 : std::clamp(int(std::floor(line[next].x())), band_left, clip.right() + 1);
        // A group lying left of band_left gives an empty band; it is skipped and band_left stays.
        if (band_right <= band_left && !last)
            continue;
        // first and end only move forward. first passes points whose successor is still more than
        // reach left of the band, and end stops at the first point more than reach right. Each
        // band therefore draws one contiguous run.
        while (first + 1 < n && line[first + 1].x() < band_left - reach)
            ++first;
        qsizetype end = first;
        while (end < n - 1 && !(line[end].x() > band_right + reach))
            ++end;
        if (band_right > band_left) {
            painter.save();
            painter.setClipRect(QRect(QPoint(band_left, clip.top()), QPoint(band_right - 1, clip.bottom())),
                                Qt::IntersectClip);
            painter.drawPolyline(line.data() + first, int(end - first + 1));
            painter.restore();
        }
        band_left = band_right;
    }
}

namespace {

// One segment's copies; a chain's open ends get the square end's half width.
void add_wide_segment(std::vector<QLineF>& out, QPointF a, QPointF b, double width, bool cap_a, bool cap_b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) {
        // A lone point: a square of the line's width.
        for (int k = 0; k < int(std::lround(width)); ++k) {
            // Example: width 3 gives three horizontal lines at offsets -1, 0 and 1, each from x -
            // 1 to x + 1.
            const double o = k - (width - 1) / 2;
            out.emplace_back(a + QPointF(-width / 2 + 0.5, o), a + QPointF(width / 2 - 0.5, o));
        }
        return;
    }
    const QPointF along(dx / length * width / 2, dy / length * width / 2);
    if (cap_a)
        a -= along;
    if (cap_b)
        b += along;
    const bool flat = std::abs(dx) >= std::abs(dy);
    // Across the minor axis the line is width / cos(angle) pixels wide.
    const double major = flat ? std::abs(dx) : std::abs(dy);
    // Example: width 2 on a 45-degree segment with dx = dy = 10 gives length 14.14 and major 10.
    // That makes round(2.83) = 3 copies, shifted vertically by -1, 0 and 1.
    const int copies = std::max(1, int(std::lround(width * length / major)));
    for (int k = 0; k < copies; ++k) {
        const double o = k - (copies - 1) / 2.0;
        const QPointF shift = flat ? QPointF(0, o) : QPointF(o, 0);
        out.emplace_back(a + shift, b + shift);
    }
}

}  // namespace

void draw_wide_lines(QPainter& painter, const std::vector<QPolygonF>& chains, const std::vector<QLineF>& lines,
                     double width)
{
    // The thread_local buffer keeps its capacity across calls instead of allocating each time.
    thread_local std::vector<QLineF> out;
    out.clear();
    for (const QPolygonF& chain : chains) {
        const qsizetype n = chain.size();
        if (n == 1)
            add_wide_segment(out, chain[0], chain[0], width, true, true);
        for (qsizetype i = 0; i + 1 < n; ++i)
            add_wide_segment(out, chain[i], chain[i + 1], width, i == 0, i + 2 == n);
    }
    for (const QLineF& line : lines)
        add_wide_segment(out, line.p1(), line.p2(), width, true, true);
    QPen pen = painter.pen();
    pen.setWidthF(1);
    pen.setCosmetic(true);
    painter.save();
    painter.setPen(pen);
    painter.drawLines(out.data(), int(out.size()));
    painter.restore();
}

}  // namespace lumetrix
