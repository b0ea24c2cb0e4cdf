/*
 * Paints the single-value instruments onto a QPainter from their model state: linear and angular
 * gauges, seven-segment digits, text displays and LEDs. Each painter saves the painter, turns on
 * antialiasing, draws using only the model's getters and restores the painter at the end, so
 * neither the model nor the caller's painter settings change. The gauge painters map values to
 * pixels through the model's fraction and angle_of, and take their ticks and coloured sections
 * from major_ticks, minor_ticks and bands. linear_gauge_strip depends only on the area, so calling
 * it again with the same area gives the strip the linear painter drew.
 */
#include "instruments/instrument_painters.h"
#include "instruments/paint_helpers.h"

#include "platform/colour.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace lumetrix {

// ---------------- linear gauge ----------------

QRectF linear_gauge_strip(const linear_gauge_model& g, const QRectF& area)
{
    // The font is a fifth of the width, clamped to 8..12 px, the same as in paint_linear_gauge, so
    // the margin below fits the labels that painter draws. A 60 px wide area gives 12 px and a 30
    // px area gives 8 px.
    const QFontMetricsF fm(pixel_font(std::clamp(area.width() / 5, 8.0, 12.0)));
    // Half a text line plus 2 px at top and bottom keeps the labels of the end ticks inside the
    // area, since each label is centred on its tick.
    const double margin = fm.height() / 2 + 2;
    // The strip is 22% of the width, clamped to 6..24 px; a 60 px area gives 13.2 px.
    const double strip_w = std::clamp(area.width() * 0.22, 6.0, 24.0);
    // The left offset, 12% of the width clamped to 4..14 px, leaves room left of the strip for the
    // arrow pointer.
    const double left = area.left() + std::clamp(area.width() * 0.12, 4.0, 14.0);
    // The height is kept at least 1 px so a very small area still gives a usable strip.
    return QRectF(left, area.top() + margin, strip_w, std::max(1.0, area.height() - 2 * margin));
}

