/*
 * Paints the instruments with QPainter: the strip chart (layout, frame, an envelope-based trace, a
 * plain polyline variant and the data cursor), the plot with several y axes and bar channels, the
 * linear and angular gauges, the seven-segment and text displays, and the LEDs. Each public
 * painter saves the painter state on entry and restores it on exit. For the strip chart,
 * layout_strip_chart places the title, legend and plot rectangles, paint_chart_base fills the
 * background and draws frame and axes, and paint_strip_chart turns the model's per-column
 * envelopes into filled spans and lines through trace_picture. The cursor goes on last;
 * with_cursor false leaves it off so it can be added later with paint_strip_chart_cursor, which
 * must get the same area so both compute the same layout.
 */
#include "instruments/instrument_painters.h"

#include "platform/colour.h"
#include "platform/date_time.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace lumetrix {

namespace {

// Fonts are sized in pixels, not points, so labels keep one size on any device; the size is
// rounded and kept at least 1, so 0.3 gives a 1 px font rather than an invalid one.
QFont pixel_font(double px, bool bold = false)
{
    QFont f;
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setBold(bold);
    return f;
}

// A cosmetic pen keeps its width in device pixels whatever the painter's transform, so grid and
// trace lines stay thin on a scaled printer page.
QPen cosmetic_pen(const QColor& c, double width = 1.0, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(c, width, style);
    p.setCosmetic(true);
    return p;
}

// Style numbers 1 to 4 pick Qt dash patterns; any other value, including 0 and negatives, draws a
// solid line.
Qt::PenStyle line_style(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Evenly spread values from lo to hi, both ends included.
std::vector<double> even_ticks(double lo, double hi, int count)
{
    // A count of 1 gives just lo, and 0 or a negative count gives an empty list. The last value is
    // set to hi itself rather than computed, so rounding never leaves the final tick short of the
    // axis end; for example 0, 10 and 3 give 0, 5, 10.
    std::vector<double> out;
    if (count == 1)
        out.push_back(lo);
    for (int i = 0; count >= 2 && i < count; ++i)
        out.push_back(i == count - 1 ? hi : lo + (hi - lo) * i / (count - 1));
    return out;
}

std::vector<double> between_ticks(const std::vector<double>& major, int minor)
{
    // Puts minor ticks inside each gap between neighbouring majors, never on a major itself:
    // majors 0, 5, 10 with minor 4 give 1, 2, 3, 4, 6, 7, 8, 9. Fewer than two majors, or minor at
    // 0 or below, gives none.
    std::vector<double> out;
    for (std::size_t i = 0; i + 1 < major.size(); ++i)
        for (int k = 1; k <= minor; ++k)
            out.push_back(major[i] + (major[i + 1] - major[i]) * k / (minor + 1));
    return out;
}

// Coordinates far outside the picture are brought near it; the clip does the rest.
double tame(double v) { return std::clamp(v, -1e6, 1e6); }

// The layout and the painting both use these sizes, so the space reserved for labels and title
// matches the text drawn into it.
constexpr double chart_label_px = 11;
constexpr double chart_title_px = 14;

// Labels are formatted with the step between major ticks as the precision hint; the count is
// raised to at least 2 so the step never divides by zero. A 0 to 100 range with 5 majors gives a
// step of 25.
QString y_label(const strip_chart_model& chart, double v)
{
    const auto [lo, hi] = chart.drawn_y_range();
    const int n = std::max(2, chart.YAxisTickMajorCount());
    return scale_label(v, (hi - lo) / (n - 1));
}

}  // namespace

// ---------------- strip chart ----------------

strip_chart_layout layout_strip_chart(const strip_chart_model& chart, const QRectF& area)
{
    // Rectangles left empty (no title, no legend) tell paint_chart_frame to skip those parts.
    strip_chart_layout out;
    const QFontMetricsF fm(pixel_font(chart_label_px));
    QRectF r = area.adjusted(4, 4, -4, -4);
    if (!chart.TitleText().isEmpty()) {
        const QFontMetricsF tfm(pixel_font(chart_title_px, true));
        out.title = QRectF(r.left(), r.top(), r.width(), tfm.height() + 2);
        r.setTop(out.title.bottom() + 2);
    }
    // The legend takes its width from the right side only when the remaining area is more than
    // twice that width, so the plot always keeps at least as much room as the legend.
    if (chart.LegendVisible() && chart.LegendWidth() > 0 && r.width() > chart.LegendWidth() * 2) {
        out.legend = QRectF(r.right() - chart.LegendWidth(), r.top(), chart.LegendWidth(), r.height());
        r.setRight(out.legend.left() - 6);
    }
    const auto [lo, hi] = chart.drawn_y_range();
    // Starting from the width of "0" reserves some room even when there are no y ticks; each
    // tick's formatted label can then widen it.
    double label_w = fm.horizontalAdvance("0");
    for (double v : even_ticks(lo, hi, chart.YAxisTickMajorCount()))
        label_w = std::max(label_w, fm.horizontalAdvance(y_label(chart, v)));
    // The width of one formatted x label, measured from a fixed sample value, stands for every x
    // label when reserving the side margins.
    const double sample_w = fm.horizontalAdvance(format_serial(45000.5, chart.XAxisDateTimeFormatString()));
    // The first and last x labels are centred on the plot's end ticks and so stick out by half
    // their width; that overhang is capped at a quarter of the width so long formats cannot
    // squeeze the plot away.
    const double half_label = std::min(sample_w / 2, r.width() / 4);
    // The left margin is whichever is larger, the widest y label plus its tick and gap, or the x
    // label overhang.
    const double left = r.left() + std::max(label_w + 8, half_label);
    // Half a text line above the plot lets the top y label, centred on the plot's top edge, fit
    // inside the area.
    const double top = r.top() + fm.height() / 2 + 1;
    const double right = r.right() - half_label;
    // Below the plot there is room for one line of x labels plus 6 px for the 5 px major ticks and
    // a gap.
    const double bottom = r.bottom() - fm.height() - 6;
    // The max calls keep the plot at least 1 px wide and tall when the widget is too small for all
    // the margins.
    out.plot = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    return out;
}

namespace {

// Draws everything of the strip chart except the data and the cursor. xlo and xhi come from the
// caller so the frame and the trace use the very same x range.
void paint_chart_frame(QPainter& p, const strip_chart_layout& lay, const strip_chart_model& chart,
                       double xlo, double xhi)
{
    const QRectF plot = lay.plot;
    const QFont label_font = pixel_font(chart_label_px);
    const QFontMetricsF fm(label_font);
    p.fillRect(plot, to_qcolor(chart.GridBackGroundColor()));

    const auto [ylo, yhi] = chart.drawn_y_range();
    // X puts xlo at the plot's left edge and xhi at its right; Y is inverted so ylo lands on the
    // bottom edge and yhi on the top.
    auto X = [&](double x) { return plot.left() + (x - xlo) / (xhi - xlo) * plot.width(); };
    auto Y = [&](double v) { return plot.bottom() - (v - ylo) / (yhi - ylo) * plot.height(); };

    const auto xmajor = even_ticks(xlo, xhi, chart.XAxisTickMajorCount());
    const auto ymajor = even_ticks(ylo, yhi, chart.YAxisTickMajorCount());
    const auto xminor = between_ticks(xmajor, chart.XAxisTickMinorCount());
    const auto yminor = between_ticks(ymajor, chart.YAxisTickMinorCount());

    // grid
    p.setPen(cosmetic_pen(to_qcolor(chart.AxisGridColor()), 1, Qt::DotLine));
    for (double x : xmajor)
        p.drawLine(QPointF(X(x), plot.top()), QPointF(X(x), plot.bottom()));
    for (double v : ymajor)
        p.drawLine(QPointF(plot.left(), Y(v)), QPointF(plot.right(), Y(v)));

    // ticks
    p.setPen(cosmetic_pen(to_qcolor(chart.XAxisTickMinorColor())));
    for (double x : xminor)
        p.drawLine(QPointF(X(x), plot.bottom()), QPointF(X(x), plot.bottom() + 3));
    p.setPen(cosmetic_pen(to_qcolor(chart.XAxisTickMajorColor())));
    for (double x : xmajor)
        p.drawLine(QPointF(X(x), plot.bottom()), QPointF(X(x), plot.bottom() + 5));
    p.setPen(cosmetic_pen(to_qcolor(chart.YAxisTickMinorColor())));
    for (double v : yminor)
        p.drawLine(QPointF(plot.left() - 3, Y(v)), QPointF(plot.left(), Y(v)));
    p.setPen(cosmetic_pen(to_qcolor(chart.YAxisTickMajorColor())));
    for (double v : ymajor)
        p.drawLine(QPointF(plot.left() - 5, Y(v)), QPointF(plot.left(), Y(v)));
    // The frame goes on after the grid and ticks so it covers the grid lines that fall on the
    // plot's edges.
    p.drawRect(plot);

    // labels: every k-th one where they would overlap
    p.setFont(label_font);
    p.setPen(to_qcolor(chart.XAxisLabelFontColor()));
    const QString format = chart.XAxisDateTimeFormatString();
    if (xmajor.size() >= 1) {
        // The width of the xlo label plus 8 px of gap stands for every x label's width when
        // deciding how many to skip.
        const double label_w = fm.horizontalAdvance(format_serial(xlo, format)) + 8;
        // With a single major tick the whole plot width counts as the spacing, so that one label
        // is always drawn.
        const double spacing = xmajor.size() > 1 ? plot.width() / double(xmajor.size() - 1) : plot.width();
        // Every is how many tick gaps one label needs: labels 60 px wide on ticks 25 px apart give
        // ceil(2.4) = 3, so every third tick is labelled. The spacing is floored at 1 px to keep
        // the division bounded.
        const std::size_t every = std::max<std::size_t>(1, std::size_t(std::ceil(label_w / std::max(1.0, spacing))));
        for (std::size_t i = 0; i < xmajor.size(); i += every) {
            const QString text = format_serial(xmajor[i], format);
            const double w = fm.horizontalAdvance(text);
            const QRectF box(X(xmajor[i]) - w / 2 - 1, plot.bottom() + 5, w + 2, fm.height());
            p.drawText(box, Qt::AlignCenter, text);
        }
    }
    p.setPen(to_qcolor(chart.YAxisLabelFontColor()));
    if (ymajor.size() >= 1) {
        const double spacing = ymajor.size() > 1 ? plot.height() / double(ymajor.size() - 1) : plot.height();
        // The same thinning for y labels uses the text height against the vertical spacing of the
        // major ticks.
        const std::size_t every = std::max<std::size_t>(1, std::size_t(std::ceil(fm.height() / std::max(1.0, spacing))));
        for (std::size_t i = 0; i < ymajor.size(); i += every) {
            // A 400 px box ending 7 px left of the plot, right aligned, puts the text just clear
            // of the 5 px major tick whatever its length.
            const QRectF box(lay.plot.left() - 400, Y(ymajor[i]) - fm.height() / 2, 400 - 7, fm.height());
            p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, y_label(chart, ymajor[i]));
        }
    }

