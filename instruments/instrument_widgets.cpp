/*
 * Joins each instrument model to a widget. Each constructor points the model's changed hook at
 * schedule_repaint, so setter calls queue one throttled repaint. Each paint_on passes the widget
 * itself, as its model, to the shared paint routine. The same routine also serves printing and
 * images. The destructors clear changed first, so the hook no longer refers to the widget being
 * torn down.
 */
#include "instruments/iAnalogDisplayX.h"
#include "instruments/iAngularGaugeX.h"
#include "instruments/iLedRectangleX.h"
#include "instruments/iLedRoundX.h"
#include "instruments/iLinearGaugeX.h"
#include "instruments/iPlotX.h"
#include "instruments/iSevenSegmentAnalogX.h"
#include "instruments/instrument_painters.h"

#include <QMouseEvent>

namespace lumetrix {

iPlotX::iPlotX(QWidget* parent) : instrument_widget(parent)
{
    changed = [this] { schedule_repaint(); };
}
iPlotX::~iPlotX()
{
    changed = nullptr;
}
void iPlotX::paint_on(QPainter& painter, const QRectF& area) const
{
    // *this is the plot_model here, because the widget is also the model it paints.
    paint_plot(painter, area, *this);
}

iLinearGaugeX::iLinearGaugeX(QWidget* parent) : instrument_widget(parent)
{
    changed = [this] { schedule_repaint(); };
}
iLinearGaugeX::~iLinearGaugeX()
{
    changed = nullptr;
}
void iLinearGaugeX::paint_on(QPainter& painter, const QRectF& area) const
{
    paint_linear_gauge(painter, area, *this);
}
void iLinearGaugeX::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The min/max record resets only when the user may move it and the max pointer is shown. The
    // event is accepted either way, so the double-click does not pass to the parent widget.
    if (MinMaxUserCanMove() && ShowMaxPointer())
        ResetMinMax();
    event->accept();
}

iAngularGaugeX::iAngularGaugeX(QWidget* parent) : instrument_widget(parent)
{
    changed = [this] { schedule_repaint(); };
}
iAngularGaugeX::~iAngularGaugeX()
{
    changed = nullptr;
}
void iAngularGaugeX::paint_on(QPainter& painter, const QRectF& area) const
{
    paint_angular_gauge(painter, area, *this);
}

iSevenSegmentAnalogX::iSevenSegmentAnalogX(QWidget* parent) : instrument_widget(parent)
{
    changed = [this] { schedule_repaint(); };
}
iSevenSegmentAnalogX::~iSevenSegmentAnalogX()
{
    changed = nullptr;
}
void iSevenSegmentAnalogX::paint_on(QPainter& painter, const QRectF& area) const
{
    paint_seven_segment(painter, area, *this);
}

iAnalogDisplayX::iAnalogDisplayX(QWidget* parent) : instrument_widget(parent)
{
    changed = [this] { schedule_repaint(); };
}
iAnalogDisplayX::~iAnalogDisplayX()
{
    changed = nullptr;
}
void iAnalogDisplayX::paint_on(QPainter& painter, const QRectF& area) const
{
    paint_analog_display(painter, area, *this);
}

// The rectangle LED is lit in its design and keeps its colour when switched off.
iLedRectangleX::iLedRectangleX(QWidget* parent) : instrument_widget(parent), led_model(off_look::keep, true, 0x00FF00)
{
    changed = [this] { schedule_repaint(); };
}
iLedRectangleX::~iLedRectangleX()
{
    changed = nullptr;
}
void iLedRectangleX::paint_on(QPainter& painter, const QRectF& area) const
{
    paint_led(painter, area, *this, led_shape::rectangle);
}

// The round LED differs from the rectangle one in both flags: it passes off_look::dim instead of
// keep, and false where that one passes true. Both take the same 0x00FF00 colour value.
iLedRoundX::iLedRoundX(QWidget* parent) : instrument_widget(parent), led_model(off_look::dim, false, 0x00FF00)
{
    changed = [this] { schedule_repaint(); };
}
iLedRoundX::~iLedRoundX()
{
    changed = nullptr;
}
void iLedRoundX::paint_on(QPainter& painter, const QRectF& area) const
{
    paint_led(painter, area, *this, led_shape::round);
}

}  // namespace lumetrix