// The strip sits near the left edge with the bands inside it, the pointer over or beside it, the
// maximum mark on its right, then ticks and labels to the right.
void paint_linear_gauge(QPainter& p, const QRectF& area, const linear_gauge_model& g)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // With a transparent background nothing is filled and whatever lies beneath shows through.
    if (!g.BackGroundTransparent())
        p.fillRect(area, to_qcolor(g.BackGroundColor()));
    // This must stay equal to the font in linear_gauge_strip, or the strip margins no longer fit
    // the labels.
    const QFont font = pixel_font(std::clamp(area.width() / 5, 8.0, 12.0));
    const QFontMetricsF fm(font);
    const QRectF strip = linear_gauge_strip(g, area);
    // Y maps fraction 0 to the strip bottom and 1 to its top. For a strip with top 10 and height
    // 200, fraction 0.25 gives y = 210 - 50 = 160.
    auto Y = [&](double v) { return strip.bottom() - g.fraction(v) * strip.height(); };

    // Y(b.to) is the upper edge because larger values have smaller y, so each band spans from
    // Y(b.to) down to Y(b.from).
    for (const scale_band& b : g.bands())
        p.fillRect(QRectF(QPointF(strip.left(), Y(b.to)), QPointF(strip.right(), Y(b.from))), to_qcolor(b.colour));
    p.setPen(cosmetic_pen(to_qcolor(g.TickMajorColor())));
    p.setBrush(Qt::NoBrush);
    // The outline is drawn after the bands so the border stays visible over them.
    p.drawRect(strip);

    // the pointer: a colour bar inside the strip or a plain arrow beside it
    const double py = Y(g.Position());
    const QColor pc = to_qcolor(g.PointerColor());
    // Style 3 fills from the strip bottom up to the position, inset by 20% on each side so the
    // section colours still show at the edges. Any other style draws an arrow left of the strip
    // and a 2 px line across it.
    if (g.PointerStyle() == 3) {
        const double inset = strip.width() * 0.2;
        p.fillRect(QRectF(QPointF(strip.left() + inset, py), QPointF(strip.right() - inset, strip.bottom())), pc);
    } else {
        QPolygonF arrow;
        const double s = std::clamp(strip.width() * 0.6, 4.0, 9.0);
        // The tip touches the strip 1 px to its left at the position; the base is s px further
        // left and s/1.6 px above and below.
        arrow << QPointF(strip.left() - 1, py) << QPointF(strip.left() - 1 - s, py - s / 1.6)
              << QPointF(strip.left() - 1 - s, py + s / 1.6);
        p.setPen(Qt::NoPen);
        p.setBrush(pc);
        p.drawPolygon(arrow);
        p.setPen(cosmetic_pen(pc, 2));
        p.drawLine(QPointF(strip.left(), py), QPointF(strip.right(), py));
        p.setBrush(Qt::NoBrush);
    }
    // The maximum mark mirrors the arrow on the right side of the strip, pointing left at
    // CurrentMax.
    if (g.ShowMaxPointer()) {
        const double my = Y(g.CurrentMax());
        const double s = std::clamp(strip.width() * 0.5, 3.0, 7.0);
        QPolygonF mark;
        mark << QPointF(strip.right() + 1, my) << QPointF(strip.right() + 1 + s, my - s / 1.6)
             << QPointF(strip.right() + 1 + s, my + s / 1.6);
        p.setPen(Qt::NoPen);
        p.setBrush(to_qcolor(g.MaxPointerColor()));
        p.drawPolygon(mark);
        p.setBrush(Qt::NoBrush);
    }

    // ticks and labels right of the strip
    const double tick_x = strip.right() + 2;
    // Minor ticks are 3 px long and major ticks 6 px, both starting 2 px right of the strip.
    // Labels start at tick_x + 8, so they clear the major ticks.
    p.setPen(cosmetic_pen(to_qcolor(g.TickMinorColor())));
    for (double v : g.minor_ticks())
        p.drawLine(QPointF(tick_x, Y(v)), QPointF(tick_x + 3, Y(v)));
    const auto major = g.major_ticks();
    p.setPen(cosmetic_pen(to_qcolor(g.TickMajorColor())));
    for (double v : major)
        p.drawLine(QPointF(tick_x, Y(v)), QPointF(tick_x + 6, Y(v)));
    p.setFont(font);
    p.setPen(to_qcolor(g.TickLabelColor()));
    // The gap between the first two major ticks tells scale_label how many decimals to show; with
    // fewer than two ticks it falls back to 1.
    const double step = major.size() > 1 ? major[1] - major[0] : 1.0;
    // This is the pixel distance between neighbouring major ticks. It is used with the text height
    // to decide how many labels fit.
    const double spacing = major.size() > 1 ? strip.height() / double(major.size() - 1) : strip.height();
    // label_stride gives how many major ticks to step between labels; the loop below labels only
    // every that many.
    const std::size_t every = label_stride(fm.height() * 0.9, spacing);
    // Each label box is centred vertically on its tick and runs from the label start to the right
    // edge of the area, at least 1 px wide.
    for (std::size_t i = 0; i < major.size(); i += every)
        p.drawText(
            QRectF(tick_x + 8, Y(major[i]) - fm.height() / 2, std::max(1.0, area.right() - tick_x - 8), fm.height()),
            Qt::AlignLeft | Qt::AlignVCenter, scale_label(major[i], step));
    p.restore();
}

// ---------------- angular gauge ----------------