    // The layout gives a title rectangle only when the title text is not empty.
    if (!lay.title.isEmpty()) {
        p.setFont(pixel_font(chart_title_px, true));
        p.setPen(to_qcolor(chart.TitleFontColor()));
        p.drawText(lay.title, Qt::AlignCenter, chart.TitleText());
    }

    // Hidden channels take no legend row, and the loop stops at the first visible channel whose
    // row would not fit wholly; the sample line is one pixel wider than the channel's trace and
    // the title is elided to the space beside it.
    if (!lay.legend.isEmpty()) {
        p.setFont(label_font);
        double y = lay.legend.top();
        for (int ch = 0; ch < chart.ChannelCount(); ++ch) {
            if (!chart.ChannelVisible(ch))
                continue;
            if (y + fm.height() > lay.legend.bottom())
                break;
            p.setPen(cosmetic_pen(to_qcolor(chart.ChannelColor(ch)), chart.ChannelLineWidth(ch) + 1));
            p.drawLine(QPointF(lay.legend.left(), y + fm.height() / 2), QPointF(lay.legend.left() + 14, y + fm.height() / 2));
            p.setPen(to_qcolor(chart.LegendFontColor()));
            p.drawText(QRectF(lay.legend.left() + 18, y, lay.legend.width() - 18, fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(chart.ChannelTitle(ch), Qt::ElideRight, lay.legend.width() - 18));
            y += fm.height() + 1;
        }
    }
}

// Draws nothing when the chart has no rows, is not active, or the cursor row lies outside the
// shown x range; otherwise it draws a vertical line, a small triangle handle at the top and the
// row's x value as a label.
void paint_cursor(QPainter& p, const strip_chart_layout& lay, const strip_chart_model& chart, double xlo, double xhi)
{
    if (chart.RowCount() == 0 || !chart.ChartActive())
        return;
    const int row = chart.CursorIndex();
    const double x = chart.drawn_row_x(row);
    if (x < xlo || x > xhi)
        return;
    const QRectF plot = lay.plot;
    // The same mapping as the frame's X, so the cursor lines up with the trace drawn for the same
    // range.
    const double px = plot.left() + (x - xlo) / (xhi - xlo) * plot.width();
    const QColor c = to_qcolor(chart.DataCursorColor());
    p.setPen(cosmetic_pen(c, 1));
    p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
    QPolygonF handle;
    handle << QPointF(px - 4, plot.top()) << QPointF(px + 4, plot.top()) << QPointF(px, plot.top() + 6);
    p.setBrush(c);
    p.drawPolygon(handle);
    p.setBrush(Qt::NoBrush);
    const QFont f = pixel_font(chart_label_px);
    const QFontMetricsF fm(f);
    const QString text = format_serial(chart.RowX(row), chart.XAxisDateTimeFormatString());
    const double w = fm.horizontalAdvance(text) + 6;
    // The label sits 6 px right of the line unless it would run past the plot's right edge; then
    // it flips to the left of the line.
    double left = px + 6;
    if (left + w > plot.right())
        left = px - 6 - w;
    const QRectF box(left, plot.top() + 2, w, fm.height());
    // The label box is filled with the plot's background colour so traces under it do not show
    // through the text.
    p.fillRect(box, to_qcolor(chart.GridBackGroundColor()));
    p.setFont(f);
    p.setPen(c);
    p.drawText(box, Qt::AlignCenter, text);
}

// Cuts the line from a to b at the vertical x = edge.
QPointF at_edge(const QPointF& a, const QPointF& b, double edge)
{
    // A vertical segment cannot be cut by another vertical, so b's height is used. Otherwise t is
    // the fraction of the way from a to b: a (-100, 0), b (100, 50) and edge 0 give t 0.5 and the
    // point (0, 25).
    if (b.x() == a.x())
        return QPointF(edge, b.y());
    const double t = (edge - a.x()) / (b.x() - a.x());
    return QPointF(edge, a.y() + (b.y() - a.y()) * t);
}

// Narrow vertical spans by thousands are the bulk of a dense chart; on a
// plain 32-bit image they are written directly, which the raster engine's
// per-rectangle path is several times slower at. False when the painter
// draws anywhere else (printer, transformed, unusual formats).
bool fill_spans_in_image(QPainter& p, const std::vector<QRect>& spans, const QColor& colour, const QRect& clip)
{
    // Writing the colour straight into the buffer only matches what the painter would draw when
    // the target is an image with no transform, plain SourceOver blending and a fully opaque
    // colour; anything else goes back to the painter.
    if (p.device() == nullptr || p.device()->devType() != QInternal::Image || !p.deviceTransform().isIdentity()
        || p.compositionMode() != QPainter::CompositionMode_SourceOver || colour.alpha() != 255)
        return false;
    auto* image = static_cast<QImage*>(p.device());
    const QImage::Format f = image->format();
    // Only 32-bit pixel formats can take one QRgb per pixel; for an opaque colour the
    // premultiplied and plain values are the same.
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (image->devicePixelRatio() != 1.0)
        return false;
    // The spans are limited to the given clip and the image's own rectangle, which keeps every
    // write inside the buffer; the painter's clip is not consulted, so the caller passes the one
    // it set.
    const QRect bounds = clip.intersected(image->rect());
    // The painter paints into this very buffer; constBits() avoids a detach.
    auto* bits = const_cast<uchar*>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    const QRgb value = colour.rgba();
    for (const QRect& span : spans) {
        const QRect r = span.intersected(bounds);
        if (r.isEmpty())
            continue;
        // QRect's right and bottom are inclusive, hence the <= in both loops.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            for (int x = r.left(); x <= r.right(); ++x)
                row[x] = value;
        }
    }
    return true;
}

// A channel's picture from its column envelopes: a column holding many
// points is a filled span from its minimum to its maximum (fast to fill,
// however dense the data); lines join a column's last point to the next
// one's first, except where two neighbouring spans already touch. Lines
// that chain through single points stay one polyline so dashes run on.
struct trace_picture {
    // Filled column rectangles, collected for one channel and drawn in one call.
    std::vector<QRectF> spans;
    // Two-point pieces, drawn together with drawLines.
    std::vector<QLineF> lines;
    // Polylines of more than two points, each kept whole so a dash pattern runs on across its
    // points.
    std::vector<QPolygonF> chains;
    // The polyline being built; flush moves it into lines or chains.
    QPolygonF chain;
    bool have_prev = false;
    // The last point reached, from which the next join starts.
    QPointF prev;
    // -2 means no column: no real column c has c - 1 equal to it, so nothing counts as adjacent to
    // it.
    int prev_column = -2;
    bool prev_span = false;
    // The vertical extent of the last span; read only while prev_span is true.
    double prev_top = 0, prev_bottom = 0;

