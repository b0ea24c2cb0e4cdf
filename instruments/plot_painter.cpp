/*
 * Paints a plot_model into a rectangle in layers: background, optional title, an optional legend
 * column at the right, then the data view. The view's edges are found by measuring each visible
 * axis's labels and title. Grid lines come from the first y axis. Channels are drawn clipped to
 * the view, as bars side by side or as two-pixel polylines, each against the y axis it names.
 * Axes, ticks and thinned labels go outside the view once clipping is off, and the legend comes
 * last. The painter's state is saved at the start and restored at the end.
 */
#include "instruments/instrument_painters.h"
#include "instruments/paint_helpers.h"

#include "platform/colour.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace lumetrix {

namespace {

constexpr double plot_label_px = 11;

struct plot_axis_box {
    const plot_axis* axis;
    bool right;
    double width;
};

}  // namespace

void paint_plot(QPainter& p, const QRectF& area, const plot_model& plot)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(area, to_qcolor(plot.BackGroundColor()));
    const QFont label_font = pixel_font(plot_label_px);
    const QFontMetricsF fm(label_font);
    // A four-pixel margin inside the given area.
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
    // The legend appears only when more than 200 pixels of width are left.
    if (plot.LegendVisible() && r.width() > 200) {
        // As wide as the longest title, so "Signal difference" shows whole,
        // but never more than a third of the plot.
        double widest = 0;
        for (int i = 0; i < plot.ChannelCount(); ++i)
            if (plot.channel_at(i)->Visible())
                widest = std::max(widest, fm.horizontalAdvance(plot.channel_at(i)->TitleText()));
        // The 14 pixels hold the ten-pixel swatch and its gap. Example: r 600 wide and a widest
        // title of 50 pixels give 66, which is raised to 90.
        const double width = std::clamp(widest + 14 + 2, 90.0, r.width() / 3);
        legend = QRectF(r.right() - width, r.top(), width, r.height());
        r.setRight(legend.left() - 6);
    }

    // axis widths: labels plus a rotated title
    auto axis_width = [&](const plot_axis& a) {
        double w = 0;
        const double step = a.major_step();
        for (double v : a.major_ticks())
            w = std::max(w, fm.horizontalAdvance(scale_label(v, step)));
        // Nine pixels cover the five-pixel major tick, the label starting seven pixels out, and
        // two to spare. The same width later places the rotated title and stacks the right-hand
        // axes.
        w += 9;
        if (a.TitleShow() && !a.Title().isEmpty())
            w += fm.height() + 2;
        return w;
    };
    const plot_axis& x_axis = plot.x_axis();
    double left = r.left(), right = r.right();
    // The first y axis sits left of the view; every other visible one stacks on the right.
    if (plot.y_axis(0).Visible())
        left += axis_width(plot.y_axis(0));
    for (int i = 1; i < plot.YAxisCount(); ++i)
        if (plot.y_axis(i).Visible())
            right -= axis_width(plot.y_axis(i));
    // A visible x axis reserves a label row plus seven pixels; otherwise two pixels are kept.
    double bottom = r.bottom() - (x_axis.Visible() ? fm.height() + 7 : 2);
    if (x_axis.Visible() && x_axis.TitleShow() && !x_axis.Title().isEmpty())
        bottom -= fm.height() + 2;
    // Half a label height at the top lets the highest y label, centred on its tick, fit.
    const double top = r.top() + fm.height() / 2;
    // The view keeps at least one pixel each way even when the axes crowd it out.
    const QRectF view(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    p.fillRect(view, to_qcolor(plot.DataViewColor()));

    const double xlo = x_axis.low(), xhi = x_axis.high();
    const pixel_scale to_x = x_scale(view, xlo, xhi);
    // tame keeps points far off the view at sane coordinates, and the clip removes them.
    auto X = [&to_x](double x) { return tame(to_x(x)); };
    // Each channel and axis is mapped through its own y axis's ends.
    auto Y = [&view](const plot_axis& a, double v) { return tame(y_scale(view, a.low(), a.high())(v)); };

    // grid from the first y axis
    p.setPen(cosmetic_pen(to_qcolor(plot.GridColor()), 1, Qt::DotLine));
    for (double v : plot.y_axis(0).major_ticks())
        p.drawLine(QPointF(view.left(), Y(plot.y_axis(0), v)), QPointF(view.right(), Y(plot.y_axis(0), v)));

    // channels
    p.setClipRect(view);
    // Visible bar channels in order; a channel's position in this list is its slot at each x.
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
            // Bars grow from 0, or from the nearer axis end when 0 is off the axis: on an axis of
            // 50..150 they grow from 50.
            const double base = std::clamp(0.0, ya.low(), ya.high());
            p.setPen(cosmetic_pen(colour.darker(150)));
            p.setBrush(colour);
            for (const plot_point& pt : c.points()) {
                const double x0 = pt.x - pt.bar_width / 2 + pt.bar_width * bar_slot / bar_slots;
                const double x1 = x0 + pt.bar_width / bar_slots;
                QRectF bar(QPointF(X(x0), Y(ya, pt.y)), QPointF(X(x1), Y(ya, base)));
                // Normalized because a value below the base puts the bar's top under its bottom.
                p.drawRect(bar.normalized());
            }
            p.setBrush(Qt::NoBrush);
        } else {
            QPolygonF line;
            for (const plot_point& pt : c.points())
                line.append(QPointF(X(pt.x), Y(ya, pt.y)));
            p.setPen(cosmetic_pen(colour, 2));
            // A lone point is drawn as a dot so that it still shows.
            if (line.size() == 1)
                p.drawPoint(line[0]);
            else
                p.drawPolyline(line);
        }
    }
    // The axes lie outside the view, so the clip has to go first.
    p.setClipping(false);

    // axes
    p.setFont(label_font);
    if (x_axis.Visible()) {
        const QColor ac = to_qcolor(x_axis.AxisColors());
        p.setPen(cosmetic_pen(ac));
        p.drawLine(view.bottomLeft(), view.bottomRight());
        for (double v : x_axis.minor_ticks())
            p.drawLine(QPointF(X(v), view.bottom()), QPointF(X(v), view.bottom() + 3));
        const double step = x_axis.major_step();
        const std::vector<double> ticks = x_axis.major_ticks();
        double widest = 0;
        for (double v : ticks)
            widest = std::max(widest, fm.horizontalAdvance(scale_label(v, step)));
        // Dense ticks keep their marks; only every n-th one is labelled, so labels never overlap.
        const std::size_t every = ticks.size() > 1 ? label_stride(widest + 4, std::abs(X(ticks[1]) - X(ticks[0]))) : 1;
        for (std::size_t k = 0; k < ticks.size(); ++k) {
            const double v = ticks[k];
            p.drawLine(QPointF(X(v), view.bottom()), QPointF(X(v), view.bottom() + 5));
            if (k % every != 0)
                continue;
            const QString text = scale_label(v, step);
            const double w = fm.horizontalAdvance(text);
            // Each label is centred under its tick, in a box two pixels wider than the text.
            p.drawText(QRectF(X(v) - w / 2 - 1, view.bottom() + 6, w + 2, fm.height()), Qt::AlignCenter, text);
        }
        if (x_axis.TitleShow() && !x_axis.Title().isEmpty())
            p.drawText(QRectF(view.left(), view.bottom() + 6 + fm.height(), view.width(), fm.height()), Qt::AlignCenter,
                       x_axis.Title());
    }
    // Each right-hand axis starts where the previous one's width ends, so they stack outward.
    double right_edge = view.right();
    for (int i = 0; i < plot.YAxisCount(); ++i) {
        const plot_axis& a = plot.y_axis(i);
        if (!a.Visible())
            continue;
        const bool on_right = i > 0;
        const double w = axis_width(a);
        const double edge = on_right ? right_edge : view.left();
        // Ticks and labels point away from the view.
        const double dir = on_right ? 1 : -1;
        const QColor ac = to_qcolor(a.AxisColors());
        p.setPen(cosmetic_pen(ac));
        p.drawLine(QPointF(edge, view.top()), QPointF(edge, view.bottom()));
        for (double v : a.minor_ticks())
            p.drawLine(QPointF(edge, Y(a, v)), QPointF(edge + dir * 3, Y(a, v)));
        const double step = a.major_step();
        const std::vector<double> ticks = a.major_ticks();
        const std::size_t every =
            ticks.size() > 1 ? label_stride(fm.height() + 1, std::abs(Y(a, ticks[1]) - Y(a, ticks[0]))) : 1;
        for (std::size_t k = 0; k < ticks.size(); ++k) {
            const double v = ticks[k];
            p.drawLine(QPointF(edge, Y(a, v)), QPointF(edge + dir * 5, Y(a, v)));
            if (k % every != 0)
                continue;
            const QString text = scale_label(v, step);
            // The boxes are 400 pixels wide and aligned toward the axis, so text of any width ends
            // seven pixels from the line.
            const QRectF box = on_right ? QRectF(edge + 7, Y(a, v) - fm.height() / 2, 400, fm.height())
                                        : QRectF(edge - 407, Y(a, v) - fm.height() / 2, 400, fm.height());
            p.drawText(box, (on_right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text);
        }
        if (a.TitleShow() && !a.Title().isEmpty()) {
            p.save();
            // The title's centre sits half a line height inside the outer edge of the axis's
            // width.
            const double tx = on_right ? edge + w - fm.height() / 2 : edge - w + fm.height() / 2;
            p.translate(tx, view.center().y());
            // Left titles read upwards, right titles downwards.
            p.rotate(on_right ? 90 : -90);
            p.drawText(QRectF(-view.height() / 2, -fm.height() / 2, view.height(), fm.height()), Qt::AlignCenter,
                       fm.elidedText(a.Title(), Qt::ElideRight, view.height()));
            p.restore();
        }
        if (on_right)
            right_edge += w;
    }

    if (!legend.isEmpty()) {
        double y = legend.top();
        for (int i = 0; i < plot.ChannelCount(); ++i) {
            const plot_channel& c = *plot.channel_at(i);
            // Once a line no longer fits, y stops growing, so every later channel is skipped too.
            if (!c.Visible() || y + fm.height() > legend.bottom())
                continue;
            p.fillRect(QRectF(legend.left(), y + 2, 10, fm.height() - 4), to_qcolor(c.Color()));
            // Legend text is black whatever the background.
            p.setPen(Qt::black);
            p.drawText(QRectF(legend.left() + 14, y, legend.width() - 14, fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(c.TitleText(), Qt::ElideRight, legend.width() - 14));
            y += fm.height() + 1;
        }
    }
    p.restore();
}

}  // namespace lumetrix