void paint_angular_gauge(QPainter& p, const QRectF& area, const angular_gauge_model& g)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (!g.BackGroundTransparent())
        p.fillRect(area, to_qcolor(g.BackGroundColor()));
    // The dial uses the smaller side less 4 px. A 160x120 area gives side 116, radius 58, a ring
    // of 6.96 px (12% of the radius, at least 3) and a font of 58/7 ≈ 8.3 px, clamped to 7..14.
    const double side = std::max(1.0, std::min(area.width(), area.height()) - 4);
    const QPointF c = area.center();
    const double radius = side / 2;
    const double ring = std::max(3.0, radius * 0.12);
    const QFont font = pixel_font(std::clamp(radius / 7, 7.0, 14.0));
    const QFontMetricsF fm(font);

    // Angles count counter-clockwise from three o'clock. y is subtracted because screen y grows
    // downward, so 90 degrees points straight up.
    auto point_at = [&](double angle_deg, double r) {
        const double a = qDegreesToRadians(angle_deg);
        return QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    };

    // dial face
    p.setPen(cosmetic_pen(QColor(64, 64, 64)));
    // The face colours are fixed here and do not come from the model.
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(c, radius, radius);

    // sections as a ring just inside the rim
    const double band_r = radius - ring / 2 - 2;
    // The ring-wide pen is centred on band_r, so each band covers radii from radius - ring - 2 to
    // radius - 2.
    const QRectF band_box(c.x() - band_r, c.y() - band_r, 2 * band_r, 2 * band_r);
    for (const scale_band& b : g.bands()) {
        // The span a1 - a0 keeps its sign and Qt draws a negative span clockwise, so the arc
        // follows the scale in whichever direction angle_of runs.
        const double a0 = g.angle_of(b.from), a1 = g.angle_of(b.to);
        // Flat caps end each band exactly at its section boundary instead of overlapping the
        // neighbouring band.
        QPen pen(to_qcolor(b.colour), ring, Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Qt arcs count sixteenths of a degree counter-clockwise from three o'clock.
        p.drawArc(band_box, int(std::lround(a0 * 16)), int(std::lround((a1 - a0) * 16)));
    }

    // Ticks start 3 px inside the band ring and point inward: minor ticks are half a ring long and
    // major ticks a whole ring.
    const double tick_outer = radius - ring - 3;
    p.setPen(cosmetic_pen(to_qcolor(g.TickMinorColor())));
    for (double v : g.minor_ticks())
        p.drawLine(point_at(g.angle_of(v), tick_outer), point_at(g.angle_of(v), tick_outer - ring * 0.5));
    const auto major = g.major_ticks();
    // The major tick pen widens with the dial, radius/60 but at least 1 px.
    p.setPen(QPen(to_qcolor(g.TickMajorColor()), std::max(1.0, radius / 60)));
    for (double v : major)
        p.drawLine(point_at(g.angle_of(v), tick_outer), point_at(g.angle_of(v), tick_outer - ring));
    p.setFont(font);
    p.setPen(to_qcolor(g.TickLabelColor()));
    const double step = major.size() > 1 ? major[1] - major[0] : 1.0;
    // Labels sit one ring plus 0.9 of a text line inside the tick ends. Each one is centred on its
    // point in a box as wide as its text plus 2 px.
    const double label_r = tick_outer - ring - fm.height() * 0.9;
    for (double v : major) {
        const QString text = scale_label(v, step);
        const QPointF at = point_at(g.angle_of(v), label_r);
        const double w = fm.horizontalAdvance(text);
        p.drawText(QRectF(at.x() - w / 2 - 1, at.y() - fm.height() / 2, w + 2, fm.height()), Qt::AlignCenter, text);
    }
    // Label1 goes below the centre, 0.35 of the radius down, and Label2 above it, 0.45 up.
    if (!g.Label1Text().isEmpty())
        p.drawText(QRectF(c.x() - radius, c.y() + radius * 0.35, 2 * radius, fm.height()), Qt::AlignCenter,
                   g.Label1Text());
    // Label2 is skipped when it repeats Label1, so the same text is not printed twice.
    if (!g.Label2Text().isEmpty() && g.Label2Text() != g.Label1Text())
        p.drawText(QRectF(c.x() - radius, c.y() - radius * 0.45, 2 * radius, fm.height()), Qt::AlignCenter,
                   g.Label2Text());

    // needle
    const double angle = g.angle_of(g.Position());
    // The needle is a triangle: its tip is 2 px short of the tick ends, and its base points lie at
    // right angles to it, radius*0.04 (at least 1.5 px) from the centre.
    const QPointF tip = point_at(angle, tick_outer - 2);
    const QPointF base_a = point_at(angle + 90, std::max(1.5, radius * 0.04));
    const QPointF base_b = point_at(angle - 90, std::max(1.5, radius * 0.04));
    QPolygonF needle;
    needle << tip << base_a << base_b;
    p.setPen(Qt::NoPen);
    p.setBrush(to_qcolor(g.PointerColor()));
    p.drawPolygon(needle);
    // The hub disc in the pointer colour covers the needle base.
    p.drawEllipse(c, std::max(2.0, radius * 0.07), std::max(2.0, radius * 0.07));
    p.restore();
}