    // Resets everything kept for one channel; left and right are set once per painting and
    // survive, and prev_top and prev_bottom need no reset since prev_span is cleared.
    void clear()
    {
        spans.clear();
        lines.clear();
        chains.clear();
        chain.clear();
        have_prev = false;
        prev_column = -2;
        prev_span = false;
    }
    double left = 0, right = 0;  // the view, a little widened

    // Points far outside the view only aim the first and last segment.
    void flush()
    {
        // Before storing, the chain's first and last vertices are cut back to the widened view and
        // all coordinates are tamed; a chain of 0 or 1 point is dropped.
        const qsizetype n = chain.size();
        if (n >= 2 && chain[0].x() < left)
            chain[0] = at_edge(chain[0], chain[1], left);
        if (n >= 2 && chain[n - 1].x() > right)
            chain[n - 1] = at_edge(chain[n - 2], chain[n - 1], right);
        for (auto& pt : chain)
            pt = QPointF(tame(pt.x()), tame(pt.y()));
        if (chain.size() == 2)
            lines.emplace_back(chain[0], chain[1]);
        else if (chain.size() > 2)
            chains.push_back(chain);
        chain.clear();
    }
    // Before any point there is nothing to join from. When the open chain does not end at prev,
    // for instance after a span flushed it, that chain is stored and a new one starts at prev; a
    // point equal to the chain's last one is not added twice.
    void join(const QPointF& to)
    {
        if (!have_prev)
            return;
        if (chain.isEmpty() || chain.back() != prev) {
            flush();
            chain.append(prev);
        }
        if (chain.back() != to)
            chain.append(to);
    }
    // The row before the view gives a starting point but no column, so a first span in column 0 is
    // never taken as touching it and the line in from outside is drawn.
    void enter(const QPointF& pt)
    {
        have_prev = true;
        prev = pt;
        prev_column = -2;
        prev_span = false;
    }
    // The very first point of a channel opens the chain by itself, so finish can still show it
    // when nothing else follows.
    void point(int column, const QPointF& pt)
    {
        join(pt);
        if (!have_prev)
            chain = QPolygonF{pt};
        have_prev = true;
        prev = pt;
        prev_column = column;
        prev_span = false;
    }
    // A span needs no connecting line when the previous piece was a span in the column just before
    // and their vertical extents meet within one pixel: a previous span over 100 to 140 and a new
    // one over 138 to 170, with pixel 1, touch. The chain is flushed either way and the next line
    // starts from this column's last point.
    void span(int column, const QPointF& first, const QPointF& last, double top, double bottom, const QRectF& rect,
              double pixel)
    {
        spans.push_back(rect);
        const bool touching = prev_span && prev_column == column - 1 && top <= prev_bottom + pixel
            && bottom >= prev_top - pixel;
        if (!touching)
            join(first);
        flush();
        have_prev = true;
        prev = last;
        prev_column = column;
        prev_span = true;
        prev_top = top;
        prev_bottom = bottom;
    }
    // Flushes the open chain, so a channel's last line is kept.
    void finish()
    {
        if (chain.size() == 1 && lines.empty() && chains.empty() && spans.empty())
            chain.append(chain[0]);  // a lone point still shows
        flush();
    }
};

}  // namespace

