/*
 * Draws the program's pictures at run time with QPainter onto transparent pixmaps of the requested
 * size, so most geometry scales with that size. Each public function makes a canvas, turns on
 * antialiasing, draws shapes placed as fractions of width and height, and returns the pixmap. Pen
 * widths, dot radii and a few offsets are fixed pixel counts, so small sizes crowd them.
 * window_icon ignores callers' sizes and always draws a 32 by 32 picture.
 */
#include "app/forms/artwork.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace lumetrix::artwork {

namespace {

QPixmap canvas(QSize size)
{
    QPixmap pm(size);
    // A new QPixmap's contents are undefined; filling it transparent lets undrawn areas show
    // whatever lies behind the label.
    pm.fill(Qt::transparent);
    return pm;
}

void draw_block(QPainter& p, QRectF r, int cylinders)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(150, 160, 170));
    g.setColorAt(1, QColor(80, 90, 100));
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    // Each cylinder gets an equal slot of width w; its head is 70% of the slot, inset 15% on each
    // side, and rises a quarter of the block height above the top. A 600-wide block with 6
    // cylinders gives w = 100, with heads 70 wide starting at 15, 115, 215 and so on.
    const double w = r.width() / cylinders;
    for (int i = 0; i < cylinders; ++i) {
        QRectF head(r.left() + i * w + w * 0.15, r.top() - r.height() * 0.25, w * 0.7, r.height() * 0.3);
        p.setBrush(QColor(110, 120, 130));
        p.drawRect(head);
        p.setBrush(QColor(200, 60, 40));
        p.drawEllipse(QPointF(head.center().x(), head.top() + 3), 3, 3);
    }
}

}  // namespace

QPixmap engine(QSize size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The block sits 8% in from the left, is 72% of the width wide, and spans from 30% to 75% of
    // the height.
    const QRectF block(size.width() * 0.08, size.height() * 0.3, size.width() * 0.72, size.height() * 0.45);
    draw_block(p, block, 6);
    p.setPen(QPen(QColor(30, 30, 30), 4));
    const double y = block.bottom() - 8;
    p.drawLine(QPointF(block.left() - 10, y), QPointF(block.right() + 18, y));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(block.right() + 22, y), 9, 9);
    return pm;
}

QPixmap varnox_sensor(QSize size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size.width() * 0.45, size.height() * 0.55);
    // The radius uses the smaller side, so the wheel fits in wide and tall sizes alike.
    const double r = std::min(size.width(), size.height()) * 0.32;
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(QColor(170, 175, 180));
    p.drawEllipse(c, r, r);
    // The toothed wheel the sensor counts.
    p.setBrush(QColor(90, 95, 100));
    for (int i = 0; i < 36; ++i) {
        // 36 teeth spaced 10 degrees apart, centred on the wheel's rim.
        const double a = i * 2 * M_PI / 36;
        p.drawEllipse(QPointF(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r), 3, 3);
    }
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(c.x() + r + 6, c.y() - 6, size.width() * 0.18, 12));
    return pm;
}

QPixmap compartments(QSize size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = 8;
    // Eight compartments share 90% of the width, leaving 5% margins. Each is drawn 3 pixels
    // narrower than its slot to leave a gap. A 400-wide picture gives slots of 45, the first
    // starting at 20.
    const double w = size.width() * 0.9 / n;
    for (int i = 0; i < n; ++i) {
        QRectF r(size.width() * 0.05 + i * w, size.height() * 0.3, w - 3, size.height() * 0.5);
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.setBrush(QColor(120, 130, 140));
        p.drawRect(r);
        p.setBrush(QColor(0, 120, 200));
        p.drawEllipse(QPointF(r.center().x(), r.top() + 8), 5, 5);
    }
    return pm;
}

QPixmap oil_drop(QSize size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    QPainterPath drop;
    // The outline runs from the tip at (0.5w, 0.1h) down the right to the bottom point (0.5w,
    // 0.9h), then back up the left along a near-mirror curve.
    drop.moveTo(w * 0.5, h * 0.1);
    drop.cubicTo(w * 0.85, h * 0.5, w * 0.8, h * 0.9, w * 0.5, h * 0.9);
    drop.cubicTo(w * 0.2, h * 0.9, w * 0.15, h * 0.5, w * 0.5, h * 0.1);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(240, 190, 60));
    g.setColorAt(1, QColor(150, 90, 10));
    p.setPen(QPen(QColor(90, 60, 10), 1.5));
    p.setBrush(g);
    p.drawPath(drop);
    return pm;
}

QPixmap logo(QSize size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The disc's diameter follows the height, and the text fills the width right of it. A width
    // not above h + 6 leaves the text rectangle no room.
    const double h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 0, 0));
    p.drawEllipse(QRectF(2, 2, h - 4, h - 4));
    // The line width is a twelfth of the height but never under 2 pixels.
    p.setPen(QPen(Qt::white, std::max(2.0, h / 12)));
    // A trace across the disc: what the program is about.
    QPainterPath trace;
    trace.moveTo(h * 0.15, h * 0.55);
    trace.lineTo(h * 0.35, h * 0.55);
    trace.lineTo(h * 0.45, h * 0.25);
    trace.lineTo(h * 0.58, h * 0.8);
    trace.lineTo(h * 0.68, h * 0.5);
    trace.lineTo(h * 0.85, h * 0.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // The letters are 55% of the height in pixels.
    f.setPixelSize(static_cast<int>(h * 0.55));
    p.setFont(f);
    p.setPen(QColor(192, 0, 0));
    p.drawText(QRectF(h + 6, 0, size.width() - h - 6, h), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Lumetrix"));
    return pm;
}

QIcon window_icon()
{
    // Always drawn at 32 by 32, with the same disc and trace as the logo in fixed pixel
    // coordinates.
    QPixmap pm = canvas(QSize(32, 32));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 0, 0));
    p.drawEllipse(QRectF(1, 1, 30, 30));
    p.setPen(QPen(Qt::white, 3));
    p.drawPolyline(QPolygonF(
        {QPointF(5, 17), QPointF(11, 17), QPointF(14, 8), QPointF(18, 25), QPointF(21, 16), QPointF(27, 16)}));
    return QIcon(pm);
}

}  // namespace lumetrix::artwork