// ---------------- seven segments ----------------

namespace {

// Segments a..g, bit 0 = a (top), then clockwise, g = middle.
int segments_of(QChar ch)
{
    // Characters other than digits and signs, such as the space, get 0 and show every segment in
    // the off colour. '+' shares the '-' mask and gets its vertical bar from draw_digit.
    switch (ch.unicode()) {
    case '0': return 0x3F;
    case '1': return 0x06;
    case '2': return 0x5B;
    case '3': return 0x4F;
    case '4': return 0x66;
    case '5': return 0x6D;
    case '6': return 0x7D;
    case '7': return 0x07;
    case '8': return 0x7F;
    case '9': return 0x6F;
    case '-':
    case '+': return 0x40;
    default: return 0;
    }
}

// Segment thickness t is 14% of the cell's smaller side, at least 1 px. The right side keeps a 22%
// margin for the decimal point. A 24x40 cell gives t = 3.36, x0 = left + 2.88 and x1 = right -
// 5.28.
void draw_digit(QPainter& p, const QRectF& cell, int segs, bool dot, bool plus, const QColor& on, const QColor& off)
{
    const double w = cell.width(), h = cell.height();
    const double t = std::max(1.0, std::min(w, h) * 0.14);
    const double x0 = cell.left() + w * 0.12, x1 = cell.right() - w * 0.22;
    const double y0 = cell.top() + h * 0.08, ym = cell.center().y(), y1 = cell.bottom() - h * 0.08;
    auto horizontal = [&](double y) {
        QPolygonF s;
        // The pointed ends stop 0.6·t short of x0 and x1, so the segments that meet at a corner
        // leave a small gap between them.
        s << QPointF(x0 + t * 0.6, y) << QPointF(x0 + t * 1.1, y - t / 2) << QPointF(x1 - t * 1.1, y - t / 2)
          << QPointF(x1 - t * 0.6, y) << QPointF(x1 - t * 1.1, y + t / 2) << QPointF(x0 + t * 1.1, y + t / 2);
        return s;
    };
    auto vertical = [&](double x, double ya, double yb) {
        QPolygonF s;
        s << QPointF(x, ya + t * 0.6) << QPointF(x + t / 2, ya + t * 1.1) << QPointF(x + t / 2, yb - t * 1.1)
          << QPointF(x, yb - t * 0.6) << QPointF(x - t / 2, yb - t * 1.1) << QPointF(x - t / 2, ya + t * 1.1);
        return s;
    };
    // The array order follows the bit order of segments_of, so bit i lights shapes[i]: top, upper
    // right, lower right, bottom, lower left, upper left, middle.
    const QPolygonF shapes[7] = {horizontal(y0),       vertical(x1, y0, ym), vertical(x1, ym, y1), horizontal(y1),
                                 vertical(x0, ym, y1), vertical(x0, y0, ym), horizontal(ym)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        // Unlit segments are still drawn in the off colour, which gives the dim outline of every
        // digit.
        p.setBrush((segs >> i) & 1 ? on : off);
        p.drawPolygon(shapes[i]);
    }
    if (plus) {
        p.setBrush(on);
        // The vertical bar of '+' crosses the middle segment and reaches 60% of the half-height
        // above and below it.
        p.drawRect(QRectF((x0 + x1) / 2 - t / 2, ym - (ym - y0) * 0.6, t, (ym - y0) * 1.2));
    }
    p.setBrush(dot ? on : off);
    // The point is always drawn, lit or in the off colour, at the bottom of the right margin.
    p.drawEllipse(QPointF(cell.right() - w * 0.1, y1 - t / 2), t * 0.55, t * 0.55);
}

}  // namespace

