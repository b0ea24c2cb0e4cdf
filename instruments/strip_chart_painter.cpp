#include "instruments/instrument_painters.h"
#include "instruments/paint_helpers.h"

#include "platform/colour.h"
#include "platform/date_time.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace lumetrix {

namespace {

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
    std::vector<double> out;
    if (count == 1)
        out.push_back(lo);
    for (int i = 0; count >= 2 && i < count; ++i)
        out.push_back(i == count - 1 ? hi : lo + (hi - lo) * i / (count - 1));
    return out;
}

std::vector<double> between_ticks(const std::vector<double>& major, int minor)
{
    std::vector<double> out;
    for (std::size_t i = 0; i + 1 < major.size(); ++i)
        for (int k = 1; k <= minor; ++k)
            out.push_back(major[i] + (major[i + 1] - major[i]) * k / (minor + 1));
    return out;
}

constexpr double chart_label_px = 11;
constexpr double chart_title_px = 14;

QString y_label(const strip_chart_model& chart, double v)
{
    const auto [lo, hi] = chart.drawn_y_range();
    const int n = std::max(2, chart.YAxisTickMajorCount());
    return scale_label(v, (hi - lo) / (n - 1));
}

// The widest an x label of the format gets: a date in December, late in
// the month and the day ("12/28 20:58:58"), and one in March as a spare, in
// case a format shows names instead of numbers.
double widest_x_label(const QFontMetricsF& fm, const QString& format)
{
    return std::max(fm.horizontalAdvance(format_serial(45288.874292, format)),
                    fm.horizontalAdvance(format_serial(45000.5, format)));
}

}  // namespace

strip_chart_layout layout_strip_chart(const strip_chart_model& chart, const QRectF& area)
{
    strip_chart_layout out;
    const QFontMetricsF fm(pixel_font(chart_label_px));
    QRectF r = area.adjusted(4, 4, -4, -4);
    if (!chart.TitleText().isEmpty()) {
        const QFontMetricsF tfm(pixel_font(chart_title_px, true));
        out.title = QRectF(r.left(), r.top(), r.width(), tfm.height() + 2);
        r.setTop(out.title.bottom() + 2);
    }
    if (chart.LegendVisible() && chart.LegendWidth() > 0 && r.width() > chart.LegendWidth() * 2) {
        out.legend = QRectF(r.right() - chart.LegendWidth(), r.top(), chart.LegendWidth(), r.height());
        r.setRight(out.legend.left() - 6);
    }
    const auto [lo, hi] = chart.drawn_y_range();
    double label_w = fm.horizontalAdvance("0");
    for (double v : even_ticks(lo, hi, chart.YAxisTickMajorCount()))
        label_w = std::max(label_w, fm.horizontalAdvance(y_label(chart, v)));
    const double sample_w = widest_x_label(fm, chart.XAxisDateTimeFormatString());
    const double half_label = std::min(sample_w / 2, r.width() / 4);
    const double left = r.left() + std::max(label_w + 8, half_label);
    const double top = r.top() + fm.height() / 2 + 1;
    const double right = r.right() - half_label;
    const double bottom = r.bottom() - fm.height() - 6;
    out.plot = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    return out;
}

