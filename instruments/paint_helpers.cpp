#include "instruments/paint_helpers.h"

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

}  // namespace lumetrix