void paint_seven_segment(QPainter& p, const QRectF& area, const seven_segment_model& d)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(area, to_qcolor(d.BackGroundColor()));
    const QString text = d.display_text();
    // Cells: every character but ".", which lights the point of the cell before it.
    struct cell {
        QChar ch;
        bool dot = false;
    };
    std::vector<cell> cells;
    // A '.' lights the point of the previous cell; "12.5" gives three cells: 1, 2 with its point
    // lit, and 5. A leading '.' becomes a cell of its own with no segments lit.
    for (QChar ch : text) {
        if (ch == '.' && !cells.empty())
            cells.back().dot = true;
        else
            cells.push_back({ch, false});
    }
    // At least one cell, so empty text does not divide by zero.
    const int n = std::max<int>(1, int(cells.size()));
    const QRectF inner = area.adjusted(3, 3, -3, -3);
    // Cell width is also capped at 0.62 of the height to keep the digit's shape, and the cells are
    // right-aligned. An inner area of 114x34 with 5 cells gives min(22.8, 21.08) = 21.08 px, and
    // the spare width stays empty on the left.
    const double cell_w = std::min(inner.width() / n, inner.height() * 0.62);
    const double left = inner.right() - cell_w * n;
    const QColor on = to_qcolor(d.SegmentColor()), off = to_qcolor(d.SegmentOffColor());
    for (int i = 0; i < int(cells.size()); ++i) {
        const QRectF box(left + i * cell_w, inner.top(), cell_w, inner.height());
        draw_digit(p, box, segments_of(cells[std::size_t(i)].ch), cells[std::size_t(i)].dot,
                   cells[std::size_t(i)].ch == '+', on, off);
    }
    p.restore();
}

// ---------------- analog display ----------------

void paint_analog_display(QPainter& p, const QRectF& area, const analog_display_model& d)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(area, to_qcolor(d.BackGroundColor()));
    // The font starts at 60% of the area height, at least 6 px, bold as the model says.
    QFont f = pixel_font(std::max(6.0, area.height() * 0.6), d.FontBold());
    const QString text = d.display_text();
    QFontMetricsF fm(f);
    const double avail = std::max(1.0, area.width() - 8);
    // Text that is too wide shrinks the font in proportion, to at least 4 px. With 112 px
    // available and 140 px of text at 18 px, the new size is int(18·112/140) = 14 px.
    if (fm.horizontalAdvance(text) > avail) {
        f.setPixelSize(std::max(4, int(f.pixelSize() * avail / fm.horizontalAdvance(text))));
        fm = QFontMetricsF(f);
    }
    p.setFont(f);
    p.setPen(to_qcolor(d.FontColor()));
    // The 4 px inset on each side matches the 8 px taken from the available width above.
    p.drawText(area.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    p.restore();
}

// ---------------- LEDs ----------------

void paint_led(QPainter& p, const QRectF& area, const led_model& led, led_shape shape)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Only values up to 0xFFFFFF are colours and fill the background; anything larger, such as the
    // model's 0xFFFFFFFF default, leaves the area unfilled.
    if (led.BackGroundColor() <= 0xFFFFFF)
        p.fillRect(area, to_qcolor(led.BackGroundColor()));
    const QColor body = to_qcolor(led.shown_colour());
    const QRectF box = area.adjusted(1, 1, -1, -1);
    // The outline is the body colour darkened, so it follows the lit and unlit colours.
    p.setPen(cosmetic_pen(body.darker(250)));
    if (shape == led_shape::rectangle) {
        p.setBrush(body);
        p.drawRect(box);
        if (led.Active()) {
            // A lit LED gets a glint in its corner; the body keeps its colour.
            const QRectF glint(box.left() + box.width() * 0.15, box.top() + box.height() * 0.15, box.width() * 0.25,
                               box.height() * 0.2);
            // The glint is half-transparent white over the upper-left part of the body.
            p.fillRect(glint, QColor(255, 255, 255, 150));
        }
    } else {
        // The round LED uses the largest centred square, so it stays circular in an area that is
        // not square.
        const double side = std::min(box.width(), box.height());
        const QRectF round(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        if (led.Active()) {
            // The gradient centre is moved up and left by 15% of the side: a lighter highlight
            // fades through the body colour to a darker rim. An unlit round LED is filled flat.
            QRadialGradient grad(round.center() - QPointF(side * 0.15, side * 0.15), side * 0.6);
            grad.setColorAt(0, body.lighter(170));
            grad.setColorAt(0.5, body);
            grad.setColorAt(1, body.darker(130));
            p.setBrush(grad);
        } else {
            p.setBrush(body);
        }
        p.drawEllipse(round);
    }
    p.restore();
}

}  // namespace lumetrix
