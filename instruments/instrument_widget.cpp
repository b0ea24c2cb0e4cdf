/*
 * Throttles repaints and draws each instrument through one virtual paint_on, both on screen and
 * into an image. schedule_repaint sets pending_, so changes arriving before the next paint
 * collapse into one. It then either asks Qt to update now or starts the single-shot throttle_ for
 * the rest of the minimum interval. paintEvent clears pending_ and restarts last_paint_, which
 * times the next interval.
 */
#include "instruments/instrument_widget.h"

#include <QPainter>

namespace lumetrix {

instrument_widget::instrument_widget(QWidget* parent) : QWidget(parent)
{
    throttle_.setSingleShot(true);
    connect(&throttle_, &QTimer::timeout, this, [this] { update(); });
}

QImage instrument_widget::render_image(QSize size) const
{
    if (!size.isValid() || size.isEmpty())
        size = this->size();
    if (size.isEmpty())
        size = sizeHint().isValid() ? sizeHint() : QSize(640, 480);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_on(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void instrument_widget::follow_opacity()
{
    // Set before the repaint is asked for, so a look turning transparent
    // gets its background painted at once.
    const bool opaque = opaque_picture();
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void instrument_widget::schedule_repaint()
{
    follow_opacity();
    // A hidden widget paints in full when it shows; nothing to queue.
    if (pending_ || !isVisible())
        return;
    pending_ = true;
    // Before the first paint, since is 2^40 ms, which is larger than any int interval, so the
    // first change repaints at once.
    const qint64 since = last_paint_.isValid() ? last_paint_.elapsed() : qint64(1) << 40;
    if (min_interval_ms_ <= 0 || since >= min_interval_ms_)
        update();
    else
        throttle_.start(int(min_interval_ms_ - since));
}

void instrument_widget::paintEvent(QPaintEvent*)
{
    pending_ = false;
    ++paint_count_;
    last_paint_.restart();
    paint_screen();
}

void instrument_widget::paint_screen()
{
    QPainter painter(this);
    paint_on(painter, QRectF(rect()));
}

void instrument_widget::showEvent(QShowEvent* event)
{
    follow_opacity();
    // Showing paints in full, so the flag is dropped and the next change can schedule again.
    pending_ = false;
    QWidget::showEvent(event);
}

}  // namespace lumetrix