// The layout is recomputed from the same chart and area, so the cursor lands where
// paint_strip_chart placed the plot only when it is given the same area.
void paint_strip_chart_cursor(QPainter& p, const QRectF& area, const strip_chart_model& chart)
{
    p.save();
    const auto [xlo, xhi] = chart.drawn_x_range();
    paint_cursor(p, layout_strip_chart(chart, area), chart, xlo, xhi);
    p.restore();
}

namespace {

// Background, frame and axes of a strip chart: all but its data.
strip_chart_layout paint_chart_base(QPainter& p, const QRectF& area, const strip_chart_model& chart)
{
    // Antialiasing stays off so 1 px grid lines, ticks and spans stay crisp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(area, to_qcolor(chart.BackGroundColor()));
    const strip_chart_layout lay = layout_strip_chart(chart, area);
    const auto [xlo, xhi] = chart.drawn_x_range();
    paint_chart_frame(p, lay, chart, xlo, xhi);
    return lay;
}

}  // namespace

// Takes the whole strip chart in one pass; the trace is drawn only when the chart is active and
// has rows, while the frame and axes are always drawn.
void paint_strip_chart(QPainter& p, const QRectF& area, const strip_chart_model& chart, bool with_cursor)
{
    p.save();
    const strip_chart_layout lay = paint_chart_base(p, area, chart);
    const auto [xlo, xhi] = chart.drawn_x_range();

    const QRectF plot = lay.plot;
    if (chart.ChartActive() && chart.RowCount() > 0) {
        const auto [ylo, yhi] = chart.drawn_y_range();
        // One column per device pixel, so a printer page gets its full detail.
        const double device_scale = std::max(0.01, std::abs(p.deviceTransform().m11()));
        // One device pixel in the painter's logical units: at a printer scale of 8 a pixel is
        // 0.125 units, at scale 1 it is 1.
        const double pixel = 1.0 / device_scale;
        // A 600 px plot on screen gives 600 columns; on a page at scale 8 it gives 4800. The count
        // stays between 1 and 65536.
        const int columns = std::clamp(int(std::ceil(plot.width() * device_scale)), 1, 1 << 16);
        const double col_w = plot.width() / columns;
        auto X = [&](double x) { return plot.left() + (x - xlo) / (xhi - xlo) * plot.width(); };
        // Y is tamed here because data values can map far outside the picture.
        auto Y = [&](double v) { return tame(plot.bottom() - (double(v) - ylo) / (yhi - ylo) * plot.height()); };
        // The clip is one pixel wider than the plot so traces lying on the plot's edge are not cut
        // in half.
        p.setClipRect(plot.adjusted(-1, -1, 1, 1));
        // The trace and picture live across the channel loop, so their storage is reused from one
        // channel to the next.
        channel_trace trace;
        trace_picture picture;
        std::vector<QRect> pixel_spans;
        // The view used for cutting lines is 2 px wider than the plot on each side, so cut ends
        // fall under the clip and never show.
        picture.left = plot.left() - 2;
        picture.right = plot.right() + 2;
        for (int ch = 0; ch < chart.ChannelCount(); ++ch) {
            if (!chart.ChannelVisible(ch))
                continue;
            // Fills trace with one envelope per column for this channel over the shown x range,
            // plus the rows just outside it when there are any.
            chart.trace_channel(ch, xlo, xhi, columns, trace);
            picture.clear();
            // The span width is the channel's line width in device pixels, turned into logical
            // units.
            const double bar_w = chart.ChannelLineWidth(ch) * pixel;
            // The last row before the view is entered so the line from outside to the first
            // visible point is still drawn.
            if (trace.has_before)
                picture.enter(QPointF(X(chart.drawn_row_x(trace.before_row)), Y(trace.before_value)));
            for (int c = 0; c < columns; ++c) {
                const column_envelope& e = trace.columns[std::size_t(c)];
                if (!e.any)
                    continue;
                // A column with one row is drawn at that row's real x; a column with many rows
                // becomes a span at the column centre.
                if (e.first_row == e.last_row) {
                    picture.point(c, QPointF(X(chart.drawn_row_x(e.first_row)), Y(e.first)));
                    continue;
                }
                const double cx = plot.left() + (c + 0.5) * col_w;
                // Top comes from the maximum because Y is inverted.
                const double top = Y(e.max), bottom = Y(e.min);
                // The span is one pixel taller than max minus min, so a column whose values are
                // all equal still fills a 1 px bar.
                picture.span(c, QPointF(cx, Y(e.first)), QPointF(cx, Y(e.last)), top, bottom,
                             QRectF(cx - bar_w / 2, top, bar_w, bottom - top + pixel), pixel);
            }
            // The first row after the view gets a column number beyond the last one, so the line
            // out to it is drawn through join like any point.
            if (trace.has_after)
                picture.point(columns + 1, QPointF(X(chart.drawn_row_x(trace.after_row)), Y(trace.after_value)));
            picture.finish();
            const QColor colour = to_qcolor(chart.ChannelColor(ch));
            if (!picture.spans.empty()) {
                p.setPen(Qt::NoPen);
                p.setBrush(colour);
                // At scale 1 with no translation the spans are snapped to whole pixels; otherwise,
                // as on a printer, they are drawn as exact rectangles.
                if (device_scale == 1.0 && !p.transform().isTranslating()) {
                    // On screen and in pictures: whole pixels, written straight
                    // into the image when the painter allows it.
                    pixel_spans.clear();
                    for (const QRectF& r : picture.spans)
                        pixel_spans.push_back(QRect(QPoint(int(std::floor(r.left())), int(std::floor(r.top()))),
                                                    QPoint(int(std::ceil(r.right())) - 1, int(std::floor(r.bottom())))));
                    // When the image cannot be written directly, the painter fills the same
                    // whole-pixel rectangles.
                    if (!fill_spans_in_image(p, pixel_spans, colour, plot.adjusted(-1, -1, 1, 1).toAlignedRect()))
                        p.drawRects(pixel_spans.data(), int(pixel_spans.size()));
                } else {
                    p.drawRects(picture.spans.data(), int(picture.spans.size()));
                }
                p.setBrush(Qt::NoBrush);
            }
            // Lines and chains are drawn after the spans of their channel, in the channel's pen,
            // so they lie on top of the filled columns.
            p.setPen(cosmetic_pen(colour, chart.ChannelLineWidth(ch), line_style(chart.ChannelLineStyle(ch))));
            if (!picture.lines.empty())
                p.drawLines(picture.lines.data(), int(picture.lines.size()));
            for (const QPolygonF& chain : picture.chains)
                p.drawPolyline(chain);
        }
        p.setClipping(false);
    }
    // The cursor goes on after every channel so no trace covers it.
    if (with_cursor)
        paint_cursor(p, lay, chart, xlo, xhi);
    p.restore();
}

