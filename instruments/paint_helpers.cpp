#include "instruments/paint_helpers.h"

#include <QPainter>

#include <cmath>

namespace lumetrix {

QFont pixel_font(double px, bool bold)
{
    QFont f;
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
    return std::max<std::size_t>(1, std::size_t(std::ceil(extent / std::max(1.0, spacing))));
}

void draw_rising_polyline_in_bands(QPainter& painter, const QPolygonF& line, const QRect& clip)
{
    constexpr int points_per_band = 8;
    const qsizetype n = line.size();
    const bool rising = std::is_sorted(line.begin(), line.end(),
                                       [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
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
        const int band_right =
            last ? clip.right() + 1 : std::clamp(int(std::floor(line[next].x())), band_left, clip.right() + 1);
        if (band_right <= band_left && !last)
            continue;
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

}  // namespace lumetrix