namespace {

// One line per visible channel, as many as the legend holds; when some do
// not fit, the last line says how many more there are.
void paint_legend(QPainter& p, const QRectF& legend, const strip_chart_model& chart)
{
    const QFont font = pixel_font(chart_label_px);
    const QFontMetricsF fm(font);
    const double line = fm.height() + 1;
    const legend_lines lines = fit_legend(chart, int((legend.height() + 1) / line));
    p.setFont(font);
    const double text_w = legend.width() - 18;
    double y = legend.top();
    for (int ch : lines.channels) {
        p.setPen(cosmetic_pen(to_qcolor(chart.ChannelColor(ch)), chart.ChannelLineWidth(ch) + 1));
        p.drawLine(QPointF(legend.left(), y + fm.height() / 2), QPointF(legend.left() + 14, y + fm.height() / 2));
        p.setPen(to_qcolor(chart.LegendFontColor()));
        p.drawText(QRectF(legend.left() + 18, y, text_w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(chart.ChannelTitle(ch), Qt::ElideRight, text_w));
        y += line;
    }
    if (lines.more > 0) {
        p.setPen(to_qcolor(chart.LegendFontColor()));
        p.drawText(QRectF(legend.left() + 18, y, text_w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(QStringLiteral("+%1 more").arg(lines.more), Qt::ElideRight, text_w));
    }
}

void paint_chart_frame(QPainter& p, const strip_chart_layout& lay, const strip_chart_model& chart, double xlo,
                       double xhi)
{
    const QRectF plot = lay.plot;
    const QFont label_font = pixel_font(chart_label_px);
    const QFontMetricsF fm(label_font);
    p.fillRect(plot, to_qcolor(chart.GridBackGroundColor()));

    const auto [ylo, yhi] = chart.drawn_y_range();
    const pixel_scale X = x_scale(plot, xlo, xhi), Y = y_scale(plot, ylo, yhi);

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
    p.drawRect(plot);

    // labels: every k-th one where they would overlap
    p.setFont(label_font);
    p.setPen(to_qcolor(chart.XAxisLabelFontColor()));
    const QString format = chart.XAxisDateTimeFormatString();
    if (xmajor.size() >= 1) {
        const double label_w = widest_x_label(fm, format) + 8;
        const double spacing = xmajor.size() > 1 ? plot.width() / double(xmajor.size() - 1) : plot.width();
        const std::size_t every = label_stride(label_w, spacing);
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
        const std::size_t every = label_stride(fm.height(), spacing);
        for (std::size_t i = 0; i < ymajor.size(); i += every) {
            const QRectF box(lay.plot.left() - 400, Y(ymajor[i]) - fm.height() / 2, 400 - 7, fm.height());
            p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, y_label(chart, ymajor[i]));
        }
    }

    if (!lay.title.isEmpty()) {
        p.setFont(pixel_font(chart_title_px, true));
        p.setPen(to_qcolor(chart.TitleFontColor()));
        p.drawText(lay.title, Qt::AlignCenter, chart.TitleText());
    }

    if (!lay.legend.isEmpty())
        paint_legend(p, lay.legend, chart);
}

void paint_cursor(QPainter& p, const strip_chart_layout& lay, const strip_chart_model& chart, double xlo, double xhi)
{
    if (chart.RowCount() == 0 || !chart.ChartActive())
        return;
    const int row = chart.CursorIndex();
    const double x = chart.drawn_row_x(row);
    if (x < xlo || x > xhi)
        return;
    const QRectF plot = lay.plot;
    const double px = x_scale(plot, xlo, xhi)(x);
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
    double left = px + 6;
    if (left + w > plot.right())
        left = px - 6 - w;
    const QRectF box(left, plot.top() + 2, w, fm.height());
    p.fillRect(box, to_qcolor(chart.GridBackGroundColor()));
    p.setFont(f);
    p.setPen(c);
    p.drawText(box, Qt::AlignCenter, text);
}

// std::floor and std::ceil to int for tamed coordinates, without a library
// call: the span conversion runs for every column of every channel.
inline int floor_int(double v)
{
    const int i = int(v);
    return i - (v < i ? 1 : 0);
}
inline int ceil_int(double v)
{
    const int i = int(v);
    return i + (v > i ? 1 : 0);
}

// Cuts the line from a to b at the vertical x = edge.
QPointF at_edge(const QPointF& a, const QPointF& b, double edge)
{
    if (b.x() == a.x())
        return QPointF(edge, b.y());
    const double t = (edge - a.x()) / (b.x() - a.x());
    return QPointF(edge, a.y() + (b.y() - a.y()) * t);
}

// Narrow vertical spans by thousands are the bulk of a dense chart; on a
// plain 32-bit image they are written directly, which the raster engine's
// per-rectangle path is several times slower at. False when the painter
// draws anywhere else (printer, transformed, unusual formats).
QImage* direct_target(QPainter& p)
{
    if (p.device() == nullptr || p.device()->devType() != QInternal::Image || !p.deviceTransform().isIdentity()
        || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    auto* image = static_cast<QImage*>(p.device());
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image->devicePixelRatio() == 1.0 ? image : nullptr;
}

bool fill_spans_in_image(QPainter& p, const std::vector<QRect>& spans, const QColor& colour, const QRect& clip)
{
    QImage* image = direct_target(p);
    if (image == nullptr || colour.alpha() != 255)
        return false;
    const QRect bounds = clip.intersected(image->rect());
    // The painter paints into this very buffer; constBits() avoids a detach.
    auto* bits = const_cast<uchar*>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    const QRgb value = colour.rgba();
    for (const QRect& span : spans) {
        const QRect r = span.intersected(bounds);
        if (r.isEmpty())
            continue;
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
    std::vector<QRectF> spans;
    std::vector<QLineF> lines;
    std::vector<QPolygonF> chains;
    QPolygonF chain;
    bool have_prev = false;
    QPointF prev;
    int prev_column = -2;
    bool prev_span = false;
    double prev_top = 0, prev_bottom = 0;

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
    void enter(const QPointF& pt)
    {
        have_prev = true;
        prev = pt;
        prev_column = -2;
        prev_span = false;
    }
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
    void span(int column, const QPointF& first, const QPointF& last, double top, double bottom, const QRectF& rect,
              double pixel)
    {
        spans.push_back(rect);
        const bool touching =
            prev_span && prev_column == column - 1 && top <= prev_bottom + pixel && bottom >= prev_top - pixel;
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
    void finish()
    {
        if (chain.size() == 1 && lines.empty() && chains.empty() && spans.empty())
            chain.append(chain[0]);  // a lone point still shows
        flush();
    }
};

}  // namespace

namespace {

// One channel's picture, kept until every channel's is known.
struct channel_drawing {
    int channel = 0;
    QColor colour;
    trace_picture picture;
    std::vector<QRect> pixel_spans;  // the spans in whole pixels, screen pictures only
};

// Drops or cuts short the pixel spans that a later channel's span paints
// over anyway: on a dense chart the channels drawn last hide most of the
// first ones' spans, and writing those pixels is the bulk of the repaint.
// What shows is unchanged: a pixel left out here is overwritten later.
void drop_hidden_spans(std::vector<channel_drawing>& drawings, std::size_t count, const QRect& bounds)
{
    if (bounds.isEmpty())
        return;
    // Per pixel column of the bounds, one run of rows that later spans cover.
    thread_local std::vector<int> top, bottom;
    thread_local std::vector<QRect> covering;
    top.assign(std::size_t(bounds.width()), std::numeric_limits<int>::max());
    bottom.assign(std::size_t(bounds.width()), std::numeric_limits<int>::min());
    for (std::size_t i = count; i-- > 0;) {
        std::vector<QRect>& spans = drawings[i].pixel_spans;
        for (QRect& r : spans)
            r = r.intersected(bounds);
        covering = spans;
        for (QRect& r : spans) {
            if (r.isEmpty())
                continue;
            const int x0 = r.left() - bounds.left(), x1 = r.right() - bounds.left();
            bool hidden = true;
            for (int x = x0; x <= x1 && hidden; ++x)
                hidden = top[std::size_t(x)] <= r.top() && bottom[std::size_t(x)] >= r.bottom();
            if (hidden) {
                r = QRect();
                continue;
            }
            if (x0 != x1)
                continue;
            const int t = top[std::size_t(x0)], b = bottom[std::size_t(x0)];
            if (t <= r.top() && r.top() <= b)
                r.setTop(b + 1);
            else if (t <= r.bottom() && r.bottom() <= b)
                r.setBottom(t - 1);
        }
        for (const QRect& r : covering) {
            if (r.isEmpty())
                continue;
            for (int x = r.left() - bounds.left(); x <= r.right() - bounds.left(); ++x) {
                int& t = top[std::size_t(x)];
                int& b = bottom[std::size_t(x)];
                if (t <= b && r.top() <= b + 1 && r.bottom() >= t - 1) {
                    t = std::min(t, r.top());
                    b = std::max(b, r.bottom());
                } else if (t > b || r.height() > b - t + 1) {
                    t = r.top();
                    b = r.bottom();
                }
            }
        }
    }
}

}  // namespace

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
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(area, to_qcolor(chart.BackGroundColor()));
    const strip_chart_layout lay = layout_strip_chart(chart, area);
    const auto [xlo, xhi] = chart.drawn_x_range();
    paint_chart_frame(p, lay, chart, xlo, xhi);
    return lay;
}

}  // namespace

void paint_strip_chart(QPainter& p, const QRectF& area, const strip_chart_model& chart, bool with_cursor)
{
    p.save();
    const strip_chart_layout lay = paint_chart_base(p, area, chart);
    const auto [xlo, xhi] = chart.drawn_x_range();

    const QRectF plot = lay.plot;
    if (chart.ChartActive() && chart.RowCount() > 0) {
        const auto [ylo, yhi] = chart.drawn_y_range();
        // One column per device pixel on screen. A printer page gets columns
        // of 1/200 inch at most: finer than any printed line, and the file
        // then follows the page rather than the number of rows.
        const double device_scale = std::max(0.01, std::abs(p.deviceTransform().m11()));
        const double pixel = 1.0 / device_scale;
        const double column_scale =
            std::min(device_scale, 200.0 / 96.0 * std::max(1.0, p.device() ? p.device()->devicePixelRatioF() : 1.0));
        const int columns = std::clamp(int(std::ceil(plot.width() * column_scale)), 1, 1 << 16);
        const double col_w = plot.width() / columns;
        const pixel_scale X = x_scale(plot, xlo, xhi), to_y = y_scale(plot, ylo, yhi);
        auto Y = [&to_y](double v) { return tame(to_y(v)); };
        p.setClipRect(plot.adjusted(-1, -1, 1, 1));
        const QRect band_clip = plot.adjusted(-2, -2, 2, 2).toAlignedRect();
        thread_local channel_trace trace;
        // Kept between repaints so their buffers are reused.
        thread_local std::vector<channel_drawing> drawings;
        std::size_t drawn = 0;
        const bool whole_pixels = device_scale == 1.0 && !p.transform().isTranslating();
        for (int ch = 0; ch < chart.ChannelCount(); ++ch) {
            if (!chart.ChannelVisible(ch))
                continue;
            chart.trace_channel(ch, xlo, xhi, columns, trace);
            if (drawings.size() <= drawn)
                drawings.emplace_back();
            channel_drawing& drawing = drawings[drawn++];
            drawing.channel = ch;
            drawing.colour = to_qcolor(chart.ChannelColor(ch));
            trace_picture& picture = drawing.picture;
            picture.clear();
            picture.left = plot.left() - 2;
            picture.right = plot.right() + 2;
            const double bar_w = chart.ChannelLineWidth(ch) * pixel;
            if (trace.has_before)
                picture.enter(QPointF(X(chart.drawn_row_x(trace.before_row)), Y(trace.before_value)));
            for (int c = 0; c < columns; ++c) {
                const column_envelope& e = trace.columns[std::size_t(c)];
                if (!e.any)
                    continue;
                if (e.first_row == e.last_row) {
                    picture.point(c, QPointF(X(chart.drawn_row_x(e.first_row)), Y(e.first)));
                    continue;
                }
                const double cx = plot.left() + (c + 0.5) * col_w;
                const double top = Y(e.max), bottom = Y(e.min);
                picture.span(c, QPointF(cx, Y(e.first)), QPointF(cx, Y(e.last)), top, bottom,
                             QRectF(cx - bar_w / 2, top, bar_w, bottom - top + pixel), pixel);
            }
            if (trace.has_after)
                picture.point(columns + 1, QPointF(X(chart.drawn_row_x(trace.after_row)), Y(trace.after_value)));
            picture.finish();
            // On screen and in pictures: whole pixels.
            drawing.pixel_spans.clear();
            if (whole_pixels)
                for (const QRectF& r : picture.spans)
                    drawing.pixel_spans.push_back(QRect(QPoint(floor_int(r.left()), floor_int(r.top())),
                                                        QPoint(ceil_int(r.right()) - 1, floor_int(r.bottom()))));
        }
        const QRect span_clip = plot.adjusted(-1, -1, 1, 1).toAlignedRect();
        // Spans written straight into the image, the raster engine's
        // per-rectangle path being several times slower, and only where no
        // later channel covers them.
        QImage* direct = whole_pixels ? direct_target(p) : nullptr;
        if (direct != nullptr)
            drop_hidden_spans(drawings, drawn, span_clip.intersected(direct->rect()));
        for (std::size_t i = 0; i < drawn; ++i) {
            const channel_drawing& drawing = drawings[i];
            const int ch = drawing.channel;
            const trace_picture& picture = drawing.picture;
            const QColor& colour = drawing.colour;
            if (!picture.spans.empty()) {
                p.setPen(Qt::NoPen);
                p.setBrush(colour);
                if (whole_pixels) {
                    if (!fill_spans_in_image(p, drawing.pixel_spans, colour, span_clip))
                        p.drawRects(drawing.pixel_spans.data(), int(drawing.pixel_spans.size()));
                } else {
                    p.drawRects(picture.spans.data(), int(picture.spans.size()));
                }
                p.setBrush(Qt::NoBrush);
            }
            const QPen pen = cosmetic_pen(colour, chart.ChannelLineWidth(ch), line_style(chart.ChannelLineStyle(ch)));
            p.setPen(pen);
            // Screen pictures only: the printer gets true outlines. Dashes
            // must run on along the whole chain; thin lines are fast anyway.
            const bool wide_on_screen = pen.widthF() > 1 && pen.style() == Qt::SolidLine && device_scale == 1.0
                                        && p.transform().type() == QTransform::TxNone
                                        && !p.testRenderHint(QPainter::Antialiasing);
            // Side by side, a few pixels look the same as the outline; wider,
            // the outline's joins show, and it is filled band by band.
            constexpr double widest_side_by_side = 4;
            if (wide_on_screen && pen.widthF() <= widest_side_by_side) {
                draw_wide_lines(p, picture.chains, picture.lines, pen.widthF());
                continue;
            }
            if (!picture.lines.empty())
                p.drawLines(picture.lines.data(), int(picture.lines.size()));
            for (const QPolygonF& chain : picture.chains) {
                if (wide_on_screen)
                    draw_rising_polyline_in_bands(p, chain, band_clip);
                else
                    p.drawPolyline(chain);
            }
        }
        // A printer page's thousands of columns are not kept for the screen.
        if (columns > 4096) {
            drawings.clear();
            drawings.shrink_to_fit();
        }
        p.setClipping(false);
    }
    if (with_cursor)
        paint_cursor(p, lay, chart, xlo, xhi);
    p.restore();
}

void paint_strip_chart_naive(QPainter& p, const QRectF& area, const strip_chart_model& chart)
{
    p.save();
    const strip_chart_layout lay = paint_chart_base(p, area, chart);
    const auto [xlo, xhi] = chart.drawn_x_range();
    const QRectF plot = lay.plot;
    const auto [ylo, yhi] = chart.drawn_y_range();
    const pixel_scale X = x_scale(plot, xlo, xhi), Y = y_scale(plot, ylo, yhi);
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
            line.append(QPointF(tame(X(chart.drawn_row_x(row))), tame(Y(v))));
        p.setPen(cosmetic_pen(to_qcolor(chart.ChannelColor(ch)), chart.ChannelLineWidth(ch),
                              line_style(chart.ChannelLineStyle(ch))));
        p.drawPolyline(line);
    }
    p.setClipping(false);
    paint_cursor(p, lay, chart, xlo, xhi);
    p.restore();
}

}  // namespace lumetrix