// Draws every point of every visible channel as one polyline, with no column envelopes; its cost
// grows with the number of points rather than the width. The cursor is always drawn.
void paint_strip_chart_naive(QPainter& p, const QRectF& area, const strip_chart_model& chart)
{
    p.save();
    const strip_chart_layout lay = paint_chart_base(p, area, chart);
    const auto [xlo, xhi] = chart.drawn_x_range();
    const QRectF plot = lay.plot;
    const auto [ylo, yhi] = chart.drawn_y_range();
    // The clip here is exactly the plot, unlike the 1 px wider clip of paint_strip_chart.
    p.setClipRect(plot);
    std::vector<std::pair<int, float>> points;
    QPolygonF line;
    for (int ch = 0; ch < chart.ChannelCount(); ++ch) {
        if (!chart.ChannelVisible(ch))
            continue;
        chart.channel_points(ch, points);
        line.clear();
        line.reserve(qsizetype(points.size()));
        for (const auto& [row, v] : points)
            line.append(QPointF(tame(plot.left() + (chart.drawn_row_x(row) - xlo) / (xhi - xlo) * plot.width()),
                                tame(plot.bottom() - (double(v) - ylo) / (yhi - ylo) * plot.height())));
        p.setPen(cosmetic_pen(to_qcolor(chart.ChannelColor(ch)), chart.ChannelLineWidth(ch),
                              line_style(chart.ChannelLineStyle(ch))));
        p.drawPolyline(line);
    }
    p.setClipping(false);
    paint_cursor(p, lay, chart, xlo, xhi);
    p.restore();
}

// ---------------- plot ----------------

namespace {

constexpr double plot_label_px = 11;

struct plot_axis_box {
    const plot_axis* axis;
    bool right;
    double width;
};

}  // namespace

