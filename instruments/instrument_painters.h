#pragma once
// One paint routine per instrument: the screen, the printer and the JPEG
// picture all go through these, so what is printed or saved is what is drawn.
// Sizes are in the painter's logical pixels; fonts are sized in pixels so a
// scaled printer painter draws the same picture.
#include "instruments/gauge_models.h"
#include "instruments/plot_model.h"
#include "instruments/strip_chart_model.h"

#include <QRectF>

class QPainter;

namespace lumetrix {

struct strip_chart_layout {
    QRectF title;
    QRectF plot;
    QRectF legend;
};

strip_chart_layout layout_strip_chart(const strip_chart_model& chart, const QRectF& area);
void paint_strip_chart(QPainter& painter, const QRectF& area, const strip_chart_model& chart, bool with_cursor = true);
// The data cursor alone, over a picture painted without it.
void paint_strip_chart_cursor(QPainter& painter, const QRectF& area, const strip_chart_model& chart);
// The reference a benchmark compares with: every point of every visible
// channel in one polyline per channel, no decimation.
void paint_strip_chart_naive(QPainter& painter, const QRectF& area, const strip_chart_model& chart);

void paint_plot(QPainter& painter, const QRectF& area, const plot_model& plot);

void paint_linear_gauge(QPainter& painter, const QRectF& area, const linear_gauge_model& gauge);
// Where the linear gauge draws its scale strip (for the mouse and tests).
QRectF linear_gauge_strip(const linear_gauge_model& gauge, const QRectF& area);

void paint_angular_gauge(QPainter& painter, const QRectF& area, const angular_gauge_model& gauge);
void paint_seven_segment(QPainter& painter, const QRectF& area, const seven_segment_model& display);
void paint_analog_display(QPainter& painter, const QRectF& area, const analog_display_model& display);

enum class led_shape { rectangle, round };
void paint_led(QPainter& painter, const QRectF& area, const led_model& led, led_shape shape);

}  // namespace lumetrix