// Lays out title, legend and axes from the area, then draws the view background, the grid of the
// first y axis, the channels clipped to the view, the axes with labels and titles, and the legend.
void paint_plot(QPainter& p, const QRectF& area, const plot_model& plot)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(area, to_qcolor(plot.BackGroundColor()));
    const QFont label_font = pixel_font(plot_label_px);
    const QFontMetricsF fm(label_font);
    QRectF r = area.adjusted(4, 4, -4, -4);

    if (!plot.TitleText().isEmpty()) {
        const QFont tf = pixel_font(13, true);
        const QFontMetricsF tfm(tf);
        const QRectF title(r.left(), r.top(), r.width(), tfm.height() + 2);
        p.setFont(tf);
        p.setPen(to_qcolor(plot.TitleFontColor()));
        p.drawText(title, Qt::AlignCenter, plot.TitleText());
        r.setTop(title.bottom() + 2);
    }
    QRectF legend;
    // The legend takes a fixed 90 px strip only when more than 200 px of width remain.
    if (plot.LegendVisible() && r.width() > 200) {
        legend = QRectF(r.right() - 90, r.top(), 90, r.height());
        r.setRight(legend.left() - 6);
    }

    // axis widths: labels plus a rotated title
    auto axis_width = [&](const plot_axis& a) {
        double w = 0;
        const double step = a.major_step();
        for (double v : a.major_ticks())
            w = std::max(w, fm.horizontalAdvance(scale_label(v, step)));
        w += 9;
        if (a.TitleShow() && !a.Title().isEmpty())
            w += fm.height() + 2;
        return w;
    };
    const plot_axis& x_axis = plot.x_axis();
    double left = r.left(), right = r.right();
    // The first y axis stands on the left; every further visible y axis is stacked on the right,
    // each taking its own width.
    if (plot.y_axis(0).Visible())
        left += axis_width(plot.y_axis(0));
    for (int i = 1; i < plot.YAxisCount(); ++i)
        if (plot.y_axis(i).Visible())
            right -= axis_width(plot.y_axis(i));
    // The x axis needs a label line and its ticks below the view, and one more line when it shows
    // a title; a hidden x axis leaves only 2 px.
    double bottom = r.bottom() - (x_axis.Visible() ? fm.height() + 7 : 2);
    if (x_axis.Visible() && x_axis.TitleShow() && !x_axis.Title().isEmpty())
        bottom -= fm.height() + 2;
    const double top = r.top() + fm.height() / 2;
    const QRectF view(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    p.fillRect(view, to_qcolor(plot.DataViewColor()));

    const double xlo = x_axis.low(), xhi = x_axis.high();
    // Both mappings are tamed because points and bars can lie far outside an axis range.
    auto X = [&](double x) { return tame(view.left() + (x - xlo) / (xhi - xlo) * view.width()); };
    auto Y = [&](const plot_axis& a, double v) {
        return tame(view.bottom() - (v - a.low()) / (a.high() - a.low()) * view.height());
    };

    // grid from the first y axis
    p.setPen(cosmetic_pen(to_qcolor(plot.GridColor()), 1, Qt::DotLine));
    for (double v : plot.y_axis(0).major_ticks())
        p.drawLine(QPointF(view.left(), Y(plot.y_axis(0), v)), QPointF(view.right(), Y(plot.y_axis(0), v)));

    // channels
    p.setClipRect(view);
    // The visible bar channels in order; a channel's position in this list is its slot beside the
    // others.
    std::vector<int> bar_channels;
    for (int i = 0; i < plot.ChannelCount(); ++i)
        if (plot.channel_at(i)->Visible() && plot.channel_at(i)->BarEnabled())
            bar_channels.push_back(i);
    for (int i = 0; i < plot.ChannelCount(); ++i) {
        const plot_channel& c = *plot.channel_at(i);
        if (!c.Visible())
            continue;
        const plot_axis& ya = plot.y_axis(plot.y_axis_of(i));
        const QColor colour = to_qcolor(c.Color());
        if (c.BarEnabled()) {
            // Bars of several channels at one x stand side by side inside the bar width.
            const auto bar_slot = std::find(bar_channels.begin(), bar_channels.end(), i) - bar_channels.begin();
            const double bar_slots = double(bar_channels.size());
            // Bars grow from zero when zero is inside the axis range, otherwise from the nearer
            // end: an axis from 10 to 50 makes 10 the base.
            const double base = std::clamp(0.0, ya.low(), ya.high());
            p.setPen(cosmetic_pen(colour.darker(150)));
            p.setBrush(colour);
            for (const plot_point& pt : c.points()) {
                const double x0 = pt.x - pt.bar_width / 2 + pt.bar_width * bar_slot / bar_slots;
                const double x1 = x0 + pt.bar_width / bar_slots;
                QRectF bar(QPointF(X(x0), Y(ya, pt.y)), QPointF(X(x1), Y(ya, base)));
                // Normalizing turns bars below the base, whose top lies under their bottom, into
                // valid rectangles.
                p.drawRect(bar.normalized());
            }
            p.setBrush(Qt::NoBrush);
        } else {
            QPolygonF line;
            for (const plot_point& pt : c.points())
                line.append(QPointF(X(pt.x), Y(ya, pt.y)));
            p.setPen(cosmetic_pen(colour, 2));
            // A polyline of one point draws nothing, so a lone point is drawn as a point.
            if (line.size() == 1)
                p.drawPoint(line[0]);
            else
                p.drawPolyline(line);
        }
    }
    p.setClipping(false);

    // axes
    p.setFont(label_font);
    // The x axis line, minor and major ticks and labels sit below the view, with the title one
    // line further down.
    if (x_axis.Visible()) {
        const QColor ac = to_qcolor(x_axis.AxisColors());
        p.setPen(cosmetic_pen(ac));
        p.drawLine(view.bottomLeft(), view.bottomRight());
        for (double v : x_axis.minor_ticks())
            p.drawLine(QPointF(X(v), view.bottom()), QPointF(X(v), view.bottom() + 3));
        const double step = x_axis.major_step();
        for (double v : x_axis.major_ticks()) {
            p.drawLine(QPointF(X(v), view.bottom()), QPointF(X(v), view.bottom() + 5));
            const QString text = scale_label(v, step);
            const double w = fm.horizontalAdvance(text);
            p.drawText(QRectF(X(v) - w / 2 - 1, view.bottom() + 6, w + 2, fm.height()), Qt::AlignCenter, text);
        }
        if (x_axis.TitleShow() && !x_axis.Title().isEmpty())
            p.drawText(QRectF(view.left(), view.bottom() + 6 + fm.height(), view.width(), fm.height()),
                       Qt::AlignCenter, x_axis.Title());
    }
    // Each right-hand axis starts where the previous one ended, moving outward by the width it
    // reserved.
    double right_edge = view.right();
    for (int i = 0; i < plot.YAxisCount(); ++i) {
        const plot_axis& a = plot.y_axis(i);
        if (!a.Visible())
            continue;
        // Only the first y axis is drawn on the left; the sign of dir points ticks away from the
        // view on either side.
        const bool on_right = i > 0;
        const double w = axis_width(a);
        const double edge = on_right ? right_edge : view.left();
        const double dir = on_right ? 1 : -1;
        const QColor ac = to_qcolor(a.AxisColors());
        p.setPen(cosmetic_pen(ac));
        p.drawLine(QPointF(edge, view.top()), QPointF(edge, view.bottom()));
        for (double v : a.minor_ticks())
            p.drawLine(QPointF(edge, Y(a, v)), QPointF(edge + dir * 3, Y(a, v)));
        const double step = a.major_step();
        for (double v : a.major_ticks()) {
            p.drawLine(QPointF(edge, Y(a, v)), QPointF(edge + dir * 5, Y(a, v)));
            const QString text = scale_label(v, step);
            const QRectF box = on_right ? QRectF(edge + 7, Y(a, v) - fm.height() / 2, 400, fm.height())
                                        : QRectF(edge - 407, Y(a, v) - fm.height() / 2, 400, fm.height());
            p.drawText(box, (on_right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text);
        }
        if (a.TitleShow() && !a.Title().isEmpty()) {
            p.save();
            // The title is centred half a line inside the axis box's outer edge, then rotated so
            // it reads along the axis, upward on the left and downward on the right.
            const double tx = on_right ? edge + w - fm.height() / 2 : edge - w + fm.height() / 2;
            p.translate(tx, view.center().y());
            p.rotate(on_right ? 90 : -90);
            p.drawText(QRectF(-view.height() / 2, -fm.height() / 2, view.height(), fm.height()), Qt::AlignCenter,
                       fm.elidedText(a.Title(), Qt::ElideRight, view.height()));
            p.restore();
        }
        if (on_right)
            right_edge += w;
    }

    // Hidden channels and rows that would not fit are skipped with continue, so the loop goes on
    // over the rest of the channels.
    if (!legend.isEmpty()) {
        double y = legend.top();
        for (int i = 0; i < plot.ChannelCount(); ++i) {
            const plot_channel& c = *plot.channel_at(i);
            if (!c.Visible() || y + fm.height() > legend.bottom())
                continue;
            p.fillRect(QRectF(legend.left(), y + 2, 10, fm.height() - 4), to_qcolor(c.Color()));
            p.setPen(Qt::black);
            p.drawText(QRectF(legend.left() + 14, y, legend.width() - 14, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(c.TitleText(), Qt::ElideRight, legend.width() - 14));
            y += fm.height() + 1;
        }
    }
    p.restore();
}

// ---------------- linear gauge ----------------

QRectF linear_gauge_strip(const linear_gauge_model& g, const QRectF& area)
{
    // The font scales with the gauge width between 8 and 12 px, and the strip leaves half a text
    // line at each end so the end labels fit. The strip is 22% of the width between 6 and 24 px,
    // set in from the left by 12% between 4 and 14 px.
    const QFontMetricsF fm(pixel_font(std::clamp(area.width() / 5, 8.0, 12.0)));
    const double margin = fm.height() / 2 + 2;
    const double strip_w = std::clamp(area.width() * 0.22, 6.0, 24.0);
    const double left = area.left() + std::clamp(area.width() * 0.12, 4.0, 14.0);
    return QRectF(left, area.top() + margin, strip_w, std::max(1.0, area.height() - 2 * margin));
}

void paint_linear_gauge(QPainter& p, const QRectF& area, const linear_gauge_model& g)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (!g.BackGroundTransparent())
        p.fillRect(area, to_qcolor(g.BackGroundColor()));
    const QFont font = pixel_font(std::clamp(area.width() / 5, 8.0, 12.0));
    const QFontMetricsF fm(font);
    const QRectF strip = linear_gauge_strip(g, area);
    // A fraction of 0 maps to the strip's bottom and 1 to its top.
    auto Y = [&](double v) { return strip.bottom() - g.fraction(v) * strip.height(); };

    // Each band fills the strip from the height of its from value up to the height of its to
    // value.
    for (const scale_band& b : g.bands())
        p.fillRect(QRectF(QPointF(strip.left(), Y(b.to)), QPointF(strip.right(), Y(b.from))), to_qcolor(b.colour));
    p.setPen(cosmetic_pen(to_qcolor(g.TickMajorColor())));
    p.setBrush(Qt::NoBrush);
    p.drawRect(strip);

    // the pointer: a colour bar inside the strip or a plain arrow beside it
    const double py = Y(g.Position());
    const QColor pc = to_qcolor(g.PointerColor());
    // Style 3 fills a bar from the bottom up to the position, inset by 20% of the strip width on
    // each side; every other style draws an arrow left of the strip and a line across it.
    if (g.PointerStyle() == 3) {
        const double inset = strip.width() * 0.2;
        p.fillRect(QRectF(QPointF(strip.left() + inset, py), QPointF(strip.right() - inset, strip.bottom())), pc);
    } else {
        QPolygonF arrow;
        const double s = std::clamp(strip.width() * 0.6, 4.0, 9.0);
        arrow << QPointF(strip.left() - 1, py) << QPointF(strip.left() - 1 - s, py - s / 1.6)
              << QPointF(strip.left() - 1 - s, py + s / 1.6);
        p.setPen(Qt::NoPen);
        p.setBrush(pc);
        p.drawPolygon(arrow);
        p.setPen(cosmetic_pen(pc, 2));
        p.drawLine(QPointF(strip.left(), py), QPointF(strip.right(), py));
        p.setBrush(Qt::NoBrush);
    }
    // The maximum mark is a smaller arrow on the right of the strip, pointing at it.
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
    p.setPen(cosmetic_pen(to_qcolor(g.TickMinorColor())));
    for (double v : g.minor_ticks())
        p.drawLine(QPointF(tick_x, Y(v)), QPointF(tick_x + 3, Y(v)));
    const auto major = g.major_ticks();
    p.setPen(cosmetic_pen(to_qcolor(g.TickMajorColor())));
    for (double v : major)
        p.drawLine(QPointF(tick_x, Y(v)), QPointF(tick_x + 6, Y(v)));
    p.setFont(font);
    p.setPen(to_qcolor(g.TickLabelColor()));
    // The step for label formatting is the gap between the first two majors, or 1 with fewer than
    // two.
    const double step = major.size() > 1 ? major[1] - major[0] : 1.0;
    const double spacing = major.size() > 1 ? strip.height() / double(major.size() - 1) : strip.height();
    // Labels are thinned so each has at least 0.9 of a text line of height, in the same way as the
    // strip chart's labels.
    const std::size_t every = std::max<std::size_t>(1, std::size_t(std::ceil(fm.height() * 0.9 / std::max(1.0, spacing))));
    for (std::size_t i = 0; i < major.size(); i += every)
        p.drawText(QRectF(tick_x + 8, Y(major[i]) - fm.height() / 2, std::max(1.0, area.right() - tick_x - 8), fm.height()),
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
    // The dial is a circle in the area's largest centred square, less 4 px; the band ring is 12%
    // of the radius and never under 3 px.
    const double side = std::max(1.0, std::min(area.width(), area.height()) - 4);
    const QPointF c = area.center();
    const double radius = side / 2;
    const double ring = std::max(3.0, radius * 0.12);
    const QFont font = pixel_font(std::clamp(radius / 7, 7.0, 14.0));
    const QFontMetricsF fm(font);

    // Angles are in degrees counter-clockwise from three o'clock; y is subtracted because screen y
    // grows downward.
    auto point_at = [&](double angle_deg, double r) {
        const double a = qDegreesToRadians(angle_deg);
        return QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    };

    // dial face
    p.setPen(cosmetic_pen(QColor(64, 64, 64)));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(c, radius, radius);

    // sections as a ring just inside the rim
    const double band_r = radius - ring / 2 - 2;
    const QRectF band_box(c.x() - band_r, c.y() - band_r, 2 * band_r, 2 * band_r);
    for (const scale_band& b : g.bands()) {
        const double a0 = g.angle_of(b.from), a1 = g.angle_of(b.to);
        QPen pen(to_qcolor(b.colour), ring, Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Qt arcs count sixteenths of a degree counter-clockwise from three o'clock.
        p.drawArc(band_box, int(std::lround(a0 * 16)), int(std::lround((a1 - a0) * 16)));
    }

    // Ticks start just inside the band ring; major ticks are as long as the ring and minor ones
    // half as long.
    const double tick_outer = radius - ring - 3;
    p.setPen(cosmetic_pen(to_qcolor(g.TickMinorColor())));
    for (double v : g.minor_ticks())
        p.drawLine(point_at(g.angle_of(v), tick_outer), point_at(g.angle_of(v), tick_outer - ring * 0.5));
    const auto major = g.major_ticks();
    p.setPen(QPen(to_qcolor(g.TickMajorColor()), std::max(1.0, radius / 60)));
    for (double v : major)
        p.drawLine(point_at(g.angle_of(v), tick_outer), point_at(g.angle_of(v), tick_outer - ring));
    p.setFont(font);
    p.setPen(to_qcolor(g.TickLabelColor()));
    const double step = major.size() > 1 ? major[1] - major[0] : 1.0;
    // Labels sit about one text line inside the major ticks.
    const double label_r = tick_outer - ring - fm.height() * 0.9;
    for (double v : major) {
        const QString text = scale_label(v, step);
        const QPointF at = point_at(g.angle_of(v), label_r);
        const double w = fm.horizontalAdvance(text);
        p.drawText(QRectF(at.x() - w / 2 - 1, at.y() - fm.height() / 2, w + 2, fm.height()), Qt::AlignCenter, text);
    }
    // Label1 goes below the centre and Label2 above it; Label2 is left out when it is the same
    // text as Label1.
    if (!g.Label1Text().isEmpty())
        p.drawText(QRectF(c.x() - radius, c.y() + radius * 0.35, 2 * radius, fm.height()), Qt::AlignCenter, g.Label1Text());
    if (!g.Label2Text().isEmpty() && g.Label2Text() != g.Label1Text())
        p.drawText(QRectF(c.x() - radius, c.y() - radius * 0.45, 2 * radius, fm.height()), Qt::AlignCenter, g.Label2Text());

    // needle
    const double angle = g.angle_of(g.Position());
    // The needle is a triangle from the tip to two base points at right angles to its direction,
    // with a round hub on top of the centre.
    const QPointF tip = point_at(angle, tick_outer - 2);
    const QPointF base_a = point_at(angle + 90, std::max(1.5, radius * 0.04));
    const QPointF base_b = point_at(angle - 90, std::max(1.5, radius * 0.04));
    QPolygonF needle;
    needle << tip << base_a << base_b;
    p.setPen(Qt::NoPen);
    p.setBrush(to_qcolor(g.PointerColor()));
    p.drawPolygon(needle);
    p.drawEllipse(c, std::max(2.0, radius * 0.07), std::max(2.0, radius * 0.07));
    p.restore();
}

// ---------------- seven segments ----------------

namespace {

// Segments a..g, bit 0 = a (top), then clockwise, g = middle.
int segments_of(QChar ch)
{
    // Any character not listed lights no segment. '+' lights the same segments as '-'; draw_digit
    // adds its vertical stroke.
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
    case '-': return 0x40;
    case '+': return 0x40;
    default: return 0;
    }
}

// Segment thickness is 14% of the cell's smaller side, at least 1 px, and 22% of the width on the
// right is kept for the decimal point. The shapes follow the bit order: top, upper right, lower
// right, bottom, lower left, upper left, middle. Unlit segments and an unlit point are still
// drawn, in the off colour.
void draw_digit(QPainter& p, const QRectF& cell, int segs, bool dot, bool plus, const QColor& on, const QColor& off)
{
    const double w = cell.width(), h = cell.height();
    const double t = std::max(1.0, std::min(w, h) * 0.14);
    const double x0 = cell.left() + w * 0.12, x1 = cell.right() - w * 0.22;
    const double y0 = cell.top() + h * 0.08, ym = cell.center().y(), y1 = cell.bottom() - h * 0.08;
    auto horizontal = [&](double y) {
        QPolygonF s;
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
    const QPolygonF shapes[7] = {horizontal(y0),         vertical(x1, y0, ym), vertical(x1, ym, y1), horizontal(y1),
                                 vertical(x0, ym, y1), vertical(x0, y0, ym), horizontal(ym)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        p.setBrush((segs >> i) & 1 ? on : off);
        p.drawPolygon(shapes[i]);
    }
    if (plus) {
        p.setBrush(on);
        p.drawRect(QRectF((x0 + x1) / 2 - t / 2, ym - (ym - y0) * 0.6, t, (ym - y0) * 1.2));
    }
    p.setBrush(dot ? on : off);
    p.drawEllipse(QPointF(cell.right() - w * 0.1, y1 - t / 2), t * 0.55, t * 0.55);
}

}  // namespace

// The text is laid out right-aligned in cells whose width is capped at 0.62 of the height.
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
    // A leading "." has no cell before it and so takes a cell of its own; "12.5" gives three cells
    // with the point lit in the second.
    for (QChar ch : text) {
        if (ch == '.' && !cells.empty())
            cells.back().dot = true;
        else
            cells.push_back({ch, false});
    }
    // Counting at least one cell keeps the width division safe for empty text.
    const int n = std::max<int>(1, int(cells.size()));
    const QRectF inner = area.adjusted(3, 3, -3, -3);
    const double cell_w = std::min(inner.width() / n, inner.height() * 0.62);
    const double left = inner.right() - cell_w * n;
    const QColor on = to_qcolor(d.SegmentColor()), off = to_qcolor(d.SegmentOffColor());
    for (int i = 0; i < int(cells.size()); ++i) {
        const QRectF box(left + i * cell_w, inner.top(), cell_w, inner.height());
        draw_digit(p, box, segments_of(cells[std::size_t(i)].ch), cells[std::size_t(i)].dot, cells[std::size_t(i)].ch == '+',
                   on, off);
    }
    p.restore();
}

// ---------------- analog display ----------------

void paint_analog_display(QPainter& p, const QRectF& area, const analog_display_model& d)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(area, to_qcolor(d.BackGroundColor()));
    // The font starts at 60% of the area height, never under 6 px.
    QFont f = pixel_font(std::max(6.0, area.height() * 0.6), d.FontBold());
    const QString text = d.display_text();
    QFontMetricsF fm(f);
    const double avail = std::max(1.0, area.width() - 8);
    // Text too wide for the area is shrunk in proportion: 200 px of text with 100 px available
    // halves the pixel size, never below 4 px.
    if (fm.horizontalAdvance(text) > avail) {
        f.setPixelSize(std::max(4, int(f.pixelSize() * avail / fm.horizontalAdvance(text))));
        fm = QFontMetricsF(f);
    }
    p.setFont(f);
    p.setPen(to_qcolor(d.FontColor()));
    p.drawText(area.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    p.restore();
}

// ---------------- LEDs ----------------

void paint_led(QPainter& p, const QRectF& area, const led_model& led, led_shape shape)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (led.BackGroundColor() <= 0xFFFFFF)
        p.fillRect(area, to_qcolor(led.BackGroundColor()));
    const QColor body = to_qcolor(led.shown_colour());
    const QRectF box = area.adjusted(1, 1, -1, -1);
    p.setPen(cosmetic_pen(body.darker(250)));
    if (shape == led_shape::rectangle) {
        p.setBrush(body);
        p.drawRect(box);
        if (led.Active()) {
            // A lit LED gets a glint in its corner; the body keeps its colour.
            const QRectF glint(box.left() + box.width() * 0.15, box.top() + box.height() * 0.15, box.width() * 0.25,
                               box.height() * 0.2);
            p.fillRect(glint, QColor(255, 255, 255, 150));
        }
    } else {
        const double side = std::min(box.width(), box.height());
        const QRectF round(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        if (led.Active()) {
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
